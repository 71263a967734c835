// The articles module's windows on a bad link: every web-service call of each
// command fails in turn, and after each failure the window still shows the
// record it will save, with the user's edits on screen and marked unsaved,
// and the service holds no change but to that record.

#include "TArticleCalls.h"
#include "TArticleEditState.h"
#include "TArticlesConfig.h"
#include "TArticlesMainFixture.h"
#include "TArticlesListTemplate.h"
#include "TArticlesPaging.h"
#include "TCallTorture.h"
#include "TChildWindowSet.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TPrecannedCalls.h"
#include "TSearchConfigs.h"
#include "TWidgetFinder.h"
#include "TframeArticle.h"
#include "TfrmArticlesSetup.h"
#include "TfrmArts.h"
#include "TfrmArtsSearchConfig.h"
#include "TfrmEditArtsListTemplate.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

#include <functional>

namespace {

// The page that all three tests select and work on.
const QString kNews = QStringLiteral("news");

// A fixture for failed-call runs of the articles windows. Each test below calls Start and
// SelectPage before it builds its commands, and the commands' steps reach the windows through the
// helpers here.
class ArticlesTorture : public TArticlesMainFixture
{
protected:
    // The user's edit of the run: new each time, so that it is a change
    // also after an earlier run stored the one before.
    QString kEdited;
    // Counts the edits made so far. NextEdit bumps it before formatting, so the first edit reads
    // "Edited on a bad link 1" and the next "Edited on a bad link 2". An edit stored by an earlier
    // run therefore never equals the new one.
    int Edits = 0;
    // Stores the new text in kEdited and returns that member, so a later check of the same run
    // compares against this run's edit.
    const QString& NextEdit() { return kEdited = QStringLiteral("Edited on a bad link %1").arg(++Edits); }

    // Runs each command under the torture; its call count K goes in the
    // test report.
    void Torture(const std::vector<TTortureCommand>& commands)
    {
        // One torture object serves every command, given the service's database file in the
        // server's data directory.
        TCallTorture torture(QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")));
        // Each result is recorded as a test property under the command's name.
        for (const TTortureCommand& command : commands)
            RecordProperty(command.Name.toStdString(), torture.Run(command));
    }

    // A window put away as if its changes were dropped: the next opening
    // loads it afresh.
    static void PutAway(TChildWindow* w)
    {
        // A null window is let through, so the caller need not check whether a failed open ever
        // created one.
        if (w) {
            w->SetModified(false);
            w->hide();
        }
    }
    template <class W> W* Kept(TChildFamily family, qint64 key)
    {
        // Looks the window up by its kind key in the host's collection for the family.
        // qobject_cast gives null when nothing is kept under that key or when the window is of
        // another class.
        return qobject_cast<W*>(Window->Host().Collection(family).FindByKind(key));
    }
    TfrmArts* KeptArts()
    {
        // The key is the page-articles kind of the news page's thread.
        return Kept<TfrmArts>(TChildFamily::Articles, TFormKind::PageArticles(ThreadOf(kNews)));
    }
    // The articles of the page opened afresh on its first article.
    TfrmArts* FreshArts()
    {
        // The old window is put away first, so the menu command loads the page afresh instead of
        // showing kept edits.
        PutAway(KeptArts());
        Command("mnuPageManageArticles");
        // After a failed call the lookup may find nothing, so the result can be null and is
        // activated only when present.
        TfrmArts* w = KeptArts();
        if (w)
            Activate(w);
        return w;
    }
    static void AskPage(TfrmArts* w, int page)
    {
        // Pages count from 1 and the box counts from 0, so page 3 is index 2.
        QComboBox* box = w->Paging().PageBox();
        box->setCurrentIndex(page - 1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand to run the window's page change.
        emit box->activated(page - 1);
    }
    static QString TitleOf(TfrmArts* w) { return w->Article().TitleBox()->text(); }

    enum class TEditor {
        Edited, // holds the user's edit: still there, unsaved or stored
        Stored, // holds the stored article as the service has it
        Any     // holds whatever article: only the ids and list must agree
    };
    // The list, the page box and the editor tell one story, and the editor
    // holds what the window will save.
    void ExpectAgrees(TfrmArts* w, TEditor editor)
    {
        // In a void helper an ASSERT returns from the helper only; the calling test goes on.
        ASSERT_TRUE(w);
        const TArticleEditState& s = w->State();
        // With no row highlighted both sides are -1, since QListWidget::currentRow gives -1 when
        // there is no current item.
        EXPECT_EQ(w->Posts()->currentRow(), s.SelectedIndex) << "the highlighted entry is the one edited";
        if (s.SelectedIndex >= 0) {
            EXPECT_FALSE(s.NewMode);
            // Each list item keeps its master id under Qt::UserRole. The highlighted row must
            // carry the id being edited, and that id's page must be the page shown.
            EXPECT_EQ(w->Posts()->item(s.SelectedIndex)->data(Qt::UserRole).toInt(), s.MasterItemId);
            EXPECT_EQ(w->Paging().Pages().PageOf(s.MasterItemId), w->Paging().CurrentPage());
        }
        // The box is 0-based, so page 1 is index 0.
        EXPECT_EQ(w->Paging().PageBox()->currentIndex(), w->Paging().CurrentPage() - 1)
            << "the page box shows the page listed";
        // A new article has no master id yet.
        if (s.NewMode) {
            EXPECT_EQ(s.MasterItemId, 0);
        }
        if (editor == TEditor::Edited) {
            EXPECT_EQ(TitleOf(w), kEdited);
            // While the window is still marked modified, the edit may or may not be stored; only
            // once it is marked saved must the service hold it.
            if (!w->Modified()) {
                EXPECT_EQ(ServerArticle(s.ActualItemId).Title, kEdited) << "marked saved, so stored";
            }
        } else if (editor == TEditor::Stored && !s.NewMode) {
            // This branch is reached only outside new mode, because a new article has nothing
            // stored to compare with.
            EXPECT_FALSE(w->Modified());
            EXPECT_EQ(TitleOf(w), ServerArticle(s.ActualItemId).Title);
        }
    }
};

// The rows of one article: its list record and its pending version.
std::function<bool(const TDbChange&)> RowsOfArticle(const int& itemId)
{
    // The int is captured by reference, so the filter reads the caller's variable each time it
    // runs. A command's setup can set master after the command is built and the filter follows;
    // the variable must outlive the commands.
    return [&itemId](const TDbChange& c) {
        return c.Table == QLatin1String("articles") &&
               (c.Value(QStringLiteral("id")).toInt() == itemId ||
                c.Value(QStringLiteral("master_id")).toInt() == itemId);
    };
}

// Matches every change in one table, whatever its row.
std::function<bool(const TDbChange&)> RowsOf(const QString& table)
{
    return [table](const TDbChange& c) { return c.Table == table; };
}

TEST_F(ArticlesTorture, TheArticlesWindowKeepsItsArticleThroughEveryFailedCall)
{
    Start();
    SelectPage(kNews);
    // master and w are set by each command's setup and read later by its command and check through
    // reference captures.
    int master = 0;
    TfrmArts* w = nullptr;
    // Fresh on the first article, its title edited and not saved.
    const auto edit = [&](TTortureRun&) {
        // A fresh window on the first article; its master id feeds RowsOfArticle, and a new title
        // makes the window modified.
        w = FreshArts();
        ASSERT_TRUE(w);
        master = w->State().MasterItemId;
        w->Article().TitleBox()->setText(NextEdit());
        ASSERT_TRUE(w->Modified());
    };
    // A command run on the edited article: the edit stays, and only that
    // article may change.
    const auto onEdited = [&](const char* name, std::function<void(TTortureRun&)> command) {
        // The members in order: name, setup, command, check, the filter of changes the service may
        // hold, and a list holding "locks".
        return TTortureCommand{QLatin1String(name),   edit,
                               std::move(command),    [&](TTortureRun&) { ExpectAgrees(w, TEditor::Edited); },
                               RowsOfArticle(master), {QStringLiteral("locks")}};
    };
    // A button of the window clicked; a question about the edits is
    // answered "Save Changes".
    const auto click = [&](const char* button) {
        // w is captured by reference, so the click finds the window set by this run's setup and
        // not the one present when the command was built. button is a string literal and outlives
        // the lambda.
        return [&w, button](TTortureRun& run) {
            run.Answers.Answer(MsgYes);
            FindNamed<QPushButton>(w, QLatin1String(button))->click();
        };
    };
    // The open command has no filter, since it has no article to confine changes to.
    const std::vector<TTortureCommand> commands = {
        {QStringLiteral("open"),
         [&](TTortureRun&) { PutAway(KeptArts()); },
         [&](TTortureRun&) { Command("mnuPageManageArticles"); },
         [&](TTortureRun&) {
             // A failed open may leave no window or a hidden one; only a shown window is checked
             // against the stored article.
             w = KeptArts();
             if (w && w->isVisible())
                 ExpectAgrees(w, TEditor::Stored);
         },
         nullptr,
         {QStringLiteral("locks")}},
        onEdited("page change after saving",
                 [&](TTortureRun& run) {
                     // Answering yes saves before the move. Page 3 lies past the first page, so
                     // the edited article leaves the list shown.
                     run.Answers.Answer(MsgYes);
                     AskPage(w, 3);
                 }),
        onEdited("move to another article after saving",
                 [&](TTortureRun& run) {
                     run.Answers.Answer(MsgYes);
                     // Row 3 is another article on the first page.
                     w->Posts()->setCurrentRow(3);
                 }),
        onEdited("add new after saving", click("btnAddNew")),
        onEdited("save", click("btnSave")),
        onEdited("publish", click("btnPublish")),
        onEdited("cancel changes", click("btnCancel")), // "Abandon Changes"
        onEdited("find after saving",
                 [&](TTortureRun& run) {
                     // The dialog script is queued before the click that opens the Find dialog.
                     run.Dialogs.Then(TModalScript::Do([](QDialog& d) {
                         Type(d, "edtFind", QStringLiteral("ferns QUESTIONS"));
                         TModalScript::ClickButton(d, QStringLiteral("btnFind"));
                         // A failed search leaves nothing to choose.
                         const bool found = FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled();
                         TModalScript::ClickButton(d, found ? QStringLiteral("btnOK")
                                                            : QStringLiteral("btnCancel"));
                     }));
                     // click builds the step and it is called at once with this run, which also
                     // queues its MsgYes answer.
                     click("btnFind")(run);
                 }),
        {QStringLiteral("delete"),
         [&](TTortureRun&) {
             // Delete starts from a fresh window with no edit, so only the article's own rows may
             // change.
             w = FreshArts();
             ASSERT_TRUE(w);
             master = w->State().MasterItemId;
         },
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes);
             TriggerAction(FindNamed<QAction>(w, QStringLiteral("mnuPostsDelete")));
         },
         [&](TTortureRun&) {
             // After a delete the editor may show any article; only the list, page box and ids
             // must agree.
             ExpectAgrees(w, TEditor::Any);
             // The check treats an ItemId of 0 from ServerEntry as the article being gone from the
             // service.
             if (ServerEntry(kNews, master).ItemId == 0) {
                 EXPECT_NE(w->State().MasterItemId, master) << "the article on screen is gone";
             }
             // When the delete failed and the article is still selected, its title must still
             // match its list entry.
             if (w->State().MasterItemId == master && w->State().SelectedIndex >= 0) {
                 EXPECT_EQ(TitleOf(w), w->Posts()->item(w->State().SelectedIndex)->text());
             }
         },
         RowsOfArticle(master),
         {QStringLiteral("locks")}},
    };
    // The same fixture runs all nine commands.
    Torture(commands);
}

TEST_F(ArticlesTorture, TheOptionsWindowKeepsItsEditsThroughEveryFailedCall)
{
    Start();
    SelectPage(kNews);
    // The news thread id keys the options window and bounds the rows that may change.
    const int thread = ThreadOf(kNews);
    const auto kept = [&] {
        return Kept<TfrmArticlesSetup>(TChildFamily::ArticlesSetup, TFormKind::PageArticlesSetup(thread));
    };
    // Each lookup goes through kept(), so a window reopened by a setup is found again.
    const auto field = [&] { return FindNamed<QLineEdit>(kept(), QStringLiteral("edtCustomField2")); };
    const auto header = [&] { return FindNamed<QPlainTextEdit>(kept(), QStringLiteral("memHeader")); };
    // Reads the options afresh from the service on every call, so a check sees what is stored now
    // and not what the window loaded.
    const auto stored = [&] {
        TArticlesConfig config;
        config.HostId = Window->HostId();
        config.PageThreadId = thread;
        config.Load();
        return config;
    };
    const auto storedHeader = [&] {
        QString description;
        // GetHeader fills the header text through its out parameter.
        TArticleCalls::GetHeader(Window->HostId(), thread, &description);
        return description;
    };
    // Options rows match on their level column and header rows on page_thread_id, both against the
    // news thread, which is captured by value.
    const auto mayChange = [thread](const TDbChange& c) {
        return (c.Table == QLatin1String("articles_options") &&
                c.Value(QStringLiteral("level")).toInt() == thread) ||
               (c.Table == QLatin1String("articles_headers") &&
                c.Value(QStringLiteral("page_thread_id")).toInt() == thread);
    };
    const std::vector<TTortureCommand> commands = {
        {QStringLiteral("open"),
         [&](TTortureRun&) { PutAway(kept()); },
         [&](TTortureRun&) { Command("mnuPageArticlesSetup"); },
         [&](TTortureRun&) {
             // A failed open may leave the window hidden, and then there is nothing to compare.
             if (!kept()->isVisible())
                 return;
             EXPECT_FALSE(kept()->Modified());
             // Custom field 2 on screen is index 1 of CustomField, which counts from 0.
             EXPECT_EQ(field()->text(), stored().CustomField[1]);
             EXPECT_EQ(header()->toPlainText(), storedHeader());
         },
         nullptr,
         {QStringLiteral("locks")}},
        {QStringLiteral("save"),
         [&](TTortureRun&) {
             // Opened afresh, so the edits below are the only changes in the window.
             PutAway(kept());
             Command("mnuPageArticlesSetup");
             ASSERT_TRUE(kept());
             Activate(kept());
             field()->setText(NextEdit());
             // The header carries the same edit, wrapped as "<p>…</p>".
             header()->setPlainText(QStringLiteral("<p>") + kEdited + QStringLiteral("</p>"));
             ASSERT_TRUE(kept()->Modified());
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(kept(), QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) {
             EXPECT_EQ(field()->text(), kEdited);
             EXPECT_EQ(header()->toPlainText(), QStringLiteral("<p>") + kEdited + QStringLiteral("</p>"));
             // Once marked saved, both the field and the header must be stored.
             if (!kept()->Modified()) {
                 EXPECT_EQ(stored().CustomField[1], kEdited);
                 EXPECT_EQ(storedHeader(), QStringLiteral("<p>") + kEdited + QStringLiteral("</p>"));
             }
         },
         mayChange,
         {QStringLiteral("locks")}},
    };
    Torture(commands);
}

TEST_F(ArticlesTorture, ListTemplatesSearchesAndPrecannedValuesKeepTheirEdits)
{
    Start();
    SelectPage(kNews);
    // The first template the service lists is the one opened and saved below; the assert stops the
    // test when no positive id comes back.
    const int templateId = TArticlesListTemplate::List(Window->HostId()).value(0).Id;
    ASSERT_GT(templateId, 0);
    const auto listTemplate = [&] {
        return Kept<TfrmEditArtsListTemplate>(TChildFamily::ArticlesListTemplates,
                                              TFormKind::ArticlesListTemplate(templateId));
    };
    // Loads afresh on every call, like the other stored readers.
    const auto storedTemplate = [&] {
        TArticlesListTemplate t;
        t.TemplateId = templateId;
        t.Load(Window->HostId());
        return t;
    };
    // The first search-settings window among the child windows, or null when there is none.
    const auto searches = [&]() -> TfrmArtsSearchConfig* {
        for (TChildWindow* candidate : Window->ChildWindows().Windows())
            if (auto* s = qobject_cast<TfrmArtsSearchConfig*>(candidate))
                return s;
        return nullptr;
    };
    // The chooser's first template taken, or the chooser cancelled when a
    // failed read left it empty.
    const auto chooseFirst = TModalScript::Do([](QDialog& d) {
        // OK is enabled only when the chooser lists something.
        const bool listed = FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled();
        TModalScript::ClickButton(d, listed ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
    });
    // Each delete setup bumps this count, so the runs create "Doomed 1", "Doomed 2" and so on. The
    // filter and the scripts read the current count.
    int doomed = 0;
    TfrmEditArtsListTemplate* doomedEditor = nullptr;
    // These carry what the add-author dialog saw, from the command to the check of the same run.
    QString added;
    bool addedTyped = false;
    bool addedKept = false;
    TfrmArts* arts = nullptr;
    const auto freshArts = [&](TTortureRun&) {
        PutAway(KeptArts());
        Command("mnuPageManageArticles");
        arts = KeptArts();
        ASSERT_TRUE(arts);
        Activate(arts);
    };
    // btnAuthors opens the pre-canned values dialog that the last three commands script.
    const auto openPrecanned = [&] { FindNamed<QPushButton>(arts, QStringLiteral("btnAuthors"))->click(); };
    // Matches the pre-canned rows whose itemType equals TPrecannedCalls::ItemType(0), the same
    // kind that TPrecannedCalls::List(…, 0) reads in the add check.
    const auto authorRows = [](const TDbChange& c) {
        return c.Table == QLatin1String("articles_precanned") &&
               c.Value(QStringLiteral("itemType")).toInt() == TPrecannedCalls::ItemType(0);
    };

    const std::vector<TTortureCommand> commands = {
        {QStringLiteral("list template: open through the chooser"),
         [&](TTortureRun&) { PutAway(listTemplate()); },
         [&](TTortureRun& run) {
             // The chooser script is queued before the menu command opens the chooser.
             run.Dialogs.Then(chooseFirst);
             Command("mnuArticlesListTemplatesEdit");
         },
         [&](TTortureRun&) {
             // A failed open may leave no editor or a hidden one.
             if (listTemplate() && listTemplate()->isVisible()) {
                 EXPECT_FALSE(listTemplate()->Modified());
                 EXPECT_EQ(FindNamed<QLineEdit>(listTemplate(), QStringLiteral("edtListName"))->text(),
                           storedTemplate().Name);
             }
         },
         nullptr,
         {QStringLiteral("locks")}},
        {QStringLiteral("list template: save"),
         [&](TTortureRun& run) {
             PutAway(listTemplate());
             run.Dialogs.Then(chooseFirst);
             Command("mnuArticlesListTemplatesEdit");
             ASSERT_TRUE(listTemplate());
             Activate(listTemplate());
             FindNamed<QLineEdit>(listTemplate(), QStringLiteral("edtListName"))->setText(NextEdit());
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(listTemplate(), QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) {
             EXPECT_EQ(FindNamed<QLineEdit>(listTemplate(), QStringLiteral("edtListName"))->text(), kEdited);
             if (!listTemplate()->Modified()) {
                 EXPECT_EQ(storedTemplate().Name, kEdited);
             }
         },
         [&](const TDbChange& c) {
             return c.Table == QLatin1String("articles_list_templates") &&
                    c.Value(QStringLiteral("id")).toInt() == templateId;
         },
         {QStringLiteral("locks")}},
        {QStringLiteral("list template: delete through the chooser"),
         [&](TTortureRun&) {
             // The template is saved straight through TArticlesListTemplate, outside any window.
             // The assert makes sure the command starts with it on the service.
             TArticlesListTemplate t;
             t.Name = QStringLiteral("Doomed %1").arg(++doomed);
             t.MaxItemsPerPage = 10;
             ASSERT_EQ(t.Save(Window->HostId()), TArticlesListTemplate::TSaved::Saved);
         },
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Do([&](QDialog& d) {
                 auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
                 // An exact match on this run's name; when a failed read left it out of the list,
                 // the chooser is cancelled.
                 const auto found =
                     list->findItems(QStringLiteral("Doomed %1").arg(doomed), Qt::MatchExactly);
                 if (found.isEmpty()) {
                     TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
                     return;
                 }
                 list->setCurrentItem(found.first());
                 TModalScript::ClickButton(d, QStringLiteral("btnOK"));
             }));
             // MsgYes confirms the delete.
             run.Answers.Answer(MsgYes);
             Command("mnuArticlesListTemplatesDelete");
         },
         nullptr,
         [&](const TDbChange& c) {
             // The filter matches by name, since the doomed template's id is not kept here.
             return c.Table == QLatin1String("articles_list_templates") &&
                    c.Value(QStringLiteral("listTemplateName")) == QStringLiteral("Doomed %1").arg(doomed);
         },
         {QStringLiteral("locks")}},
        {QStringLiteral("list template: save one deleted while open"),
         [&](TTortureRun& run) {
             TArticlesListTemplate t;
             t.Name = QStringLiteral("Doomed %1").arg(++doomed);
             t.MaxItemsPerPage = 10;
             t.HeaderIds = {HeaderOf(kNews)}; // the editor saves only a list of some page
             ASSERT_EQ(t.Save(Window->HostId()), TArticlesListTemplate::TSaved::Saved);
             // pick selects the template by its exact name and is queued twice: once to open the
             // editor and once for the delete chooser.
             const auto pick = TModalScript::Do([name = t.Name](QDialog& d) {
                 auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
                 list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
                 TModalScript::ClickButton(d, QStringLiteral("btnOK"));
             });
             run.Dialogs.Then(pick);
             Command("mnuArticlesListTemplatesEdit");
             doomedEditor = Kept<TfrmEditArtsListTemplate>(TChildFamily::ArticlesListTemplates,
                                                           TFormKind::ArticlesListTemplate(t.TemplateId));
             ASSERT_TRUE(doomedEditor);
             Activate(doomedEditor);
             // The editor's edit: 7 items per list.
             FindNamed<QLineEdit>(doomedEditor, QStringLiteral("edtMaxItemsPerList"))
                 ->setText(QStringLiteral("7"));
             run.Dialogs.Then(pick);
             run.Answers.Answer(MsgYes); // Delete
             Command("mnuArticlesListTemplatesDelete");
             // The editor now holds a record the service no longer has.
             ASSERT_TRUE(doomedEditor->RecordIsDeleted());
         },
         [&](TTortureRun& run) {
             // MsgYes answers the question about saving it again as a new list template.
             run.Answers.Answer(MsgYes); // save it again as a new list template
             FindNamed<QPushButton>(doomedEditor, QStringLiteral("btnSave"))->click();
         },
         [&](TTortureRun&) {
             // Whatever call failed, the editor stays open with the 7 it was given.
             ASSERT_TRUE(doomedEditor->isVisible());
             EXPECT_EQ(FindNamed<QLineEdit>(doomedEditor, QStringLiteral("edtMaxItemsPerList"))->text(),
                       QStringLiteral("7"));
             // Once marked saved, it must no longer count as deleted, and the template under the
             // editor's current id must hold 7.
             if (!doomedEditor->Modified()) {
                 EXPECT_FALSE(doomedEditor->RecordIsDeleted());
                 TArticlesListTemplate stored;
                 stored.TemplateId = doomedEditor->TemplateId();
                 stored.Load(Window->HostId());
                 EXPECT_EQ(stored.MaxItemsPerList, 7);
             }
         },
         [&](const TDbChange& c) {
             // Matched by name, since the re-saved template gets an id that is not known before
             // the run.
             return c.Table == QLatin1String("articles_list_templates") &&
                    c.Value(QStringLiteral("listTemplateName")) == QStringLiteral("Doomed %1").arg(doomed);
         },
         {QStringLiteral("locks")}},
        {QStringLiteral("searches: open"),
         [&](TTortureRun&) { PutAway(searches()); },
         [&](TTortureRun&) { Command("mnuArticlesSearchSetup"); },
         [&](TTortureRun&) {
             if (searches() && searches()->isVisible()) {
                 EXPECT_FALSE(searches()->Modified());
                 // The list shows one row per stored search setting.
                 EXPECT_EQ(FindNamed<QListWidget>(searches(), QStringLiteral("lstSearches"))->count(),
                           TSearchConfigs::Load(Window->HostId()).size());
             }
         },
         nullptr,
         {QStringLiteral("locks")}},
        {QStringLiteral("searches: save"),
         [&](TTortureRun&) {
             PutAway(searches());
             Command("mnuArticlesSearchSetup");
             ASSERT_TRUE(searches());
             Activate(searches());
             FindNamed<QLineEdit>(searches(), QStringLiteral("edtSearchName"))->setText(NextEdit());
             ASSERT_TRUE(searches()->Modified());
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(searches(), QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) {
             EXPECT_EQ(FindNamed<QLineEdit>(searches(), QStringLiteral("edtSearchName"))->text(), kEdited);
             if (!searches()->Modified()) {
                 EXPECT_EQ(TSearchConfigs::Load(Window->HostId()).value(0).SearchName, kEdited);
             }
         },
         RowsOf(QStringLiteral("articles_searches")),
         {QStringLiteral("locks")}},
        {QStringLiteral("pre-canned: pick an author"),
         freshArts,
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Do([](QDialog& d) {
                 // Select is enabled only when a value is listed; otherwise the dialog is
                 // cancelled.
                 const bool listed = FindNamed<QPushButton>(&d, QStringLiteral("btnSelect"))->isEnabled();
                 TModalScript::ClickButton(d, listed ? QStringLiteral("btnSelect")
                                                     : QStringLiteral("btnCancel"));
             }));
             openPrecanned();
         },
         [&](TTortureRun&) { ExpectAgrees(arts, TEditor::Stored); },
         nullptr,
         {}},
        {QStringLiteral("pre-canned: add an author"),
         freshArts,
         [&](TTortureRun& run) {
             // The name carries the number of the failing call, so each run adds a name of its
             // own.
             added = QStringLiteral("Author %1").arg(run.FailedCall);
             // Reset on every run, so the check sees only this run's dialogs.
             addedTyped = addedKept = false;
             // The first script answers the values dialog: Add opens the item dialog, then Cancel
             // closes the values dialog.
             run.Dialogs.Then(TModalScript::Do([](QDialog& d) {
                 TModalScript::ClickButton(d, QStringLiteral("btnAdd"));
                 TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
             }));
             // The second script answers the item dialog that Add opens; addedTyped records that
             // it was reached.
             run.Dialogs.Then(TModalScript::Do([&](QDialog& d) {
                 addedTyped = true;
                 Type(d, "edtItemName", added);
                 Type(d, "edtItemValue", added);
                 TModalScript::ClickButton(d, QStringLiteral("btnOK"));
                 // Not stored: the dialog stays with what was typed.
                 addedKept = d.isVisible() &&
                             FindNamed<QLineEdit>(&d, QStringLiteral("edtItemName"))->text() == added;
             }));
             openPrecanned();
         },
         [&](TTortureRun&) {
             bool stored = false;
             for (const TPrecannedItem& item : TPrecannedCalls::List(Window->HostId(), 0))
                 stored = stored || item.Name == added;
             // Passes when the item dialog was never reached, when the name is stored, or when the
             // dialog still holds what was typed.
             EXPECT_TRUE(!addedTyped || stored || addedKept)
                 << "the value typed is neither stored nor still in its dialog";
         },
         authorRows,
         {QStringLiteral("locks")}},
        {QStringLiteral("pre-canned: make a default"),
         freshArts,
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Do([](QDialog& d) {
                 auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstItems"));
                 // With one item or none there is no other item to make the default, so the dialog
                 // is just cancelled.
                 if (list->count() > 1) {
                     list->setCurrentRow(list->count() - 1);
                     TModalScript::ClickButton(d, QStringLiteral("btnMakeDefault"));
                 }
                 TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
             }));
             openPrecanned();
         },
         nullptr,
         authorRows,
         {}},
    };
    Torture(commands);
}

} // namespace
