// Articles list templates (adding with its checks and the window's key
// after the first save, a name in use, editing and deleting through the
// chooser, another user's save) and the article searches (their checks in
// list order, choosing form and page, formula inserts, removal, another
// user's save).

#include "TArticleCalls.h"
#include "TArticlesFixture.h"
#include "TArticlesListTemplate.h"
#include "TArticlesTemplateTab.h"
#include "TChildWindowSet.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TSearchConfigs.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmArtsSearchConfig.h"
#include "TfrmComboSelect.h"
#include "TfrmEditArtsListTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace {

// Shared helpers for the list-template editor and the search set-up window. Each helper that finds
// a window also activates it, so the key presses and focus checks that follow reach that window.
class ListTemplates : public TArticlesFixture
{
protected:
    // Looks up the editor in the host's list-template collection by the kind built from the id.
    // Key 0 finds an unsaved new template, and a saved one is found under its stored id. A miss
    // records a non-fatal failure and returns null, which is why callers ASSERT_TRUE the result
    // before using it.
    TfrmEditArtsListTemplate* Editor(int templateId)
    {
        auto* w = qobject_cast<TfrmEditArtsListTemplate*>(
            Window->Host().Collection(TChildFamily::ArticlesListTemplates)
                .FindByKind(TFormKind::ArticlesListTemplate(templateId)));
        if (!w)
            ADD_FAILURE() << "no list template editor under id " << templateId;
        else
            Activate(w);
        return w;
    }
    // Scans the host's stored template list for an exact name match. A result of 0 means no stored
    // template has that name, and the tests read this as not saved or deleted.
    int TemplateId(const QString& name)
    {
        for (const auto& e : TArticlesListTemplate::List(Window->HostId()))
            if (e.Name == name)
                return e.Id;
        return 0;
    }
    // Sets Checked on every entry of the page check list whose text equals page. An unmatched text
    // changes nothing, and no entry is ever cleared.
    static void Check(QWidget* w, const QString& page)
    {
        auto* pages = FindNamed<QListWidget>(w, QStringLiteral("chklstArtsPages"));
        for (int i = 0; i < pages->count(); ++i)
            if (pages->item(i)->text() == page)
                pages->item(i)->setCheckState(Qt::Checked);
    }
    // The save goes through the Ctrl+S key on the window, so the window's own shortcut handling
    // runs and the save method is not called directly.
    static void Save(QWidget* w) { Key(w, Qt::Key_S, Qt::ControlModifier); }
    // The chooser of the command, the entry with the name picked.
    static TModalStep Pick(const QString& name)
    {
        // The step fails unless exactly one entry carries the name, so OK is never clicked with
        // nothing selected or with an ambiguous choice.
        return TModalScript::Do([name](QDialog& d) {
            auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
            const auto found = list->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            list->setCurrentItem(found.first());
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }

    // Runs the menu command, then returns the first child window of the search set-up type among
    // all child windows. If none is found it returns null after a failure.
    TfrmArtsSearchConfig* Searches()
    {
        Command("mnuArticlesSearchSetup");
        for (TChildWindow* candidate : Window->ChildWindows().Windows())
            if (auto* w = qobject_cast<TfrmArtsSearchConfig*>(candidate)) {
                Activate(w);
                return w;
            }
        ADD_FAILURE() << "no search set-up window";
        return nullptr;
    }
    // The pick-one dialog with the entry of that text chosen and OK.
    static TModalStep Choose(const QString& text)
    {
        // findText gives -1 for a missing entry, and setCurrentIndex(-1) leaves nothing chosen.
        // The ASSERT_GE then ends the step before OK is clicked.
        return TModalScript::Do([text](QDialog& d) {
            auto* combo = FindNamed<QComboBox>(&d, QStringLiteral("cboItems"));
            combo->setCurrentIndex(combo->findText(text));
            ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }
};

// The new template lives under key 0 and is refused twice, each time for a different check. It is
// stored only once it is displayed on a page, and after that the same window answers to its new
// id.
TEST_F(ListTemplates, ANewTemplateIsCheckedSavedAndTakesTheKeyOfItsId)
{
    Start();
    Command("mnuArticlesListTemplatesAdd");
    TfrmEditArtsListTemplate* w = Editor(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Articles List Template - New Template"));
    EXPECT_EQ(FindNamed<QLineEdit>(w, QStringLiteral("edtMaxItemsPerPage"))->text(), QStringLiteral("25"));
    auto* display = FindNamed<QComboBox>(w, QStringLiteral("cboDisplayIn"));
    EXPECT_EQ(display->currentText(), QStringLiteral("A Widget"));
    EXPECT_EQ(display->count(), 3) << "the widget and the two articles pages";
    auto* name = FindNamed<QLineEdit>(w, QStringLiteral("edtListName"));
    name->setText(QStringLiteral("Fresh Picks"));
    // The text is inserted at position 0 and carries a page link while the display is still a
    // widget. The second refusal below arises from this pairing.
    w->TemplateTab()->Editor()->InsertText(QStringLiteral("<li>{Title}</li>{prev_page_link}"), 0);

    Save(w);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000688a")));
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("chklstArtsPages"));
    Check(w, QStringLiteral("News"));
    // The second tab is shown first, so the check after the refusal proves that the refusal brings
    // tab 0 forward and focuses its HTML editor.
    w->Tabs()->setCurrentIndex(1);
    Save(w);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000689a")));
    EXPECT_EQ(w->Tabs()->currentIndex(), 0);
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("memHtml"));
    // Neither refused save wrote anything, so the name is not yet in the stored list.
    EXPECT_EQ(TemplateId(QStringLiteral("Fresh Picks")), 0) << "nothing saved";

    // Shown on a page, pagination is fine.
    display->setCurrentIndex(display->findText(QStringLiteral("Page: news")));
    // Answers is cleared here, so a count of 0 proves this save raised no message at all.
    Answers.Clear();
    Save(w);
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    const int id = TemplateId(QStringLiteral("Fresh Picks"));
    ASSERT_GT(id, 0);
    // The record is reloaded by id, so the test checks what reached storage rather than what the
    // window shows. The checked News page became the header id of "news", and the chosen display
    // page became its thread id.
    TArticlesListTemplate stored;
    stored.TemplateId = id;
    stored.Load(Window->HostId());
    EXPECT_EQ(stored.HeaderIds, QList<int>{HeaderOf(QStringLiteral("news"))});
    EXPECT_EQ(stored.DisplayPageId, ThreadOf(QStringLiteral("news")));
    EXPECT_EQ(stored.MaxItemsPerPage, 25);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Articles List Template - Fresh Picks"));
    // Editor(id) returns the same pointer, which shows the window was re-keyed and no second one
    // was opened.
    EXPECT_EQ(Editor(id), w) << "re-keyed to its id";

    // "Add..." now opens a new template, and "Edit..." finds this window.
    Command("mnuArticlesListTemplatesAdd");
    // Key 0 is free again after the re-key, so Add opens a separate editor that carries the
    // default name.
    TfrmEditArtsListTemplate* second = Editor(0);
    ASSERT_TRUE(second);
    EXPECT_NE(second, w);
    EXPECT_EQ(FindNamed<QLineEdit>(second, QStringLiteral("edtListName"))->text(),
              QStringLiteral("New Template"));
    // The script answers the chooser that Edit opens. The collection still holds two windows, so
    // Edit reused the editor already open for Fresh Picks.
    TModalScript script;
    script.Then(Pick(QStringLiteral("Fresh Picks")));
    Command("mnuArticlesListTemplatesEdit");
    EXPECT_EQ(Window->Host().Collection(TChildFamily::ArticlesListTemplates).Count(), 2);

    // A name in use is refused and the window stays changed.
    FindNamed<QLineEdit>(second, QStringLiteral("edtListName"))->setText(QStringLiteral("latest news"));
    Check(second, QStringLiteral("Events"));
    Save(second);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000669a")) + QStringLiteral("latest news") +
                                       MessageText(QStringLiteral("000669b")));
    EXPECT_EQ(second->focusWidget()->objectName(), QStringLiteral("edtListName"));
    EXPECT_TRUE(second->Modified());
    // Key 0 shows that the refused save left the window under the new-template key.
    EXPECT_EQ(second->TemplateId(), 0);
}

TEST_F(ListTemplates, EditAndDeleteGoThroughTheChooser)
{
    Start();
    {
        TModalScript script;
        script.Then(Pick(QStringLiteral("Latest News")));
        Command("mnuArticlesListTemplatesEdit");
        EXPECT_EQ(script.Shown().at(0).Title, QStringLiteral("Edit an Articles List Template"));
    }
    // The chosen template loads into an editor keyed by its stored id, with its stored page checks
    // and HTML.
    TfrmEditArtsListTemplate* w = Editor(TemplateId(QStringLiteral("Latest News")));
    ASSERT_TRUE(w);
    EXPECT_EQ(FindNamed<QComboBox>(w, QStringLiteral("cboDisplayIn"))->currentText(),
              QStringLiteral("A Widget"));
    auto* pages = FindNamed<QListWidget>(w, QStringLiteral("chklstArtsPages"));
    EXPECT_EQ(pages->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(pages->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->TemplateTab()->Editor()->Text().contains(QStringLiteral("{detail_view_link}")));

    // Another user saves it meanwhile: asked; "Abort Save" keeps the edits.
    FindNamed<QLineEdit>(w, QStringLiteral("edtMaxItemsPerList"))->setText(QStringLiteral("9"));
    // Acts as another user by loading the same record, changing it and saving it directly, without
    // going through the window.
    TArticlesListTemplate theirs;
    theirs.TemplateId = w->TemplateId();
    theirs.Load(Window->HostId());
    theirs.MaxItemsPerList = 4;
    theirs.Save(Window->HostId());
    // No is queued as the answer to the question the save raises about the newer stored copy.
    Answers.Answer(MsgNo);
    Save(w);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000666a")));
    EXPECT_TRUE(w->Modified());
    // The reload still shows the other user's 4, so the window's 9 was never written.
    theirs.Load(Window->HostId());
    EXPECT_EQ(theirs.MaxItemsPerList, 4);

    // Deleting asks; "Do Not Delete" keeps the chooser open.
    const int id = TemplateId(QStringLiteral("Search Results"));
    // Two answers are queued for the two OK clicks. No to the first question leaves the chooser
    // visible, and Yes to the second deletes the template.
    Answers.QueueAnswers({MsgNo, MsgYes});
    TModalScript script;
    script.Then(TModalScript::Do([](QDialog& d) {
        auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
        // value(0) yields a null item when the name is missing, where first() would fail on an
        // empty list.
        list->setCurrentItem(list->findItems(QStringLiteral("Search Results"), Qt::MatchExactly).value(0));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuArticlesListTemplatesDelete");
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000693a")));
    // DefaultButton is the index of the keeping answer among the question's buttons.
    EXPECT_EQ(Answers.Last().DefaultButton, 1) << "the answer that keeps";
    EXPECT_EQ(TemplateId(QStringLiteral("Search Results")), 0);
    // The id was read before the deletion, so the 0 after it comes from the delete and not from a
    // missing template.
    EXPECT_GT(id, 0);
}

TEST_F(ListTemplates, DeletingAnOpenTemplateTellsItsEditor)
{
    Start();
    // Each helper scopes its own script, so the chooser step is used up by the single command it
    // wraps.
    const auto open = [&](const QString& name) {
        TModalScript script;
        script.Then(Pick(name));
        Command("mnuArticlesListTemplatesEdit");
        return Editor(TemplateId(name));
    };
    const auto remove = [&](const QString& name) {
        TModalScript script;
        script.Then(Pick(name));
        // The answer is queued before the command so that the delete confirmation gets Yes.
        Answers.Answer(MsgYes);
        Command("mnuArticlesListTemplatesDelete");
        EXPECT_EQ(TemplateId(name), 0);
    };

    // Without edits the editor has nothing to keep: it closes.
    TfrmEditArtsListTemplate* w = open(QStringLiteral("Search Results"));
    ASSERT_TRUE(w);
    remove(QStringLiteral("Search Results"));
    EXPECT_FALSE(w->isVisible());

    // With edits it stays, says the template was deleted, and its save asks
    // before making the template again; nobody else changed anything.
    const QString name = QStringLiteral("Latest News");
    w = open(name);
    ASSERT_TRUE(w && w->isVisible());
    FindNamed<QLineEdit>(w, QStringLiteral("edtMaxItemsPerList"))->setText(QStringLiteral("7"));
    ASSERT_TRUE(w->Modified());
    remove(name);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Articles List Template - Latest News (deleted)"));
    // Answers is cleared so that a count of 1 proves exactly one question was asked.
    Answers.Clear();
    Answers.Answer(MsgNo);
    Save(w);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text,
              QStringLiteral(
                  "The list template \"Latest News\" was deleted. Save it again as a new list template?"));
    EXPECT_EQ(Answers.Last().Buttons.value(Answers.Last().DefaultButton), QStringLiteral("Do Not Save"));
    EXPECT_TRUE(w->Modified());
    // No leaves the template still deleted and the window still modified.
    EXPECT_EQ(TemplateId(name), 0);
    Answers.Answer(MsgYes);
    Save(w);
    EXPECT_FALSE(w->Modified());
    // Yes stores the template again under a fresh id, and the window takes that id and drops the
    // deleted mark from its title.
    const int id = TemplateId(name);
    ASSERT_GT(id, 0);
    EXPECT_EQ(w->TemplateId(), id);
    TArticlesListTemplate stored;
    stored.TemplateId = id;
    stored.Load(Window->HostId());
    EXPECT_EQ(stored.MaxItemsPerList, 7);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Articles List Template - Latest News"));
}

TEST_F(ListTemplates, SearchesAreCheckedInListOrderAndSavedWhole)
{
    Start();
    TfrmArtsSearchConfig* w = Searches();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Articles Search Set Up - ") + Window->WebsiteName());
    // One search is stored to begin with, shown with its form, its list page and the form's
    // fields.
    ASSERT_EQ(w->Searches().size(), 1);
    EXPECT_EQ(FindNamed<QLineEdit>(w, QStringLiteral("edtSearchForm"))->text(),
              QStringLiteral("Plant Finder"));
    EXPECT_EQ(FindNamed<QLineEdit>(w, QStringLiteral("edtListPage"))->text(), QStringLiteral("news"));
    EXPECT_EQ(w->FormFields(), (QStringList{QStringLiteral("&colour"), QStringLiteral("&height"),
                                            QStringLiteral("&organic")}));

    FindNamed<QPushButton>(w, QStringLiteral("btnAddNew"))->click();
    auto* name = FindNamed<QLineEdit>(w, QStringLiteral("edtSearchName"));
    EXPECT_EQ(name->text(), QStringLiteral("New Search"));
    // Add New creates the entry at row 1, names it "New Search" and focuses the name box.
    EXPECT_EQ(w->focusWidget(), name);
    struct TStep
    {
        const char* What;
        std::function<void()> Change;
        QString Message;
        const char* Focus;
    };
    // The changes build on one another, and each one clears the previous refusal. The order of the
    // messages shows that name problems are reported before the missing form, and the missing form
    // before the missing list page. A name of spaces only counts as no name.
    const TStep steps[] = {
        {"no form", [] {}, MessageText(QStringLiteral("000261a")), "btnSelectForm"},
        {"a name in use", [&] { name->setText(QStringLiteral(" PLANT news ")); },
         MessageText(QStringLiteral("000691a")) + QStringLiteral(" PLANT news ") +
             MessageText(QStringLiteral("000691b")),
         "edtSearchName"},
        {"no name", [&] { name->setText(QStringLiteral("  ")); }, MessageText(QStringLiteral("000690a")),
         "edtSearchName"},
        {"no list page",
         [&] {
             name->setText(QStringLiteral("Event Search"));
             TModalScript script;
             script.Then(Choose(QStringLiteral("Newsletter Signup")));
             FindNamed<QPushButton>(w, QStringLiteral("btnSelectForm"))->click();
         },
         MessageText(QStringLiteral("000680a")), "btnSelectPage"},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        s.Change();
        Save(w);
        EXPECT_EQ(Answers.Last().Text, s.Message);
        // focusWidget can be null, so null is compared as an empty string.
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QLatin1String(s.Focus));
        // The new search stays current at row 1 after every refusal.
        EXPECT_EQ(FindNamed<QListWidget>(w, QStringLiteral("lstSearches"))->currentRow(), 1);
    }
    {
        TModalScript script;
        script.Then(Choose(QStringLiteral("news/events")));
        FindNamed<QPushButton>(w, QStringLiteral("btnSelectPage"))->click();
    }
    // The formula takes a column and a form field at the caret.
    auto* query = FindNamed<QPlainTextEdit>(w, QStringLiteral("memQuery"));
    {
        TModalScript script;
        script.Then(Choose(QStringLiteral("title")));
        script.Then(Choose(QStringLiteral("&name")));
        // The two Choose steps are used in order by the two InsertField calls: false takes the
        // column "title", and true takes the field "&name". The typed " = " lands between them at
        // the caret.
        w->InsertField(false);
        query->insertPlainText(QStringLiteral(" = "));
        w->InsertField(true);
    }
    EXPECT_EQ(query->toPlainText(), QStringLiteral("title = &name"));
    Answers.Clear();
    Save(w);
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    // Searches come back in list order, so the new one is second.
    QList<TArticleSearch> stored = TSearchConfigs::Load(Window->HostId());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].SearchName, QStringLiteral("Event Search"));
    EXPECT_EQ(stored[1].PageThreadId, ThreadOf(QStringLiteral("news/events")));
    EXPECT_EQ(stored[1].SearchQuery, QStringLiteral("title = &name"));

    // Another user's save in between: "Do Not Overwrite" sends nothing.
    TSearchConfigs::Save(Window->HostId(), {stored[0]});
    // The answers go in order to the two removal questions, each answered Yes, and then No to the
    // save's overwrite question.
    Answers.QueueAnswers({MsgYes, MsgYes, MsgNo});
    FindNamed<QPushButton>(w, QStringLiteral("btnRemove"))->click();
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000676a")) + QStringLiteral("Event Search") +
                                       MessageText(QStringLiteral("000676b")));
    EXPECT_EQ(Answers.Last().DefaultButton, 1) << "the answer that keeps";
    FindNamed<QPushButton>(w, QStringLiteral("btnRemove"))->click();
    // With no searches left, Remove and the name box are disabled.
    EXPECT_FALSE(FindNamed<QPushButton>(w, QStringLiteral("btnRemove"))->isEnabled());
    EXPECT_FALSE(name->isEnabled());
    Save(w);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000680b")));
    EXPECT_EQ(TSearchConfigs::Load(Window->HostId()).size(), 1);
    EXPECT_TRUE(w->Modified());
    // Overwritten: an empty set clears them.
    Answers.Answer(MsgYes);
    // Yes overwrites the stored set with the window's empty list.
    Save(w);
    EXPECT_TRUE(TSearchConfigs::Load(Window->HostId()).isEmpty());
    EXPECT_FALSE(w->Modified());
}

} // namespace
