/*
 * Builds a login's rights from one row of a remote data set, reading each right from its own
 * boolean column.
 */
#include "TCurrentUser.h"

#include "TRemoteDataSet.h"

TUserRights TUserRights::FromRow(const TRemoteDataSet& row)
{
    // The struct defaults make every right false, and each of the nine fields is then set from the
    // row.
    TUserRights r;
    r.EnableCssTab = row.AsBoolean(QStringLiteral("enable_csstab"));
    r.EnableSysfileAccess = row.AsBoolean(QStringLiteral("enable_sysfile_access"));
    r.EnableBannerTab = row.AsBoolean(QStringLiteral("enable_bannertab"));
    r.EnableFormBuilder = row.AsBoolean(QStringLiteral("enable_formbuilder"));
    r.EnableShopConfig = row.AsBoolean(QStringLiteral("enable_shopconfig"));
    r.EnableCustPhp = row.AsBoolean(QStringLiteral("enable_custphp"));
    r.EnableFilterForms = row.AsBoolean(QStringLiteral("enable_filterforms"));
    r.EnableSiteSearch = row.AsBoolean(QStringLiteral("enable_sitesearch"));
    r.EnableTechAdvanced = row.AsBoolean(QStringLiteral("enable_techadvanced"));
    return r;
}
