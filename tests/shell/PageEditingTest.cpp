// Editing pages in the main window against the reference service: loading,
// saving every field, the checks, other users' changes, cancel, refresh,
// switching pages, publishing, history and revert.

#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TMessages.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageHistory.h"
#include "TPageRecord.h"
#include "TPageTabs.h"
#include "TServiceSettings.h"
#include "TSourceEdit.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"
#include "TfrmPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Shortcuts into the main window for the tests below. Each accessor reads through Window on every
// call, so after Restart() they reach the new window rather than the one that was closed.
class PageEditing : public TMainWindowFixture
{
protected:
    TPageTabs& Tabs() { return Window->Tabs(); }
    TMainMenus& Menus() { return Window->Menus(); }
    TPageDocument& Editing() { return Window->Editing(); }
    // Dereferences the site tree's selection without a check, so it may only be called once a page
    // is selected, either by SelectPage or by a login that reopens the remembered page.
    const TPageProps& Page() { return *Window->SiteTree().SelectedPage(); }
};

} // namespace

// AddToDataSet writes one row whose columns must match the service's list exactly: name and field
// type in order, from pageTitle to templateFile. The expected text gives type 1 to every text
// column and type 2 to the flag columns and to templateType.
TEST(PageRecord, TheSavedRowHoldsItsFieldsInTheServicesOrder)
{
    TPageRecord p;
    p.PageTarget = QStringLiteral("blank");
    p.TemplateType = 1;
    p.SecurePageUrl = QStringLiteral("  secure.example  ");
    TRemoteDataSet ds;
    p.AddToDataSet(ds);
    ds.First();
    QStringList names;
    for (const auto& f : ds.Row(0))
        names << f.Name + QLatin1Char(':') + QString::number(f.FieldType);
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral(
                  "pageTitle:1 menuTitle:1 menuTip:1 pageSeoTitle:1 pageKeywords:1 pageDescription:1 "
                  "pageContent:1 showContentLeft:2 contentLeft:1 showContentRight:2 contentRight:1 "
                  "breadcrumbsUse:2 allowCaching:2 showInMenu:2 showInSitemap:2 showInFooter:2 pageClass:1 "
                  "groupPermissions:1 pageLink:1 pageTarget:1 noFollow:2 isSecurePage:2 securePageUrl:1 "
                  "javascriptFile:1 templateType:2 templateFile:1"));
    EXPECT_EQ(ds.AsString(QStringLiteral("securePageUrl")), QStringLiteral("secure.example")); // trimmed
    // "0" yields no group ids at all, while "3,1" keeps the ids in the order written rather than
    // sorting them.
    EXPECT_EQ(TPageRecord::GroupIds(QStringLiteral("0")), QList<int>{});
    EXPECT_EQ(TPageRecord::GroupIds(QStringLiteral("3,1")), (QList<int>{3, 1}));
}

TEST(PagePreview, AddressesAndTheVersionAPreviewShows)
{
    // Address builds on this global prefix, so it is set before the preview target is asked for an
    // address.
    PreviewPrefix = QStringLiteral("http://127.0.0.1:9/sites/");
    TPagePreview target;
    target.Domain = QStringLiteral("demo.example");
    // The address is the prefix, then the domain, then "/~preview-page-id/", then the id and a
    // closing slash; domain demo.example with id 42 gives the URL below.
    EXPECT_EQ(target.Address(42),
              QStringLiteral("http://127.0.0.1:9/sites/demo.example/~preview-page-id/42/"));
    TPageProps page;
    page.PageId = 5;
    page.PendingPageId = 9;
    page.PageStatus = 0;
    // With status 0 the pending id 9 is previewed; with no pending version (0) the page's own id 5
    // is used, status 1 also gives 5, and status 2 gives 0, meaning nothing to preview.
    EXPECT_EQ(TPagePreview::PreviewIdOf(page), 9);
    page.PendingPageId = 0;
    EXPECT_EQ(TPagePreview::PreviewIdOf(page), 5);
    page.PageStatus = 1;
    EXPECT_EQ(TPagePreview::PreviewIdOf(page), 5);
    page.PageStatus = 2;
    EXPECT_EQ(TPagePreview::PreviewIdOf(page), 0);
}

// Edits every field and option of the about page, saves with Ctrl+S, then closes, restarts and
// logs in, and expects each value to come back unchanged from the service.
TEST_F(PageEditing, EveryFieldAndOptionSurvivesASaveAndARestart)
{
    Start();
    SelectPage(QStringLiteral("about"));
    ASSERT_EQ(Page().Url(), QStringLiteral("about"));
    // A freshly loaded page has no edits, so Save stays off until the first change below.
    EXPECT_FALSE(Menus().Save->isEnabled());

    TPageTabs& t = Tabs();
    const QString content = QString::fromUtf16(u"<p>Caf\u00e9 \u20ac and \u4e2d\u6587</p>");
    t.edtPageTitle->setText(QStringLiteral("About the garden"));
    EXPECT_TRUE(Menus().Save->isEnabled());
    auto* selectSite = FindNamed<QToolButton>(Window.get(), QStringLiteral("btnSelectSite"));
    EXPECT_FALSE(selectSite->isEnabled()); // no other website while the page has edits
    t.htmlEditContent->SetText(content);
    // The content editor is told of its new text through Changed() right after SetText.
    t.htmlEditContent->Changed();
    t.edtPageSeoTitle->setText(QString(71, QLatin1Char('x')));
    // The counter is 70 minus the length, so 71 characters give -1; the label goes negative rather
    // than stopping at zero.
    EXPECT_EQ(t.lblMetaTitleCount->text(), QStringLiteral("-1 chars to go (max of 70)"));
    t.memMetaDesc->setPlainText(QStringLiteral("A description"));
    t.memMetaKeywords->setPlainText(QStringLiteral("garden, plants"));
    t.chkPageShowLeftContent->setChecked(true);
    t.htmlEditLeftContent->SetText(QStringLiteral("<b>left</b>"));
    t.chkPageShowRightContent->setChecked(true);
    t.htmlEditRightContent->SetText(QStringLiteral("<i>right</i>"));
    t.cboTarget->setCurrentIndex(1);
    t.chkNoFollow->setChecked(true);
    t.edtJavascriptFile->setText(QStringLiteral("js/about.js"));
    t.chkIsSecurePage->setChecked(true);
    t.edtSecurePageUrl->setText(QStringLiteral("secure.demo-garden.example"));
    t.rbTemplateCustom->setChecked(true);
    t.edtTemplate->setText(QStringLiteral("templates/about.php"));
    t.edtPageMenuTitle->setText(QStringLiteral("About Us!"));
    t.edtPageMenuRollover->setText(QStringLiteral("Who we are"));
    t.chkPageShowInSitemap->setChecked(false);
    t.chkPageShowInFooter->setChecked(true);
    t.chkPageShowBreadcrumbs->setChecked(true);
    ASSERT_GT(t.chklstAccessGroups->count(), 0);
    t.chklstAccessGroups->item(0)->setCheckState(Qt::Checked);
    // Checking even one access group switches the label to the restricted wording.
    EXPECT_EQ(t.lblAccess->text(), QStringLiteral("Only the selected groups below can view this page"));
    // For each option the own-value flag is set before the value, and OnChange follows once all
    // four calls are done.
    t.frameOptions->SetOwnValueFlag(20, QStringLiteral("1")); // company, own value
    t.frameOptions->SetValue(20, QStringLiteral("Garden Ltd"));
    t.frameOptions->SetOwnValueFlag(1, QStringLiteral("1")); // wide layout
    t.frameOptions->SetValue(1, QStringLiteral("1"));
    t.frameOptions->OnChange();

    // Ctrl+S is the save shortcut. If anything is still unsaved, the streamed message texts show
    // what the save raised.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Menus().Save->isEnabled());
    // Choosing another website is allowed again once nothing is left unsaved.
    EXPECT_TRUE(selectSite->isEnabled());
    EXPECT_EQ(Page().MenuTitle, QStringLiteral("About Us!")); // the tree node was refreshed
    // A save alone leaves the page waiting to be published; publishing is a separate step, tested
    // further down.
    EXPECT_TRUE(Page().NeedsPublishing());

    Window->close();
    // Restart builds a new window, and the login is triggered through its menu. No page is
    // selected by hand afterwards.
    Restart();
    TriggerAction(Window->Menus().Login);
    ASSERT_EQ(Page().Url(), QStringLiteral("about")); // the page to reopen was remembered
    TPageTabs& u = Tabs();
    EXPECT_EQ(u.edtPageTitle->text(), QStringLiteral("About the garden"));
    EXPECT_EQ(u.htmlEditContent->Text(), content);
    EXPECT_EQ(u.edtPageSeoTitle->text().size(), 71); // nothing is cut
    EXPECT_EQ(u.memMetaDesc->toPlainText(), QStringLiteral("A description"));
    EXPECT_EQ(u.memMetaKeywords->toPlainText(), QStringLiteral("garden, plants"));
    EXPECT_TRUE(u.chkPageShowLeftContent->isChecked());
    EXPECT_EQ(u.htmlEditLeftContent->Text(), QStringLiteral("<b>left</b>"));
    EXPECT_TRUE(u.chkPageShowRightContent->isChecked());
    EXPECT_EQ(u.htmlEditRightContent->Text(), QStringLiteral("<i>right</i>"));
    EXPECT_EQ(u.cboTarget->currentIndex(), 1);
    EXPECT_TRUE(u.chkNoFollow->isChecked());
    EXPECT_EQ(u.edtJavascriptFile->text(), QStringLiteral("js/about.js"));
    EXPECT_TRUE(u.chkIsSecurePage->isChecked());
    EXPECT_EQ(u.edtSecurePageUrl->text(), QStringLiteral("secure.demo-garden.example"));
    EXPECT_TRUE(u.rbTemplateCustom->isChecked());
    // The template path field follows the custom-template choice and is enabled again after the
    // reload.
    EXPECT_TRUE(u.edtTemplate->isEnabled());
    EXPECT_EQ(u.edtTemplate->text(), QStringLiteral("templates/about.php"));
    EXPECT_EQ(u.edtPageMenuTitle->text(), QStringLiteral("About Us!"));
    EXPECT_EQ(u.edtPageMenuRollover->text(), QStringLiteral("Who we are"));
    EXPECT_FALSE(u.chkPageShowInSitemap->isChecked());
    EXPECT_TRUE(u.chkPageShowInFooter->isChecked());
    EXPECT_TRUE(u.chkPageShowBreadcrumbs->isChecked());
    EXPECT_EQ(u.chklstAccessGroups->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(u.frameOptions->UsesOwnValue(20));
    EXPECT_EQ(u.frameOptions->GetValue(20), QStringLiteral("Garden Ltd"));
    EXPECT_TRUE(u.frameOptions->UsesOwnValue(1));
    EXPECT_EQ(u.frameOptions->GetValue(1), QStringLiteral("1"));
    // Option 22 was never given its own value and still reads as inherited, so not every option is
    // stored as its own.
    EXPECT_FALSE(u.frameOptions->UsesOwnValue(22));
    EXPECT_FALSE(Editing().HasUnsavedChanges());
}

// Five faults are set up at once. Each Ctrl+S must report only the first one still present, in the
// order of the list below. The page must stay changed with Save still on, and the loop then mends
// that fault so the next save reaches the next check.
TEST_F(PageEditing, TheChecksComeInTheirOrderAndStopTheSave)
{
    Start();
    SelectPage(QStringLiteral("about"));
    TPageTabs& t = Tabs();
    TframeOptions& o = *t.frameOptions;
    auto own = [&](int index, const char* value) {
        o.SetOwnValueFlag(index, QStringLiteral("1"));
        o.SetValue(index, QString::fromLatin1(value));
    };
    own(3, "1"); // flash banner on
    own(4, "");  // without a source
    own(9, "");  // banner source
    own(20, ""); // company
    own(0, "0"); // no navigation choice
    // A custom template with an empty path is the last fault; the loop does not mend it, and it is
    // fixed only after the loop.
    t.rbTemplateCustom->setChecked(true);
    t.edtTemplate->clear();
    o.OnChange();

    // Message ids looked up through MessageText, in the order the checks must fire.
    const char* expected[] = {"000193a", "000197a", "000198a", "000202a", "000206a"};
    for (const char* code : expected) {
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_GE(Answers.Count(), 1);
        EXPECT_EQ(Answers.Last().Text, MessageText(QString::fromLatin1(code)));
        EXPECT_TRUE(Editing().PageChanged);
        EXPECT_TRUE(Menus().Save->isEnabled());
        // Mend what was shown and go on to the next check.
        if (QByteArray(code) == "000193a")
            own(3, "0");
        if (QByteArray(code) == "000197a")
            own(9, "images/banner.png");
        if (QByteArray(code) == "000198a")
            own(20, "Garden Ltd");
        if (QByteArray(code) == "000202a")
            own(0, "2");
        // Cleared so that Count() and Last() in the next round refer only to that round's save.
        Answers.Clear();
    }
    // The last check leaves the Technical tab in front, where the template path is edited.
    EXPECT_EQ(t.currentWidget(), t.TabTechnical);
    t.edtTemplate->setText(QStringLiteral("custom.php"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
}

// A save by another user between loading and saving must raise an alert before anything is
// overwritten.
TEST_F(PageEditing, AnotherUsersSaveAsksBeforeOverwriting)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    // The foreign save goes to the same id the editor saves under, so the two saves collide.
    const int pageId = TPageDocument::EditedPageId(Page());
    Tabs().edtPageTitle->setText(QStringLiteral("Mine"));
    SaveAsAnotherUser(pageId, QStringLiteral("Theirs"));

    // Answers.Answer sets the reply the next message box receives. Here MsgNo stands for the
    // second of the three buttons.
    Answers.Answer(MsgNo); // Do Not Overwrite
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Alert);
    // The alert's text is two message pieces joined directly, with nothing between them.
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000236a")) + MessageText(QStringLiteral("000236b")));
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite"),
                           QStringLiteral("Compare...")}));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Mine")); // the edit stays
    EXPECT_TRUE(Menus().Save->isEnabled());

    Answers.Answer(MsgYes); // Overwrite
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    Answers.Clear();
    // Our own save does not count as a foreign change.
    Tabs().edtPageTitle->setText(QStringLiteral("Mine again"));
    Key(Qt::Key_S, Qt::ControlModifier);
    // No message at all means the editor took its own save as the new starting point for the next
    // check.
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    // F5 reloads from the service, so the title seen afterwards is the one that was stored.
    Key(Qt::Key_F5);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Mine again"));
}

// Escape cancels and F5 refreshes. Each asks first when there are edits: MsgNo keeps the edit, and
// MsgYes reloads the title read before editing.
TEST_F(PageEditing, CancelAndRefreshAskAndReload)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    const QString title = Tabs().edtPageTitle->text();
    Tabs().edtPageTitle->setText(QStringLiteral("Changed"));

    Answers.Answer(MsgNo); // Do Not Abandon Changes
    Key(Qt::Key_Escape);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Changed"));
    Answers.Answer(MsgYes);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Tabs().edtPageTitle->text(), title);
    // Cancel goes off once the edits are gone.
    EXPECT_FALSE(Menus().Cancel->isEnabled());

    Tabs().edtPageTitle->setText(QStringLiteral("Changed"));
    Answers.Answer(MsgNo); // Do Not Refresh
    Key(Qt::Key_F5);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Changed"));
    Answers.Answer(MsgYes);
    Key(Qt::Key_F5);
    EXPECT_EQ(Tabs().edtPageTitle->text(), title);
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));
}

// Leaving a changed page asks first. Cancel keeps contact selected with its edit, Yes saves and
// moves on, and No drops the edit and moves on.
TEST_F(PageEditing, SwitchingPagesAsksAboutUnsavedEdits)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().edtPageTitle->setText(QStringLiteral("Contact changed"));

    Answers.Answer(MsgCancel);
    SelectPage(QStringLiteral("about"));
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Contact changed"));

    Answers.Answer(MsgYes); // save, then move on
    SelectPage(QStringLiteral("about"));
    EXPECT_EQ(Page().Url(), QStringLiteral("about"));
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    SelectPage(QStringLiteral("contact"));
    // Coming back shows the title from the Yes answer, so that save really reached the service.
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Contact changed"));

    Tabs().edtPageTitle->setText(QStringLiteral("Dropped"));
    Answers.Answer(MsgNo); // do not save
    SelectPage(QStringLiteral("about"));
    SelectPage(QStringLiteral("contact"));
    // After the No answer, returning shows the earlier saved title rather than "Dropped".
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Contact changed"));
}

// Ctrl+Shift+S publishes, saving the edit first. The test then restores versions through the
// history grid.
TEST_F(PageEditing, PublishHistoryAndRevert)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    const QString original = Tabs().edtPageTitle->text();
    Tabs().edtPageTitle->setText(QStringLiteral("Version two"));
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); // publish saves first
    EXPECT_FALSE(Editing().HasUnsavedChanges()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Menus().Publish->isEnabled());
    EXPECT_FALSE(Page().NeedsPublishing());
    // The version label starts with "Current Version: " and the page's PageVersion number.
    EXPECT_TRUE(Tabs().lblPageVersion->text().startsWith(QStringLiteral("Current Version: ") +
                                                         QString::number(Page().PageVersion)));
    QTableWidget& history = *Tabs().grdHistory;
    // At least two rows are needed: the version just published and an older one to restore.
    ASSERT_GE(history.rowCount(), 2);
    EXPECT_TRUE(Tabs().btnRevert->isEnabled());

    // The published version cannot be restored onto itself.
    for (int row = 0; row < history.rowCount(); ++row)
        if (history.item(row, 0)->data(Qt::UserRole).toInt() == Page().PageId)
            history.selectRow(row);
    Tabs().btnRevert->click();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.endsWith(QStringLiteral("You cannot restore the page to itself")));
    Answers.Clear();

    // An older version, confirmed twice.
    int older = -1;
    // Keeps the last row whose id differs from the current page, that is, an older version.
    for (int row = 0; row < history.rowCount(); ++row)
        if (history.item(row, 0)->data(Qt::UserRole).toInt() != Page().PageId)
            older = row;
    ASSERT_GE(older, 0);
    history.selectRow(older);
    // Both confirmations are queued up front; a Count of 2 proves the revert asked twice.
    Answers.QueueAnswers({MsgYes, MsgYes});
    Tabs().btnRevert->click();
    EXPECT_EQ(Answers.Count(), 2);
    // The title returns to the one the page had before "Version two".
    EXPECT_EQ(Tabs().edtPageTitle->text(), original);
    EXPECT_EQ(Page().Url(), QStringLiteral("contact"));

    // With a pending version nothing can be reverted.
    Answers.Clear();
    // If no pending version exists yet, one more save creates it, so the check below is reached
    // either way.
    if (Page().PendingPageId < 1) {
        Tabs().edtPageTitle->setText(QStringLiteral("pending"));
        Key(Qt::Key_S, Qt::ControlModifier);
    }
    ASSERT_GE(Page().PendingPageId, 1);
    Answers.Clear();
    // With a pending version, Revert only shows a three-part message and restores nothing.
    Tabs().btnRevert->click();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000653a")) +
                                       MessageText(QStringLiteral("000653b")) +
                                       MessageText(QStringLiteral("000653c")));
}

// A save that cannot reach the service must keep every edit, and the same edit must save once the
// service is back.
TEST_F(PageEditing, AFailedSaveKeepsEveryEditAndASecondSaveWorks)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().edtPageTitle->setText(QStringLiteral("Kept through a failure"));
    // The real address is kept so it can be put back before the second save.
    const QString url = DataServiceUrl;
    DataServiceUrl = QStringLiteral("http://127.0.0.1:1/hub/wbqdata-ws.php"); // nothing answers there
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("Could not reach")));
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Kept through a failure"));
    EXPECT_TRUE(Menus().Save->isEnabled());
    EXPECT_TRUE(Editing().PageChanged);
    DataServiceUrl = url;
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    // F5 after the second save reloads from the service, proving that save stored the title.
    Key(Qt::Key_F5);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Kept through a failure"));
}

// On the index page the link target cannot change, and turning off its menu entry is questioned on
// save.
TEST_F(PageEditing, TheIndexPageKeepsItsTargetAndIsAskedAboutTheMenu)
{
    Start();
    SelectPage(QStringLiteral("index"));
    Tabs().cboTarget->setCurrentIndex(2);
    // Choosing target 2 is undone at once, back to index 0, with one message explaining why.
    EXPECT_EQ(Tabs().cboTarget->currentIndex(), 0);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral(" is the Index Page. The Index Page")));
    Answers.Clear();

    Tabs().chkPageShowInMenu->setChecked(false);
    // MsgNo turns the menu entry back on, and the save still completes.
    Answers.Answer(MsgNo); // show it in the menu after all
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Tabs().chkPageShowInMenu->isChecked());
    EXPECT_FALSE(Editing().HasUnsavedChanges());
}

// The page class decides which panels, tabs and menus are shown.
TEST_F(PageEditing, LinkPagesShowTheirAddressAndClassesChooseTheMenus)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    Tabs().cboPageClass->setCurrentText(QStringLiteral("Link"));
    // isVisibleTo compares against the content tab, so the check holds even while that tab is not
    // on screen.
    EXPECT_TRUE(Tabs().pnlLink->isVisibleTo(Tabs().TabContent));
    EXPECT_FALSE(Tabs().pnlContent->isVisibleTo(Tabs().TabContent));
    EXPECT_EQ(Tabs().edtPageLink->text(), QStringLiteral("https://www."));
    EXPECT_FALSE(Tabs().isTabVisible(Tabs().indexOf(Tabs().TabHistory)));
    // A Form page cannot be cached and shows the form designer menu; going back to Page reverses
    // both.
    Tabs().cboPageClass->setCurrentText(QStringLiteral("Form"));
    EXPECT_FALSE(Tabs().chkPageCache->isEnabled());
    EXPECT_TRUE(Menus().FormDesigner->isVisible());
    Tabs().cboPageClass->setCurrentIndex(Tabs().cboPageClass->findText(QStringLiteral("Page")));
    EXPECT_TRUE(Tabs().chkPageCache->isEnabled());
    EXPECT_FALSE(Menus().FormDesigner->isVisible());
}

// Text typed into the content editor is backed up by the editor itself and can be brought back
// after the program dies unsaved.
TEST_F(PageEditing, AfterACrashTheEditorsBackupComesBackThroughEditRestore)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    TframeHtmlEdit& content = *Tabs().htmlEditContent;
    Tabs().setCurrentWidget(Tabs().TabContent);
    // The editor gets focus and events are processed, so the real key clicks below land in it.
    content.Editor()->setFocus();
    QApplication::processEvents();
    const QString typed = QStringLiteral("Typed before the crash");
    QTest::keyClicks(content.Editor(), typed);
    ASSERT_TRUE(content.Text().contains(typed));
    EXPECT_TRUE(Editing().PageChanged);

    // Resetting destroys the window without closing it, so no unsaved-changes question is asked.
    Window.reset(); // the program dies: no question, nothing saved
    Restart();
    TriggerAction(Menus().Login);
    SelectPage(QStringLiteral("contact"));
    TframeHtmlEdit& again = *Tabs().htmlEditContent;
    EXPECT_FALSE(again.Text().contains(typed));
    Tabs().setCurrentWidget(Tabs().TabContent);
    // Restore is triggered with the reopened editor focused, as the typing was, and TriggerAction
    // must report success.
    again.Editor()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(TriggerAction(Menus().Restore));
    EXPECT_TRUE(again.Text().contains(typed));
    EXPECT_TRUE(Menus().Save->isEnabled()); // the restored text is an edit to save
}

// Dropping contact onto about, and confirming it as a child, changes the tree, the page's URL and
// its level. The test saves and restarts to check they were stored.
TEST_F(PageEditing, APageMovedUnderAnotherIsSavedWithTheTreeAndSurvivesARestart)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    TframeSiteTree& tree = Window->SiteTree();
    QTreeWidgetItem* about = nullptr;
    // Walks every item of the tree, not just the top level, to find the about node by URL.
    for (QTreeWidgetItemIterator it(tree.Tree()); *it; ++it)
        if (tree.PageOf(*it)->Url() == QLatin1String("about"))
            about = *it;
    ASSERT_NE(about, nullptr);

    // The dialog is modal, so what to do in it is scripted before DropOn: expect the Confirm
    // title, pick rbChild and press OK.
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Confirm"));
        FindNamed<QRadioButton>(&d, QStringLiteral("rbChild"))->setChecked(true);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    tree.DropOn(about);
    EXPECT_TRUE(Editing().TreeChanged);
    EXPECT_TRUE(Menus().Save->isEnabled());
    // The move is shown at once, before any save, as the new URL about/contact.
    EXPECT_EQ(Page().Url(), QStringLiteral("about/contact"));

    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing().HasUnsavedChanges()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Page().Url(), QStringLiteral("about/contact"));

    Window->close();
    Restart();
    TriggerAction(Window->Menus().Login);
    EXPECT_EQ(Page().Url(), QStringLiteral("about/contact"));
    // After the restart the moved page sits one level deeper, at level 2.
    EXPECT_EQ(Page().PageLevel, 2);
}
