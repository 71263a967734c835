// The user's own settings: what shows logged out and logged in, the checks
// of OK, Cancel and the close box, and the editors following the settings.

#include "TSettingsMainFixture.h"

#include "TPageTabs.h"
#include "TSourceEdit.h"
#include "TSpellMarker.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmSiteCss.h"
#include "TfrmUserOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class UserOptionsDialog : public TSettingsMainFixture
{
protected:
    // Queues the dialog step before choosing the Help options menu item, so the step is waiting
    // when TfrmUserOptions opens.
    void InDialog(const std::function<void(TfrmUserOptions&)>& actions)
    {
        Dialogs.Then(TModalScript::Do([&](QDialog& d) { actions(static_cast<TfrmUserOptions&>(d)); }));
        ASSERT_TRUE(Choose("mnuHelpOptions"));
    }
    // Reads the options back from storage, so assertions see what OK actually wrote rather than
    // the dialog's own copy.
    static TUserOptions Stored()
    {
        TUserOptions o;
        o.Load();
        return o;
    }
};

TEST_F(UserOptionsDialog, LoggedOutOnlyTheSecuritySettingsShow)
{
    // With Start(false), the test expects only tab 3 to be visible, for it to be the security tab,
    // and auto-login to be disabled.
    Start(false);
    InDialog([](TfrmUserOptions& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Settings"));
        EXPECT_FALSE(d.pcSettings->isTabVisible(0));
        EXPECT_FALSE(d.pcSettings->isTabVisible(1));
        EXPECT_FALSE(d.pcSettings->isTabVisible(2));
        EXPECT_TRUE(d.pcSettings->isTabVisible(3));
        EXPECT_EQ(d.pcSettings->currentWidget(), d.tsSecurity);
        EXPECT_FALSE(d.chkAutoLogin->isEnabled());
        d.chkProxyUseProxy->setChecked(true);
        d.edtProxyServer->setText(QStringLiteral("proxy.example"));
        d.edtProxyPort->setText(QStringLiteral("3128"));
        d.edtProxyPassword1->setText(QStringLiteral("one"));
        // Only the first password is filled, so this OK fails with 000687a, the dialog stays open,
        // and focus moves to the first password field.
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible()) << "the passwords differ";
        EXPECT_EQ(QApplication::focusWidget(), d.edtProxyPassword1);
        d.edtProxyPassword2->setText(QStringLiteral("one"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    // Exactly one message came from the two OK presses, so the second OK passed its checks and
    // closed the dialog.
    EXPECT_EQ(Answers.Texts(), QStringList{MessageText(QStringLiteral("000687a"))});
    const TUserOptions o = Stored();
    EXPECT_TRUE(o.ProxyUseProxy);
    EXPECT_EQ(o.ProxyServer, QStringLiteral("proxy.example"));
    // The port typed as text "3128" is stored as the number 3128.
    EXPECT_EQ(o.ProxyPort, 3128);
    EXPECT_EQ(o.ProxyPassword, QStringLiteral("one"));
}

// The proxy's fields can be edited only with the proxy in use, and a port
// no connection can be made to is refused on the port's field.
TEST_F(UserOptionsDialog, TheProxyFieldsFollowUseProxyAndItsPortMustBeUsable)
{
    Start(false);
    InDialog([](TfrmUserOptions& d) {
        const QList<QLineEdit*> fields{d.edtProxyServer, d.edtProxyPort, d.edtProxyUserName,
                                       d.edtProxyPassword1, d.edtProxyPassword2};
        // An ASSERT inside the lambda returns only from the lambda, not from the whole test.
        ASSERT_FALSE(d.chkProxyUseProxy->isChecked());
        for (QLineEdit* e : fields)
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        d.chkProxyUseProxy->setChecked(true);
        for (QLineEdit* e : fields)
            EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        d.edtProxyServer->setText(QStringLiteral("proxy.example"));
        d.edtProxyPort->setText(QStringLiteral("99999"));
        // Focus is moved elsewhere first, so the check below proves that the failed OK moved focus
        // to the port field.
        d.edtProxyUserName->setFocus();
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible()) << "the port is out of range";
        // A failed check also switches to the tab that holds the field it names.
        EXPECT_EQ(d.pcSettings->currentWidget(), d.tsSecurity);
        EXPECT_EQ(QApplication::focusWidget(), d.edtProxyPort);
        d.edtProxyPort->setText(QStringLiteral("65535"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    EXPECT_EQ(Answers.Texts(),
              QStringList{QStringLiteral("The Proxy Port must be a number from 1 to 65535")});
    EXPECT_EQ(Stored().ProxyPort, 65535);
}

TEST_F(UserOptionsDialog, ChecksPointAtTheFieldAndTheEditorsFollowAnOk)
{
    Start();
    InDialog([](TfrmUserOptions& d) {
        for (int tab = 0; tab < 4; ++tab)
            EXPECT_TRUE(d.pcSettings->isTabVisible(tab)) << tab;
        EXPECT_EQ(d.pcSettings->currentIndex(), 0);
        EXPECT_TRUE(d.chkAutoLogin->isEnabled());
        // The expected font size is shown as "8" before any change.
        EXPECT_EQ(d.cboHtmlEditFontSize->currentText(), QStringLiteral("8"));
        d.cboHtmlEditFontSize->setEditText(QStringLiteral("5"));
        // 5 is below the font range, so OK gives the first 000115a and leaves the HTML editor tab
        // showing.
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.pcSettings->currentWidget(), d.tsHtmlEditor);
        EXPECT_TRUE(d.cboHtmlEditFontSize->hasFocus() || d.cboHtmlEditFontSize->lineEdit()->hasFocus());
        d.cboHtmlEditFontSize->setEditText(QString()); // empty: a size of 0, refused, no conversion error
        // This OK gives the second 000115a.
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        d.cboHtmlEditFontSize->setEditText(QStringLiteral("12"));
        d.cboHtmlEditTabSize->setEditText(QStringLiteral("9"));
        // A font size of 12 now passes, but a tab size of 9 gives 000118a, the third message.
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        d.cboHtmlEditTabSize->setEditText(QStringLiteral("4"));
        d.cboCssEditFontSize->setEditText(QStringLiteral("14"));
        d.cboCssEditTabSize->setEditText(QStringLiteral("0")); // not checked: stored as it is
        d.rbExternalBrowser->setChecked(true);
        // This OK passes, so the dialog closes and saves.
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    EXPECT_EQ(Answers.Texts(),
              (QStringList{MessageText(QStringLiteral("000115a")), MessageText(QStringLiteral("000115a")),
                           MessageText(QStringLiteral("000118a"))}));
    const TUserOptions o = Stored();
    EXPECT_EQ(o.HtmlEditFontSize, 12);
    EXPECT_EQ(o.HtmlEditTabSize, 4);
    EXPECT_EQ(o.CssEditFontSize, 14);
    EXPECT_EQ(o.CssEditTabSize, 0);
    // Choosing the external browser radio button is stored as index 1.
    EXPECT_EQ(o.PreviewBrowserIndex, 1);
    EXPECT_EQ(Window->Tabs().htmlEditContent->TabSize(), 4) << "the page editor follows";

    // F10 is expected to open the style-sheet window, which the next line asserts.
    Key(Window.get(), Qt::Key_F10);
    ASSERT_TRUE(CssWindow().isVisible());
    EXPECT_EQ(CssWindow().Editor(0)->font().pointSize(), 14) << "the style-sheet editor follows";
    EXPECT_EQ(CssWindow().TabSize(), 2) << "a tab size of 0 is stored but Tab still types blanks";
}

// The dictionary is the open website's: choosing one for it changes no
// other website's, and the page editors follow on OK.
TEST_F(UserOptionsDialog, TheOpenWebsitesSpellingIsChosenBesideTheFontAndTheEditorsFollow)
{
    Start();
    // site + 1 serves only as a second website's key in SpellLanguages, to show that choosing for
    // this website leaves other entries alone.
    const int site = Window->HostId();
    ASSERT_NE(site, 0);
    TUserOptions before = Stored();
    before.SpellLanguages[site + 1] = QStringLiteral("en_GB");
    // Saved before the dialog opens, so the dialog starts from this stored map.
    before.Save();
    EXPECT_FALSE(Window->Tabs().htmlEditContent->Spelling()->Language().isEmpty())
        << "checking is on by default";
    InDialog([](TfrmUserOptions& d) {
        EXPECT_TRUE(d.cboSpellLanguage->isVisibleTo(d.tsHtmlEditor));
        // An empty data value is the default entry, which keeps checking on.
        EXPECT_TRUE(d.cboSpellLanguage->currentData().toString().isEmpty()) << "the default";
        d.cboSpellLanguage->setCurrentIndex(d.cboSpellLanguage->findData(QStringLiteral("off")));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    // The choice is stored under the open website's id only.
    EXPECT_EQ(Stored().SpellLanguages.value(site), QStringLiteral("off"));
    EXPECT_EQ(Stored().SpellLanguages.value(site + 1), QStringLiteral("en_GB")) << "another website's stays";
    // An empty Language means that checking is off, and both page editors follow.
    EXPECT_TRUE(Window->Tabs().htmlEditContent->Spelling()->Language().isEmpty());
    EXPECT_TRUE(Window->Tabs().htmlEditLeftContent->Spelling()->Language().isEmpty());

    InDialog([](TfrmUserOptions& d) {
        // The dialog shows the stored choice for this website when it opens again.
        EXPECT_EQ(d.cboSpellLanguage->currentData().toString(), QStringLiteral("off"));
        const int british = d.cboSpellLanguage->findData(QStringLiteral("en_GB"));
        // This ASSERT returns only from the lambda; the dialog then stays open with no OK.
        ASSERT_GE(british, 0) << "setup installs the British dictionary";
        d.cboSpellLanguage->setCurrentIndex(british);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    EXPECT_EQ(Window->Tabs().htmlEditContent->Spelling()->Language(), QStringLiteral("en_GB"));
}

TEST_F(UserOptionsDialog, ThePictureWidthLimitShowsNeverForZeroAndIsKept)
{
    Start();
    InDialog([](TfrmUserOptions& d) {
        // The spin box starts at 1600.
        EXPECT_EQ(d.spnPictureWidthLimit->value(), 1600);
        d.spnPictureWidthLimit->setValue(0);
        // A value of 0 shows the text "Never", but its value stays 0, which is what gets stored.
        EXPECT_EQ(d.spnPictureWidthLimit->text(), QStringLiteral("Never"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    EXPECT_EQ(Stored().PictureWidthLimit, 0);
    InDialog([](TfrmUserOptions& d) {
        EXPECT_EQ(d.spnPictureWidthLimit->value(), 0);
        d.spnPictureWidthLimit->setValue(1200);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    });
    EXPECT_EQ(Stored().PictureWidthLimit, 1200);
}

TEST_F(UserOptionsDialog, CancelWritesNothingAndTheCloseBoxAsks)
{
    Start();
    const TUserOptions before = Stored();
    InDialog([](TfrmUserOptions& d) {
        // The change is made and then cancelled, so nothing is stored and no question is asked.
        d.chkPublishNewPages->setChecked(true);
        TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
    });
    EXPECT_EQ(Stored().PublishNewPages, before.PublishNewPages);
    EXPECT_EQ(Answers.Count(), 0);

    InDialog([&](TfrmUserOptions& d) {
        d.rbExternalBrowser->setChecked(true); // no question for this one alone
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    // Closing with only the browser choice changed asks nothing, and the change is dropped.
    EXPECT_EQ(Answers.Count(), 0);

    InDialog([&](TfrmUserOptions& d) {
        d.cboHtmlEditTabSize->setEditText(QStringLiteral("1"));
        // The answer is queued before close() because the question is asked during the close
        // itself.
        Answers.Answer(MsgCancel); // Do Not Close
        d.close();
        EXPECT_TRUE(d.isVisible());
        // The close box asks question 000119a with three buttons, in the order shown.
        EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000119a")));
        EXPECT_EQ(Answers.Last().Buttons,
                  (QStringList{QStringLiteral("Save Changes"), QStringLiteral("Discard Changes"),
                               QStringLiteral("Do Not Close")}));
        Answers.Answer(MsgYes); // Save Changes: the check fails, the dialog stays
        d.close();
        EXPECT_TRUE(d.isVisible());
        // Saving runs the OK checks, so a tab size of 1 gives 000117a and the dialog stays open.
        EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000117a")));
        Answers.Answer(MsgNo); // Discard Changes
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    // Neither the tab size from the last round nor the browser choice from the round before
    // reached storage.
    EXPECT_EQ(Stored().HtmlEditTabSize, before.HtmlEditTabSize);
    EXPECT_EQ(Stored().PreviewBrowserIndex, before.PreviewBrowserIndex);
}

} // namespace
