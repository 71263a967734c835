// The editing cycle at its edges: a page that fails to load, leaving the
// website or the program with unsaved edits, keys with nothing open, other
// users' changes met by publish, save and cancel, and a vanished website.

#include "TCallFaults.h"
#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TMessages.h"
#include "TPageCompare.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TServiceSettings.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Exercises the edit cycle where it meets failures and other users: a stopped service, leaving
// with unsaved edits, conflicting saves and moves, and a website taken from the user. StoredTitle
// asks the service directly for a page's newest title, so results do not depend on what the window
// shows. ExpectNothingToSave checks the unsaved flag together with the menu and toolbar forms of
// save, cancel and publish. Answers are queued before the action that prompts. Some tests build a
// fresh window and server for each case by resetting Window and Server.
class EditingEdges : public TMainWindowFixture
{
protected:
    TPageTabs& Tabs() { return Window->Tabs(); }
    TMainMenus& Menus() { return Window->Menus(); }
    TPageDocument& Editing() { return Window->Editing(); }
    // Dereferences the selected page without a check, so call it only after a page has been
    // selected.
    const TPageProps& Page() { return *Window->SiteTree().SelectedPage(); }

    // The title the service holds for the newest version of a page.
    QString StoredTitle(const QString& url)
    {
        // Searches the tree's page list by URL and reads only the first match. A URL not in the
        // list returns a marker naming it, so a comparison fails with a readable value.
        for (int i = 0; i < Window->SiteTree().Pages().Count(); ++i) {
            const TPageProps& p = Window->SiteTree().Pages()[i];
            if (p.Url() != url)
                continue;
            // A new request for the window's current website, so the title comes from the service
            // and not from the window's fields.
            TfrmDataWebRqst rq(Window->HostId());
            // The version read is the one EditedPageId gives for the page, and its pageTitle field
            // is returned.
            rq.AddIntParam(QStringLiteral("pageId"), TPageDocument::EditedPageId(p));
            rq.Execute(QStringLiteral("getPageData"));
            return rq.Results().AsString(QStringLiteral("pageTitle"));
        }
        return QStringLiteral("(no page %1)").arg(url);
    }

    // Every prompt text joined with bars, used in failure messages.
    QString Prompts() const { return Answers.Texts().join(QLatin1Char('|')); }

    // Nothing left to save, and nothing offered to save or publish.
    void ExpectNothingToSave()
    {
        EXPECT_FALSE(Editing().HasUnsavedChanges());
        // Both the menu and toolbar forms are checked, and any enabled one is named in the
        // failure.
        for (QAction* a : {Menus().Save, Menus().Cancel, Menus().BtnSave, Menus().BtnCancel, Menus().Publish,
                           Menus().BtnPublish})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
};

} // namespace

TEST_F(EditingEdges, APageThatFailsToLoadLeavesTheTreeOnThePageShownAndSavesGoThere)
{
    Start();
    SelectPage(QStringLiteral("garden-club"));
    const QString linkTitle = Tabs().edtPageTitle->text();
    // Read while the service is up, for the comparison after the save.
    const QString formTitle = StoredTitle(QStringLiteral("contact"));

    StopService();
    // This load fails: one prompt appears, and the tree and tabs stay on garden-club.
    SelectPage(QStringLiteral("contact"));
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("Could not reach")));
    EXPECT_EQ(Page().Url(), QStringLiteral("garden-club")); // the page whose fields are shown
    EXPECT_EQ(Tabs().edtPageTitle->text(), linkTitle);

    ResumeService();
    Tabs().edtPageTitle->setText(QStringLiteral("Garden Club (edited)"));
    // The save goes to garden-club, whose fields were shown, and contact's stored title stays as
    // read before.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges()) << Prompts().toStdString();
    EXPECT_EQ(StoredTitle(QStringLiteral("garden-club")), QStringLiteral("Garden Club (edited)"));
    EXPECT_EQ(StoredTitle(QStringLiteral("contact")), formTitle);
}

TEST_F(EditingEdges, EditsSurviveAFailedLoadOfTheNextPage)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().edtPageTitle->setText(QStringLiteral("Kept"));
    StopService();
    Answers.Answer(MsgNo); // Do Not Save Changes: the reload that drops the edits fails
    // The reload that would drop the edit fails, so the selection stays on contact with the edit
    // and its flag intact, and the save after resuming stores it.
    SelectPage(QStringLiteral("about"));
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(Editing().PageChanged);
    ResumeService();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(StoredTitle(QStringLiteral("contact")), QStringLiteral("Kept"));
}

TEST_F(EditingEdges, AWebsiteWhosePageFailsToLoadShowsNoPageToSave)
{
    Start();
    // The cafe's home page answers an error: its tree opens, its page does
    // not, and the garden page still in the tabs belongs to no page there.
    Sql("UPDATE page_versions SET version = version + 1000, thread_id = (SELECT id FROM page_threads WHERE "
        "host_id = 1 LIMIT 1) "
        "WHERE id = (SELECT published_id FROM page_threads WHERE host_id = 2 AND page_url1 = CAST('index' AS "
        "BLOB))");
    Window->RunCommand([&] { Window->Commands().ChooseWebsite(2); });
    ASSERT_EQ(Window->HostId(), 2);
    // One prompt, for the page that failed to load.
    EXPECT_EQ(Answers.Count(), 1);
    // With no page loaded the tabs are disabled, and Ctrl+S below raises no new prompt.
    EXPECT_FALSE(Tabs().isEnabled());
    ExpectNothingToSave();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Answers.Count(), 1) << Prompts().toStdString();

    // Selecting another page on the same website brings the tabs back with that page's stored
    // title.
    SelectPage(QStringLiteral("menu"));
    EXPECT_TRUE(Tabs().isEnabled());
    EXPECT_EQ(Tabs().edtPageTitle->text(), StoredTitle(QStringLiteral("menu")));
}

TEST_F(EditingEdges, LeavingWithDoNotSaveChangesDropsTheEdits)
{
    // Each case names a way of leaving and whether it closes the window or only logs out.
    struct TCase
    {
        const char* Name;
        std::function<void()> Leave;
        bool Closes;
    };
    const TCase cases[] = {
        {"File, Exit", [this] { TriggerAction(Menus().Exit); }, true},
        {"close box", [this] { Window->close(); }, true},
        {"Logout", [this] { TriggerAction(Menus().Logout); }, false},
        {"Login As",
         [this] {
             TModalScript dialogs;
             dialogs.Then(TModalScript::Reject()); // the login dialog, cancelled
             TriggerAction(Menus().LoginAs);
         },
         false},
    };
    // Each case starts its own server and window and resets both at the end, so nothing carries
    // from one case to the next.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        SelectPage(QStringLiteral("contact"));
        const QString stored = StoredTitle(QStringLiteral("contact"));
        Tabs().edtPageTitle->setText(QStringLiteral("Never saved"));
        Answers.Answer(MsgNo); // Do Not Save Changes
        c.Leave();
        // Exactly one question, the save question answered Do Not Save.
        EXPECT_EQ(Answers.Count(), 1) << Prompts().toStdString();
        EXPECT_EQ(Window->isVisible(), !c.Closes);
        if (!c.Closes) {
            EXPECT_FALSE(Window->IsLoggedIn());
            ExpectNothingToSave();
            Answers.Clear();
            Window->close(); // nothing is asked again
            EXPECT_EQ(Answers.Count(), 0) << Prompts().toStdString();
            EXPECT_FALSE(Window->isVisible());
        }
        // A new window logs in again with remembered credentials and reads the stored title,
        // showing the edit was never saved.
        Window.reset();
        Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
        Restart();
        TriggerAction(Menus().Login);
        EXPECT_EQ(StoredTitle(QStringLiteral("contact")), stored);
        Answers.Clear();
        Window.reset();
        Server.reset();
    }
}

TEST_F(EditingEdges, CancelInTheCloseQuestionKeepsEverything)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().edtPageTitle->setText(QStringLiteral("Still here"));
    // Exit and Logout both answered Cancel: the window stays open and logged in, with the edit and
    // Save still enabled.
    for (QAction* leave : {Menus().Exit, Menus().Logout}) {
        Answers.Answer(MsgCancel);
        TriggerAction(leave);
        EXPECT_TRUE(Window->isVisible());
        EXPECT_TRUE(Window->IsLoggedIn());
        EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Still here"));
        EXPECT_TRUE(Menus().Save->isEnabled());
    }
}

TEST_F(EditingEdges, KeysDoNothingWithNoWebsiteOpen)
{
    // Every shortcut tried on a window with no website: Escape, save, publish and the function
    // keys.
    const struct
    {
        int Key;
        Qt::KeyboardModifiers Mods;
    } keys[] = {
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_F5, Qt::NoModifier},
        {Qt::Key_F5, Qt::ShiftModifier},
        {Qt::Key_F2, Qt::NoModifier},
        {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_F9, Qt::NoModifier},
        {Qt::Key_F10, Qt::NoModifier},
        {Qt::Key_F11, Qt::NoModifier},
        {Qt::Key_F12, Qt::NoModifier},
    };
    // On the splash, and logged in as a user who has no websites.
    for (const bool noWebsites : {false, true}) {
        SCOPED_TRACE(noWebsites ? "no websites" : "splash");
        Start(noWebsites);
        if (noWebsites) {
            // Removing every website assignment and logging in again leaves a logged-in user with
            // no website. The one notice this raises is cleared, so the key checks start at zero.
            Sql("DELETE FROM user_websites");
            Window.reset();
            Restart();
            TriggerAction(Menus().Login);
            ASSERT_TRUE(Window->IsLoggedIn());
            ASSERT_EQ(Answers.Count(), 1); // "No Websites have been assigned to User: "
            Answers.Clear();
        }
        TModalScript dialogs; // a dialog would be a test failure
        // Each key must raise no prompt, open no dialog and keep HostId at zero.
        for (const auto& k : keys) {
            Key(k.Key, k.Mods);
            EXPECT_EQ(Answers.Count(), 0) << k.Key << ": " << Prompts().toStdString();
            EXPECT_TRUE(dialogs.Shown().empty()) << k.Key;
            EXPECT_EQ(Window->HostId(), 0);
        }
        ExpectNothingToSave();
        Window.reset();
        Server.reset();
    }
}

TEST_F(EditingEdges, APublishRefusedByAnotherUsersSaveShowsTheirVersionOnTheSamePage)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().edtPageTitle->setText(QStringLiteral("Mine"));
    // The save creates a pending version, whose id the other user then saves over.
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_GE(Page().PendingPageId, 1);
    SaveAsAnotherUser(Page().PendingPageId, QStringLiteral("Theirs"));

    // Publishing meets the other user's save: one message, and the tabs reload their version on
    // the same page.
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000215a")) + QStringLiteral("\r\n\r\n") +
                                       MessageText(QStringLiteral("000215b")));
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Theirs"));
    EXPECT_TRUE(Menus().Publish->isEnabled()); // it still waits to be published
    // Conflict is false once their version is on screen, so the second publish goes ahead without
    // asking.
    EXPECT_FALSE(Editing().Conflict);

    // Seen and accepted: now it publishes.
    Answers.Clear();
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Answers.Count(), 0) << Prompts().toStdString();
    EXPECT_FALSE(Page().NeedsPublishing());
    EXPECT_FALSE(Menus().Publish->isEnabled());
}

// Another user saved a page after this window read the tree: selecting it
// shows their version, the one a save would overwrite, and a save after
// that is no conflict (their version was seen). Shown the live version
// instead, the user would silently overwrite theirs.
TEST_F(EditingEdges, APageSavedByAnotherUserSinceTheTreeWasReadShowsTheirVersion)
{
    Start();
    const TPageProps* contact = nullptr;
    // Takes the tree's entry as read at start, which must have no pending version yet.
    for (int i = 0; i < Window->SiteTree().Pages().Count(); ++i)
        if (Window->SiteTree().Pages()[i].Url() == QStringLiteral("contact"))
            contact = &Window->SiteTree().Pages()[i];
    ASSERT_NE(contact, nullptr);
    ASSERT_EQ(contact->PendingPageId, 0);
    // Saved against the published id after the tree was read, so the window's tree no longer
    // matches the service.
    SaveAsAnotherUser(contact->PageId, QStringLiteral("Theirs"));

    SelectPage(QStringLiteral("contact"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Theirs"));
    // Selecting the page shows their version and records it as pending, with nothing unsaved.
    EXPECT_GE(Page().PendingPageId, 1);
    EXPECT_FALSE(Editing().HasUnsavedChanges());

    Tabs().edtPageTitle->setText(QStringLiteral("Mine"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Answers.Count(), 0) << Prompts().toStdString();
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    EXPECT_EQ(StoredTitle(QStringLiteral("contact")), QStringLiteral("Mine"));
}

TEST_F(EditingEdges, AnOverwritingSaveUsesUpTheConflictAndStaysOnThePage)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    SaveAsAnotherUser(TPageDocument::EditedPageId(Page()), QStringLiteral("Theirs"));
    Tabs().edtPageTitle->setText(QStringLiteral("Mine"));
    Answers.Answer(MsgYes); // Overwrite
    Key(Qt::Key_S, Qt::ControlModifier);
    // After the overwrite Conflict is cleared, and the window stays on contact with the typed
    // title.
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    EXPECT_FALSE(Editing().Conflict);
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Mine"));
}

// A save whose reply was lost was stored all the same: the next save finds
// that change its own, not another user's, and saves without asking; a
// change of another user after such a save is still asked about.
TEST_F(EditingEdges, ASaveWhoseReplyWasLostIsNoOtherUsersChange)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    const int thread = Page().PageThreadId;
    // Reads the newest stored version by thread straight from the service, independent of the
    // window.
    const auto stored = [&] { return TPageCompare::ReadNewestVersion(Window->HostId(), thread).Fields.PageTitle; };
    const auto saveWithLostReply = [&](const QString& title) {
        Tabs().edtPageTitle->setText(title);
        // The count restarts, so the fourth call of this save is the one whose reply is cut; the
        // service still carries the call out.
        TCallFaults::ResetCount();
        TCallFaults::FailCall(4, TCallFaults::TKind::CutReply); // the three checks, then the save
        Key(Qt::Key_S, Qt::ControlModifier);
        // Cleared so later calls run normally.
        TCallFaults::Clear();
        ASSERT_EQ(Answers.Count(), 1) << Prompts().toStdString(); // the failure
        Answers.Clear();
        // The window still counts the edit as unsaved, though the service stored it.
        EXPECT_TRUE(Editing().PageChanged);
        EXPECT_EQ(stored(), title) << "the service did not do the save";
    };

    saveWithLostReply(QStringLiteral("Mine"));
    // The next save must take the stored version as its own and ask nothing.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Answers.Count(), 0) << Prompts().toStdString();
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    EXPECT_FALSE(Editing().Conflict);
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));
    EXPECT_EQ(stored(), QStringLiteral("Mine"));

    saveWithLostReply(QStringLiteral("Mine again"));
    // A real save by another user follows the lost reply, so the next save must still ask.
    SaveAsAnotherUser(Page().PendingPageId, QStringLiteral("Theirs"));
    Answers.Answer(MsgNo); // Do Not Overwrite
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Answers.Count(), 1) << Prompts().toStdString();
    EXPECT_TRUE(Answers.Last().Text.startsWith(MessageText(QStringLiteral("000236a"))))
        << Prompts().toStdString();
    EXPECT_TRUE(Editing().PageChanged);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Mine again"));
    // Do Not Overwrite leaves their title stored and the edit on screen.
    EXPECT_EQ(stored(), QStringLiteral("Theirs"));
}

TEST_F(EditingEdges, AnotherUsersTreeChangeIsAskedAboutBeforeAMoveIsSaved)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    TModalScript dialogs;
    // Answers the move dialog by choosing the child option and confirming, which puts contact
    // under about.
    dialogs.Then(TModalScript::Do([](QDialog& d) {
        FindNamed<QRadioButton>(&d, QStringLiteral("rbChild"))->setChecked(true);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Window->SiteTree().DropOn(Node(QStringLiteral("about")));
    ASSERT_TRUE(Editing().TreeChanged);
    // Another client changed the tree meanwhile.
    Sql("INSERT OR REPLACE INTO locks (host_id, area_id, record_id, lock_uid) "
        "VALUES (1, 3, 0, 'changedbysomeoneelse')");

    Answers.Answer(MsgNo); // Do Not Overwrite
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Answers.Count(), 1);
    // Do Not Overwrite keeps the move unsaved, with the page still at its moved URL.
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000233a")) + MessageText(QStringLiteral("000233b")));
    EXPECT_TRUE(Editing().TreeChanged);
    EXPECT_EQ(Page().Url(), QStringLiteral("about/contact"));

    // Overwrite then saves the move, leaving nothing unsaved.
    Answers.Answer(MsgYes); // Overwrite
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    EXPECT_EQ(Page().Url(), QStringLiteral("about/contact"));
}

TEST_F(EditingEdges, CancellingAMoveOfAPageWithAPendingVersionKeepsThePage)
{
    Start();
    SelectPage(QStringLiteral("plants/shrubs/roses"));
    ASSERT_GE(Page().PendingPageId, 1);
    Answers.Answer(MsgYes); // move the published page as well
    // Dropping onto trees records an unsaved tree change; Escape answered Abandon Changes then
    // restores the original URL with nothing left unsaved.
    Window->SiteTree().DropOn(Node(QStringLiteral("plants/trees")));
    ASSERT_TRUE(Editing().TreeChanged);
    Answers.Answer(MsgYes); // Abandon Changes
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    EXPECT_EQ(Page().Url(), QStringLiteral("plants/shrubs/roses"));
}

TEST_F(EditingEdges, PreviewAndRevertAskBeforeDroppingEdits)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().edtPageTitle->setText(QStringLiteral("Unsaved"));

    Answers.Answer(MsgNo); // Cancel Preview
    TriggerAction(Menus().BtnPreview);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000242a")));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Unsaved"));

    Tabs().setCurrentWidget(Tabs().TabHistory);
    Answers.Answer(MsgNo); // Cancel Revert
    Tabs().btnRevert->click();
    EXPECT_TRUE(Answers.Last().Text.startsWith(MessageText(QStringLiteral("000650a"))));
    // Both cancelled questions leave the edit on screen and flagged as changed.
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Unsaved"));
    EXPECT_TRUE(Editing().PageChanged);
}

TEST_F(EditingEdges, RefreshingTheListWhenTheWebsiteVanishedAsksAboutEditsFirst)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true, 2);
    Start(false);
    TriggerAction(Menus().Login);
    ASSERT_EQ(Window->HostId(), 2);
    SelectPage(QStringLiteral("menu"));
    Tabs().edtPageTitle->setText(QStringLiteral("Specials"));
    // Takes website 2 away from the user while it is open with an edit.
    Sql("DELETE FROM user_websites WHERE website_id = 2");

    Answers.QueueAnswers({MsgCancel}); // the error box takes no answer; Cancel This Operation
    Key(Qt::Key_F5, Qt::ShiftModifier);
    // Two prompts: the website is no longer available, then the unsaved-edits question. Cancel
    // ends the refresh with the website and the edit kept.
    ASSERT_EQ(Answers.Count(), 2) << Prompts().toStdString();
    EXPECT_TRUE(Answers.Texts()[0].endsWith(QStringLiteral(" is no longer available")));
    EXPECT_EQ(Answers.Texts()[1], MessageText(QStringLiteral("000185a")));
    EXPECT_EQ(Window->HostId(), 2);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Specials"));

    Answers.Clear();
    Answers.Answer(MsgNo); // Do Not Save Changes
    Key(Qt::Key_F5, Qt::ShiftModifier);
    // Do Not Save lets the refresh go on; it moves to website 1 and drops the edit.
    EXPECT_EQ(Window->HostId(), 1);
    EXPECT_FALSE(Editing().HasUnsavedChanges());
}
