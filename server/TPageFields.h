#pragma once
// The fields of one page version as the client edits them, and their wire
// form: the reply fields of "getPageData" and the columns of the data set
// "dsPage", by the same names.

#include "TQuery.h"

#include <string>
#include <utility>
#include <vector>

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

    // Every field by its wire name, booleans as "1"/"0", in the order the
    // client sends them.
    std::vector<std::pair<std::string, std::string>> ToWire() const;
    // Reads the one row of "dsPage". Throws EServiceError naming the first
    // field that is missing or whose value is not of its kind.
    static TPageFields FromDataSet(const TDataSetRow& row);
    // Throws EServiceError unless the word is one of the link targets
    // "none", "blank", "parent", "self", "top".
    static void CheckTarget(const std::string& target);
};
