// The articles window: opening it from the page commands, an article's life
// from the wizard to deletion, the checks before a save, the questions that
// guard unsaved edits, the "More" tag and the slug that follows the title.

#include "TArticleEditState.h"
#include "TArticleListDelegate.h"
#include "TArticlesFixture.h"
#include "TArticlesPaging.h"
#include "TFormsCollection.h"
#include "TSourceEdit.h"
#include "TWidgetFinder.h"
#include "TframeArticle.h"
#include "TframeHtmlEdit.h"
#include "TfrmArts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// A fixture with small readers of the articles window. Edit also asserts that the window turns
// modified, so a later check cannot pass on an edit that never took.
class ArticlesWindow : public TArticlesFixture
{
protected:
    static QString Title(TfrmArts* w) { return w->Article().TitleBox()->text(); }
    static int Icon(TfrmArts* w)
    {
        QListWidgetItem* item = w->Posts()->currentItem();
        // -1 means there is no current row; other values come from the delegate's icon role.
        // Below, 0 follows a draft save, 1 a publish, and 2 marks an article dated ahead.
        return item ? item->data(TArticleListDelegate::IconRole).toInt() : -1;
    }
    static QString PageCountText(TfrmArts* w)
    {
        return FindNamed<QLabel>(w, QStringLiteral("lblPageCount"))->text();
    }
    static void Edit(TfrmArts* w, const QString& title)
    {
        w->Article().TitleBox()->setText(title);
        ASSERT_TRUE(w->Modified());
    }
};

TEST_F(ArticlesWindow, ManageOpensOneWindowPerPageWithItsFirstArticle)
{
    Start();
    TfrmArts* news = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(news);
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(news->windowTitle(),
              QStringLiteral("Articles - ") + Window->WebsiteName() + QStringLiteral(" - News"));
    // 25 rows make one list page and the count reads "of 12", so the page holds 12 × 25 = 300
    // articles, the figure the lifecycle test starts from.
    EXPECT_EQ(news->Posts()->count(), 25);
    EXPECT_EQ(news->Posts()->currentRow(), 0);
    EXPECT_EQ(Title(news), QStringLiteral("Roses are in flower"));
    EXPECT_EQ(Icon(news), 2) << "dated ahead";
    EXPECT_EQ(PageCountText(news), QStringLiteral("of 12"));
    EXPECT_FALSE(news->Modified());
    // A freshly loaded article has nothing to save, so Save is disabled.
    EXPECT_FALSE(news->SaveAction()->isEnabled());
    // Loaded without wrapping it whole first, the text still wraps as the user asked.
    EXPECT_EQ(news->Article().Content()->Editor()->wrapMode(), QsciScintilla::WrapWord);
    // The site-wide custom field 1 shows, the others have no name.
    EXPECT_FALSE(FindNamed<QLabel>(news, QStringLiteral("lblCustom1"))->isHidden());
    EXPECT_TRUE(FindNamed<QLabel>(news, QStringLiteral("lblCustom2"))->isHidden());

    // Managing the same page again brings back its window, and the collection still counts one.
    ManageArticles(QStringLiteral("news"));
    EXPECT_EQ(Window->Host().Collection(TChildFamily::Articles).Count(), 1);
    // Another page gets a window of its own.
    TfrmArts* events = ManageArticles(QStringLiteral("news/events"));
    ASSERT_TRUE(events);
    EXPECT_EQ(Window->Host().Collection(TChildFamily::Articles).Count(), 2);
    EXPECT_NE(events, news);
    // Its own options: five per list page, custom field 2 named "Venue".
    EXPECT_EQ(events->Posts()->count(), 5);
    EXPECT_EQ(PageCountText(events), QStringLiteral("of 3"));
    EXPECT_EQ(FindNamed<QLabel>(events, QStringLiteral("lblCustom2"))->text(), QStringLiteral("Venue"));
    EXPECT_FALSE(FindNamed<QLabel>(events, QStringLiteral("lblCustom2"))->isHidden());
}

TEST_F(ArticlesWindow, TheWizardStartsANewPostAndItsCancelLeavesTheWindowHidden)
{
    Start();
    SelectPage(QStringLiteral("news/events"));
    {
        // The script lives only in this block.
        TModalScript script;
        // Rejecting the wizard leaves the window created but hidden.
        script.Then(TModalScript::Reject());
        Command("mnuPageNewArticle");
        EXPECT_EQ(script.ClassNames(), QStringList{QStringLiteral("TfrmNewArtWiz")});
    }
    TfrmArts* w = Arts(QStringLiteral("news/events"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());

    // "Manage Articles Posts..." on a page without articles runs it too.
    Sql("DELETE FROM articles WHERE header_id = (SELECT id FROM articles_headers WHERE page_thread_id = "
        "(SELECT id FROM page_threads WHERE page_url1 = x'6e657773' AND page_url2 = x'6576656e7473'))");
    // With the page emptied by the SQL above, managing it runs the wizard, which this script fills
    // in and confirms.
    TModalScript script;
    script.Then(TModalScript::Do([](QDialog& d) {
        Type(d, "edtTitle", QStringLiteral("Summer Fair"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuPageManageArticles");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Title(w), QStringLiteral("Summer Fair"));
    // Not yet saved, so the window is in new mode and modified.
    EXPECT_TRUE(w->State().NewMode);
    EXPECT_TRUE(w->Modified());
}

TEST_F(ArticlesWindow, ANewPostInAnOpenWindowAsksAboutEditsThenRunsTheWizard)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    Edit(w, QStringLiteral("Unsaved"));
    {
        TModalScript script;
        script.Then(TModalScript::Reject());
        // MsgNo abandons the edits, and the wizard is then rejected.
        Answers.Answer(MsgNo);
        Command("mnuPageNewArticle");
        // The third button names the action that asked.
        EXPECT_EQ(Answers.Last().Buttons.value(2), QStringLiteral("Cancel Add New"));
    }
    // Cancelled: back to the stored article, the edits abandoned as answered.
    EXPECT_FALSE(w->State().NewMode);
    EXPECT_EQ(w->Posts()->currentRow(), 0);
    EXPECT_EQ(Title(w), QStringLiteral("Roses are in flower"));
    EXPECT_FALSE(w->Modified());
    TModalScript script;
    script.Then(TModalScript::Do([](QDialog& d) {
        Type(d, "edtTitle", QStringLiteral("Second Thoughts"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuPageNewArticle");
    EXPECT_TRUE(w->State().NewMode);
    EXPECT_EQ(Title(w), QStringLiteral("Second Thoughts"));
    // The slug follows the title: "Second Thoughts" gives "second-thoughts".
    EXPECT_EQ(w->Article().SlugBox()->text(), QStringLiteral("second-thoughts"));
    EXPECT_TRUE(w->Modified());
    // Still the same single window.
    EXPECT_EQ(Window->Host().Collection(TChildFamily::Articles).Count(), 1);
}

TEST_F(ArticlesWindow, AnArticleIsWrittenSavedPublishedAndDeleted)
{
    Start();
    SelectPage(QStringLiteral("news"));
    {
        TModalScript script;
        script.Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(FindNamed<QLineEdit>(&d, QStringLiteral("edtAuthor"))->text(),
                      QStringLiteral("Jo Marsh"))
                << "the default author";
            // Typing the title fills in the slug.
            Type(d, "edtTitle", QStringLiteral("My First Post"));
            EXPECT_EQ(FindNamed<QLineEdit>(&d, QStringLiteral("edtSlug"))->text(),
                      QStringLiteral("my-first-post"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
        Command("mnuPageNewArticle");
    }
    TfrmArts* w = Arts(QStringLiteral("news"));
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(Title(w), QStringLiteral("My First Post"));
    EXPECT_EQ(w->Article().SlugBox()->text(), QStringLiteral("my-first-post"));
    EXPECT_TRUE(w->Modified());
    // The content goes in at position 0 of the editor.
    w->Article().Content()->InsertText(QStringLiteral("<p>Hello</p>"), 0);

    // Ctrl+S saves, and no question or error is expected.
    Key(w, Qt::Key_S, Qt::ControlModifier);
    // On failure, the message texts are printed joined by "|".
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(w->State().NewMode);
    const int id = w->State().MasterItemId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(w->State().ActualItemId, id) << "a draft is its own pending version";
    EXPECT_FALSE(w->Modified());
    EXPECT_EQ(Icon(w), 0);
    EXPECT_TRUE(w->PublishAction()->isEnabled()) << "a pending version can be published as it is";
    // 300 articles plus the new draft.
    EXPECT_EQ(ServerCount(QStringLiteral("news")), 301);
    EXPECT_EQ(ServerArticle(id).Content, QStringLiteral("<p>Hello</p>"));
    EXPECT_EQ(ServerArticle(id).Author, QStringLiteral("Jo Marsh"));

    // A second save updates the draft, without a question.
    Edit(w, QStringLiteral("My First Post, Revised"));
    Key(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Answers.Count(), 0);
    EXPECT_EQ(ServerArticle(id).Title, QStringLiteral("My First Post, Revised"));
    // The update adds no row, so the count stays at 301.
    EXPECT_EQ(ServerCount(QStringLiteral("news")), 301);

    // Published with Ctrl+Shift+S.
    Key(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Answers.Count(), 0);
    // Icon 1 once live with no pending version, so Publish turns disabled.
    EXPECT_EQ(Icon(w), 1);
    EXPECT_FALSE(ServerEntry(QStringLiteral("news"), id).HasPending);
    EXPECT_FALSE(w->PublishAction()->isEnabled());

    // Saved again: a pending version of the live article.
    Edit(w, QStringLiteral("My First Post, Again"));
    Key(w, Qt::Key_S, Qt::ControlModifier);
    const TEntry entry = ServerEntry(QStringLiteral("news"), id);
    ASSERT_TRUE(entry.HasPending);
    // Saving a live article makes a pending version. The window now edits that record while its
    // master id stays the same.
    EXPECT_EQ(w->State().ActualItemId, entry.PendingRecordId);
    EXPECT_EQ(Icon(w), 0);
    EXPECT_EQ(ServerArticle(id).Title, QStringLiteral("My First Post, Revised")) << "live until published";

    // Deleted after the question.
    Answers.Answer(MsgYes);
    // MsgYes confirms. The question's default is button 1, the count goes back to 300, and the
    // window moves to the first row.
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsDelete")));
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000358a")));
    EXPECT_EQ(Answers.Last().DefaultButton, 1);
    EXPECT_EQ(ServerCount(QStringLiteral("news")), 300);
    EXPECT_EQ(w->Posts()->currentRow(), 0);
    EXPECT_EQ(Title(w), QStringLiteral("Roses are in flower"));
}

TEST_F(ArticlesWindow, EachCheckStopsTheSaveAndFocusesItsField)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    // Kept to check at the end that none of the failed saves reached the service.
    const int id = w->State().ActualItemId;
    struct TCase
    {
        const char* What;
        std::function<void(TframeArticle&)> Change;
        const char* Message;
        const char* Focus;
        // The tab index of the field: the author is on tab 1, and the title and slug are on tab 0.
        int Tab;
    };
    const TCase cases[] = {
        {"no title", [](TframeArticle& a) { a.TitleBox()->clear(); }, "000350a", "edtTitle", 0},
        {"no slug", [](TframeArticle& a) { a.SlugBox()->clear(); }, "000351a", "edtSlug", 0},
        {"no author", [](TframeArticle& a) { a.AuthorBox()->clear(); }, "000662a", "edtAuthor", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from the stored article: Cancel answered yes abandons the previous
        // case's change, so only one field is empty at a time.
        if (w->Modified()) { // back to the stored article
            Answers.Answer(MsgYes);
            TriggerAction(w->CancelAction());
        }
        c.Change(w->Article());
        // Cleared so that the count below sees only the save's message.
        Answers.Clear();
        Key(w, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Answers.Count(), 1);
        EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
        EXPECT_EQ(Answers.Last().Text, MessageText(QLatin1String(c.Message)));
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QLatin1String(c.Focus));
        EXPECT_EQ(w->Article().Tabs()->currentIndex(), c.Tab);
        // The failed save keeps the edit marked unsaved.
        EXPECT_TRUE(w->Modified());
    }
    EXPECT_EQ(ServerArticle(id).Title, QStringLiteral("Roses are in flower")) << "nothing was saved";
}

TEST_F(ArticlesWindow, UnsavedEditsAreGuardedWithTheActionsOwnThirdButton)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    const QString original = Title(w);
    struct TCase
    {
        const char* Caption;
        std::function<void()> Action;
    };
    // Every action here would leave the edited article.
    const TCase cases[] = {
        {"Cancel Add New", [&] { TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsAddNew"))); }},
        {"Cancel Move to another Article", [&] { w->Posts()->setCurrentRow(3); }},
        {"Cancel Page Change", [&] { FindNamed<QPushButton>(w, QStringLiteral("btnNextPage"))->click(); }},
        {"Cancel Close", [&] { w->close(); }},
    };
    Edit(w, QStringLiteral("Edited"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // MsgCancel picks the third button, the action's own cancel.
        Answers.Answer(MsgCancel);
        c.Action();
        EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000663a")));
        // The first two captions are shared by all cases; the third comes from the case.
        EXPECT_EQ(Answers.Last().Buttons,
                  (QStringList{MessageText(QStringLiteral("000664a")), MessageText(QStringLiteral("000665a")),
                               QLatin1String(c.Caption)}));
        EXPECT_EQ(Title(w), QStringLiteral("Edited"));
        EXPECT_TRUE(w->Modified());
        // Nothing moved: row 0, page 1, and the window still open.
        EXPECT_EQ(w->Posts()->currentRow(), 0);
        EXPECT_EQ(w->Paging().CurrentPage(), 1);
        EXPECT_TRUE(w->isVisible());
    }
    // Abandoning moves on; the article was not saved.
    Answers.Answer(MsgNo);
    // MsgNo abandons the edit and lets the move to row 4 go on.
    w->Posts()->setCurrentRow(4);
    EXPECT_EQ(w->Posts()->currentRow(), 4);
    EXPECT_FALSE(w->Modified());
    // Row 0's article on the service still has its first title.
    EXPECT_EQ(ServerArticle(w->Posts()->item(0)->data(Qt::UserRole).toInt()).Title, original);
    // Saving moves on after the save.
    Edit(w, QStringLiteral("Saved on the way"));
    const int saved = w->State().MasterItemId;
    // MsgYes saves, then Add New goes on to a new article titled "New Article".
    Answers.Answer(MsgYes);
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsAddNew")));
    EXPECT_TRUE(w->State().NewMode);
    EXPECT_EQ(Title(w), QStringLiteral("New Article"));
    EXPECT_EQ(ServerEntry(QStringLiteral("news"), saved).Title, QStringLiteral("Saved on the way"));
    EXPECT_TRUE(w->Modified()) << "a new article is there to be saved";

    // Escape asks to abandon; abandoning goes back to what was loaded.
    w->Article().TitleBox()->setText(QStringLiteral("Typed"));
    // Escape on a modified window asks first. MsgNo keeps the typing, and button 1, the default,
    // is the answer that keeps.
    Answers.Answer(MsgNo);
    Key(w, Qt::Key_Escape);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000354a")));
    EXPECT_EQ(Answers.Last().DefaultButton, 1) << "the answer that keeps";
    EXPECT_EQ(Title(w), QStringLiteral("Typed"));
    // MsgYes goes back to the new article as it was loaded.
    Answers.Answer(MsgYes);
    Key(w, Qt::Key_Escape);
    EXPECT_EQ(Title(w), QStringLiteral("New Article"));
}

TEST_F(ArticlesWindow, TheMoreTagGoesInOnceAndTheSlugFollowsTheTitleUntilTypedInto)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    // A new article, so the More tag goes into empty content.
    TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsAddNew")));
    QToolButton* more = w->Article().Content()->Button(QStringLiteral("btnPluginCustom"));
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->isVisibleTo(w));
    EXPECT_EQ(more->toolTip(), QStringLiteral("Insert \"More\" tag"));
    // The first click inserts the tag without a message. A second click finds it already there and
    // shows a message instead, leaving one tag.
    more->click();
    EXPECT_EQ(Answers.Count(), 0);
    more->click();
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000353a")));
    EXPECT_EQ(w->Article().Content()->Text().count(QStringLiteral("<!-- more -->")), 1);

    QLineEdit* title = w->Article().TitleBox();
    QLineEdit* slug = w->Article().SlugBox();
    title->clear();
    // From a cleared title each key updates the slug: lower case, spaces to dashes, and "!"
    // dropped.
    QTest::keyClicks(title, QStringLiteral("Spring Bulbs Are Here!"));
    EXPECT_EQ(slug->text(), QStringLiteral("spring-bulbs-are-here"));
    // Typed into the slug, " NOW" becomes "-now", kept in URL form.
    QTest::keyClicks(slug, QStringLiteral(" NOW"));
    EXPECT_EQ(slug->text(), QStringLiteral("spring-bulbs-are-here-now")) << "kept a URL name";
    // From here on, title keys no longer reach the slug.
    QTest::keyClicks(title, QStringLiteral(" Again"));
    EXPECT_EQ(slug->text(), QStringLiteral("spring-bulbs-are-here-now")) << "typed into: no longer follows";
}

} // namespace
