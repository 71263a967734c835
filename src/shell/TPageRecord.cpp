/*
 * Moves one page between a TRemoteDataSet row and the plain TPageRecord struct. FromRow reads
 * every field by its column name from the row r is on. AddToDataSet appends a new row and writes
 * the same names back, passing 1 as the third argument for text fields and 2 for flags and
 * templateType. Two static helpers give the page target words and turn the permissions text into
 * group ids.
 */
#include "TPageRecord.h"

#include "TRemoteDataSet.h"

// pageClass is the only field trimmed on reading; securePageUrl, javascriptFile and templateFile
// are trimmed on writing instead, so a round trip can change those four but no other text field.
TPageRecord TPageRecord::FromRow(const TRemoteDataSet& r)
{
    auto s = [&](const char* name) { return r.AsString(QString::fromLatin1(name)); };
    auto b = [&](const char* name) { return r.AsBoolean(QString::fromLatin1(name)); };
    TPageRecord p;
    p.PageTitle = s("pageTitle");
    p.MenuTitle = s("menuTitle");
    p.MenuTip = s("menuTip");
    p.PageSeoTitle = s("pageSeoTitle");
    p.PageKeywords = s("pageKeywords");
    p.PageDescription = s("pageDescription");
    p.PageContent = s("pageContent");
    p.ShowContentLeft = b("showContentLeft");
    p.ContentLeft = s("contentLeft");
    p.ShowContentRight = b("showContentRight");
    p.ContentRight = s("contentRight");
    p.BreadcrumbsUse = b("breadcrumbsUse");
    p.AllowCaching = b("allowCaching");
    p.ShowInMenu = b("showInMenu");
    p.ShowInSitemap = b("showInSitemap");
    p.ShowInFooter = b("showInFooter");
    p.PageClass = s("pageClass").trimmed();
    p.GroupPermissions = s("groupPermissions");
    p.PageLink = s("pageLink");
    p.PageTarget = s("pageTarget");
    p.NoFollow = b("noFollow");
    p.IsSecurePage = b("isSecurePage");
    p.SecurePageUrl = s("securePageUrl");
    p.JavascriptFile = s("javascriptFile");
    p.TemplateType = r.AsInteger(QStringLiteral("templateType"));
    p.TemplateFile = s("templateFile");
    return p;
}

void TPageRecord::AddToDataSet(TRemoteDataSet& ds) const
{
    // Every call adds a row, so calling this twice on one data set leaves two page rows.
    ds.AddRow();
    auto text = [&](const char* name, const QString& value) {
        ds.AddField(QString::fromLatin1(name), value, 1);
    };
    auto flag = [&](const char* name, bool value) {
        // A flag goes out as text: true becomes "1" and false "0".
        ds.AddField(QString::fromLatin1(name), value ? QStringLiteral("1") : QStringLiteral("0"), 2);
    };
    text("pageTitle", PageTitle);
    text("menuTitle", MenuTitle);
    text("menuTip", MenuTip);
    text("pageSeoTitle", PageSeoTitle);
    text("pageKeywords", PageKeywords);
    text("pageDescription", PageDescription);
    text("pageContent", PageContent);
    flag("showContentLeft", ShowContentLeft);
    text("contentLeft", ContentLeft);
    flag("showContentRight", ShowContentRight);
    text("contentRight", ContentRight);
    flag("breadcrumbsUse", BreadcrumbsUse);
    flag("allowCaching", AllowCaching);
    flag("showInMenu", ShowInMenu);
    flag("showInSitemap", ShowInSitemap);
    flag("showInFooter", ShowInFooter);
    text("pageClass", PageClass);
    text("groupPermissions", GroupPermissions);
    text("pageLink", PageLink);
    text("pageTarget", PageTarget);
    flag("noFollow", NoFollow);
    flag("isSecurePage", IsSecurePage);
    text("securePageUrl", SecurePageUrl.trimmed());
    text("javascriptFile", JavascriptFile.trimmed());
    // templateType is written as decimal text, so 2 becomes "2", with the same third argument as
    // the flags.
    ds.AddField(QStringLiteral("templateType"), QString::number(TemplateType), 2);
    text("templateFile", TemplateFile.trimmed());
}

const QStringList& TPageRecord::TargetWords()
{
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // stays valid; it holds five words, as many as the captions TPageTabs puts in cboTarget.
    static const QStringList words{QStringLiteral("none"), QStringLiteral("blank"), QStringLiteral("parent"),
                                   QStringLiteral("self"), QStringLiteral("top")};
    return words;
}

QList<int> TPageRecord::GroupIds(const QString& permissions)
{
    QList<int> ids;
    // SkipEmptyParts drops the empty pieces left by doubled or trailing commas; each remaining
    // piece is trimmed and kept only when it parses as an int above zero. For "3, 0,,12,x" the
    // pieces "3", " 0", "12", "x" give 3 and 12. Duplicates are kept, and empty text gives an
    // empty list.
    for (const QString& part : permissions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id > 0)
            ids << id;
    }
    return ids;
}
