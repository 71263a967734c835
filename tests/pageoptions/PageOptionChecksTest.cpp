// The checks of a page's own layout options, as a table of cases: each case
// changes a page whose own values all pass and names the first failure.

#include "TPageOptionChecks.h"

#include "TMessages.h"
#include "TQtPrinters.h"

#include <functional>

#include <gtest/gtest.h>

namespace {
// Every option on its own value, every value passing.
TOptionValues Passing()
{
    TOptionValues v;
    v.OwnValue.fill(true);
    // Only the values 0 and empty fail in the nav cases, so 4 is simply a value that passes.
    v.Values[Opt::NavOption] = QStringLiteral("4");
    // A value of "1" ticks the Flash banner, so its four checks run in every case that does not
    // set this option to "0".
    v.Values[Opt::FlashBannerUse] = QStringLiteral("1");
    v.Values[Opt::FlashBannerSource] = QStringLiteral("files/banner.swf");
    v.Values[Opt::FlashBannerWidth] = QStringLiteral("800");
    v.Values[Opt::FlashBannerHeight] = QStringLiteral("200");
    v.Values[Opt::FlashBannerBgColor] = QStringLiteral("#FFFFFF");
    v.Values[Opt::BannerSource] = QStringLiteral("images/top.jpg");
    v.Values[Opt::Company] = QStringLiteral("Acme");
    v.Values[Opt::ContactAddress] = QStringLiteral("info@acme.example");
    v.Values[Opt::SiteTitle] = QStringLiteral("Acme Ltd");
    return v;
}

using TChange = std::function<void(TOptionValues&)>;

// The lambda copies the pointer, not the text. Every call passes a string literal, which lasts for
// the whole program.
TChange Set(int option, const char* text)
{
    return [=](TOptionValues& v) { v.Values[option] = QString::fromLatin1(text); };
}

TChange OnDefault(int option)
{
    // Clearing the flag puts the option on the page default, and the cases show that its value is
    // then not checked.
    return [=](TOptionValues& v) { v.OwnValue[option] = false; };
}

// Applies a and then b to the same values. The order only matters when both change the same
// option.
TChange Both(TChange a, TChange b)
{
    return [=](TOptionValues& v) {
        a(v);
        b(v);
    };
}

// Option is the option the failure must name. It is 0 in passing rows, where it is not read.
struct Case
{
    const char* Title;
    TChange Change;
    const char* Code; // nullptr: passes
    int Option;
    // In the e-mail cases this holds the rejected address, because that message starts with the
    // address itself, e.g. "info@acme" before the message text.
    const char* Prefix = ""; // text before the message
};

// The rows sit on the bounds. Width passes at 480 and 2048 and fails one step outside them, and
// height does the same at 1 and 1000. An empty number fails like one out of range. The rows that
// change two options show which failure is reported first.
const Case Cases[] = {
    {"all passing", [](TOptionValues&) {}, nullptr, 0},
    // Flash banner, checked only while it is used.
    {"flash source empty", Set(Opt::FlashBannerSource, ""), "000193a", Opt::FlashBannerSource},
    {"flash source empty on default",
     Both(Set(Opt::FlashBannerSource, ""), OnDefault(Opt::FlashBannerSource)), nullptr, 0},
    {"width 479", Set(Opt::FlashBannerWidth, "479"), "000194a", Opt::FlashBannerWidth},
    {"width 480", Set(Opt::FlashBannerWidth, "480"), nullptr, 0},
    {"width 2048", Set(Opt::FlashBannerWidth, "2048"), nullptr, 0},
    {"width 2049", Set(Opt::FlashBannerWidth, "2049"), "000194a", Opt::FlashBannerWidth},
    {"width empty", Set(Opt::FlashBannerWidth, ""), "000194a", Opt::FlashBannerWidth},
    {"width 2049 on default", Both(Set(Opt::FlashBannerWidth, "2049"), OnDefault(Opt::FlashBannerWidth)),
     nullptr, 0},
    {"height 0", Set(Opt::FlashBannerHeight, "0"), "000195a", Opt::FlashBannerHeight},
    {"height 1", Set(Opt::FlashBannerHeight, "1"), nullptr, 0},
    {"height 1000", Set(Opt::FlashBannerHeight, "1000"), nullptr, 0},
    {"height 1001", Set(Opt::FlashBannerHeight, "1001"), "000195a", Opt::FlashBannerHeight},
    {"colour empty", Set(Opt::FlashBannerBgColor, ""), "000196a", Opt::FlashBannerBgColor},
    {"flash banner unticked skips its four checks",
     [](TOptionValues& v) {
         // With the box unticked, the four cleared Flash values still pass, so those checks depend
         // on the tick.
         v.Values[Opt::FlashBannerUse] = QStringLiteral("0");
         for (int i : {Opt::FlashBannerSource, Opt::FlashBannerWidth, Opt::FlashBannerHeight,
                       Opt::FlashBannerBgColor})
             v.Values[i].clear();
     },
     nullptr, 0},
    {"flash checks come in order", Both(Set(Opt::FlashBannerWidth, "1"), Set(Opt::FlashBannerBgColor, "")),
     "000194a", Opt::FlashBannerWidth},
    // The normal banner is checked whether or not the Flash banner is used.
    {"banner source empty", Both(Set(Opt::FlashBannerUse, "0"), Set(Opt::BannerSource, "")), "000197a",
     Opt::BannerSource},
    {"company empty", Set(Opt::Company, ""), "000198a", Opt::Company},
    {"company before title", Both(Set(Opt::Company, ""), Set(Opt::SiteTitle, "")), "000198a", Opt::Company},
    {"address empty", Set(Opt::ContactAddress, ""), "000199a", Opt::ContactAddress},
    {"address with two at-signs", Set(Opt::ContactAddress, "a@b@acme.example"), "000200a",
     Opt::ContactAddress, "a@b@acme.example"},
    {"address without a full stop", Set(Opt::ContactAddress, "info@acme"), "000200a", Opt::ContactAddress,
     "info@acme"},
    {"address without an at-sign", Set(Opt::ContactAddress, "info.acme.example"), "000200a",
     Opt::ContactAddress, "info.acme.example"},
    {"bad address on default", Both(Set(Opt::ContactAddress, "x"), OnDefault(Opt::ContactAddress)), nullptr,
     0},
    {"title empty", Set(Opt::SiteTitle, ""), "000201a", Opt::SiteTitle},
    {"nav option 0", Set(Opt::NavOption, "0"), "000202a", Opt::NavOption},
    {"nav option empty", Set(Opt::NavOption, ""), "000202a", Opt::NavOption},
    {"nav option 0 on default", Both(Set(Opt::NavOption, "0"), OnDefault(Opt::NavOption)), nullptr, 0},
    {"nav comes last", Both(Set(Opt::NavOption, "0"), Set(Opt::SiteTitle, "")), "000201a", Opt::SiteTitle},
    {"a page without options of its own", [](TOptionValues& v) { v = TOptionValues::PageDefaults(); },
     nullptr, 0},
};
} // namespace

TEST(PageOptionChecks, FirstFailureOfEachCase)
{
    for (const Case& c : Cases) {
        // The trace adds the case title to any failure message, so a broken row can be told from
        // the others.
        SCOPED_TRACE(c.Title);
        // Each case starts from a fresh passing set, so one row's changes never reach the next.
        TOptionValues v = Passing();
        c.Change(v);
        const auto failure = CheckPageOptions(v);
        if (!c.Code) {
            // The streamed text is only evaluated when the expectation fails, which is when
            // failure holds a value, so the dereference is only reached then.
            EXPECT_FALSE(failure) << "failed with " << failure->Message.toStdString();
            continue;
        }
        // An ASSERT returns from the whole test, so a row that gets no failure also stops the rows
        // after it.
        ASSERT_TRUE(failure);
        // The expected text is the prefix plus MessageText for the code, so this follows the
        // message table rather than fixed wording.
        EXPECT_EQ(failure->Message, QString::fromLatin1(c.Prefix) + MessageText(QString::fromLatin1(c.Code)));
        EXPECT_EQ(failure->Option, c.Option);
    }
}

// Unlike the table, these pin the finished wording, so any change to the message texts shows here.
TEST(PageOptionChecks, MessagesReadAsTheUserSeesThem)
{
    TOptionValues v = Passing();
    v.Values[Opt::ContactAddress] = QStringLiteral("info@acme");
    EXPECT_EQ(CheckPageOptions(v)->Message, QStringLiteral("info@acme is not a valid Email Address"));
    v = Passing();
    v.Values[Opt::FlashBannerWidth] = QStringLiteral("2049");
    EXPECT_EQ(CheckPageOptions(v)->Message,
              QStringLiteral("Flash Banner Width must be between 480 and 2048"));
    v = Passing();
    v.Values[Opt::NavOption] = QStringLiteral("0");
    EXPECT_EQ(CheckPageOptions(v)->Message, QStringLiteral("Please Select a Nav Option"));
}

// Without the Banner tab the user cannot reach the banner options, so their
// stored values must not stop the save.
TEST(PageOptionChecks, WithoutBannerTabTheBannerChecksAreSkipped)
{
    TOptionValues v = Passing();
    v.Values[Opt::FlashBannerSource].clear();
    v.Values[Opt::BannerSource].clear();
    // With both banner sources cleared, the Flash one is reported because its check comes first.
    EXPECT_EQ(CheckPageOptions(v)->Option, Opt::FlashBannerSource);
    // Passing false skips the banner checks, so the same values now pass.
    EXPECT_FALSE(CheckPageOptions(v, false));
    v.Values[Opt::Company].clear();
    // Checks outside the banner still run with the flag false.
    EXPECT_EQ(CheckPageOptions(v, false)->Option, Opt::Company);
}
