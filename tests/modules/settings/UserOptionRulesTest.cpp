// The rules of the user options dialog apart from its controls.

#include "TUserOptionRules.h"
#include "TUserOptions.h"

#include <gtest/gtest.h>

namespace {

// The cases show that leading zeros are dropped ("08" gives 8) and that blanks and trailing words
// are allowed (" 10 pt" gives 10), while a decimal point, letters or an int overflow inside the
// number give 0.
TEST(UserOptionRules, ATypedSizeIsAWholeNumberOrZero)
{
    const struct
    {
        const char* Typed;
        int Size;
    } cases[] = {
        {"12", 12},   {"08", 8},  {" 10 pt", 10},        {"", 0}, {"12.5", 0},
        {"1.2.3", 0}, {"abc", 0}, {"99999999999999", 0}, // beyond an int: unusable, not an error
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeFromText(QLatin1String(c.Typed)), c.Size) << c.Typed;
}

// The cases show the ranges: a font size from 6 to 14, where 5 or 0 gives 000115a and 15 gives
// 000116a, and a tab size from 2 to 8, where 1 gives 000117a and 9 gives 000118a; differing proxy
// passwords give 000687a only with the proxy in use.
TEST(UserOptionRules, HtmlSizesAndTheProxyPasswordsInTheirOrder)
{
    const struct
    {
        int FontSize;
        int TabSize;
        bool UseProxy;
        const char* Password2;
        const char* Code; // nullptr: passes
        TUserOptionField Field;
    } cases[] = {
        {6, 2, false, "a", nullptr, {}},
        {14, 8, false, "a", nullptr, {}},
        {5, 2, false, "a", "000115a", TUserOptionField::HtmlFontSize},
        {0, 2, false, "a", "000115a", TUserOptionField::HtmlFontSize}, // an empty or broken size
        {15, 2, false, "a", "000116a", TUserOptionField::HtmlFontSize},
        {10, 1, false, "a", "000117a", TUserOptionField::HtmlTabSize},
        {10, 9, false, "a", "000118a", TUserOptionField::HtmlTabSize},
        {10, 4, true, "a", "000687a", TUserOptionField::ProxyPassword},
        {10, 4, true, "same", nullptr, {}},
        {5, 9, true, "a", "000115a", TUserOptionField::HtmlFontSize}, // the first failure only
    };
    for (const auto& c : cases) {
        TUserOptions o;
        o.HtmlEditFontSize = c.FontSize;
        o.HtmlEditTabSize = c.TabSize;
        o.ProxyUseProxy = c.UseProxy;
        // 8080 passes the port check, which runs before the password check, so the password cases
        // reach their own check.
        o.ProxyPort = 8080;
        // The style-sheet editor's sizes are never checked.
        o.CssEditFontSize = 0;
        // 0 and 40 would both fail the HTML editor's ranges, so passing with them shows that these
        // fields are skipped.
        o.CssEditTabSize = 40;
        // The first password is always "same", so a Password2 of "same" is the matching case.
        const auto failure = CheckUserOptions(o, QStringLiteral("same"), QLatin1String(c.Password2));
        const std::string what = std::to_string(c.FontSize) + "/" + std::to_string(c.TabSize);
        if (!c.Code) {
            EXPECT_FALSE(failure) << what;
            continue;
        }
        // ASSERT stops the test before the dereferences below when a failure was expected but none
        // came.
        ASSERT_TRUE(failure) << what;
        EXPECT_EQ(failure->Code, QLatin1String(c.Code)) << what;
        EXPECT_EQ(failure->Field, c.Field) << what;
    }
}

// A proxy port is checked only with the proxy in use, before its passwords.
TEST(UserOptionRules, TheProxyPortMustBeAPortAConnectionCanUse)
{
    const struct
    {
        bool UseProxy;
        int Port;
        const char* Password2;
        const char* Code; // nullptr: passes
    } cases[] = {
        {true, 1, "same", nullptr},    {true, 3128, "same", nullptr},    {true, 65535, "same", nullptr},
        {true, 0, "same", "000696a"},  {true, 65536, "same", "000696a"}, {true, 99999, "same", "000696a"},
        {true, -1, "same", "000696a"}, {true, 0, "other", "000696a"},    {false, 99999, "same", nullptr},
        {false, 0, "other", nullptr},
    };
    for (const auto& c : cases) {
        TUserOptions o;
        o.HtmlEditFontSize = 10;
        o.HtmlEditTabSize = 4;
        o.ProxyUseProxy = c.UseProxy;
        o.ProxyPort = c.Port;
        const auto failure = CheckUserOptions(o, QStringLiteral("same"), QLatin1String(c.Password2));
        const std::string what = std::to_string(c.UseProxy) + "/" + std::to_string(c.Port);
        if (!c.Code) {
            EXPECT_FALSE(failure) << what;
            continue;
        }
        ASSERT_TRUE(failure) << what;
        EXPECT_EQ(failure->Code, QLatin1String(c.Code)) << what;
        EXPECT_EQ(failure->Field, TUserOptionField::ProxyPort) << what;
    }
}

// A stored size of 0 or below maps to the default, 8 for the font and 2 for the tab; any positive
// value is kept as it is.
TEST(UserOptionRules, AStoredStyleSheetSizeOfZeroFallsBackToTheDefault)
{
    EXPECT_EQ(UsableCssFontSize(0), 8);
    EXPECT_EQ(UsableCssFontSize(-3), 8);
    EXPECT_EQ(UsableCssFontSize(14), 14);
    EXPECT_EQ(UsableCssTabSize(0), 2);
    EXPECT_EQ(UsableCssTabSize(3), 3);
}

} // namespace
