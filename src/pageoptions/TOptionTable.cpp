/*
 * Holds the fixed tables behind the layout options: one definition per option, the navigation
 * list's choices and the captions of the frame's tabs. In the option table each entry's Index
 * equals its position, from 0 to 31, and the rows go in wire order, so OptionDef can index the
 * array directly and OptionIndex can return the found entry's Index. Each row gives the wire name,
 * the kind of control, the control's object name and caption, the object name of its "Use Default"
 * box, its tab, its Footers sub-tab and a maximum length, where 0 means none. For example, row 5,
 * "flashbannerWidth", is a number box of at most 4 characters on the Banner tab. Lookups outside a
 * table throw std::out_of_range.
 */
#include "TOptionTable.h"

#include <array>
#include <stdexcept>

namespace {
// clang-format off
const std::array<TOptionDef, OptionCount> Table{{
    {0,  "navOption",          OptChoice, "cboNavOpt",             "Nav Option:",                "chkNavOptSw",          TabNav,           NoSubTab,     0},
    {1,  "layoutWide",         OptCheck,  "chkUseWideLayout",      "Use Wide Layout:",           "chkUseWideLayoutSw",   TabNav,           NoSubTab,     0},
    {2,  "breadcrumbsUse",     OptCheck,  "chkUseBreadcrumbs",     "Use Breadcrumbs:",           "chkUseBreadcrumbsSw",  TabNav,           NoSubTab,     0},
    {3,  "flashbannerUse",     OptCheck,  "chkUseFlashBanner",     "Use Flash Banner:",          "chkUseFlashBannerSw",  TabBanner,        NoSubTab,     0},
    {4,  "flashbannerSource",  OptText,   "edtFlashSource",        "Source:",                    "chkFlashSourceSw",     TabBanner,        NoSubTab,     0},
    {5,  "flashbannerWidth",   OptNumber, "edtFlashWidth",         "Width:",                     "chkFlashWidthSw",      TabBanner,        NoSubTab,     4},
    {6,  "flashbannerHeight",  OptNumber, "edtFlashHeight",        "Height:",                    "chkFlashHeightSw",     TabBanner,        NoSubTab,     4},
    {7,  "flashbannerBgColor", OptText,   "edtFlashBkgColor",      "Bkg Color:",                 "chkFlashBkgColorSw",   TabBanner,        NoSubTab,     7},
    {8,  "flashbannerLoop",    OptText,   "edtFlashLoop",          "Loop Parameter:",            "chkFlashLoopSw",       TabBanner,        NoSubTab,     25},
    {9,  "bannerSource",       OptText,   "edtBannerSource",       "Source:",                    "chkBannerSourceSw",    TabBanner,        NoSubTab,     0},
    {10, "snippetLeft",        OptHtml,   "htmlEditSnippetLeft",   "Snippet Left Contents:",     "chkSnipLeftSw",        TabSnippetLeft,   NoSubTab,     0},
    {11, "snippetLeftUse",     OptCheck,  "chkUseSnipLeft",        "Use Snippet Left:",          "chkUseSnipLeftSw",     TabSnippetLeft,   NoSubTab,     0},
    {12, "snippetRight",       OptHtml,   "htmlEditSnippetRight",  "Snippet Right Contents:",    "chkSnipRightSw",       TabSnippetRight,  NoSubTab,     0},
    {13, "snippetRightUse",    OptCheck,  "chkUseSnipRight",       "Use Snippet Right:",         "chkUseSnipRightSw",    TabSnippetRight,  NoSubTab,     0},
    {14, "navbar",             OptHtml,   "htmlEditNavbar",        "Navbar Contents:",           "chkNavbarSw",          TabNavbar,        NoSubTab,     0},
    {15, "navbarUse",          OptCheck,  "chkUseNavbar",          "Use Navbar:",                "chkUseNavbarSw",       TabNavbar,        NoSubTab,     0},
    {16, "sidebarTop",         OptHtml,   "htmlEditSidebarTop",    "Sidebar Top Contents:",      "chkSidebarTopSw",      TabSidebarTop,    NoSubTab,     0},
    {17, "sidebarTopUse",      OptCheck,  "chkUseSidebarTop",      "Use Sidebar Top:",           "chkUseSidebarTopSw",   TabSidebarTop,    NoSubTab,     0},
    {18, "sidebarBottom",      OptHtml,   "htmlEditSidebarBottom", "Sidebar Bottom Contents:",   "chkSidebarBottomSw",   TabSidebarBottom, NoSubTab,     0},
    {19, "sidebarBottomUse",   OptCheck,  "chkUseSidebarBottom",   "Use Sidebar Bottom:",        "chkUseSidebarBottomSw",TabSidebarBottom, NoSubTab,     0},
    {20, "company",            OptText,   "edtCoName",             "Co Name:",                   "chkCoNameSw",          TabCompany,       NoSubTab,     255},
    {21, "contactAddress",     OptText,   "edtCoEmail",            "Email Addr:",                "chkCoEmailSw",         TabCompany,       NoSubTab,     255},
    {22, "siteTitle",          OptText,   "edtSiteTitle",          "Website Title:",             "chkSiteTitleSw",       TabCompany,       NoSubTab,     255},
    {23, "footerTop",          OptHtml,   "htmlEditTopFooter",     "Footer Top Contents:",       "chkFooterTopSw",       TabFooters,       FooterTop,    0},
    {24, "footerTopUse",       OptCheck,  "chkUseFooterTop",       "Use Footer Top:",            "chkUseFooterTopSw",    TabFooters,       FooterTop,    0},
    {25, "footerUse",          OptCheck,  "chkUseFooter",          "Use Footer Main:",           "chkUseFooterSw",       TabFooters,       FooterMain,   0},
    {26, "footerText1",        OptText,   "edtFooterText1",        "Text Line 1",                "chkFooterText1Sw",     TabFooters,       FooterMain,   255},
    {27, "footerText2",        OptText,   "edtFooterText2",        "Text Line 2",                "chkFooterText2Sw",     TabFooters,       FooterMain,   255},
    {28, "footerText3",        OptText,   "edtFooterText3",        "Text Line 3",                "chkFooterText3Sw",     TabFooters,       FooterMain,   255},
    {29, "footerBottom",       OptHtml,   "htmlEditBottomFooter",  "Footer Bottom Contents:",    "chkFooterBottomSw",    TabFooters,       FooterBottom, 0},
    {30, "footerBottomUse",    OptCheck,  "chkUseFooterBottom",    "Use Footer Bottom:",         "chkUseFooterBottomSw", TabFooters,       FooterBottom, 0},
    {31, "showEmail",          OptCheck,  "chkShowEmail",          "Show Email Addr in Footer:", "chkShowEmailSw",       TabFooters,       FooterMain,   0},
}};

// List position and stored value differ: position 0, "Standard", stores 4, while "Top" at position
// 1 stores 1, so anything that maps a list index must go through NavChoice.
const std::array<TNavChoice, NavChoiceCount> NavChoices{{
    {"Standard", 4}, {"Top", 1}, {"Left", 2}, {"Split", 3}, {"None", 5},
}};

// Ordered like TOptionTab, so TabCaptions[TabFooters], index 7, is "Footers".
const std::array<const char*, OptionTabCount> TabCaptions{
    "Nav", "Navbar", "Sidebar Top", "Sidebar Bottom", "Snippet Left", "Snippet Right", "Banner", "Footers", "Company"};
// Ordered like TFooterTab: Top 0, Main 1, Bottom 2.
const std::array<const char*, 3> FooterTabCaptions{"Top", "Main", "Bottom"};
// clang-format on
} // namespace

const TOptionDef& OptionDef(int index)
{
    // Throws instead of returning a fallback, so a wrong index stops at the caller.
    if (index < 0 || index >= OptionCount)
        throw std::out_of_range("layout option index " + std::to_string(index));
    return Table[static_cast<std::size_t>(index)];
}

int OptionIndex(const QString& name)
{
    // A linear, case-sensitive search over the 32 names: "NavOption" finds nothing, while
    // "navOption" gives 0.
    for (const TOptionDef& d : Table)
        if (name == QLatin1String(d.Name))
            return d.Index;
    return -1;
}

QString OptionTabCaption(int tab)
{
    // at() checks the range, so a tab outside 0..8 throws std::out_of_range.
    return QLatin1String(TabCaptions.at(static_cast<std::size_t>(tab)));
}

QString FooterTabCaption(int subTab)
{
    // Valid sub-tabs are 0..2; NoSubTab, -1, becomes a huge size_t after the cast, so at() throws
    // for it.
    return QLatin1String(FooterTabCaptions.at(static_cast<std::size_t>(subTab)));
}

const TNavChoice& NavChoice(int i)
{
    // Indexed by list position 0..4, not by stored value; NavBlankChoice lies outside this table.
    return NavChoices.at(static_cast<std::size_t>(i));
}
