// The main window from start to an open website, against the reference
// service: logging in, the version check, the website list and opening.

#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TMessages.h"
#include "TModalScript.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSiteTreeView.h"
#include "TSplashPicture.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmLogin.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kDemoSite = QStringLiteral("demo-garden.example");

class MainWindow : public TMainWindowFixture
{
protected:
    // The service and a window, logged out.
    void Start(const QStringList& serverArgs = {}) { TMainWindowFixture::Start(false, serverArgs); }

    // A step for the login dialog: type the credentials and press OK.
    static TModalStep Credentials(const QString& login, const QString& password)
    {
        // Runs while the dialog is open: it fills both fields, found by object name, and presses
        // OK, so the dialog closes through its own OK handling and whatever checks that handling
        // makes.
        return TModalScript::Do([=](QDialog& d) {
            FindNamed<QLineEdit>(&d, QStringLiteral("edtLoginName"))->setText(login);
            FindNamed<QLineEdit>(&d, QStringLiteral("edtPassword"))->setText(password);
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }

    // Shorthand for the window's menus; it reads through Window, so it is only usable while Window
    // holds a window, not after Window.reset().
    TMainMenus& Menus() { return Window->Menus(); }
    QString SelectedMenuTitle()
    {
        // SelectedPage can be null, for instance when nothing is selected in the tree, so an empty
        // title then stands for "no page selected".
        const TPageProps* page = Window->SiteTree().SelectedPage();
        return page ? page->MenuTitle : QString();
    }
};

} // namespace

// Before any login the program title stands alone, the splash shows, Login is enabled, the four
// page-related menus are disabled and every module item is hidden.
TEST_F(MainWindow, StartsLoggedOutWithTheSplash)
{
    Start();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Brisko Updating"));
    EXPECT_TRUE(Window->Splash().isVisible());
    EXPECT_TRUE(Menus().Login->isEnabled());
    for (QMenu* m : {Menus().EditMenu, Menus().PageMenu, Menus().SettingsMenu, Menus().WindowsMenu})
        EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
    for (QAction* a : Menus().ModuleItems())
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
}

TEST_F(MainWindow, AFirstLoginAsksWithTheRememberBoxAndOpensTheIndexPage)
{
    Start();
    // The script must exist before the action that shows the modal dialog, so that its step
    // answers the dialog from inside TriggerAction.
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([](QDialog& d) {
        auto& login = static_cast<TfrmLogin&>(d);
        EXPECT_EQ(login.lblMessage->text(),
                  QStringLiteral("This appears to be your first log in to Brisko Updating "
                                 "Please enter your assigned login and password"));
        EXPECT_TRUE(login.RememberShown());
        login.chkRememberMe->setChecked(true);
        login.edtLoginName->setText(QStringLiteral("demo"));
        login.edtPassword->setText(QStringLiteral("demo"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    // ASSERT rather than EXPECT: everything below reads the logged-in state and would only pile up
    // failures if the login action never ran.
    ASSERT_TRUE(TriggerAction(Menus().Login));

    ASSERT_TRUE(Window->IsLoggedIn());
    // Nothing was remembered, so the first website of the demo login opens, which has id 1.
    EXPECT_EQ(Window->HostId(), 1);
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Brisko Updating-") + kDemoSite);
    EXPECT_FALSE(Window->Splash().isVisible());
    EXPECT_EQ(FindNamed<QLabel>(Window.get(), QStringLiteral("lblLoggedInAs"))->text(),
              QStringLiteral("Logged in as: Demo User"));
    EXPECT_EQ(FindNamed<QLabel>(Window.get(), QStringLiteral("lblWebsiteId"))->text(),
              QStringLiteral("Website ID: 1"));
    ASSERT_NE(Window->SiteTree().SelectedPage(), nullptr);
    EXPECT_EQ(Window->SiteTree().SelectedPage()->PageUrl1, QStringLiteral("index"));
    EXPECT_FALSE(Menus().Login->isEnabled());
    EXPECT_TRUE(Menus().RefreshSites->isEnabled());
    // Answers records every message-box text; an empty list means the whole login ran without a
    // single message.
    EXPECT_TRUE(Answers.Texts().isEmpty()) << Answers.Texts().join(QLatin1Char('|')).toStdString();

    // The options are loaded afresh from storage, so these checks see what the ticked remember box
    // saved and not what the window holds in memory.
    TUserOptions o;
    o.Load();
    EXPECT_EQ(o.LoginName, QStringLiteral("demo"));
    EXPECT_EQ(o.LoginPassword, QStringLiteral("demo"));
    EXPECT_TRUE(o.AutoLogin);
}

TEST_F(MainWindow, AutomaticLoginNeedsNoDialogAndStaleCredentialsAskAgain)
{
    // Remember stores login, password and the auto-login flag before Start, so the window starts
    // up with them already in place.
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TModalScript none; // any dialog would fail the test
    QTest::mouseClick(&Window->Splash(), Qt::LeftButton, {},
                      Window->Splash().PictureOrigin() + QPoint(290, 180)); // the log-in area
    EXPECT_TRUE(Window->IsLoggedIn());

    TriggerAction(Menus().Logout);
    EXPECT_FALSE(Window->IsLoggedIn());
    EXPECT_TRUE(Window->Splash().isVisible());

    // The stored password no longer matches the service, so the next Login fails with stored
    // details and opens the dialog with the invalid-login text, an empty name and no remember box.
    Remember(QStringLiteral("demo"), QStringLiteral("changed"), true);
    // Then appends a step to the same script; the first login needed none, and this one must see
    // exactly one dialog.
    none.Then(TModalScript::Do([](QDialog& d) {
        auto& login = static_cast<TfrmLogin&>(d);
        EXPECT_EQ(login.lblMessage->text(),
                  QStringLiteral("Your current log in is now invalid. Please log in again "
                                 "with your new log in details"));
        EXPECT_EQ(login.LoginName(), QString());
        EXPECT_FALSE(login.RememberShown());
        TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
    }));
    TriggerAction(Menus().Login);
    EXPECT_FALSE(Window->IsLoggedIn());
    // Cancel on that dialog leaves the window logged out, with Login still enabled.
    EXPECT_TRUE(Menus().Login->isEnabled()); // a cancelled login leaves the program usable
}

TEST_F(MainWindow, EmptyFieldsAreRefusedBeforeAnyCall)
{
    // A remembered name without a password and without auto-login makes Login open the dialog with
    // the plain prompt.
    Remember(QStringLiteral("demo"), QString(), false);
    Start();
    TModalScript dialogs;
    // Each OK with an empty field keeps the dialog open and posts a message at once; the checks
    // run straight after each click, before any call to the service.
    dialogs.Then(TModalScript::Do([this](QDialog& d) {
        auto& login = static_cast<TfrmLogin&>(d);
        EXPECT_EQ(login.lblMessage->text(), QStringLiteral("Please log in"));
        login.edtLoginName->clear();
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("Please enter your Login Name"));
        login.edtLoginName->setText(QStringLiteral("demo"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("Please enter your Login Password"));
        login.edtPassword->setText(QStringLiteral("demo"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    TriggerAction(Menus().Login);
    EXPECT_TRUE(Window->IsLoggedIn());
}

TEST_F(MainWindow, TheFifthFailedRetryClosesTheProgram)
{
    Start();
    TModalScript dialogs;
    // The first step answers the first dialog with a wrong password; the five steps below answer
    // the retry dialogs that follow, each again with a wrong one.
    dialogs.Then(Credentials(QStringLiteral("demo"), QStringLiteral("wrong")));
    // retry is captured by value, so a failed expectation reports which of the five retries it
    // came from.
    for (int retry = 1; retry <= 5; ++retry)
        dialogs.Then(TModalScript::Do([retry](QDialog& d) {
            auto& login = static_cast<TfrmLogin&>(d);
            EXPECT_EQ(login.lblMessage->text(),
                      QStringLiteral("The Password or LoginName are not valid. Please check "
                                     "your login and password and try again"))
                << retry;
            EXPECT_TRUE(login.imgAlert->isVisibleTo(&d));
            EXPECT_FALSE(login.RememberShown());
            login.edtPassword->setText(QStringLiteral("still wrong"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
    TriggerAction(Menus().Login);
    // After the fifth failed retry exactly one message is shown, and the window is hidden.
    EXPECT_EQ(Answers.Texts(),
              QStringList{QStringLiteral("Login has failed. Brisko Updating will now close")});
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(MainWindow, CancelInARetryLogsOut)
{
    Start();
    TModalScript dialogs;
    // Reject cancels the retry dialog that opens after the wrong password; the test expects the
    // window to stay visible, logged out, with the splash back.
    dialogs.Then(Credentials(QStringLiteral("demo"), QStringLiteral("wrong"))).Then(TModalScript::Reject());
    TriggerAction(Menus().Login);
    EXPECT_FALSE(Window->IsLoggedIn());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->Splash().isVisible());
}

TEST_F(MainWindow, ARequiredUpgradeClosesTheProgram)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start({QStringLiteral("--client-version"), QStringLiteral("9.0.0.0"),
           QStringLiteral("--lowest-client-version"), QStringLiteral("9.0.0.0")});
    TModalScript dialogs;
    // Rejecting the single upgrade dialog still ends with the window hidden.
    dialogs.Then(TModalScript::Reject());
    TriggerAction(Menus().Login);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Title, QStringLiteral("Upgrade Required"));
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(MainWindow, AnAvailableUpgradeIsOfferedFromTheHelpMenu)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    // Only the newest version is raised, so the login completes and UpgradeAvailable is set
    // instead of the program closing.
    Start({QStringLiteral("--client-version"), QStringLiteral("9.0.0.0")});
    TModalScript dialogs;
    TriggerAction(Menus().Login);
    EXPECT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(Window->UpgradeAvailable());
    // The step is added only after login, so the login itself must show no dialog at all.
    dialogs.Then(TModalScript::Reject());
    TriggerAction(Menus().UpgradeInfo);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Title, QStringLiteral("Upgrade Available"));
    EXPECT_TRUE(Window->isVisible()); // Cancel lets the user work on
}

TEST_F(MainWindow, UpToDateSaysSo)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TriggerAction(Menus().Login);
    // With the service's default versions the help item answers with a message box, recorded in
    // Answers, and not with a dialog.
    TriggerAction(Menus().UpgradeInfo);
    EXPECT_EQ(Answers.Last().Text,
              QStringLiteral("Your copy of Brisko Updating is up to date. No upgrade is required"));
}

TEST_F(MainWindow, TheRememberedWebsiteOpensOrElseTheFirst)
{
    // Each case pairs a remembered website id with the one that should open: id 2 is in the list
    // and opens, while 999, which the list lacks, and 0 both fall back to the first website, id 1.
    const struct
    {
        int Remembered;
        int Opened;
    } cases[] = {{2, 2}, {999, 1}, {0, 1}};
    for (const auto& c : cases) {
        Remember(QStringLiteral("demo"), QStringLiteral("demo"), true, c.Remembered);
        Start();
        TriggerAction(Menus().Login);
        EXPECT_EQ(Window->HostId(), c.Opened) << c.Remembered;
        // The window is destroyed between cases, so the next Start builds a fresh one from the
        // newly remembered options.
        Window.reset();
    }
}

TEST_F(MainWindow, ClosingRemembersTheWebsiteAndPage)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TriggerAction(Menus().Login);
    // Choosing a page other than the index makes the remembered page distinguishable from the
    // default choice.
    ASSERT_TRUE(Window->SiteTree().SelectByUrl(QStringLiteral("about")));
    const int pageId = Window->SiteTree().SelectedPage()->PageId;
    // Closing writes DefaultSiteId and DefaultPageId, and the second Start and login must reopen
    // that same page.
    Window->close();
    TUserOptions o;
    o.Load();
    EXPECT_EQ(o.DefaultSiteId, 1);
    EXPECT_EQ(o.DefaultPageId, pageId);

    Start();
    TriggerAction(Menus().Login);
    EXPECT_EQ(Window->SiteTree().SelectedPage()->PageId, pageId);
}

TEST_F(MainWindow, TheWebsiteListSwitchesWebsitesAndEscapeKeepsTheCurrentOne)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TriggerAction(Menus().Login);
    // The list holds one entry per website, shown as the name followed by the id in brackets.
    auto* list = FindNamed<QListWidget>(Window.get(), QStringLiteral("lstSites"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), kDemoSite + QStringLiteral(" (1)"));

    FindNamed<QToolButton>(Window.get(), QStringLiteral("btnSelectSite"))->click();
    ASSERT_TRUE(list->isVisible());
    // Down then Escape moves the current row without confirming it, and the open website must stay
    // id 1.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Window->HostId(), 1);

    FindNamed<QToolButton>(Window.get(), QStringLiteral("btnSelectSite"))->click();
    // Return confirms row 1, the second website, which has id 2.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Window->HostId(), 2);
    EXPECT_TRUE(Window->windowTitle().startsWith(QStringLiteral("Brisko Updating-")));
    EXPECT_NE(Window->windowTitle(), QStringLiteral("Brisko Updating-") + kDemoSite);
    // The small website has no modules: their items go.
    EXPECT_FALSE(Menus().Products->isVisible());
    EXPECT_FALSE(Menus().Passwording->isVisible());
    // The access tab is hidden for the small website as well.
    EXPECT_FALSE(Window->Tabs().isTabVisible(Window->Tabs().indexOf(Window->Tabs().TabAccess)));
}

TEST_F(MainWindow, AWebsiteThatVanishedFromTheListOpensTheFirst)
{
    // The test starts on website 2, then removes the user's access to it directly in the service's
    // database while the window still shows it.
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true, 2);
    Start();
    TriggerAction(Menus().Login);
    ASSERT_EQ(Window->HostId(), 2);
    const QString name = Window->WebsiteName();
    Sql("DELETE FROM user_websites WHERE website_id = 2");
    // Shift+F5 on the tree re-reads the website list; the vanished website gives one message
    // naming it, a switch to website 1 and a list with one entry.
    QTest::keyClick(Window->SiteTree().Tree(), Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(Answers.Texts(),
              QStringList{QStringLiteral("Website ") + name + QStringLiteral(" is no longer available")});
    EXPECT_EQ(Window->HostId(), 1);
    EXPECT_EQ(Window->Websites().size(), 1u);
}

TEST_F(MainWindow, AWebsiteWithoutPagesEndsLoggedOut)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true, 2);
    Start();
    // All of website 2's page threads are deleted before login, so opening it finds no page and
    // ends in the fatal message and a logout.
    Sql("DELETE FROM page_threads WHERE host_id = 2");
    TriggerAction(Menus().Login);
    EXPECT_EQ(Answers.Texts(),
              QStringList{QStringLiteral(
                  "FATAL ERROR: There are no pages for this Website Brisko Updating will now logout")});
    EXPECT_FALSE(Window->IsLoggedIn());
    EXPECT_TRUE(Window->Splash().isVisible());
}

TEST_F(MainWindow, MenusFollowTheModulesAndTheRights)
{
    // The demo login sees the products items, password protection and an access tab with groups,
    // while the editor login sees only what the website's modules grant without the matching
    // rights.
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TriggerAction(Menus().Login);
    EXPECT_TRUE(Menus().Products->isVisible());
    EXPECT_TRUE(Menus().ProductsMenuAction->isVisible());
    EXPECT_TRUE(Menus().Passwording->isVisible());
    EXPECT_TRUE(Window->Tabs().isTabVisible(Window->Tabs().indexOf(Window->Tabs().TabAccess)));
    EXPECT_GT(Window->Tabs().chklstAccessGroups->count(), 0);

    Window->close();
    Remember(QStringLiteral("editor"), QStringLiteral("editor"), true, 1);
    Start();
    TriggerAction(Menus().Login);
    ASSERT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(Menus().Products->isVisible());            // the plugin alone
    EXPECT_FALSE(Menus().ProductsMenuAction->isVisible()); // needs the right too
    EXPECT_FALSE(Menus().WidgetForms->menuAction()->isVisible());
    EXPECT_TRUE(Menus().WebsiteCss->isVisible());
}

TEST_F(MainWindow, TheTreePopupAndToolButtonsShowTheirCommandsAsNamed)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TriggerAction(Menus().Login);
    // pmSiteTree is the tree's popup menu.
    auto* popup = FindNamed<QMenu>(Window.get(), QStringLiteral("pmSiteTree"));
    ASSERT_TRUE(popup);
    QAction* publish = nullptr;
    for (QAction* a : popup->actions()) {
        // No popup caption may contain two spaces in a row.
        EXPECT_FALSE(a->text().contains(QStringLiteral("  "))) << a->text().toStdString();
        if (a->objectName() == QLatin1String("mnuPagePublishPopup"))
            publish = a;
    }
    ASSERT_TRUE(publish);
    EXPECT_EQ(publish->text(), QStringLiteral("Publish"));
    // The popup's Publish item follows the main Publish action's enabled state, checked in both
    // directions.
    for (const bool on : {true, false}) {
        Menus().Publish->setEnabled(on);
        EXPECT_EQ(publish->isEnabled(), on);
    }
    // Tool buttons are found through the object name of their default action, and each caption
    // must end in an ellipsis.
    for (const char* name : {"btnFind", "btnPreview"}) {
        const auto buttons = Window->findChildren<QToolButton*>();
        const auto it = std::find_if(buttons.cbegin(), buttons.cend(), [name](const QToolButton* b) {
            return b->defaultAction() && b->defaultAction()->objectName() == QLatin1String(name);
        });
        ASSERT_NE(it, buttons.cend()) << name;
        EXPECT_TRUE((*it)->text().endsWith(QStringLiteral("..."))) << (*it)->text().toStdString();
    }
}

TEST_F(MainWindow, AFaviconThatIsNoPictureLeavesTheProgramsIcon)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true, 2);
    Start();
    // Bytes that are not a picture are stored as website 2's favicon before login, so opening
    // website 2 must keep the program's icon, compared by cacheKey.
    Sql("INSERT INTO site_config (host_id, dat_desc, dat1) VALUES (2, CAST('favicon' AS BLOB), "
        "x'00ff00ff3c3f786d6c')");
    const QIcon own = QApplication::windowIcon();
    TriggerAction(Menus().Login);
    EXPECT_TRUE(Window->IsLoggedIn());
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), own.cacheKey());

    // The demo website's real icon is taken.
    TModalScript none;
    // Switching to website 1 loads its own favicon, which must replace the icon with a real one.
    Window->Commands().ChooseWebsite(1);
    EXPECT_NE(QApplication::windowIcon().cacheKey(), own.cacheKey());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(MainWindow, AServiceThatIsDownLeavesTheProgramLoggedOutAndUsable)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    const QString url = DataServiceUrl;
    // With nothing answering, the login shows one message about the unreachable server and leaves
    // the window logged out, with Login enabled and the splash shown.
    Server.reset(); // nothing answers at that address any more
    TriggerAction(Menus().Login);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("Could not reach your website's server")))
        << Answers.Last().Text.toStdString();
    EXPECT_FALSE(Window->IsLoggedIn());
    EXPECT_TRUE(Menus().Login->isEnabled());
    EXPECT_TRUE(Window->Splash().isVisible());
}

TEST_F(MainWindow, CopyWebsiteUrlPutsThePublicAddressOnTheClipboard)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TriggerAction(Menus().Login);
    Window->Commands().CopyWebsiteUrl();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("https://www.") + kDemoSite);
}

TEST_F(MainWindow, TheAboutBoxListsTheServiceAndThisComputer)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start();
    TModalScript dialogs;
    QStringList lines;
    // The step copies the about list's lines while the dialog is open and then accepts it; lines
    // is captured by reference so the test reads it afterwards.
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("About Brisko Updating"));
        EXPECT_EQ(FindNamed<QLabel>(&d, QStringLiteral("lblVersion"))->text(),
                  QStringLiteral("Version ") + ProgramVersion());
        auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstAbout"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        d.accept();
    }));
    TriggerAction(Menus().About); // works logged out too
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.first(), QStringLiteral("Applicaton: Brisko Updating"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Release Date: 20/10/09")));
    const QStringList starts{QStringLiteral("Path: "), QStringLiteral("Current User: "),
                             QStringLiteral("Windows Ver: "), QStringLiteral("Available Mem: "),
                             QStringLiteral("Free Mem: ")};
    // Each computer detail must start exactly one line; the prefix is escaped and anchored to the
    // line start, so a match inside another line does not count.
    for (const QString& start : starts)
        EXPECT_EQ(
            lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(start))).size(), 1)
            << start.toStdString();
    // The first line containing "Mem: " must give its figure in KB.
    EXPECT_TRUE(lines.filter(QStringLiteral("Mem: ")).first().endsWith(QStringLiteral(" KB")));
    // The service's own lines stand between the first line and the release date.
    EXPECT_GT(lines.indexOf(QStringLiteral("Release Date: 20/10/09")), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("Dev Mode")).isEmpty()); // no override file beside the tests
}
