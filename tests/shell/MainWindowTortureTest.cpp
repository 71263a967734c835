// The main window's commands with each of their web-service calls failing in
// turn: whatever fails, the page on screen is the page that a save writes,
// the edits stay on screen and marked unsaved, and the service holds nothing
// that the window does not show.

#include "TCallTorture.h"
#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TMessages.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TSplashPicture.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmNewPage.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <sqlite3.h>

namespace {

// Runs each command under TCallTorture, which works on the service's SQLite file, and checks the
// window against that same database afterwards.
class MainWindowTorture : public TMainWindowFixture
{
protected:
    std::unique_ptr<TCallTorture> Torture;
    int Serial = 0; // makes each run's edits and new pages its own

    void SetUp() override
    {
        Start();
        // Torture is created after Start, because it needs the running server's data directory.
        Torture = std::make_unique<TCallTorture>(
            QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")));
    }

    TPageTabs& Tabs() { return Window->Tabs(); }
    TMainMenus& Menus() { return Window->Menus(); }
    TPageDocument& Editing() { return Window->Editing(); }
    const TPageProps* Selected() { return Window->SiteTree().SelectedPage(); }

    // One value from the service's database.
    QString Query(const QString& sql)
    {
        // Each query opens its own connection; the busy timeout of 10000 ms makes it wait while
        // the service holds a lock instead of failing at once.
        sqlite3* db = nullptr;
        QString value;
        sqlite3_open(QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8(), &db);
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* st = nullptr;
        // A failed prepare, no row or a NULL value all leave value empty; the length comes from
        // sqlite3_column_bytes, read after sqlite3_column_text.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                      sqlite3_column_bytes(st, 0));
        // Finalize and close also run when prepare failed, and sqlite3_finalize accepts the null
        // statement that then remains.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    // The newest version's title of a thread, as the service has it.
    QString StoredTitle(int thread)
    {
        // The cast to TEXT also reads a title stored as a blob; the highest version number is
        // taken as the newest.
        return Query(QStringLiteral("SELECT CAST(page_title AS TEXT) FROM page_versions WHERE thread_id = %1 "
                                    "ORDER BY version DESC LIMIT 1")
                         .arg(thread));
    }

    QString StoredUrl(int thread)
    {
        // Joins the three URL parts with slashes and skips empty parts: "about", "contact" and an
        // empty third part give "about/contact". An id with no thread gives an empty string.
        return Query(
            QStringLiteral("SELECT CAST(page_url1 AS TEXT) || CASE WHEN length(page_url2) > 0 THEN '/' || "
                           "CAST(page_url2 AS TEXT) ELSE '' END || CASE WHEN length(page_url3) > 0 THEN "
                           "'/' || CAST(page_url3 AS TEXT) ELSE '' END FROM page_threads WHERE id = %1")
                .arg(thread));
    }

    // The same page on screen and selected in the tree; Save offered
    // exactly when something is unsaved.
    void ExpectConsistent()
    {
        // Once logged out, nothing may be left unsaved.
        if (!Window->IsLoggedIn()) {
            EXPECT_FALSE(Editing().HasUnsavedChanges());
            return;
        }
        // A page is on screen only when the page fields are enabled and the splash is hidden, so
        // only then are the tree and the fields compared.
        if (Tabs().isEnabled() && !Window->Host().SplashShown()) {
            ASSERT_NE(Selected(), nullptr) << "page fields on screen with no page selected";
            EXPECT_EQ(Selected()->PageThreadId, Editing().LoadedThreadId())
                << "the tree selects " << Selected()->Url().toStdString()
                << " but the fields are of another page";
            // The database's host of the loaded thread must be the window's current website.
            EXPECT_EQ(Query(QStringLiteral("SELECT host_id FROM page_threads WHERE id = %1")
                                .arg(Editing().LoadedThreadId()))
                          .toInt(),
                      Window->HostId())
                << "the page on screen belongs to another website";
        }
        // Save must be enabled exactly when there are unsaved changes, in both directions.
        EXPECT_EQ(Menus().Save->isEnabled(), Editing().HasUnsavedChanges());
    }

    // The edit is still on screen: unsaved, or saved where the screen says.
    void ExpectEditKept(const QString& title)
    {
        ExpectConsistent();
        EXPECT_EQ(Tabs().edtPageTitle->text(), title);
        // A clear PageChanged means the edit counts as saved, so the newest stored version must
        // carry the same title.
        if (!Editing().PageChanged) {
            EXPECT_EQ(StoredTitle(Editing().LoadedThreadId()), title)
                << "marked saved, but the service has another";
        }
    }

    // Rows of the pages of one thread (its versions and their options).
    std::function<bool(const TDbChange&)> RowsOfThread(int thread)
    {
        // Decides for each database change whether it belongs to the thread; page_options rows
        // only hold a page_id, so they need one more query through page_versions.
        return [this, thread](const TDbChange& c) {
            if (c.Table == QLatin1String("page_threads"))
                return c.Value(QStringLiteral("id")).toInt() == thread;
            if (c.Table == QLatin1String("page_versions"))
                return c.Value(QStringLiteral("thread_id")).toInt() == thread;
            if (c.Table == QLatin1String("page_options"))
                return Query(QStringLiteral("SELECT thread_id FROM page_versions WHERE id = %1")
                                 .arg(c.Value(QStringLiteral("page_id"))))
                           .toInt() == thread;
            return false;
        };
    }

    static bool PageTable(const TDbChange& c)
    {
        return c.Table == QLatin1String("page_threads") || c.Table == QLatin1String("page_versions") ||
               c.Table == QLatin1String("page_options");
    }

    // Selects the page with no edits left, answering the questions that
    // come through the run's own responder.
    void Select(TTortureRun& run, const QString& url)
    {
        // The pages these tests use are looked up on website 1, so the window switches back first
        // if a run left it elsewhere.
        if (Window->HostId() != 1)
            Window->RunCommand([&] { Window->Commands().ChooseWebsite(1); });
        // Reselects when another page is selected, the fields show another thread than the tree,
        // or edits are pending.
        if (!Selected() || Selected()->Url() != url ||
            Editing().LoadedThreadId() != Selected()->PageThreadId || Editing().HasUnsavedChanges()) {
            if (Editing().HasUnsavedChanges()) {
                // The yes answer is queued before Escape, so the abandon question that Escape
                // raises is answered by this run's responder.
                run.Answers.Answer(MsgYes); // Abandon Changes
                Key(Qt::Key_Escape);
            }
            SelectPage(url);
        }
        ASSERT_EQ(Selected()->Url(), url);
    }

    QString Edit()
    {
        // Serial makes every title new, so it never equals one an earlier run already stored.
        const QString title = QStringLiteral("Edited %1").arg(++Serial);
        Tabs().edtPageTitle->setText(title);
        return title;
    }

    static TModalStep FillNewPage(const QString& title)
    {
        return TModalScript::Do([title](QDialog& d) {
            auto* page = static_cast<TfrmNewPage*>(&d);
            page->edtPageTitle->setFocus();
            page->edtPageTitle->setText(title);
            // setText does not emit textEdited, so the signal is emitted by hand to run whatever
            // reacts to typing.
            emit page->edtPageTitle->textEdited(title); // as if typed
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }

    // The page of this URL has a published version and an older one.
    void WithHistory(TTortureRun& run, const QString& url)
    {
        Select(run, url);
        // A pending version (PendingPageId of 1 or more), or fewer than two history rows, means
        // there is no published version with an older one yet, so one is made by editing and
        // publishing.
        if (Selected()->PendingPageId >= 1 || Tabs().grdHistory->rowCount() < 2) {
            Edit();
            Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); // publish saves first
        }
        ASSERT_FALSE(Editing().HasUnsavedChanges())
            << run.Answers.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_GE(Tabs().grdHistory->rowCount(), 2);
    }
};

} // namespace

TEST_F(MainWindowTorture, PageCommands)
{
    QString title;
    int thread = 0;
    // Records the thread and the new title, which the checks and the change filters of the entries
    // below read.
    const auto editContact = [&](TTortureRun& run) {
        Select(run, QStringLiteral("contact"));
        thread = Selected()->PageThreadId;
        title = Edit();
    };
    // Each entry gives a name, a preparation, the command, the checks after it, and in most
    // entries a predicate over database changes and a list holding "locks".
    const std::vector<TTortureCommand> table{
        {QStringLiteral("page load"), [&](TTortureRun& run) { Select(run, QStringLiteral("contact")); },
         [&](TTortureRun&) { SelectPage(QStringLiteral("about")); },
         [&](TTortureRun&) { ExpectConsistent(); }},
        {QStringLiteral("page change, saving the edits"),
         editContact,
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes); // Save Changes
             SelectPage(QStringLiteral("about"));
         },
         [&](TTortureRun&) {
             ExpectConsistent();
             // If the page change failed, contact is still loaded and must keep its edit;
             // otherwise the edit must already be in the service.
             if (Editing().LoadedThreadId() == thread)
                 ExpectEditKept(title);
             else
                 EXPECT_EQ(StoredTitle(thread), title) << "the page changed, but the edits were not stored";
         },
         [&](const TDbChange& c) { return RowsOfThread(thread)(c); },
         {QStringLiteral("locks")}},
        {QStringLiteral("save"),
         editContact,
         [&](TTortureRun&) { Key(Qt::Key_S, Qt::ControlModifier); },
         [&](TTortureRun&) { ExpectEditKept(title); },
         [&](const TDbChange& c) { return RowsOfThread(thread)(c); },
         {QStringLiteral("locks")}},
        {QStringLiteral("publish"),
         editContact,
         [&](TTortureRun&) { Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
         [&](TTortureRun&) { ExpectEditKept(title); },
         [&](const TDbChange& c) { return RowsOfThread(thread)(c); },
         {QStringLiteral("locks")}},
        {QStringLiteral("revert"),
         [&](TTortureRun& run) {
             WithHistory(run, QStringLiteral("contact"));
             thread = Selected()->PageThreadId;
             QTableWidget& history = *Tabs().grdHistory;
             // Selects every history row other than the current version, so Revert has an older
             // version to go back to.
             for (int row = 0; row < history.rowCount(); ++row)
                 if (history.item(row, 0)->data(Qt::UserRole).toInt() != Selected()->PageId)
                     history.selectRow(row);
         },
         [&](TTortureRun& run) {
             // Two yes answers are queued for the revert's questions.
             run.Answers.QueueAnswers({MsgYes, MsgYes});
             Tabs().btnRevert->click();
         },
         [&](TTortureRun&) {
             ExpectConsistent();
             if (!Editing().PageChanged)
                 EXPECT_EQ(StoredTitle(thread), Tabs().edtPageTitle->text());
         },
         [&](const TDbChange& c) { return RowsOfThread(thread)(c); },
         {QStringLiteral("locks")}},
        {QStringLiteral("compare versions"),
         [&](TTortureRun& run) {
             WithHistory(run, QStringLiteral("contact"));
             QTableWidget& grid = *Tabs().grdHistory;
             grid.clearSelection();
             // Selects the first two rows, which WithHistory guarantees exist.
             for (int row = 0; row < 2; ++row)
                 grid.selectionModel()->select(grid.model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
         },
         [&](TTortureRun& run) {
             // The compare dialog is rejected as soon as it shows.
             run.Dialogs.Then(TModalScript::Reject());
             Tabs().btnCompare->click();
         },
         [&](TTortureRun&) { ExpectConsistent(); }},
        {QStringLiteral("new page"),
         [&](TTortureRun& run) { Select(run, QStringLiteral("contact")); },
         [&](TTortureRun& run) {
             run.Dialogs.Then(FillNewPage(QStringLiteral("Torture page %1").arg(++Serial)));
             TriggerAction(Menus().AddPage);
         },
         [&](TTortureRun&) { ExpectConsistent(); },
         &MainWindowTorture::PageTable,
         {QStringLiteral("locks")}},
        {QStringLiteral("delete page"),
         [&](TTortureRun& run) {
             Select(run, QStringLiteral("contact"));
             // The page to delete is created fresh in the preparation, so the delete never touches
             // contact; its URL starts with "doomed" because it is derived from the title.
             run.Dialogs.Then(FillNewPage(QStringLiteral("Doomed %1").arg(++Serial)));
             TriggerAction(Menus().AddPage);
             ASSERT_TRUE(Selected()->Url().startsWith(QStringLiteral("doomed")));
             thread = Selected()->PageThreadId;
         },
         [&](TTortureRun& run) {
             run.Answers.QueueAnswers({MsgYes, MsgYes});
             TriggerAction(Menus().DeletePage);
         },
         [&](TTortureRun&) {
             // A delete whose answer was lost may have happened: the page
             // still shown is then gone from the service, and it has no
             // edits that a save could lose.
             if (Tabs().isEnabled() && StoredUrl(Editing().LoadedThreadId()).isEmpty())
                 EXPECT_FALSE(Editing().HasUnsavedChanges());
             else
                 ExpectConsistent();
         },
         &MainWindowTorture::PageTable,
         {QStringLiteral("locks")}},
        {QStringLiteral("tree move"),
         [&](TTortureRun& run) {
             Select(run, QStringLiteral("index")); // any unsaved move given up, the tree read afresh
             // Whichever place contact holds, the drop moves it to the other one, so each run
             // makes a real move.
             const bool underAbout = Node(QStringLiteral("about/contact")) != nullptr;
             Select(run, underAbout ? QStringLiteral("about/contact") : QStringLiteral("contact"));
             thread = Selected()->PageThreadId;
             const char* choice = underAbout ? "rbMove" : "rbChild";
             run.Dialogs.Then(TModalScript::Do([choice](QDialog& d) {
                 FindNamed<QRadioButton>(&d, QString::fromLatin1(choice))->setChecked(true);
                 TModalScript::ClickButton(d, QStringLiteral("btnOK"));
             }));
             Window->SiteTree().DropOn(
                 Node(underAbout ? QStringLiteral("garden-club") : QStringLiteral("about")));
             // The drop only marks the tree as changed; Ctrl+S in the command is what writes the
             // move.
             ASSERT_TRUE(Editing().TreeChanged);
         },
         [&](TTortureRun&) { Key(Qt::Key_S, Qt::ControlModifier); },
         [&](TTortureRun&) {
             ExpectConsistent();
             if (!Editing().TreeChanged)
                 EXPECT_EQ(StoredUrl(thread), Selected()->Url())
                     << "marked saved, but the service has it elsewhere";
         },
         [](const TDbChange& c) { return c.Table == QLatin1String("page_threads"); },
         {QStringLiteral("locks")}},
    };
    // Each command's result from Run is recorded as a test property under the command's name.
    for (const TTortureCommand& command : table)
        RecordProperty(command.Name.toStdString(), Torture->Run(command)); // the calls it makes
}

TEST_F(MainWindowTorture, WebsiteAndLoginCommands)
{
    const std::vector<TTortureCommand> table{
        {QStringLiteral("website switch"),
         [&](TTortureRun&) {
             if (Window->HostId() != 1)
                 Window->RunCommand([&] { Window->Commands().ChooseWebsite(1); });
             ASSERT_EQ(Window->HostId(), 1);
         },
         [&](TTortureRun&) {
             FindNamed<QToolButton>(Window.get(), QStringLiteral("btnSelectSite"))->click();
             auto* list = FindNamed<QListWidget>(Window.get(), QStringLiteral("lstSites"));
             // The second website is found by its id in UserRole, and itemClicked is emitted
             // directly rather than by a mouse click.
             for (int i = 0; i < list->count(); ++i)
                 if (list->item(i)->data(Qt::UserRole).toInt() == 2)
                     emit list->itemClicked(list->item(i));
         },
         [&](TTortureRun&) {
             ExpectConsistent();
             // After a failed call either website may be the open one.
             EXPECT_TRUE(Window->HostId() == 1 || Window->HostId() == 2);
         }},
        {QStringLiteral("login"),
         [&](TTortureRun&) {
             // Logging out first makes Login run its whole path on every run.
             if (Window->IsLoggedIn())
                 TriggerAction(Menus().Logout);
             ASSERT_FALSE(Window->IsLoggedIn());
         },
         [&](TTortureRun&) { TriggerAction(Menus().Login); },
         [&](TTortureRun&) {
             ExpectConsistent();
             // A login that failed must leave the splash on screen.
             if (!Window->IsLoggedIn())
                 EXPECT_TRUE(Window->Host().SplashShown());
         }},
    };
    for (const TTortureCommand& command : table)
        RecordProperty(command.Name.toStdString(), Torture->Run(command)); // the calls it makes
}
