// What deleting a page removes, what is selected afterwards, and the texts
// of its refusals and questions.

#include "TPageDeletion.h"

#include "TQtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Makes page 40, thread 9, titled "Our Team" with menu title "Team". Only status 0, the live page,
// has a published id, which is its own id, 40.
TPageProps Page(int status, int pendingId)
{
    TPageProps p;
    p.PageId = 40;
    p.PageStatus = status;
    p.PendingPageId = pendingId;
    p.PublishedPageId = status == 0 ? 40 : 0;
    p.PageTitle = QStringLiteral("Our Team");
    p.MenuTitle = QStringLiteral("Team");
    p.PageThreadId = 9;
    return p;
}

} // namespace

// A live page with a pending version loses only that version: record 57 is deleted, page 40 stays
// and is selected afterwards. In the other cases the page itself, record 40, goes, 0 is passed as
// the page to select, and IsLivePage is true only for a live page with nothing pending.
TEST(PageDeletion, DeletesThePendingVersionOfALivePageOrElseThePage)
{
    const struct
    {
        const char* Case;
        int Status;
        int PendingId;
        int Record;
        int SelectAfter;
        bool Live;
    } cases[] = {
        {"never published", 1, 0, 40, 0, false},
        {"live, nothing pending", 0, 0, 40, 0, true},
        {"live with a pending version", 0, 57, 57, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The second argument says whether child pages go too; it changes the wording only.
        const TPageDeletion d(Page(c.Status, c.PendingId), false);
        EXPECT_EQ(d.RecordId(), c.Record);
        EXPECT_EQ(d.PageIdToSelect(), c.SelectAfter);
        EXPECT_EQ(d.IsLivePage(), c.Live);
    }
}

TEST(PageDeletion, NamesTheChildPagesAndListsOnlyModuleClasses)
{
    EXPECT_EQ(TPageDeletion(Page(1, 0), false).Name(), QStringLiteral("Our Team"));
    // With child pages the name grows the suffix, trailing space included.
    EXPECT_EQ(TPageDeletion(Page(1, 0), true).Name(), QStringLiteral("Our Team and all it's child pages "));
    const struct
    {
        QStringList Classes;
        const char* Modules;
    } cases[] = {
        {{QStringLiteral("Page"), QStringLiteral("Link")}, ""},
        {{QStringLiteral("PAGE"), QStringLiteral("link")}, ""},
        {{QStringLiteral("Page"), QStringLiteral("Articles"), QStringLiteral("Link"), QStringLiteral("Form")},
         "Articles, Form"},
        {{QStringLiteral("Product List")}, "Product List"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPageDeletion::ModuleList(c.Classes), QString::fromUtf8(c.Modules));
}

TEST(PageDeletion, TellsAndAsksInTheCatalogueWords)
{
    // The index-page error uses the menu title ("Team"); the questions below use the page title
    // ("Our Team").
    const TPageDeletion live(Page(0, 0), true);
    EXPECT_EQ(live.IndexPageError(),
              QStringLiteral("Team is the Index Page. The Index Page cannot be deleted"));
    EXPECT_EQ(
        live.ChangedByAnotherUserError(),
        QStringLiteral("Changes have been made to this Page by another user: \r\nYou cannot delete this "
                       "page now. You can refresh Brisko Updating (F5) to view those changes"));

    // The module list passed in is placed into the question unchanged.
    const TBrMsgYn modules = live.ModulesQuestion(QStringLiteral("Articles, Form"));
    EXPECT_EQ(
        modules.Text,
        QStringLiteral("Our Team is, or has had, the following modules associated with it: \r\n\r\n"
                       "Articles, Form\r\n\r\nDeleting this page will cause any data in these modules to be "
                       "lost.\r\n\r\nAre you sure you want to delete Our Team and all it's child pages ?"));
    EXPECT_EQ(modules.Yes, QStringLiteral("Delete"));
    EXPECT_EQ(modules.No, QStringLiteral("Do Not Delete"));

    EXPECT_EQ(
        live.LivePageQuestion().Text,
        QStringLiteral("Our Team is a published page. Deleting it will permantly remove it from your "
                       "Website. This will have implications for Search Engine Optimisation and other users "
                       "of Brisko Updating.\r\n\r\nAre you sure you want to delete Our Team and all it's "
                       "child pages ?"));
    // Because the name with children ends in a space, the question ends in "pages ?". Without
    // children the "?" follows the title directly.
    EXPECT_EQ(live.DeleteQuestion().Text, QStringLiteral("Delete page: Our Team and all it's child pages ?"));
    const TBrMsgYn draft = TPageDeletion(Page(1, 0), false).DeleteQuestion();
    EXPECT_EQ(draft.Text, QStringLiteral("Delete page: Our Team?"));
    EXPECT_EQ(draft.Yes, QStringLiteral("Delete"));
    EXPECT_EQ(draft.No, QStringLiteral("Do Not Delete"));
}
