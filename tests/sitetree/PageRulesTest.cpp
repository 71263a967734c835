// The rules of one page: its URL, whether a path is still free, and how its
// node looks.

#include "TSitePages.h"

#include <gtest/gtest.h>

// Url joins the non-empty segments with "/". An empty middle segment is skipped ("about", "", "jo"
// gives about/jo), and three empty segments give "".
TEST(PageUrl, JoinsTheSegmentsWithSlashesLeavingOutEmptyOnes)
{
    const struct
    {
        TPageUrl Url;
        const char* Expected;
    } cases[] = {
        {{QStringLiteral("about"), {}, {}}, "about"},
        {{QStringLiteral("about"), QStringLiteral("team"), {}}, "about/team"},
        {{QStringLiteral("about"), QStringLiteral("team"), QStringLiteral("jo")}, "about/team/jo"},
        {{QStringLiteral("about"), {}, QStringLiteral("jo")}, "about/jo"},
        {{{}, {}, {}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Url.Url(), QString::fromUtf8(c.Expected));
}

// IsUrlFree compares the segments written together with no separator. So "abo"+"ut" clashes with
// about, and "a"+"bc"+"d" clashes with ab/c/d as "abcd". The comparison is case-sensitive, and an
// empty list counts every URL as free.
TEST(PageList, AUrlIsFreeWhenNoPageHasTheSameSegmentsWrittenTogether)
{
    const TPageList pages =
        SitePages({{"about", 1, "about"}, {"team", 2, "about/team"}, {"jo", 3, "ab/c/d"}});
    const struct
    {
        TPageUrl Url;
        bool Free;
    } cases[] = {
        {{QStringLiteral("about"), {}, {}}, false},
        {{QStringLiteral("about"), QStringLiteral("team"), {}}, false},
        {{QStringLiteral("abo"), QStringLiteral("ut"), {}}, false},                // "about" written together
        {{QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("d")}, false}, // "abcd"
        {{QStringLiteral("about"), QStringLiteral("Team"), {}}, true},
        {{QStringLiteral("about"), QStringLiteral("team"), QStringLiteral("x")}, true},
        {{QStringLiteral("abou"), {}, {}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pages.IsUrlFree(c.Url), c.Free) << c.Url.Url().toStdString();
    EXPECT_TRUE(TPageList().IsUrlFree({QStringLiteral("x"), {}, {}}));
}

// A page left out of the menu gets its caption in parentheses. The needs-publishing image is shown
// only for status 1 or a pending id of 1 or more; otherwise the page shows as published.
TEST(PageProps, NodeCaptionAndImageShowMenuPlaceAndPublicationState)
{
    const struct
    {
        bool ShowInMenu;
        int PageStatus;
        int PendingPageId;
        const char* Caption;
        int Image;
    } cases[] = {
        {true, 0, 0, "Team", TPageProps::ImgPublished},
        {false, 0, 0, "(Team)", TPageProps::ImgPublished},
        {true, 1, 0, "Team", TPageProps::ImgNeedsPublishing},  // never published
        {true, 0, 41, "Team", TPageProps::ImgNeedsPublishing}, // a pending version
        {false, 1, 41, "(Team)", TPageProps::ImgNeedsPublishing},
        {true, 2, 0, "Team", TPageProps::ImgPublished},  // only status 1 means unpublished
        {true, 0, -1, "Team", TPageProps::ImgPublished}, // no pending id below 1
    };
    for (const auto& c : cases) {
        TPageProps p;
        p.MenuTitle = QStringLiteral("Team");
        p.ShowInMenu = c.ShowInMenu;
        p.PageStatus = c.PageStatus;
        p.PendingPageId = c.PendingPageId;
        EXPECT_EQ(p.NodeCaption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(p.NodeImageIndex(false), c.Image);
        // Each selected image sits two indexes above its unselected one.
        EXPECT_EQ(p.NodeImageIndex(true), c.Image + 2);
    }
}
