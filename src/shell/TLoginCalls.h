#pragma once
// The calls of logging in and choosing a website: who the user is and what
// they may do, whether this client version is still accepted, and which
// websites the login may edit.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TRemoteDataSet;

// The nine rights of a login.
struct TUserRights
{
    bool EnableCssTab = false;
    bool EnableSysfileAccess = false;
    bool EnableBannerTab = false;
    bool EnableFormBuilder = false;
    bool EnableShopConfig = false;
    bool EnableCustPhp = false;
    bool EnableFilterForms = false;
    bool EnableSiteSearch = false;
    bool EnableTechAdvanced = false;

    static TUserRights FromRow(const TRemoteDataSet& row);
};

struct TCurrentUser
{
    QString LoginName;
    QString FullName;
    int UserId = 0;
    TUserRights Rights;
};

// One entry of the website list: "url (id)", carrying the id.
struct TWebsiteEntry
{
    QString Text;
    int Id = 0;
    // The entry up to " (": the website's address.
    QString Name() const;
};

enum class TVersionStatus { UpgradeRequired = 1, UpgradeAvailable = 2, UpToDate = 3 };

// The user when the service knows the login, otherwise none (a reply of
// anything but exactly one row is a failed login).
std::optional<TCurrentUser> CallUserLogin(const QString& login, const QString& password);
// Raises "An invalid version status was returned from the Web Service" for
// a status other than 1, 2 or 3.
TVersionStatus CallCheckVersion(const QString& myVersion);
std::vector<TWebsiteEntry> CallGetWebsites(int userId);
QStringList CallGetAboutData();
