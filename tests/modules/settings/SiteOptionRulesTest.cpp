// The rules of the website's options apart from the window: the checks
// before a save and the row "saveSiteOptions" is sent.

#include "TMessages.h"
#include "TRemoteDataSet.h"
#include "TSiteOptionChecks.h"

#include <gtest/gtest.h>

namespace {

// Options that pass every check.
TOptionValues Valid()
{
    // Starts from a default set and fills only the options the checks read. The Flash banner is
    // switched on so that its checks run, and every value lies inside the ranges the cases probe,
    // for example a width of 960, which lies between 480 and 2048.
    TOptionValues v;
    v.Values.at(Opt::NavOption) = QStringLiteral("4");
    v.Values.at(Opt::FlashBannerUse) = QStringLiteral("1");
    v.Values.at(Opt::FlashBannerSource) = QStringLiteral("files/banner.swf");
    v.Values.at(Opt::FlashBannerWidth) = QStringLiteral("960");
    v.Values.at(Opt::FlashBannerHeight) = QStringLiteral("120");
    v.Values.at(Opt::FlashBannerBgColor) = QStringLiteral("#FFFFFF");
    v.Values.at(Opt::BannerSource) = QStringLiteral("images/logo.png");
    v.Values.at(Opt::Company) = QStringLiteral("Demo");
    v.Values.at(Opt::ContactAddress) = QStringLiteral("info@demo.example");
    v.Values.at(Opt::SiteTitle) = QStringLiteral("Demo");
    return v;
}

TEST(SiteOptionChecks, EachCheckInItsOrderWithItsOption)
{
    // Each row gives the option to overwrite, its value and the expected message code. By default
    // a row assumes the Banner tab is visible and the Flash banner is on.
    const struct
    {
        int Option;
        const char* Value;
        const char* Code; // nullptr: passes
        bool BannerTab = true;
        bool FlashOff = false;
    } cases[] = {
        {Opt::FlashBannerWidth, "480", nullptr},
        {Opt::FlashBannerWidth, "2048", nullptr},
        {Opt::FlashBannerWidth, "479", "000302a"},
        {Opt::FlashBannerWidth, "2049", "000302a"},
        {Opt::FlashBannerWidth, "", "000302a"},
        {Opt::FlashBannerHeight, "1", nullptr},
        {Opt::FlashBannerHeight, "1000", nullptr},
        {Opt::FlashBannerHeight, "0", "000303a"},
        {Opt::FlashBannerHeight, "1001", "000303a"},
        {Opt::FlashBannerSource, "", "000301a"},
        {Opt::FlashBannerBgColor, "", "000304a"},
        // With the Flash banner unticked none of its four checks applies.
        {Opt::FlashBannerWidth, "5", nullptr, true, true},
        {Opt::FlashBannerSource, "", nullptr, true, true},
        {Opt::BannerSource, "", "000305a"},
        // Banner checks only while the user can see the Banner tab.
        {Opt::BannerSource, "", nullptr, false},
        {Opt::FlashBannerWidth, "1", nullptr, false},
        {Opt::Company, "", "000306a"},
        {Opt::ContactAddress, "", "000307a"},
        {Opt::SiteTitle, "", "000309a"},
        {Opt::NavOption, "0", nullptr}, // the website's list has no blank item to check for
    };
    // Each case changes one option of a valid set, so any failure can only come from that option's
    // check. The width rows show inclusive bounds: 480 and 2048 pass, while 479, 2049 and an empty
    // width fail.
    for (const auto& c : cases) {
        TOptionValues v = Valid();
        // The banner is turned off before the case value is set, so a row can still supply a bad
        // Flash value that must then go unchecked.
        if (c.FlashOff)
            v.Values.at(Opt::FlashBannerUse) = QStringLiteral("0");
        // The option number is also the index into Values, hence the cast to size_t.
        v.Values.at(static_cast<std::size_t>(c.Option)) = QLatin1String(c.Value);
        const auto failure = CheckSiteOptions(v, c.BannerTab);
        const std::string what = std::to_string(c.Option) + "=" + c.Value;
        if (!c.Code) {
            // gtest builds the streamed message only when the check fails, which is exactly when
            // failure holds a value.
            EXPECT_FALSE(failure) << what << ": " << failure->Message.toStdString();
            continue;
        }
        // ASSERT ends the test here, because the next lines read through failure.
        ASSERT_TRUE(failure) << what;
        EXPECT_EQ(failure->Message, MessageText(QLatin1String(c.Code))) << what;
        // The failure also names the option, which the window uses to bring up the matching field.
        EXPECT_EQ(failure->Option, c.Option) << what;
    }
}

TEST(SiteOptionChecks, AnInvalidAddressIsNamedBeforeTheMessage)
{
    // Each malformed address must be reported with the address itself placed before the fixed
    // text.
    for (const char* address : {"two@at@signs.example", "no-full-stop@example", "plain"}) {
        TOptionValues v = Valid();
        v.Values.at(Opt::ContactAddress) = QLatin1String(address);
        const auto failure = CheckSiteOptions(v, true);
        ASSERT_TRUE(failure) << address;
        EXPECT_EQ(failure->Message, QLatin1String(address) + QStringLiteral(" is not a valid Email Address"));
        EXPECT_EQ(failure->Option, Opt::ContactAddress);
    }
    // Only the first failure is reported: the company comes before the address.
    TOptionValues v = Valid();
    v.Values.at(Opt::Company).clear();
    v.Values.at(Opt::ContactAddress) = QStringLiteral("plain");
    EXPECT_EQ(CheckSiteOptions(v, true)->Option, Opt::Company);
}

TEST(SiteOptionsRow, TextsTravelAsStringsTheRestAsNumbers)
{
    TOptionValues v = Valid();
    // Indexes 1 and 10 are set by number. The expected table names them layoutWide and
    // snippetLeft.
    v.Values.at(Opt::NavOption) = QStringLiteral("2"); // Left
    v.Values.at(1) = QStringLiteral("1");              // layoutWide
    // An empty number box must travel as "0" with the numeric type, as its entry below shows.
    v.Values.at(Opt::FlashBannerWidth) = QString();    // an empty number box
    v.Values.at(10) = QStringLiteral("<p>left</p>");   // an HTML snippet
    TRemoteDataSet ds;
    // Appends exactly one record to the data set, holding one field for each option, 32 fields in
    // all.
    v.AddSiteOptionsRow(ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    const auto row = ds.Row(0);
    ASSERT_EQ(row.size(), 32u);
    // Each entry gives a position in the row, a field name, the value as text and a type. In these
    // pairs, texts such as siteTitle carry type 1 and numbers such as navOption carry type 2.
    const struct
    {
        int Index;
        const char* Name;
        const char* Value;
        int Type;
    } expected[] = {
        {0, "navOption", "2", 2},
        {1, "layoutWide", "1", 2},
        {2, "breadcrumbsUse", "0", 2},
        {4, "flashbannerSource", "files/banner.swf", 1},
        {5, "flashbannerWidth", "0", 2},
        {7, "flashbannerBgColor", "#FFFFFF", 1},
        {10, "snippetLeft", "<p>left</p>", 1},
        {11, "snippetLeftUse", "0", 2},
        {22, "siteTitle", "Demo", 1},
        {31, "showEmail", "0", 2},
    };
    // Only a sample of the 32 fields is checked. breadcrumbsUse, which Valid() never sets, is
    // expected to arrive as "0".
    for (const auto& e : expected) {
        const auto& f = row.at(static_cast<std::size_t>(e.Index));
        EXPECT_EQ(f.Name, QLatin1String(e.Name));
        EXPECT_EQ(f.Value, QLatin1String(e.Value)) << e.Name;
        EXPECT_EQ(f.FieldType, e.Type) << e.Name;
    }
}

} // namespace
