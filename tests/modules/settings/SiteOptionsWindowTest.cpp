// The website options window against the reference service: opening and
// loading, the checks, saving, a failed save, cancel, preview and closing.

#include "TSettingsMainFixture.h"

#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "TMainMenus.h"
#include "TPageHistory.h"
#include "TPageTabs.h"
#include "TSettingsCalls.h"
#include "TSourceEdit.h"
#include "TTextUtils.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture for the options window. Fields are found by object name inside the window's options
// frame. Stored() reads the options back from the service for the current website, so it sees what
// a save sent without going through the window.
class SiteOptionsWindow : public TSettingsMainFixture
{
protected:
    TfrmSiteOptions& Win() { return OptionsWindow(); }
    TframeOptions& Frame() { return *Win().Frame(); }
    QLineEdit* Edit(const char* name) { return FindNamed<QLineEdit>(&Frame(), QLatin1String(name)); }
    TOptionValues Stored() { return TSettingsCalls::LoadSiteOptions(Window->HostId()); }
    void Open()
    {
        Key(Window.get(), Qt::Key_F9);
        ASSERT_TRUE(Win().isVisible()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    }
    void SaveKey() { Key(&Win(), Qt::Key_S, Qt::ControlModifier); }
    // Save counts as enabled only when both the action and the button are enabled, so a test
    // catches either one falling out of step.
    bool SaveEnabled() { return Win().SaveAction()->isEnabled() && Win().SaveButton()->isEnabled(); }
};

TEST_F(SiteOptionsWindow, F9OpensTheWebsitesOptionsInSiteMode)
{
    Start();
    Open();
    EXPECT_EQ(Win().windowTitle(), QStringLiteral("Website Options - demo-garden.example"));
    // In site mode the frame is not in page mode, and every option's switch, which page mode uses,
    // must be hidden.
    EXPECT_FALSE(Frame().PageMode());
    for (int i = 0; i < TframeOptions::OptionCount(); ++i)
        EXPECT_TRUE(Frame().Switch(i)->isHidden()) << i;
    auto* nav = FindNamed<QComboBox>(&Frame(), QStringLiteral("cboNavOpt"));
    ASSERT_EQ(nav->count(), 5) << "no blank item for the website";
    EXPECT_EQ(nav->currentText(), QStringLiteral("Standard"));
    EXPECT_TRUE(Frame().PageControl()->isTabVisible(TabBanner)) << "the demo login has the banner right";
    EXPECT_EQ(Edit("edtCoName")->text(), QStringLiteral("Demo Garden Centre"));
    EXPECT_EQ(Edit("edtBannerSource")->text(), QStringLiteral("images/logo.png"));
    // A freshly loaded window is unmodified, so Save and Cancel start disabled.
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(Win().CancelAction()->isEnabled());
    EXPECT_FALSE(Win().Modified());

    // Listed in the main window's Windows menu while shown.
    QStringList listed;
    // Gathers the texts of the Windows menu to check that this window's title is listed there.
    for (QAction* a : Window->Menus().WindowsMenu->actions())
        listed << a->text();
    EXPECT_TRUE(listed.contains(Win().windowTitle())) << listed.join(QLatin1Char('|')).toStdString();

    // A setText alone marks the window modified, which enables Save and the Cancel button.
    Edit("edtSiteTitle")->setText(QStringLiteral("Changed"));
    EXPECT_TRUE(Win().Modified());
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(Win().CancelButton()->isEnabled());

    // The focused HTML editor is the window's current editor, Restore and all.
    TframeHtmlEdit* snippet = Frame().Editors().front();
    // Brings the snippetLeft option into view and activates this window so that focus can enter
    // the snippet. The host must then take that frame as the current editor.
    Frame().FocusOption(OptionIndex(QStringLiteral("snippetLeft")));
    QApplication::setActiveWindow(&Win());
    snippet->Editor()->setFocus();
    EXPECT_EQ(Window->Host().CurrentEditor().Frame(), snippet);
    EXPECT_TRUE(Win().EditMenu()->Menu()->isEnabled());
}

// The website's snippet and the page's snippet are editors of one name under
// one website id: each keeps a backup of its own, so Restore in the page
// brings back the page's text, never the website-wide one.
TEST_F(SiteOptionsWindow, TheWebsitesAndThePagesSnippetKeepBackupsOfTheirOwn)
{
    Start();
    // Both the page frame and the website frame show snippetLeft as their first HTML editor.
    const int snippetLeft = OptionIndex(QStringLiteral("snippetLeft"));
    TframeOptions& pageOptions = *Window->Tabs().frameOptions;
    TframeHtmlEdit& page = *pageOptions.Editors().front();
    // Invoked at once so that the reference is bound only after Open() has shown the window and
    // its frame exists.
    TframeHtmlEdit& site = [&]() -> TframeHtmlEdit& {
        Open();
        return *Frame().Editors().front();
    }();
    // Activates a window and focuses the editor, then processes events so the focus change reaches
    // the host. It asserts the host took that editor as current, then types at the start of its
    // text.
    const auto type = [&](QWidget* window, TframeHtmlEdit& editor, const QString& text) {
        QApplication::setActiveWindow(window);
        editor.Editor()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(Window->Host().CurrentEditor().Frame(), &editor);
        editor.Editor()->SetCaretChar(0);
        editor.Editor()->TypeText(text);
    };
    pageOptions.Switch(snippetLeft)->setChecked(false);
    pageOptions.FocusOption(snippetLeft);
    type(Window.get(), page, QStringLiteral("the page's own snippet "));
    // Each backup name is read right after typing, while that editor is still the current one.
    const QString pageBackup = Window->Host().CurrentEditor().BackupFileName();
    type(&Win(), site, QStringLiteral("the website-wide snippet "));
    const QString siteBackup = Window->Host().CurrentEditor().BackupFileName();
    EXPECT_NE(siteBackup, pageBackup);

    // Restore in the page brings back what was typed there.
    QApplication::setActiveWindow(Window.get());
    page.Editor()->setFocus();
    QApplication::processEvents();
    // Restore from the main menu acts on the page editor, because that editor holds the focus.
    ASSERT_TRUE(TriggerAction(Window->Menus().Restore));
    EXPECT_TRUE(page.Text().contains(QStringLiteral("the page's own snippet"))) << page.Text().toStdString();
    EXPECT_FALSE(page.Text().contains(QStringLiteral("website-wide"))) << page.Text().toStdString();
    // Removes both backup files so they do not carry over into other tests.
    for (const QString& file : {pageBackup, siteBackup})
        QFile::remove(file);
}

// No two editors of the main window and the settings windows write one
// backup file.
TEST_F(SiteOptionsWindow, EveryEditorHasABackupFileOfItsOwn)
{
    Start();
    QMap<QString, QString> owners; // backup name -> where the editor is
    // Collects every HTML frame, plus every source editor that is not inside such a frame, so a
    // frame and its inner editor count once. Each backup name is recorded with a window/object
    // path, and a name already taken is reported together with both owners.
    const auto collect = [&](QWidget* window) {
        QList<QWidget*> editors;
        for (TframeHtmlEdit* frame : window->findChildren<TframeHtmlEdit*>())
            editors << frame;
        for (TSourceEdit* memo : window->findChildren<TSourceEdit*>()) {
            bool inFrame = false;
            // Walks up the parents until a frame is found or the top is reached.
            for (QWidget* w = memo->parentWidget(); w && !inFrame; w = w->parentWidget())
                inFrame = qobject_cast<TframeHtmlEdit*>(w) != nullptr;
            if (!inFrame)
                editors << memo;
        }
        for (QWidget* editor : editors) {
            const QString where = window->objectName() + QLatin1Char('/') + editor->objectName();
            const QString name = BackupNameOf(*editor);
            EXPECT_FALSE(owners.contains(name))
                << where.toStdString() << " and " << owners.value(name).toStdString() << " share "
                << name.toStdString();
            owners.insert(name, where);
        }
    };
    collect(Window.get());
    collect(&OptionsWindow());
    collect(&CssWindow());
    // 3 + 7 + 7 + 3 gives at least 20 distinct names across the main window and both settings
    // windows. A lower count means some editors were not found.
    EXPECT_GE(owners.size(), 3 + 7 + 7 + 3);
}

// A broken or hostile reply with a title of megabytes: the box takes a
// bounded part of it (which is then what a save sends).
TEST_F(SiteOptionsWindow, AHugeValueFromTheServiceIsShownBounded)
{
    Start();
    // In SQLite, hex of a million zero bytes is two million '0' characters, and that text is
    // stored as the title.
    Sql("UPDATE site_options SET value = CAST(hex(zeroblob(1000000)) AS BLOB) WHERE name = 'siteTitle'");
    Open();
    // The box keeps exactly MaxLineText characters of it, and loading this value does not mark the
    // window modified.
    EXPECT_EQ(Edit("edtSiteTitle")->text().size(), MaxLineText);
    EXPECT_TRUE(Edit("edtSiteTitle")->text().startsWith(QStringLiteral("0000")));
    EXPECT_FALSE(Win().Modified());
}

TEST_F(SiteOptionsWindow, SaveStoresTheOptionsAndAReopenedWindowShowsThem)
{
    Start();
    Open();
    Edit("edtSiteTitle")->setText(QStringLiteral("Greenfield Garden Centre"));
    Edit("edtFooterText1")->setText(QStringLiteral("Open late on Thursdays"));
    // Index 2 is stored as "2", as checked below.
    FindNamed<QComboBox>(&Frame(), QStringLiteral("cboNavOpt"))->setCurrentIndex(2); // Left
    FindNamed<QCheckBox>(&Frame(), QStringLiteral("chkUseWideLayout"))->setChecked(true);
    SaveKey();
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Win().Modified());
    EXPECT_FALSE(SaveEnabled());
    const TOptionValues stored = Stored();
    EXPECT_EQ(stored.Value(Opt::SiteTitle), QStringLiteral("Greenfield Garden Centre"));
    // The footer text is stored at index 26, and the wide layout tick at index 1.
    EXPECT_EQ(stored.Value(26), QStringLiteral("Open late on Thursdays"));
    EXPECT_EQ(stored.Value(Opt::NavOption), QStringLiteral("2"));
    EXPECT_EQ(stored.Value(1), QStringLiteral("1"));

    // Our own save does not count as another user's.
    Edit("edtSiteTitle")->setText(QStringLiteral("Once more"));
    SaveKey();
    EXPECT_EQ(Answers.Count(), 0);
    EXPECT_EQ(Stored().Value(Opt::SiteTitle), QStringLiteral("Once more"));

    // Closed and opened again: read afresh.
    Win().close();
    EXPECT_FALSE(Win().isVisible());
    // After closing, the options are changed straight through the calls layer. Reopening must show
    // that change, so the window reads afresh rather than keeping its old values.
    TOptionValues theirs = Stored();
    theirs.Values.at(Opt::SiteTitle) = QStringLiteral("Saved elsewhere");
    TSettingsCalls::SaveSiteOptions(Window->HostId(), theirs);
    Open();
    EXPECT_EQ(Edit("edtSiteTitle")->text(), QStringLiteral("Saved elsewhere"));
}

TEST_F(SiteOptionsWindow, AFailedCheckBringsItsTabAndFieldAndSavesNothing)
{
    Start();
    Open();
    // The Flash banner is ticked and given a source so that the width check is reached. 479 is one
    // below the lower bound of 480.
    FindNamed<QCheckBox>(&Frame(), QStringLiteral("chkUseFlashBanner"))->setChecked(true);
    Edit("edtFlashSource")->setText(QStringLiteral("files/banner.swf"));
    Edit("edtFlashWidth")->setText(QStringLiteral("479"));
    // Starts from another tab so the test can see the failed check switch to the Banner tab and
    // focus the width field.
    Frame().ShowTab(TabNav);
    SaveKey();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000302a")));
    EXPECT_EQ(Frame().PageControl()->currentIndex(), TabBanner);
    EXPECT_EQ(QApplication::focusWidget(), Edit("edtFlashWidth"));
    EXPECT_TRUE(Win().Modified());
    // Nothing was sent: the stored Flash flag is still "0".
    EXPECT_EQ(Stored().Value(Opt::FlashBannerUse), QStringLiteral("0"));

    Edit("edtFlashWidth")->setText(QStringLiteral("480"));
    // The width now passes, and the doubled at sign fails the address check instead. That check
    // names the address and moves to the Company tab.
    Edit("edtCoEmail")->setText(QStringLiteral("info@@demo-garden.example"));
    SaveKey();
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("info@@demo-garden.example is not a valid Email Address"));
    EXPECT_EQ(Frame().PageControl()->currentIndex(), TabCompany);
    EXPECT_EQ(QApplication::focusWidget(), Edit("edtCoEmail"));
}

TEST_F(SiteOptionsWindow, ClosingWithSaveClosesOnlyAfterACompletedSave)
{
    Start();
    Open();
    // An empty company name fails a check, so the Save chosen while closing must not complete.
    Edit("edtCoName")->clear();
    Answers.Answer(MsgYes); // Save
    Win().close();
    // Two messages are expected: the close prompt, then the error from the check.
    ASSERT_EQ(Answers.Count(), 2) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Answers.Prompts()[0].Text,
              MessageText(QStringLiteral("000294a")) + MessageText(QStringLiteral("000294b")));
    EXPECT_EQ(
        Answers.Prompts()[0].Buttons,
        (QStringList{QStringLiteral("Save"), QStringLiteral("Do Not Save"), QStringLiteral("Do Not Close")}));
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000306a")));
    EXPECT_TRUE(Win().isVisible()) << "the check stopped the save: the edits must stay";
    EXPECT_TRUE(Edit("edtCoName")->text().isEmpty());
    EXPECT_TRUE(Win().Modified());

    Answers.Answer(MsgCancel); // Do Not Close
    Win().close();
    EXPECT_TRUE(Win().isVisible());

    // With a valid name, the Save chosen at close completes, and only then does the window hide.
    // The service then holds the new name.
    Edit("edtCoName")->setText(QStringLiteral("Renamed Centre"));
    Answers.Answer(MsgYes);
    Win().close();
    EXPECT_FALSE(Win().isVisible());
    EXPECT_EQ(Stored().Value(Opt::Company), QStringLiteral("Renamed Centre"));
}

TEST_F(SiteOptionsWindow, AStoppedServiceKeepsTheEditsAndASecondSaveCompletes)
{
    Start();
    Open();
    Edit("edtSiteTitle")->setText(QStringLiteral("Kept through a failure"));
    // Stopping the service makes the save call fail. The edits and Save must survive the failure.
    StopService();
    SaveKey();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("Could not reach")))
        << Answers.Last().Text.toStdString();
    EXPECT_EQ(Edit("edtSiteTitle")->text(), QStringLiteral("Kept through a failure"));
    EXPECT_TRUE(SaveEnabled());
    // Closing with Save while the service is gone keeps the window too.
    Answers.Answer(MsgYes);
    Win().close();
    EXPECT_TRUE(Win().isVisible());
    // Once the service is back, the same pending edits save with no need to type them again.
    ResumeService();
    SaveKey();
    EXPECT_FALSE(Win().Modified());
    EXPECT_EQ(Stored().Value(Opt::SiteTitle), QStringLiteral("Kept through a failure"));
}

TEST_F(SiteOptionsWindow, CancelAndPreviewAskFirst)
{
    Start();
    Open();
    Edit("edtSiteTitle")->setText(QStringLiteral("Unsaved"));
    // Escape asks before discarding, and No keeps the edits.
    Answers.Answer(MsgNo); // Do Not Abandon
    Key(&Win(), Qt::Key_Escape);
    ASSERT_EQ(Answers.Count(), 1);
    // The prompt joins its two texts with a blank line, which is CR LF twice.
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000313a")) + QStringLiteral("\r\n\r\n") +
                                       MessageText(QStringLiteral("000313b")));
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Abandon Changes"), QStringLiteral("Do Not Abandon")}));
    EXPECT_EQ(Edit("edtSiteTitle")->text(), QStringLiteral("Unsaved"));
    EXPECT_TRUE(Win().Modified());

    // Preview with unsaved edits asks first, with the second button as the default. Answering No
    // opens no preview window.
    Answers.Answer(MsgNo); // Cancel Preview
    TriggerAction(Win().PreviewButton());
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000310a")));
    EXPECT_EQ(Answers.Last().DefaultButton, 1);
    EXPECT_FALSE(Window->Publishing().PreviewWindow());

    // Yes to the next Escape reloads the stored values and clears the modified state.
    Answers.Answer(MsgYes); // Abandon Changes
    Key(&Win(), Qt::Key_Escape);
    EXPECT_EQ(Edit("edtSiteTitle")->text(), QStringLiteral("Demo Garden Centre"));
    EXPECT_FALSE(Win().Modified());
}

// Switching website, logging out and quitting ask the window first.
TEST_F(SiteOptionsWindow, LeavingTheWebsiteAsksAboutUnsavedOptions)
{
    Start();
    Open();
    Edit("edtSiteTitle")->setText(QStringLiteral("Unsaved"));
    // Do Not Close answers the window's prompt, so the logout stops and the window stays open with
    // its edits.
    Answers.Answer(MsgCancel); // Do Not Close
    TriggerAction(Window->Menus().Logout);
    // Only one prompt appears, because the logout goes no further once the window refuses to
    // close.
    EXPECT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(Win().isVisible());
    Answers.Answer(MsgCancel);
    // Switching to website 2 is refused in the same way, so the host id stays 1.
    Window->Commands().ChooseWebsite(2);
    EXPECT_EQ(Window->HostId(), 1);
    // Do Not Save lets the window close without saving, and the switch goes ahead.
    Answers.Answer(MsgNo); // Do Not Save
    Window->Commands().ChooseWebsite(2);
    EXPECT_EQ(Window->HostId(), 2);
    EXPECT_FALSE(Win().isVisible());
    // Reopened on website 2, the window shows that website's stored options.
    Open();
    EXPECT_EQ(Edit("edtCoName")->text(), QStringLiteral("Harbour Cafe"));
}

} // namespace
