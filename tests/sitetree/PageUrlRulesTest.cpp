// A page's URL segment: the checks of a new or changed segment with their
// messages, the path a segment makes at each level, and a rename carrying
// every page below along.

#include "TMessages.h"
#include "TNewPage.h"
#include "TPageUrlRules.h"
#include "TSitePages.h"

#include "TQtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The shared fixture is the AboutShopSite pages plus one level-1 page whose URL is "abo", which
// ends up last. Read by URL the list is "index about about/team about/team/jo about/history shop
// shop/cart abo", so index 1 is about, 2 is about/team, 3 is about/team/jo and 7 is abo.
TPageList Site()
{
    return AboutShopSite({{"abo", 1, "abo"}});
}

} // namespace

// Each row gives a segment, the parent path and level it would go at, and the code each dialog
// expects. The two code columns step together, 68a to 73a against 27a to 32a, and the loop at the
// end checks that each pair reads the same message text. "team" is refused under about, where
// about/team exists, yet accepted at level 1 and under shop. "indexes" passes, so a reserved name
// must match the whole segment.
TEST(PageUrlRules, ChecksTheSegmentInOrderWithTheMessagesOfEachDialog)
{
    const TPageList pages = Site();
    const struct
    {
        const char* Segment;
        TPageUrl Parent;
        int Level;
        const char* NewPage; // code from the new page dialog; "" when accepted
        const char* EditUrl;
    } cases[] = {
        {"", {}, 1, "000068a", "000027a"},
        {"index", {}, 1, "000069a", "000028a"},
        {"index", {QStringLiteral("shop"), {}, {}}, 2, "000069a", "000028a"},
        {"indexhtm", {}, 1, "000070a", "000029a"},
        {"indexhtml", {}, 1, "000071a", "000030a"},
        {"indexphp", {}, 1, "000072a", "000031a"},
        {"about", {}, 1, "000073a", "000032a"},
        {"team", {QStringLiteral("about"), {}, {}}, 2, "000073a", "000032a"},
        {"ut", {QStringLiteral("abo"), {}, {}}, 2, "000073a", "000032a"}, // "about" written together
        {"team", {}, 1, "", ""},
        {"team", {QStringLiteral("shop"), {}, {}}, 2, "", ""},
        {"indexes", {}, 1, "", ""},
        {"jo", {QStringLiteral("about"), QStringLiteral("history"), {}}, 3, "", ""},
    };
    for (const auto& c : cases) {
        const QString segment = QString::fromUtf8(c.Segment);
        // PathAt places the segment under the parent at the given level. The resulting URL is also
        // the trace text, so a failing row names its path.
        const TPageUrl path = TPageUrlRules::PathAt(c.Parent, c.Level, segment);
        SCOPED_TRACE(path.Url().toStdString());
        EXPECT_EQ(TPageUrlRules::Check(segment, path, pages, TPageUrlRules::NewPageCodes),
                  QString::fromUtf8(c.NewPage));
        // The same segment and path go through both code sets. In the closing loop, i = 0 formats
        // 68 and 27 six wide with zero fill, giving "000068a" and "000027a".
        EXPECT_EQ(TPageUrlRules::Check(segment, path, pages, TPageUrlRules::EditUrlCodes),
                  QString::fromUtf8(c.EditUrl));
    }
    // Both dialogs tell the same.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(MessageText(QStringLiteral("%1a").arg(68 + i, 6, 10, QLatin1Char('0'))),
                  MessageText(QStringLiteral("%1a").arg(27 + i, 6, 10, QLatin1Char('0'))));
}

TEST(PageUrlRules, ANewPageGoesBelowItsParentsSegments)
{
    TPageList pages = Site();
    const TNewPage top;
    EXPECT_EQ(top.Level, 1);
    // ChildOf takes the parent's level plus one and the parent's segments. pages[1] is about, so a
    // child there is level 2 and, once Segment is set, its path is about/staff.
    TNewPage child = TNewPage::ChildOf(pages[1]);
    child.Segment = QStringLiteral("staff");
    EXPECT_EQ(child.Level, 2);
    EXPECT_EQ(child.Path().Url(), QStringLiteral("about/staff"));
    TNewPage grandchild = TNewPage::ChildOf(pages[2]);
    grandchild.Segment = QStringLiteral("ann");
    EXPECT_EQ(grandchild.Level, 3);
    EXPECT_EQ(grandchild.Path(),
              (TPageUrl{QStringLiteral("about"), QStringLiteral("team"), QStringLiteral("ann")}));
    // OwnSegment gives the segment at the page's own level, the last one of its path.
    EXPECT_EQ(TPageUrlRules::OwnSegment(pages[2]), QStringLiteral("team"));
    EXPECT_EQ(TPageUrlRules::OwnSegment(pages[3]), QStringLiteral("jo"));
}

// Each row renames one page and then lists every URL. Pages below the renamed one take the new
// segment at that level, and all others keep theirs. Restore, given only what Rename returned,
// must give back the list as it was. Row 7 renames abo to abox and leaves about alone, so the
// match is on the whole segment, not a prefix.
TEST(PageUrlRules, ARenameCarriesEveryPageBelowAndCanBeUndone)
{
    const struct
    {
        int Page;
        const char* Segment;
        const char* Urls;
    } cases[] = {
        {1, "company", "index company company/team company/team/jo company/history shop shop/cart abo"},
        {2, "staff", "index about about/staff about/staff/jo about/history shop shop/cart abo"},
        {3, "joanna", "index about about/team about/team/joanna about/history shop shop/cart abo"},
        {7, "abox", "index about about/team about/team/jo about/history shop shop/cart abox"}, // not "about"
    };
    for (const auto& c : cases) {
        // Each row gets a fresh list, so one row's rename cannot reach the next.
        TPageList pages = Site();
        const auto changed = TPageUrlRules::Rename(pages, pages[c.Page], QString::fromUtf8(c.Segment));
        QStringList urls;
        for (int i = 0; i < pages.Count(); ++i)
            urls.append(pages[i].Url());
        EXPECT_EQ(urls.join(QLatin1Char(' ')), QString::fromUtf8(c.Urls));
        TPageUrlRules::Restore(changed);
        urls.clear();
        for (int i = 0; i < pages.Count(); ++i)
            urls.append(pages[i].Url());
        EXPECT_EQ(urls.join(QLatin1Char(' ')),
                  QStringLiteral("index about about/team about/team/jo about/history shop shop/cart abo"));
    }
}
