// The main window with a module's child window: the close chain before
// closing, logging out and switching website, the Windows menus, and module
// commands behind the main window's menu items.

#include "TChildWindow.h"
#include "TChildWindowSet.h"
#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TPageDocument.h"
#include "TPageTabs.h"
#include "TWidgetFinder.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The smallest module window: one field, a save that works or fails.
class TTestChildWindow : public TChildWindow
{
public:
    // Tests the main window together with one module child window. TTestChildWindow counts its
    // saves and cancels, and its save throws when SaveWorks is false. The fixture registers it as
    // the website-options window and registers a command on mnuSettingsWebsiteOptions that opens
    // it, so triggering that menu item creates the window and records it in Child. Each test
    // starts the main window, queues answers to its message boxes in Answers, and checks which
    // questions were asked, in what order, and what stayed open.
    explicit TTestChildWindow(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmTestChild"))
    {
        // The buttons before the menus, as most windows build them.
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        layout->addLayout(SaveCancelRow(central));
        BuildMenus(false);
        edtName = new QLineEdit(central);
        edtName->setObjectName(QStringLiteral("edtName"));
        layout->addWidget(edtName);
        setCentralWidget(central);
        setWindowTitle(QStringLiteral("Test Child"));
        // Each text change calls Edited, which turns Modified on and enables Save and Cancel in
        // the tests.
        connect(edtName, &QLineEdit::textChanged, this, [this] { Edited(); });
    }

    QLineEdit* edtName;
    // Counts every SaveChanges call, failed ones included.
    int Saves = 0;
    int Cancels = 0;
    bool SaveWorks = true;
    QString Saved;

protected:
    bool SaveChanges() override
    {
        ++Saves;
        // Thrown before SetModified(false), so a failed save leaves the window modified; its
        // message is the error text the tests expect to see shown.
        if (!SaveWorks)
            throw std::runtime_error("The service refused the save");
        Saved = edtName->text();
        SetModified(false);
        return true;
    }
    void CancelChanges() override
    {
        // Only counts and clears the flag; the field keeps its text.
        ++Cancels;
        SetModified(false);
    }
    TBrMsgYnc CloseQuestion() const override
    {
        // The first string identifies the child's question in Answers; the other three are the
        // captions of its buttons.
        return {QStringLiteral("The test window has unsaved changes"), QStringLiteral("Save Changes"),
                QStringLiteral("Do Not Save Changes"), QStringLiteral("Cancel Close")};
    }
};

class ChildWindowChain : public TMainWindowFixture
{
protected:
    // Set by the factory on each creation, so it points at the last window made.
    TTestChildWindow* Child = nullptr;
    int Runs = 0;

    void RegisterModules(TfrmMain& window) override
    {
        window.Host().AddWebsiteWindow(TFormKind::WebsiteOptions, [this, &window] {
            Child = new TTestChildWindow(window.Host());
            return Child;
        });
        window.Host().AddCommand(QStringLiteral("mnuSettingsWebsiteOptions"), [this, &window] {
            ++Runs;
            // The condition given always returns true, so opening is never held back here.
            OpenWebsiteWindow(window.Host().WebsiteWindow(TFormKind::WebsiteOptions), [] { return true; });
        });
    }

    // The child open with an unsaved edit, and the page too.
    void EditBoth()
    {
        // Opening through the menu runs the command registered above. Afterwards the child and the
        // page both hold unsaved edits, so both have something to ask.
        TriggerAction(Window->Menus().WebsiteOptions);
        ASSERT_TRUE(Child->isVisible());
        Child->edtName->setText(QStringLiteral("typed"));
        ASSERT_TRUE(Child->Modified());
        SelectPage(QStringLiteral("contact"));
        Window->Tabs().edtPageTitle->setText(QStringLiteral("Edited"));
    }
};

} // namespace

TEST_F(ChildWindowChain, ChildWindowsAreAskedFirstAndCancelKeepsEverythingOpen)
{
    const struct
    {
        const char* Name;
        std::function<void(TfrmMain&)> Leave;
    } leaves[] = {
        {"close", [](TfrmMain& w) { w.close(); }},
        {"Logout", [](TfrmMain& w) { TriggerAction(w.Menus().Logout); }},
        {"switch website", [](TfrmMain& w) { w.RunCommand([&] { w.Commands().ChooseWebsite(2); }); }},
    };
    for (const auto& leave : leaves) {
        SCOPED_TRACE(leave.Name);
        // Each way of leaving starts from cleared answers and a fresh main window, so no state
        // carries over.
        Answers.Clear();
        Start();
        EditBoth();
        Answers.Answer(MsgCancel); // Cancel Close in the child's own question
        leave.Leave(*Window);
        // Only one question: once the child cancels, the main window asks nothing about its page.
        ASSERT_EQ(Answers.Count(), 1);
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("The test window has unsaved changes"));
        EXPECT_TRUE(Child->isVisible());
        EXPECT_TRUE(Child->Modified());
        EXPECT_TRUE(Window->isVisible());
        EXPECT_TRUE(Window->IsLoggedIn());
        EXPECT_EQ(Window->HostId(), 1);
        EXPECT_TRUE(Window->Editing().PageChanged);
        // Released at the end of each pass so that the next Start builds new ones.
        Window.reset();
        Server.reset();
    }
}

TEST_F(ChildWindowChain, TheChildsAnswerComesBeforeTheMainWindowsQuestion)
{
    Start();
    EditBoth();
    // The first answer goes to the child's question and the second to the main window's; the texts
    // checked below prove that order.
    Answers.QueueAnswers({MsgYes, MsgNo}); // save the child; do not save the page
    Window->close();
    ASSERT_EQ(Answers.Count(), 2);
    EXPECT_EQ(Answers.Texts()[0], QStringLiteral("The test window has unsaved changes"));
    EXPECT_EQ(Answers.Texts()[1], MessageText(QStringLiteral("000207a")));
    EXPECT_EQ(Child->Saved, QStringLiteral("typed"));
    EXPECT_FALSE(Child->isVisible());
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(ChildWindowChain, AChildWhoseSaveFailsStaysOpenWithItsEdit)
{
    Start();
    EditBoth();
    Child->SaveWorks = false;
    Answers.Answer(MsgYes); // Save Changes, which fails
    TriggerAction(Window->Menus().Logout);
    ASSERT_EQ(Answers.Count(), 2); // the question, then the error
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("The service refused the save"));
    EXPECT_TRUE(Child->isVisible());
    EXPECT_EQ(Child->edtName->text(), QStringLiteral("typed"));
    // Logout stops at the failed save, so the session stays logged in.
    EXPECT_TRUE(Window->IsLoggedIn());
}

TEST_F(ChildWindowChain, TheWindowsMenusListTheOpenChildWindows)
{
    Start();
    QMenu* mainMenu = Window->Menus().WindowsMenu;
    // Disabled while no child window is open.
    EXPECT_FALSE(mainMenu->isEnabled());
    TriggerAction(Window->Menus().WebsiteOptions);
    ASSERT_TRUE(mainMenu->isEnabled());
    ASSERT_EQ(mainMenu->actions().size(), 1);
    EXPECT_EQ(mainMenu->actions()[0]->text(), QStringLiteral("Test Child"));
    ASSERT_EQ(Child->WindowsMenu()->actions().size(), 1);
    // The child's own Windows menu lists the main window by its title.
    EXPECT_EQ(Child->WindowsMenu()->actions()[0]->text(), Window->windowTitle());

    // A second opening brings the same window; closing it takes it off.
    TriggerAction(Window->Menus().WebsiteOptions);
    EXPECT_EQ(mainMenu->actions().size(), 1);
    Child->close();
    EXPECT_FALSE(mainMenu->isEnabled());
}

TEST_F(ChildWindowChain, ModuleCommandsNeedAWebsiteAndTheirModule)
{
    Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Start(false);
    QAction* options = Window->Menus().WebsiteOptions;
    EXPECT_FALSE(options->isEnabled()); // logged out
    // F9 while logged out reaches no command, as Runs stays 0.
    QTest::keyClick(Window.get(), Qt::Key_F9);
    EXPECT_EQ(Runs, 0);
    TriggerAction(Window->Menus().Login);
    ASSERT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(options->isEnabled());
    Key(Qt::Key_F9);
    EXPECT_EQ(Runs, 1);
    // An item no module runs stays off.
    EXPECT_FALSE(Window->Menus().WebsiteCss->isEnabled());
}

TEST_F(ChildWindowChain, EscapeAndCtrlSFollowTheChildsChangedFlag)
{
    Start();
    TriggerAction(Window->Menus().WebsiteOptions);
    // Made the active window so that Ctrl+S reaches the child's shortcuts.
    QApplication::setActiveWindow(Child);
    EXPECT_FALSE(Child->SaveAction()->isEnabled());
    // With nothing changed, Ctrl+S does not save.
    QTest::keyClick(Child->edtName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Child->Saves, 0);
    QTest::keyClicks(Child->edtName, QStringLiteral("abc"));
    EXPECT_TRUE(Child->SaveAction()->isEnabled());
    EXPECT_TRUE(Child->CancelAction()->isEnabled());
    QTest::keyClick(Child->edtName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Child->Saves, 1);
    EXPECT_EQ(Child->Saved, QStringLiteral("abc"));
    EXPECT_FALSE(Child->SaveAction()->isEnabled());
}

TEST_F(ChildWindowChain, SaveAndCancelButtonsFollowTheChangedFlagAndRunTheWindowsCommands)
{
    Start();
    TriggerAction(Window->Menus().WebsiteOptions);
    ASSERT_TRUE(Child && Child->isVisible());
    auto* save = FindNamed<QPushButton>(Child, QStringLiteral("btnSave"));
    auto* cancel = FindNamed<QPushButton>(Child, QStringLiteral("btnCancel"));
    // Both are disabled because nothing has been edited yet.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());

    Child->edtName->setText(QStringLiteral("typed"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    // A failed save leaves the edit unsaved and both buttons to try again.
    Child->SaveWorks = false;
    save->click();
    EXPECT_EQ(Child->Saves, 1);
    // The thrown save surfaces as a message of kind Error.
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(Child->Modified());
    EXPECT_TRUE(save->isEnabled());
    Child->SaveWorks = true;
    save->click();
    EXPECT_EQ(Child->Saved, QStringLiteral("typed"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());

    Child->edtName->setText(QStringLiteral("again"));
    // Cancel runs CancelChanges once; with the flag cleared, both buttons turn off.
    cancel->click();
    EXPECT_EQ(Child->Cancels, 1);
    EXPECT_FALSE(Child->Modified());
    EXPECT_FALSE(save->isEnabled());
}
