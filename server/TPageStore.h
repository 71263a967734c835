#pragma once
// Writing pages: a thread (the page's place in the tree) and its versions
// (the page's fields as saved at one time). Statements are prepared once per
// store, so adding thousands of pages in one transaction stays quick.

#include "TDatabase.h"

#include <cstdint>
#include <string>

// The fields a page version holds, as the client edits them.
struct TPageFields
{
    std::string PageTitle;
    std::string MenuTitle;
    std::string MenuTip;
    std::string SeoTitle;
    std::string Keywords;
    std::string Description;
    std::string Content;
    bool ShowContentLeft = false;
    std::string ContentLeft;
    bool ShowContentRight = false;
    std::string ContentRight;
    bool BreadcrumbsUse = true;
    bool AllowCaching = true;
    bool ShowInMenu = true;
    bool ShowInSitemap = true;
    bool ShowInFooter = false;
    std::string PageClass = "Page";
    std::string GroupPermissions;
    std::string PageLink;
    std::string PageTarget = "none";
    bool NoFollow = false;
    bool IsSecurePage = false;
    std::string SecurePageUrl;
    std::string JavascriptFile;
    int TemplateType = 0; // 0 normal, 1 custom, 2 none
    std::string TemplateFile;
};

// Where a page stands in the tree: one URL segment per level, the
// ancestors' segments first.
struct TPagePlace
{
    std::string Url1;
    std::string Url2;
    std::string Url3;
    int Level = 1;
    int Order = 0;
};

// Who saved a version and when ("yyyy-mm-dd hh:mm:ss").
struct TPageStamp
{
    std::string When;
    std::string Who;
};

class TPageStore
{
public:
    explicit TPageStore(TDatabase& db);

    // A new page whose only version (number 1) is not yet published.
    // Returns the thread id.
    std::int64_t AddPage(std::int32_t hostId, const TPagePlace& place, const TPageFields& fields,
                         const TPageStamp& stamp);
    // Adds the next version of the thread, not yet published, and makes it
    // the thread's pending version. Returns its page id.
    std::int64_t AddPendingVersion(std::int64_t threadId, const TPageFields& fields, const TPageStamp& stamp);
    // Makes the thread's pending version the live one.
    void PublishPending(std::int64_t threadId);

private:
    std::int64_t InsertVersion(std::int64_t threadId, const TPageFields& fields, const TPageStamp& stamp);

    TDatabase& Db;
    TStatement InsertThread;
    TStatement Insert;
    TStatement SetPending;
    TStatement Publish;
};
