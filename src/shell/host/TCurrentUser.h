#pragma once
// Who is logged in and what the login may do.

#include <QString>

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
