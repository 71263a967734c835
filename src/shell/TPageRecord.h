#pragma once
// The fields of one page as "getPageData" answers them and "savePageData"
// takes them back (the "dsPage" row).

#include <QString>
#include <QStringList>

class TRemoteDataSet;

struct TPageRecord
{
    QString PageTitle;
    QString MenuTitle;
    QString MenuTip;
    QString PageSeoTitle;
    QString PageKeywords;
    QString PageDescription;
    QString PageContent;
    bool ShowContentLeft = false;
    QString ContentLeft;
    bool ShowContentRight = false;
    QString ContentRight;
    bool BreadcrumbsUse = false;
    bool AllowCaching = false;
    bool ShowInMenu = false;
    bool ShowInSitemap = false;
    bool ShowInFooter = false;
    QString PageClass;
    QString GroupPermissions; // member group ids joined by ","
    QString PageLink;
    QString PageTarget; // one of TargetWords()
    bool NoFollow = false;
    bool IsSecurePage = false;
    QString SecurePageUrl;
    QString JavascriptFile;
    int TemplateType = 0; // 0 normal, 1 custom, 2 none
    QString TemplateFile;

    static TPageRecord FromRow(const TRemoteDataSet& row);
    // Appends the "dsPage" row, its fields in the order the service takes them.
    void AddToDataSet(TRemoteDataSet& ds) const;

    // "none", "blank", "parent", "self", "top": the targets in the order of
    // the page target list.
    static const QStringList& TargetWords();
    // The group ids of the permissions text ("0" and empty hold none).
    static QList<int> GroupIds(const QString& permissions);
};
