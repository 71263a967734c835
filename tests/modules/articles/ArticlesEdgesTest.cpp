// The articles window at its edges: paging and the find jump, another
// user's save or deletion before a save, the service failing during a save
// or a load, saves of several articles in a row, deleting the last list
// page's only article, and a new list size announced by the options.

#include "TArticleCalls.h"
#include "TArticleEditState.h"
#include "TArticlesConfig.h"
#include "TArticlesFixture.h"
#include "TArticlesPaging.h"
#include "TFormsMessages.h"
#include "TTextUtils.h"
#include "TWidgetFinder.h"
#include "TframeArticle.h"
#include "TfrmArticlesFind.h"
#include "TfrmArts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// ResultLine adds "  (on page: X)" only when the item names a page thread and a menu title. The
// menu title is cut to 200 characters, and the title is cut to whatever room MaxLineText leaves
// after that suffix.
TEST(ArticlesFindLine, TheTitleAndItsPageBounded)
{
    const QString page = QStringLiteral("  (on page: Events)");
    // 50 characters over the limit, so the title must be cut.
    const QString longTitle(MaxLineText + 50, QLatin1Char('t'));
    // 500 characters, past the 200 kept of a menu title.
    const QString longMenu(500, QLatin1Char('m'));
    const struct
    {
        const char* Case;
        int PageThreadId;
        QString Title;
        QString MenuTitle;
        QString Line;
    } cases[] = {
        {"title and page", 7, QStringLiteral("Seed swap"), QStringLiteral("Events"),
         QStringLiteral("Seed swap") + page},
        {"an older service names no page", 0, QStringLiteral("Seed swap"), QString(),
         QStringLiteral("Seed swap")},
        {"a page without a menu title", 7, QStringLiteral("Seed swap"), QString(),
         QStringLiteral("Seed swap")},
        {"empty title", 7, QString(), QStringLiteral("Events"), page},
        {"an overlong title is cut, the page still shows", 7, longTitle, QStringLiteral("Events"),
         LineText(longTitle, MaxLineText - static_cast<int>(page.size())) + page},
        {"an overlong title without a page", 0, longTitle, QString(), LineText(longTitle)},
        {"an overlong menu title is cut", 7, QStringLiteral("Seed swap"), longMenu,
         QStringLiteral("Seed swap  (on page: ") + LineText(longMenu, 200) + QStringLiteral(")")},
    };
    for (const auto& c : cases) {
        TItemDetails found;
        found.PageThreadId = c.PageThreadId;
        found.Title = c.Title;
        found.MenuTitle = c.MenuTitle;
        // ResultLine is static, so no dialog is needed.
        const QString line = TfrmArticlesFind::ResultLine(found);
        EXPECT_EQ(line, c.Line) << c.Case;
        // Every case, the overlong ones included, fits MaxLineText.
        EXPECT_LE(line.size(), MaxLineText) << c.Case;
    }
}

class ArticlesEdges : public TArticlesFixture
{
protected:
    static QString Title(TfrmArts* w) { return w->Article().TitleBox()->text(); }
    static QString PageCountText(TfrmArts* w)
    {
        return FindNamed<QLabel>(w, QStringLiteral("lblPageCount"))->text();
    }
    static void Save(TfrmArts* w) { Key(w, Qt::Key_S, Qt::ControlModifier); }
    static void Choose(TfrmArts* w, int row) { w->Posts()->setCurrentRow(row); }
    // The box is zero-based while pages start at 1. setCurrentIndex alone does not emit activated,
    // which Qt sends only on user choice, so it is emitted here as a user's pick would.
    static void AskPage(TfrmArts* w, int page)
    {
        QComboBox* box = w->Paging().PageBox();
        box->setCurrentIndex(page - 1);
        emit box->activated(page - 1);
    }
    // The title of the entry at a position of the page's whole list.
    QString ServerTitleAt(const QString& url, int position)
    {
        // value(0) yields an empty item, with an empty title, when the service returns nothing at
        // that position.
        return TArticleCalls::GetItems(Window->HostId(), HeaderOf(url), position, 1).value(0).Title;
    }
};

// The news page starts with 300 articles, shown 25 per list page, so the box offers 12 pages.
TEST_F(ArticlesEdges, PagesChangeByBoxAndButtonsAndFindJumpsToTheArticlesPage)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    auto* prev = FindNamed<QPushButton>(w, QStringLiteral("btnPrevPage"));
    auto* next = FindNamed<QPushButton>(w, QStringLiteral("btnNextPage"));
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Page 7 starts at position (7 - 1) * 25 = 150 of the whole list.
    AskPage(w, 7);
    EXPECT_EQ(w->Paging().CurrentPage(), 7);
    EXPECT_EQ(w->Posts()->count(), 25);
    EXPECT_EQ(Title(w), ServerTitleAt(QStringLiteral("news"), 150)) << "its first article";
    EXPECT_TRUE(prev->isEnabled() && next->isEnabled());
    // Page 12 is the last: 12 * 25 = 300, so it is full and Next is off.
    AskPage(w, 12);
    EXPECT_EQ(w->Posts()->count(), 25);
    EXPECT_FALSE(next->isEnabled());
    prev->click();
    EXPECT_EQ(w->Paging().CurrentPage(), 11);
    AskPage(w, 1);
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_EQ(PageCountText(w), QStringLiteral("of 12"));

    // Found on list page 3: the window goes there and takes the article.
    {
        TModalScript script;
        // The step runs inside the find dialog's loop. OK stays off until there is a hit, and
        // mixed-case words still find five.
        script.Then(TModalScript::Do([](QDialog& d) {
            EXPECT_FALSE(FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled());
            Type(d, "edtFind", QStringLiteral("ferns QUESTIONS"));
            TModalScript::ClickButton(d, QStringLiteral("btnFind"));
            EXPECT_EQ(FindNamed<QListWidget>(&d, QStringLiteral("lstResults"))->count(), 5);
            EXPECT_TRUE(FindNamed<QPlainTextEdit>(&d, QStringLiteral("memDetail"))
                            ->toPlainText()
                            .startsWith(QStringLiteral("Date: ")));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
        // The window opens the find dialog through ShowModal, which hands it to the step above.
        FindNamed<QPushButton>(w, QStringLiteral("btnFind"))->click();
    }
    // The hit lies on list page 3, so the window moves there and loads it.
    EXPECT_EQ(w->Paging().CurrentPage(), 3);
    EXPECT_EQ(Title(w), QStringLiteral("Ferns questions answered"));
    EXPECT_EQ(w->Posts()->currentItem()->text(), QStringLiteral("Ferns questions answered"));

    // An article of another articles page is not this window's.
    TModalScript script;
    // Found by keys alone: typing goes to the search text, Enter finds, Enter
    // again takes the hit.
    script.Then(TModalScript::Do([](QDialog& d) {
        auto* find = FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"));
        // The search field holds the focus when the dialog opens, so the typed keys go there.
        ASSERT_EQ(d.focusWidget(), find);
        QTest::keyClicks(find, QStringLiteral("Seed swap"));
        // Enter in the search field runs the search and does not close the dialog.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        auto* results = FindNamed<QListWidget>(&d, QStringLiteral("lstResults"));
        ASSERT_GT(results->count(), 0);
        // Each hit says which page it is on.
        EXPECT_EQ(results->findItems(QStringLiteral("Seed swap  (on page: Events)"), Qt::MatchExactly).size(),
                  1);
        ASSERT_TRUE(d.isVisible());
        // The second Enter takes the chosen hit and closes the dialog.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    // The hit belongs to the Events page, so the window only shows an info box and keeps its list
    // page and article.
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsFind")));
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Info);
    EXPECT_EQ(w->Paging().CurrentPage(), 3);
    EXPECT_EQ(Title(w), QStringLiteral("Ferns questions answered"));
}

// Another user saves the same entry between load and save. The alert's first answer keeps the
// edits unsent, and the second overwrites.
TEST_F(ArticlesEdges, AnotherUsersSaveInBetweenIsAskedAboutAndDoNotOverwriteSendsNothing)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    const int id = w->State().MasterItemId;
    w->Article().TitleBox()->setText(QStringLiteral("Mine"));
    SaveAsAnotherUser(QStringLiteral("news"), id, id, QStringLiteral("Theirs"));

    Answers.Answer(MsgNo);
    Save(w);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Alert);
    // Both the alert's text and its buttons come from the message table by id.
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000347a")) + MessageText(QStringLiteral("000347b")));
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{MessageText(QStringLiteral("000348a")), MessageText(QStringLiteral("000349a"))}));
    // MsgNo sent nothing: the server still holds the other user's title.
    EXPECT_EQ(ServerEntry(QStringLiteral("news"), id).Title, QStringLiteral("Theirs"));
    EXPECT_EQ(Title(w), QStringLiteral("Mine"));
    EXPECT_TRUE(w->Modified());
    EXPECT_TRUE(w->SaveAction()->isEnabled());

    Answers.Answer(MsgYes);
    Save(w);
    EXPECT_EQ(ServerEntry(QStringLiteral("news"), id).Title, QStringLiteral("Mine"));
    EXPECT_FALSE(w->Modified());
}

// The stopped service makes the save fail with an error box while the edits and the Save action
// stay.
TEST_F(ArticlesEdges, AFailedSaveKeepsTheEditsAndTheNextSaveSavesOnce)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsAddNew")));
    w->Article().TitleBox()->setText(QStringLiteral("Written Offline"));
    StopService();
    Save(w);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(w->Modified());
    EXPECT_TRUE(w->SaveAction()->isEnabled());
    EXPECT_EQ(Title(w), QStringLiteral("Written Offline"));
    ResumeService();
    Save(w);
    EXPECT_FALSE(w->Modified());
    // 300 articles before plus the new one; 302 would mean the failed save had also reached the
    // service.
    EXPECT_EQ(ServerCount(QStringLiteral("news")), 301) << "saved once";

    // Deleted by another user meanwhile: the service says so, the edits stay.
    const int id = w->State().MasterItemId;
    w->Article().TitleBox()->setText(QStringLiteral("Edited After"));
    // The entry is deleted behind the window. The conflict alert is answered Yes, and the service
    // then reports the deletion while the edits stay.
    TArticleCalls::DeleteItem(Window->HostId(), id);
    Answers.Answer(MsgYes); // overwrite what changed
    Save(w);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("another user may have deleted it")))
        << Answers.Last().Text.toStdString();
    EXPECT_EQ(Title(w), QStringLiteral("Edited After"));
    EXPECT_TRUE(w->Modified());
}

TEST_F(ArticlesEdges, AFailedLoadLeavesEditsTrackedAndTheListChoosable)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    StopService();
    // The load fails while the service is down, so the list goes back to row 0, the article the
    // editor still shows.
    Choose(w, 4);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(w->Posts()->currentRow(), 0) << "back to the article the editor shows";
    EXPECT_EQ(w->State().SelectedIndex, 0);
    AskPage(w, 2);
    // A page change also needs the service, so the list stays on page 1.
    EXPECT_EQ(w->Paging().CurrentPage(), 1);
    ResumeService();
    w->Article().TitleBox()->setText(QStringLiteral("Still Tracked"));
    EXPECT_TRUE(w->Modified());
    // MsgNo answers the save question by dropping the edits, so the load of row 4 goes ahead.
    Answers.Answer(MsgNo);
    Choose(w, 4);
    EXPECT_EQ(w->State().SelectedIndex, 4);
    EXPECT_EQ(Title(w), w->Posts()->item(4)->text());
}

// The slug taken from another article makes the service refuse every save. Each move asks to save,
// the answer is Yes, the save fails, and the move is abandoned.
TEST_F(ArticlesEdges, ASaveRefusedInsideAGuardAnswersNotDoneAndListPageAndEditorStayTogether)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    const int edited = w->State().MasterItemId;
    const TArticleItem second =
        TArticleCalls::GetItems(Window->HostId(), HeaderOf(QStringLiteral("news")), 1, 1)[0];
    // The slug of another article of the page: the service refuses the save.
    w->Article().TitleBox()->setText(QStringLiteral("Mine, unsaved"));
    w->Article().SlugBox()->setText(ServerArticle(second.ActualId()).Slug);
    // Checks after each abandoned move that the editor, list row, list page and box all still
    // point at the first article.
    const auto expectStill = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
        EXPECT_EQ(w->State().MasterItemId, edited);
        EXPECT_EQ(w->State().SelectedIndex, 0);
        EXPECT_EQ(w->Posts()->currentRow(), 0);
        EXPECT_EQ(w->Paging().CurrentPage(), 1);
        EXPECT_EQ(w->Paging().PageBox()->currentIndex(), 0);
        EXPECT_EQ(Title(w), QStringLiteral("Mine, unsaved"));
        EXPECT_TRUE(w->Modified());
    };

    Answers.Answer(MsgYes); // Save Changes
    Choose(w, 3);
    expectStill("moving to another article");
    Answers.Answer(MsgYes);
    AskPage(w, 4);
    expectStill("changing the page");
    Answers.Answer(MsgYes);
    FindNamed<QPushButton>(w, QStringLiteral("btnAddNew"))->click();
    expectStill("adding a new article");

    // Delete takes the article in the editor, not the entry last clicked.
    const int clicked = w->Posts()->item(3)->data(Qt::UserRole).toInt();
    Answers.Answer(MsgYes);
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsDelete")));
    // An ItemId of 0 means the service no longer has the entry.
    EXPECT_EQ(ServerEntry(QStringLiteral("news"), edited).ItemId, 0);
    EXPECT_EQ(ServerEntry(QStringLiteral("news"), clicked).ItemId, clicked);
    // Next leads on from the page shown.
    FindNamed<QPushButton>(w, QStringLiteral("btnNextPage"))->click();
    EXPECT_EQ(w->Paging().CurrentPage(), 2);
    // The refused save never went through, so the article whose slug was borrowed still exists.
    EXPECT_EQ(ServerEntry(QStringLiteral("news"), second.ItemId).ItemId, second.ItemId);
}

TEST_F(ArticlesEdges, AHugeTitleInTheReplyIsShownCutInTheListAndTheTitleBox)
{
    Start();
    const TArticleItem first =
        TArticleCalls::GetItems(Window->HostId(), HeaderOf(QStringLiteral("news")), 0, 1)[0];
    // A broken or hostile reply: a title of 100,000 characters.
    Sql(QStringLiteral("UPDATE articles SET title = CAST(hex(zeroblob(50000)) AS BLOB) WHERE id IN (%1, %2)")
            .arg(first.ItemId)
            .arg(first.ActualId())
            .toUtf8()
            .constData());
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->State().MasterItemId, first.ItemId);
    for (const QString& shown : {w->Posts()->item(0)->text(), Title(w)}) {
        EXPECT_LE(shown.size(), MaxLineText);
        // Both show the start of the cut title, within MaxLineText.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("0000")));
    }
}

TEST_F(ArticlesEdges, SavesOfOneArticleAfterAnotherRememberEachNewPendingVersion)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    // Entries 6 and 7 are live without a pending version.
    for (int row : {6, 7}) {
        SCOPED_TRACE(row);
        Choose(w, row);
        const int id = w->State().MasterItemId;
        // Equal ids mean there is no pending version yet.
        ASSERT_EQ(w->State().ActualItemId, id);
        w->Article().TitleBox()->setText(QStringLiteral("First change %1").arg(row));
        Save(w);
        const TEntry entry = ServerEntry(QStringLiteral("news"), id);
        ASSERT_TRUE(entry.HasPending);
        // The first save creates a pending version, and the window must edit that one from then
        // on.
        EXPECT_EQ(w->State().ActualItemId, entry.PendingRecordId)
            << "the new pending version is the one edited";
        w->Article().TitleBox()->setText(QStringLiteral("Second change %1").arg(row));
        // Cleared so that any prompt the second save raises is counted.
        Answers.Clear();
        Save(w);
        // Had the window kept the old id, the second save would look like another user's change
        // and raise an alert.
        EXPECT_EQ(Answers.Count(), 0) << "no false conflict";
        EXPECT_EQ(ServerArticle(entry.PendingRecordId).Title, QStringLiteral("Second change %1").arg(row));
    }
}

TEST_F(ArticlesEdges, DeletingTheLastPagesOnlyArticleShowsTheLastPageThereIs)
{
    Start();
    const QString events = QStringLiteral("news/events");
    // Eleven articles, five per list page: page 3 holds one.
    TArticleCalls::DeleteItem(
        Window->HostId(), TArticleCalls::GetItems(Window->HostId(), HeaderOf(events), 0, 1).value(0).ItemId);
    TfrmArts* w = ManageArticles(events);
    ASSERT_TRUE(w);
    AskPage(w, 3);
    ASSERT_EQ(w->Posts()->count(), 1);
    Answers.Answer(MsgYes);
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsDelete")));
    // With page 3 gone, the window shows page 2, now the last, with its first row chosen and not
    // an empty new article.
    EXPECT_EQ(w->Paging().CurrentPage(), 2);
    EXPECT_EQ(PageCountText(w), QStringLiteral("of 2"));
    EXPECT_EQ(w->Posts()->count(), 5);
    EXPECT_FALSE(w->State().NewMode);
    EXPECT_EQ(w->Posts()->currentRow(), 0);
}

TEST_F(ArticlesEdges, ANewListSizeRebuildsThePageTableAndLeavesTheEditorAlone)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    AskPage(w, 2);
    // Page 2 at 25 per page starts at 25, so row 20 is position 45, counting from 0.
    Choose(w, 20); // article 45 of the list
    const int id = w->State().MasterItemId;
    w->Article().TitleBox()->setText(QStringLiteral("Being Edited"));

    TArticlesConfig page;
    page.HostId = Window->HostId();
    page.PageThreadId = ThreadOf(QStringLiteral("news"));
    page.Load();
    page.PagingMaxRows = 10;
    page.SwitchOf(TArticlesOption::PagingMaxRows) = 1;
    page.Save();
    // The saved options are announced as a message, and the window acts on it only once the
    // windows are activated.
    Window->Host().Messages().Post(TFormMessage::ArticlesOptionsSaved, QStringLiteral("saved"));
    Activate(Window.get());
    Activate(w);

    EXPECT_EQ(w->PagingMaxRows(), 10);
    // 300 articles at 10 per page gives 30 pages, and position 45 falls on page 45 / 10 + 1 = 5.
    EXPECT_EQ(PageCountText(w), QStringLiteral("of 30"));
    EXPECT_EQ(w->Paging().CurrentPage(), 5) << "the page now holding the article";
    EXPECT_EQ(w->Posts()->count(), 10);
    EXPECT_EQ(w->State().MasterItemId, id);
    EXPECT_EQ(w->Posts()->currentItem()->data(Qt::UserRole).toInt(), id);
    EXPECT_EQ(Title(w), QStringLiteral("Being Edited"));
    EXPECT_TRUE(w->Modified());
    // Handled once: activated again, nothing is read anew.
    page.PagingMaxRows = 20;
    page.Save();
    Activate(Window.get());
    Activate(w);
    EXPECT_EQ(w->PagingMaxRows(), 10);
}

} // namespace
