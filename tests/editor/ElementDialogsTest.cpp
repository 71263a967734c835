// The element dialogs: their start values, the link-type and ratio rules,
// the checks on OK with their messages, the symbol picker, and what the
// frame inserts from each dialog.

#include "TLinkTarget.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TSourceEdit.h"
#include "TTempSettings.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmFontPicker.h"
#include "TfrmHypLink.h"
#include "TfrmImageAttrs.h"
#include "TfrmSymbolSelect.h"
#include "TfrmTableProps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// Shows a dialog, fills it through set and clicks OK. Returns "closed", or
// the name of the field that has the focus when the dialog stayed open.
template <typename TDialog, typename TSet> std::string ConfirmWith(TDialog& dialog, TSet set)
{
    // Showing the dialog first gives it a live window, so the focus it moves during a failed check
    // is recorded and isVisible can tell whether OK closed it.
    TModalScript::Show(dialog);
    set(dialog);
    // OK runs the dialog's checks; on a failed check the dialog stays visible and its message
    // reaches the responder, which the tests read through Texts().last().
    TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    if (!dialog.isVisible())
        return "closed";
    QWidget* focus = dialog.focusWidget(); // the window's focus, active or not
    // The inner text box of an editable combo box has no object name, so its parent is reported
    // instead; a rejected row count shows up as "cboRows".
    if (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget(); // the text box of an editable list
    // Tests reuse one dialog across several cases, so it is hidden here and the next call starts
    // from a hidden dialog again.
    dialog.hide();
    // "(none)" matches no expected field name, so a check that leaves nothing focused still fails
    // visibly.
    return focus ? focus->objectName().toStdString() : std::string("(none)");
}

void CheckLinkType(TfrmHypLink& dialog, int type)
{
    // The radio buttons are found by the name rbLinkType followed by the type number, and click()
    // drives them the way a user's click would.
    dialog.findChild<QRadioButton*>(QStringLiteral("rbLinkType%1").arg(type))->click();
}
} // namespace

// The three codes tried show the rules: "BLANK" selects New Window, so case is ignored; "top"
// comes back unchanged; "_parent" is not recognised and falls back to Same Page, whose code is
// "none".
TEST(LinkTarget, CodesAndSelection)
{
    QComboBox list;
    TLinkTarget target(list);
    // ASSERT stops the test before itemText(4) could index past a shorter list.
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.itemText(0), QStringLiteral("Same Page"));
    EXPECT_EQ(list.itemText(4), QStringLiteral("Whole Page"));
    EXPECT_EQ(target.TargetCode(), QStringLiteral("none"));
    target.SelectTarget(QStringLiteral("BLANK"));
    EXPECT_EQ(list.currentText(), QStringLiteral("New Window"));
    target.SelectTarget(QStringLiteral("top"));
    EXPECT_EQ(target.TargetCode(), QStringLiteral("top"));
    target.SelectTarget(QStringLiteral("_parent")); // unknown: back to Same Page
    EXPECT_EQ(target.TargetCode(), QStringLiteral("none"));
}

TEST(HyperlinkDialog, UrlKindStartsWithTheWebPrefixAndChecks)
{
    // The responder records each message the dialogs show, so the test can read the latest text
    // and count the messages.
    TScriptedResponder responder;
    TfrmHypLink dialog(TfrmHypLink::KindUrl, 1, QString(), QStringLiteral("Home"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hyperlink"));
    // The URL kind fills the address with the web prefix. An untouched prefix therefore fails with
    // a different message than a cleared field does.
    EXPECT_EQ(dialog.edt1->text(), QStringLiteral("http://www."));
    EXPECT_EQ(dialog.edt2->text(), QStringLiteral("Home"));
    // The URL kind defaults to New Window, which Choice() later reports as the code "blank".
    EXPECT_EQ(dialog.cboTarget->currentText(), QStringLiteral("New Window"));
    EXPECT_FALSE(dialog.btnBrowse->isEnabled());
    EXPECT_TRUE(dialog.chkObf->isHidden());
    EXPECT_FALSE(dialog.rgLinkType->isHidden());

    EXPECT_EQ(ConfirmWith(dialog, [](TfrmHypLink&) {}), "edt1");
    EXPECT_EQ(responder.Texts().last(), QStringLiteral("Please complete the URL or File Name"));
    EXPECT_EQ(ConfirmWith(dialog, [](TfrmHypLink& d) { d.edt1->clear(); }), "edt1");
    EXPECT_EQ(responder.Texts().last(), QStringLiteral("Please enter a URL or File Name"));
    EXPECT_EQ(ConfirmWith(dialog,
                          [](TfrmHypLink& d) {
                              d.edt1->setText(QStringLiteral("http://www.x"));
                              d.edt2->clear();
                          }),
              "edt2");
    EXPECT_EQ(responder.Texts().last(), QStringLiteral("Please enter a title"));
    // With an address past the prefix and a title set, every check passes and OK closes the
    // dialog.
    EXPECT_EQ(ConfirmWith(dialog,
                          [](TfrmHypLink& d) {
                              d.edt2->setText(QStringLiteral("X"));
                              d.chkNoFollow->setChecked(true);
                          }),
              "closed");
    const TLinkChoice link = dialog.Choice();
    EXPECT_EQ(link.Address, QStringLiteral("http://www.x"));
    EXPECT_EQ(link.TargetCode, QStringLiteral("blank"));
    EXPECT_TRUE(link.NoFollow);
    // Each of the three refused confirmations added one message, and the accepted one added none.
    EXPECT_EQ(responder.Count(), 3);
}

TEST(HyperlinkDialog, LinkTypesSetTheFieldAndTarget)
{
    TfrmHypLink dialog(TfrmHypLink::KindUrl, 1, QString(), QString());
    // Each row gives the text a link type writes into the address field and the target it selects.
    // TargetEnabled covers both the target list and the NoFollow box, which are switched on and
    // off together.
    const struct
    {
        int Type;
        const char* Field;
        const char* Target;
        bool TargetEnabled;
    } cases[] = {
        {TfrmHypLink::BookmarkLink, "#", "Same Page", false},
        {TfrmHypLink::ImageFile, "images/", "Same Page", true},
        {TfrmHypLink::ResourceFile, "files/", "Same Page", true},
        {TfrmHypLink::PageInWebsite, "", "Same Page", true},
        {TfrmHypLink::AnotherWebsite, "http://www.", "New Window", true},
    };
    dialog.chkNoFollow->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        CheckLinkType(dialog, c.Type);
        EXPECT_EQ(dialog.edt1->text(), QLatin1String(c.Field));
        EXPECT_EQ(dialog.cboTarget->currentText(), QLatin1String(c.Target));
        EXPECT_EQ(dialog.cboTarget->isEnabled(), c.TargetEnabled);
        EXPECT_EQ(dialog.chkNoFollow->isEnabled(), c.TargetEnabled);
        EXPECT_FALSE(dialog.btnBrowse->isEnabled()); // no picker installed
    }
    // The loop ends on AnotherWebsite; choosing the bookmark type again must leave NoFollow
    // unticked.
    CheckLinkType(dialog, TfrmHypLink::BookmarkLink);
    EXPECT_FALSE(dialog.chkNoFollow->isChecked());
}

TEST(HyperlinkDialog, PresetFieldStandsForTheFile)
{
    // A preset field replaces the address with the field name in braces, turns the given title
    // "ignored" into the field name, and locks both the address and the link type.
    TfrmHypLink dialog(TfrmHypLink::KindUrl, 1, QStringLiteral("Brochure"), QStringLiteral("ignored"));
    EXPECT_EQ(dialog.edt1->text(), QStringLiteral("{Brochure}"));
    EXPECT_FALSE(dialog.edt1->isEnabled());
    EXPECT_EQ(dialog.edt2->text(), QStringLiteral("Brochure"));
    EXPECT_FALSE(dialog.rgLinkType->isEnabled());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("rbLinkType2"))->isChecked());
    EXPECT_EQ(dialog.cboTarget->currentText(), QStringLiteral("Same Page"));
}

TEST(HyperlinkDialog, MailToAndBookmarkChecks)
{
    TScriptedResponder responder;
    TfrmHypLink mail(TfrmHypLink::KindMailTo, 1, QString(), QStringLiteral("Write"));
    EXPECT_EQ(mail.windowTitle(), QStringLiteral("Mail To"));
    EXPECT_TRUE(mail.chkObf->isChecked());
    EXPECT_TRUE(mail.cboTarget->isHidden());
    const struct
    {
        const char* Address;
        const char* Title;
        const char* Message;
        const char* Focus;
    } cases[] = {
        {"", "T", "Please enter an Email Address", "edt1"},
        {"a@b", "T", "a@b is not a valid Email Address", "edt1"},
        {"a@@b.com", "T", "a@@b.com is not a valid Email Address", "edt1"},
        {"a@b.com", "", "Please enter a Title", "edt2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfirmWith(mail,
                              [&](TfrmHypLink& d) {
                                  d.edt1->setText(QLatin1String(c.Address));
                                  d.edt2->setText(QLatin1String(c.Title));
                              }),
                  c.Focus)
            << c.Address;
        EXPECT_EQ(responder.Texts().last().toStdString(), c.Message);
    }
    EXPECT_EQ(ConfirmWith(mail, [](TfrmHypLink& d) { d.edt2->setText(QStringLiteral("T")); }), "closed");
    EXPECT_EQ(mail.Choice().TargetCode, QStringLiteral("none"));

    TfrmHypLink bookmark(TfrmHypLink::KindBookmark, 1, QString(), QString());
    EXPECT_EQ(bookmark.windowTitle(), QStringLiteral("Bookmark"));
    EXPECT_EQ(ConfirmWith(bookmark, [](TfrmHypLink&) {}), "edt1");
    EXPECT_EQ(responder.Texts().last(), QStringLiteral("Please enter a Name"));
    EXPECT_EQ(ConfirmWith(bookmark,
                          [](TfrmHypLink& d) {
                              d.edt1->setFocus();
                              // The name is typed key by key so any per-key handling of the field
                              // applies; "My Anchor!" ends as "my-anchor", lower case, with the
                              // space as a hyphen and the "!" gone.
                              QTest::keyClicks(d.edt1, QStringLiteral("My Anchor!"));
                          }),
              "closed");
    EXPECT_EQ(bookmark.Choice().Address, QStringLiteral("my-anchor"));
}

TEST(ImageDialog, StartValuesChecksAndRatio)
{
    TScriptedResponder responder;
    TfrmImageAttrs dialog(1, QString(), QStringLiteral("A photo"));
    TModalScript::Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Attributes"));
    EXPECT_EQ(dialog.edtImage->text(), QStringLiteral("images/"));
    // The cursor sits after the seven characters of "images/", so typed text follows the folder
    // prefix.
    EXPECT_EQ(dialog.edtImage->cursorPosition(), 7);
    EXPECT_EQ(dialog.edtAlt->text(), QStringLiteral("A photo"));
    EXPECT_EQ(dialog.cboAlign->currentText(), QStringLiteral("Right"));
    EXPECT_EQ(dialog.cboBorder->currentText(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.chkKeepRatio->isEnabled());
    EXPECT_FALSE(dialog.btnFiles->isEnabled()); // until the file manager picker is installed
    EXPECT_EQ(dialog.edtAlt->maxLength(), 255);

    // The untouched prefix does not count as a file reference, so OK leaves the dialog open with
    // the "complete" message.
    TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(responder.Texts().last(), QStringLiteral("Please complete the Image File reference"));
    // A cleared field gets the "enter" message instead, and the focus goes back to the image
    // field.
    dialog.edtImage->clear();
    TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    EXPECT_EQ(responder.Texts().last(), QStringLiteral("Please enter an Image File reference"));
    EXPECT_TRUE(dialog.edtImage->hasFocus());

    // Keep Width/Height Ratio on a 300 x 200 image.
    dialog.edtWidth->setText(QStringLiteral("300"));
    dialog.edtHeight->setText(QStringLiteral("200"));
    EXPECT_EQ(dialog.edtWidth->text(), QStringLiteral("300")); // not ticked: no adjustment
    // The box starts disabled, so the test enables it directly. Ticking it with 300 and 200 in the
    // fields takes the ratio 3:2.
    dialog.chkKeepRatio->setEnabled(true);
    dialog.chkKeepRatio->setChecked(true);
    // Height 100 gives width 100 × 300 / 200 = 150.
    dialog.edtHeight->setText(QStringLiteral("100"));
    EXPECT_EQ(dialog.edtWidth->text(), QStringLiteral("150"));
    // Width 301 gives height 301 × 200 / 300 = 200.67, shown as 200, so the fraction is dropped
    // rather than rounded up.
    dialog.edtWidth->setText(QStringLiteral("301"));
    EXPECT_EQ(dialog.edtHeight->text(), QStringLiteral("200"));
    dialog.edtHeight->clear(); // an empty field counts as 0
    EXPECT_EQ(dialog.edtWidth->text(), QStringLiteral("0"));
    dialog.hide();
}

TEST(ImageDialog, WithoutATakenRatioNothingIsAdjusted)
{
    // No ratio is taken when the box is ticked with both sizes empty, so a later width leaves the
    // height untouched.
    TfrmImageAttrs dialog(1, QString(), QString());
    dialog.chkKeepRatio->setEnabled(true);
    dialog.chkKeepRatio->setChecked(true); // both sizes empty: no ratio taken
    dialog.edtWidth->setText(QStringLiteral("50"));
    EXPECT_EQ(dialog.edtHeight->text(), QString());
}

TEST(ImageDialog, PresetFieldStandsForTheFile)
{
    // As with links, a preset field shows as the field name in braces and also becomes the alt
    // text. The file field is both read-only and disabled, and the file button is hidden rather
    // than just disabled.
    TfrmImageAttrs dialog(1, QStringLiteral("Product Image"), QStringLiteral("alt"));
    EXPECT_EQ(dialog.edtImage->text(), QStringLiteral("{Product Image}"));
    EXPECT_TRUE(dialog.edtImage->isReadOnly());
    EXPECT_FALSE(dialog.edtImage->isEnabled());
    EXPECT_EQ(dialog.edtAlt->text(), QStringLiteral("Product Image"));
    EXPECT_TRUE(dialog.btnFiles->isHidden());
}

TEST(TableDialog, Checks)
{
    TScriptedResponder responder;
    TfrmTableProps dialog;
    EXPECT_EQ(dialog.cboRows->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dialog.cboBorder->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(dialog.cboBorderWidth->currentText(), QStringLiteral("1"));
    // Rows are checked before columns. An empty field and a zero count get different messages, and
    // "00" counts as zero.
    const struct
    {
        const char* Rows;
        const char* Cols;
        const char* Message;
        const char* Focus;
    } cases[] = {
        {"", "1", "Please enter the number of rows in your table", "cboRows"},
        {"0", "1", "A Table must have one or more rows", "cboRows"},
        {"2", "", "Please enter the number of columns in your table", "cboCols"},
        {"2", "00", "A Table must have one or mor columns", "cboCols"},
    };
    for (const auto& c : cases) {
        const std::string focus = ConfirmWith(dialog, [&](TfrmTableProps& d) {
            d.cboRows->setEditText(QLatin1String(c.Rows));
            d.cboCols->setEditText(QLatin1String(c.Cols));
        });
        // The trace is set after ConfirmWith, so it labels only the two expectations below.
        SCOPED_TRACE(std::string(c.Rows) + " x " + c.Cols);
        EXPECT_EQ(focus, c.Focus);
        EXPECT_EQ(responder.Texts().last().toStdString(), c.Message);
    }
    dialog.cboRows->lineEdit()->clear();
    // Typing "1a23" drops the "a", and the field holds at most two digits, so the "3" is lost and
    // 12 remains.
    QTest::keyClicks(dialog.cboRows->lineEdit(), QStringLiteral("1a23"));
    EXPECT_EQ(dialog.cboRows->currentText(), QStringLiteral("12")); // digits only, at most two
    // The rows field still holds the typed 12, so setting the columns to 3 is enough for OK to
    // close the dialog.
    EXPECT_EQ(ConfirmWith(dialog, [](TfrmTableProps& d) { d.cboCols->setEditText(QStringLiteral("3")); }),
              "closed");
    EXPECT_EQ(dialog.Choice().Rows, 12);
    EXPECT_EQ(dialog.Choice().Columns, 3);
}

TEST(FontDialog, SizesInPointsOrEm)
{
    // With Points set, the size is divided by 12 and shown with one decimal: 15 / 12 = 1.25 gives
    // "1.3", 18 gives "1.5" and -6 gives "-0.5". Em sizes are rounded the same way: 0.45 gives
    // "0.5". "12pt" still gives "1.0", so trailing letters are ignored. "Default", an empty text
    // and "1.2.3" all give an empty result.
    const struct
    {
        const char* Text;
        bool Points;
        const char* Em;
    } cases[] = {
        {"15", true, "1.3"},  {"Default", true, ""},  {"", false, ""},
        {"18", true, "1.5"},  {"0.45", false, "0.5"}, {"1.25", false, "1.3"},
        {"-6", true, "-0.5"}, {"1.2.3", false, ""},   {"12pt", true, "1.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontSizeInEm(QLatin1String(c.Text), c.Points).toStdString(), c.Em) << c.Text;

    // Each picker reads the saved options when it is constructed, so the units are saved before
    // each picker is built.
    TTempSettings settings;
    TUserOptions options;
    // Units 1 means em and 0 means points, as the two labels below show.
    options.HtmlEditFontSizeUnits = 1;
    options.Save();
    TfrmFontPicker em;
    EXPECT_EQ(em.windowTitle(), QStringLiteral("Fonts"));
    EXPECT_EQ(em.lblFontSize->text(), QStringLiteral("Font Size (em Units)"));
    QStringList sizes;
    // The loop starts at 1, so the list's first entry is left out of the joined sizes.
    for (int i = 1; i < em.lstSizes->count(); ++i)
        sizes.append(em.lstSizes->item(i)->text());
    EXPECT_EQ(sizes.join(QLatin1Char(' ')),
              QStringLiteral("0.5 0.7 0.8 1.0 1.2 1.3 1.5 1.7 2.0 2.3 2.7 3.3 4.0"));
    EXPECT_EQ(em.edtFont->text(), QStringLiteral("Default"));
    EXPECT_EQ(em.edtFontSize->text(), QStringLiteral("Default"));

    options.HtmlEditFontSizeUnits = 0;
    options.Save();
    TfrmFontPicker points;
    EXPECT_EQ(points.lblFontSize->text(), QStringLiteral("Font Size (Points)"));
    EXPECT_EQ(points.lstSizes->item(13)->text(), QStringLiteral("48"));
    // Superscript and subscript exclude each other: ticking one clears the other, whichever is
    // ticked first.
    points.chkSuper->setChecked(true);
    points.chkSub->setChecked(true);
    EXPECT_FALSE(points.chkSuper->isChecked());
    points.chkSuper->setChecked(true);
    EXPECT_FALSE(points.chkSub->isChecked());
    // The signal is emitted directly. Clicking a font puts that entry's text into the font field.
    emit points.lstFonts->itemClicked(points.lstFonts->item(1));
    EXPECT_EQ(points.edtFont->text(), QStringLiteral("Arial"));
}

TEST(SymbolPicker, CursorAndPicking)
{
    ASSERT_EQ(SymbolEntities().size(), 139);
    EXPECT_EQ(SymbolEntities().at(121), QStringLiteral("&tilde"));
    TfrmSymbolSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Special Symbols"));
    EXPECT_EQ(dialog.size(), QSize(402, 188));
    TModalScript::Show(dialog);
    // The grid is 20 columns by 7 rows and the cursor is clamped to it. Starting from (0, 0), 25
    // Rights stop at column 19 and 9 Downs stop at row 6. Cell 6 × 20 + 19 = 139 is past the 139
    // entities.
    EXPECT_EQ(dialog.Cursor(), QPoint(0, 0));
    QTest::keyClick(&dialog, Qt::Key_Left);
    QTest::keyClick(&dialog, Qt::Key_Up);
    EXPECT_EQ(dialog.Cursor(), QPoint(0, 0)); // held inside the grid
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(&dialog, Qt::Key_Right);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(&dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.Cursor(), QPoint(19, 6));
    QTest::keyClick(&dialog, Qt::Key_Return); // cell 139 is empty: a beep, still open
    EXPECT_TRUE(dialog.isVisible());
    // Hovering moves the cursor to the cell under the mouse, so (45, 30) selects cell 1 × 20 + 2 =
    // 22, the entity the click then accepts.
    QTest::mouseMove(dialog.Picture(), QPoint(45, 30)); // column 2, row 1
    EXPECT_EQ(dialog.Cursor(), QPoint(2, 1));
    QTest::mouseClick(dialog.Picture(), Qt::LeftButton, {}, QPoint(45, 30));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Entity(), SymbolEntities().at(22));

    TfrmSymbolSelect second;
    TModalScript::Show(second);
    // Return on the starting cell 0 accepts its entity straight away.
    QTest::keyClick(&second, Qt::Key_Return);
    EXPECT_EQ(second.Entity(), QStringLiteral("&Aacute;"));
    TfrmSymbolSelect third;
    TModalScript::Show(third);
    // Escape rejects the dialog and leaves the entity empty.
    QTest::keyClick(&third, Qt::Key_Escape);
    EXPECT_EQ(third.result(), QDialog::Rejected);
    EXPECT_EQ(third.Entity(), QString());
}

namespace {
// The frame's commands that ask through a dialog.
class FrameDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.resize(600, 300);
        Frame.show();
        // A tab size of 2 is why the inserted table indents two spaces per level.
        Frame.SetTabSize(2);
    }

    // Loads text with from..to selected and clicks the button, the dialog
    // answered by step.
    std::string Run(const char* button, TModalStep step, const QString& text = QString(), int from = 0,
                    int to = 0)
    {
        // The script holds the answering step until the button opens its modal dialog, so it must
        // be queued before the click.
        TModalScript modal;
        modal.Then(std::move(step));
        Frame.SetText(text);
        Frame.Editor()->setSelection(0, from, 0, to);
        FindNamed<QToolButton>(&Frame, QLatin1String(button))->click();
        QString shown = Frame.Text();
        // Carriage returns and line feeds are written out as \r and \n, so an expected string
        // shows the frame's CR LF line ends.
        return shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
            .toStdString();
    }

    int Caret() const { return Frame.Editor()->CaretChar(); }

    TTempSettings Settings;
    TframeHtmlEdit Frame;
};

template <typename TDialog> TModalStep Fill(std::function<void(TDialog&)> set)
{
    // The cast requires TDialog to be the dialog type the clicked button opens. After filling, OK
    // is clicked so the dialog's own checks run before anything is inserted.
    return TModalScript::Do([set](QDialog& dialog) {
        set(static_cast<TDialog&>(dialog));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    });
}
} // namespace

TEST_F(FrameDialogTest, CancelledDialogsLeaveTheText)
{
    for (const char* button : {"btnFont", "btnHr", "btnImage", "btnLink", "btnMailTo", "btnBookmark",
                               "btnTable", "btnDiv", "btnSymbols"})
        EXPECT_EQ(Run(button, TModalScript::Reject(), QStringLiteral("keep"), 0, 4), "keep") << button;
}

TEST_F(FrameDialogTest, DefaultsOfFontRuleTableAndDivision)
{
    // A font with nothing chosen still wraps an empty span, and the caret sits after the six
    // characters of "<span>".
    EXPECT_EQ(Run("btnFont", TModalScript::Click(QStringLiteral("btnOK"))), "<span></span>");
    EXPECT_EQ(Caret(), 6);
    // Size 15 in points becomes 1.3em through the same conversion as FontSizeInEm. The style lists
    // colour, size, weight and style in that order around the selected "Hi".
    EXPECT_EQ(
        Run("btnFont", Fill<TfrmFontPicker>([](TfrmFontPicker& d) {
                d.chkBold->setChecked(true);
                d.chkItalic->setChecked(true);
                d.findChild<QLineEdit*>(QStringLiteral("edtColor"))->setText(QStringLiteral("#000080"));
                d.edtFontSize->setText(QStringLiteral("15"));
            }),
            QStringLiteral("Hi"), 0, 2),
        "<span style=\"color: #000080; font-size: 1.3em; font-weight: bold; font-style: italic\">Hi</span>");
    EXPECT_EQ(Run("btnHr", TModalScript::Click(QStringLiteral("btnOK"))),
              "<hr style=\"width: 100%; border-width: 2px\" />");
    EXPECT_EQ(Run("btnTable", Fill<TfrmTableProps>([](TfrmTableProps& d) {
                      d.cboRows->setEditText(QStringLiteral("2"));
                      d.cboCols->setEditText(QStringLiteral("2"));
                  })),
              "<table cellspacing=\"0\" cellpadding=\"2\">\\r\\n  <tr>\\r\\n    <td></td>\\r\\n    "
              "<td></td>\\r\\n  "
              "</tr>\\r\\n  <tr>\\r\\n    <td></td>\\r\\n    <td></td>\\r\\n  </tr>\\r\\n</table>");
    // The opening tag is 39 characters, then CR LF (41), "  <tr>" (47), CR LF (49) and "    <td>"
    // (57), so the caret sits just inside the first cell.
    EXPECT_EQ(Caret(), 57); // inside the first cell
    EXPECT_EQ(Run("btnDiv", TModalScript::Click(QStringLiteral("btnOK"))),
              "\\r\\n<div style=\"width: 100%\">\\r\\n</div>");
    // A leading CR LF (2) plus the 25-character opening tag gives 27, and a CR LF gives 29, the
    // start of the line holding </div>.
    EXPECT_EQ(Caret(), 29);
}

TEST_F(FrameDialogTest, ImagesAndLinksFromTheSelection)
{
    Frame.DefaultImageAlt = QStringLiteral("{Product Name}");
    // DefaultImageAlt fills the alt field and vspace starts at 10. Choosing None for the alignment
    // leaves out the align attribute.
    EXPECT_EQ(Run("btnImage", Fill<TfrmImageAttrs>([](TfrmImageAttrs& d) {
                      EXPECT_EQ(d.edtAlt->text(), QStringLiteral("{Product Name}"));
                      EXPECT_EQ(d.edtVspace->text(), QStringLiteral("10"));
                      d.edtImage->setText(QStringLiteral("images/a.png"));
                      d.cboAlign->setCurrentText(QStringLiteral("None"));
                  })),
              "<img src=\"images/a.png\" alt=\"{Product Name}\" border=\"0\" vspace=\"10\" hspace=\"10\" />");
    Frame.PresetImageField = QStringLiteral("Photo");
    // With a preset field, the source and alt come from it and the default Right alignment is
    // written. The selected "Rose" is replaced by the image.
    EXPECT_EQ(
        Run("btnImage", Fill<TfrmImageAttrs>([](TfrmImageAttrs&) {}), QStringLiteral("Rose"), 0, 4),
        "<img src=\"{Photo}\" align=\"right\" alt=\"Photo\" border=\"0\" vspace=\"10\" hspace=\"10\" />");
    Frame.PresetImageField.clear();

    // The selected text prefills the title, and the default New Window target is written as
    // target="_blank".
    EXPECT_EQ(Run("btnLink", Fill<TfrmHypLink>([](TfrmHypLink& d) {
                      EXPECT_EQ(d.edt2->text(), QStringLiteral("Home"));
                      d.edt1->setText(QStringLiteral("http://www.x.com"));
                  }),
                  QStringLiteral("Home"), 0, 4),
              "<a href=\"http://www.x.com\" target=\"_blank\">Home</a>");
    // Index 0 is Same Page, which writes no target attribute.
    EXPECT_EQ(Run("btnLink", Fill<TfrmHypLink>([](TfrmHypLink& d) {
                      d.edt1->setText(QStringLiteral("http://www.x.com"));
                      d.cboTarget->setCurrentIndex(0);
                  }),
                  QStringLiteral("Home"), 0, 4),
              "<a href=\"http://www.x.com\">Home</a>");
    // Spaces around both the address and the title are trimmed before they are written into the
    // mailto form.
    EXPECT_EQ(Run("btnMailTo", Fill<TfrmHypLink>([](TfrmHypLink& d) {
                      d.edt1->setText(QStringLiteral(" me@x.com  "));
                      d.edt2->setText(QStringLiteral("  Mail me "));
                  })),
              "[[mailto me@x.com,Mail me]]");
    EXPECT_EQ(Run("btnBookmark",
                  Fill<TfrmHypLink>([](TfrmHypLink& d) { d.edt1->setText(QStringLiteral("top")); }),
                  QStringLiteral("Top of page"), 0, 11),
              "<a name=\"top\">Top of page</a>"); // the selected text stays as the bookmark's text
}

TEST_F(FrameDialogTest, SymbolsInsertTheEntity)
{
    // Right moves to cell 1, and Return inserts its entity at the caret between "a" and "b", since
    // the selection is empty.
    EXPECT_EQ(Run("btnSymbols", TModalScript::Do([](QDialog& dialog) {
                      QTest::keyClick(&dialog, Qt::Key_Right);
                      QTest::keyClick(&dialog, Qt::Key_Return);
                  }),
                  QStringLiteral("ab"), 1, 1),
              "a&aacute;b");
}
