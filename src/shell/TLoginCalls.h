#pragma once
// The calls of logging in and choosing a website: who the user is and what
// they may do, whether this client version is still accepted, and which
// websites the login may edit.

#include "TCurrentUser.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
