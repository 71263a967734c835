#pragma once
// The 32 layout options of a website and of its pages: the order of the
// fields on the wire, the field names, how each is edited and where its
// control sits. Plain data, shared by the options frame, the page saving
// and their tests.

#include <QString>

// How an option is edited, and so how its value text is read and sent.
enum TOptionKind {
    OptText = 0,   // text box
    OptHtml = 1,   // HTML editor
    OptCheck = 2,  // check box
    OptChoice = 3, // choice list with numeric values
    OptNumber = 4  // number box (digits only)
};

// The tabs of the options frame's page control, by index.
enum TOptionTab {
    TabNav = 0,
    TabNavbar = 1,
    TabSidebarTop = 2,
    TabSidebarBottom = 3,
    TabSnippetLeft = 4,
    TabSnippetRight = 5,
    TabBanner = 6,
    TabFooters = 7,
    TabCompany = 8
};
constexpr int OptionTabCount = 9;

// The tabs inside "Footers".
enum TFooterTab { FooterTop = 0, FooterMain = 1, FooterBottom = 2 };
constexpr int NoSubTab = -1;

struct TOptionDef
{
    int Index;
    const char* Name; // wire field name
    TOptionKind Kind;
    const char* Control;    // objectName of the editing control
    const char* Caption;    // caption beside (or of) the control
    const char* SwitchName; // objectName of its "Use Default" box
    TOptionTab Tab;
    int SubTab;    // a TFooterTab on the Footers tab, else NoSubTab
    int MaxLength; // of a box; 0 for no limit
};

constexpr int OptionCount = 32;

// The option at index 0..31 (anything else is a programming error).
const TOptionDef& OptionDef(int index);
// The index of the option with that wire name, or -1.
int OptionIndex(const QString& name);

// Caption of a tab of the page control, and of a tab inside "Footers".
QString OptionTabCaption(int tab);
QString FooterTabCaption(int subTab);

// The choices of the navigation list, in list order.
struct TNavChoice
{
    const char* Text;
    int Value;
};
constexpr int NavChoiceCount = 5;
const TNavChoice& NavChoice(int i);
// The leading item of page mode: no choice of the page's own.
constexpr TNavChoice NavBlankChoice{" ", 0};

// Option indexes the checks and the frame refer to by role.
namespace Opt {
constexpr int NavOption = 0;
constexpr int FlashBannerUse = 3;
constexpr int FlashBannerSource = 4;
constexpr int FlashBannerWidth = 5;
constexpr int FlashBannerHeight = 6;
constexpr int FlashBannerBgColor = 7;
constexpr int FlashBannerLoop = 8;
constexpr int BannerSource = 9;
constexpr int Company = 20;
constexpr int ContactAddress = 21;
constexpr int SiteTitle = 22;
} // namespace Opt
