// Colour codes, the named web colours and the colour dialog keeping its
// controls in step.

#include "TColorField.h"
#include "TModalScript.h"
#include "TWebColors.h"
#include "TWidgetFinder.h"
#include "TfrmColorDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

TEST(ColorCodes, CheckNormaliseAndRead)
{
    // Valid text is "#" followed by three or six characters, each a hex digit or "#", which is why
    // "#F#F" passes. DEFAULT ignores case, and a leading space makes the text invalid.
    const struct
    {
        const char* Text;
        TColorCheck Check;
    } checks[] = {
        {"#f00", TColorCheck::Valid},      {"#FF00aa", TColorCheck::Valid},
        {"#12345", TColorCheck::Invalid},  {"#1234", TColorCheck::Invalid},
        {"F00", TColorCheck::Invalid},     {"#GG0000", TColorCheck::Invalid},
        {"DEFAULT", TColorCheck::Default}, {"default", TColorCheck::Default},
        {"", TColorCheck::Invalid},        {"#F#F", TColorCheck::Valid},
        {" #f00", TColorCheck::Invalid},
    };
    for (const auto& c : checks)
        EXPECT_EQ(CheckColorText(QLatin1String(c.Text)), c.Check) << c.Text;

    // A three-digit code doubles each digit and is written in upper case.
    EXPECT_EQ(NormaliseColorCode(QStringLiteral("#f0a")), QStringLiteral("#FF00AA"));
    EXPECT_EQ(NormaliseColorCode(QStringLiteral("#abcdef")), QStringLiteral("#ABCDEF"));
    EXPECT_EQ(ColorOfCode(QStringLiteral("#FF8000")), QColor(255, 128, 0));
    EXPECT_EQ(ColorOfCode(QStringLiteral("#FF##FF")), QColor(255, 0, 255)); // "#" counts as 0
    EXPECT_EQ(ColorOfCode(QStringLiteral("#FF80")), QColor(255, 128, 0));   // a missing pair is 00
    // Each component becomes two upper-case hex digits: 250 is FA and 5 is 05.
    EXPECT_EQ(ColorCodeOf(250, 255, 5), QStringLiteral("#FAFF05"));
}

TEST(ColorCodes, NamedColours)
{
    // This is the expected table order, with both Gray and Grey spellings and "Darkorange" as the
    // table spells it.
    const QStringList listOrder =
        QStringLiteral(
            "AliceBlue, AntiqueWhite, Aqua, Aquamarine, Azure, Beige, Bisque, Black, BlanchedAlmond, Blue, "
            "BlueViolet, Brown, BurlyWood, CadetBlue, Chartreuse, Chocolate, Coral, CornflowerBlue, "
            "Cornsilk, "
            "Crimson, Cyan, DarkBlue, DarkCyan, DarkGoldenRod, DarkGray, DarkGrey, DarkGreen, DarkKhaki, "
            "DarkMagenta, DarkOliveGreen, Darkorange, DarkOrchid, DarkRed, DarkSalmon, DarkSeaGreen, "
            "DarkSlateBlue, DarkSlateGray, DarkSlateGrey, DarkTurquoise, DarkViolet, DeepPink, DeepSkyBlue, "
            "DimGray, DimGrey, DodgerBlue, FireBrick, FloralWhite, ForestGreen, Fuchsia, Gainsboro, "
            "GhostWhite, Gold, GoldenRod, Gray, Grey, Green, GreenYellow, HoneyDew, HotPink, IndianRed, "
            "Indigo, Ivory, Khaki, Lavender, LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral, "
            "LightCyan, LightGoldenRodYellow, LightGray, LightGrey, LightGreen, LightPink, LightSalmon, "
            "LightSeaGreen, LightSkyBlue, LightSlateGray, LightSlateGrey, LightSteelBlue, LightYellow, Lime, "
            "LimeGreen, Linen, Magenta, Maroon, MediumAquaMarine, MediumBlue, MediumOrchid, MediumPurple, "
            "MediumSeaGreen, MediumSlateBlue, MediumSpringGreen, MediumTurquoise, MediumVioletRed, "
            "MidnightBlue, MintCream, MistyRose, Moccasin, NavajoWhite, Navy, OldLace, Olive, OliveDrab, "
            "Orange, OrangeRed, Orchid, PaleGoldenRod, PaleGreen, PaleTurquoise, PaleVioletRed, PapayaWhip, "
            "PeachPuff, Peru, Pink, Plum, PowderBlue, Purple, Red, RosyBrown, RoyalBlue, SaddleBrown, "
            "Salmon, "
            "SandyBrown, SeaGreen, SeaShell, Sienna, Silver, SkyBlue, SlateBlue, SlateGray, SlateGrey, Snow, "
            "SpringGreen, SteelBlue, Tan, Teal, Thistle, Tomato, Turquoise, Violet, Wheat, White, "
            "WhiteSmoke, "
            "Yellow, YellowGreen")
            .split(QStringLiteral(", "));
    ASSERT_EQ(listOrder.size(), WebColorCount);
    ASSERT_STREQ(WebColor(0).Name, "AliceBlue");
    EXPECT_EQ(WebColorItemText(0), QStringLiteral("AliceBlue#F0F8FF"));
    ASSERT_STREQ(WebColor(WebColorCount - 1).Name, "YellowGreen");
    for (int i = 0; i < WebColorCount; ++i) {
        const QString name = QLatin1String(WebColor(i).Name);
        const QString value = QLatin1String(WebColor(i).Value);
        EXPECT_EQ(name, listOrder.at(i));
        // These two values differ from the CSS keywords and are checked through WebColorIndex
        // below.
        if (name == QLatin1String("MediumPurple") || name == QLatin1String("PaleVioletRed"))
            continue;
        // Every other value is the CSS keyword's.
        EXPECT_EQ(value, QColor::fromString(name.toLower()).name().toUpper()) << name.toStdString();
    }
    EXPECT_EQ(WebColorIndex(QStringLiteral("#9370D8")), 90);
    EXPECT_STREQ(WebColor(90).Name, "MediumPurple");
    EXPECT_STREQ(WebColor(WebColorIndex(QStringLiteral("#D87093"))).Name, "PaleVioletRed");
    // When two names share a value, WebColorIndex returns the later one in the list: Cyan after
    // Aqua, and Grey after Gray.
    EXPECT_STREQ(WebColor(WebColorIndex(QStringLiteral("#00FFFF"))).Name,
                 "Cyan"); // the later of Aqua and Cyan
    EXPECT_STREQ(WebColor(WebColorIndex(QStringLiteral("#808080"))).Name, "Grey");
    // A code that no named colour has gives -1.
    EXPECT_EQ(WebColorIndex(QStringLiteral("#123456")), -1);
}

namespace {
class ColorDialogTest : public ::testing::Test
{
protected:
    // The helpers find children by object name, so the tests depend on those names.
    QSlider* Bar(const char* name) { return FindNamed<QSlider>(&Dialog, QLatin1String(name)); }
    QComboBox* List(const char* name) { return FindNamed<QComboBox>(&Dialog, QLatin1String(name)); }
    QLineEdit* Text() { return FindNamed<QLineEdit>(&Dialog, QStringLiteral("edtHtmlColor")); }
    // isHidden is used because the dialog is never shown. isVisible would be false for every
    // child.
    bool Shown(const char* label) { return !FindNamed<QLabel>(&Dialog, QLatin1String(label))->isHidden(); }

    // Checks all three bars, plus the red decimal list and the blue hex list. The hex list uses
    // two upper-case digits.
    void ExpectRgb(int r, int g, int b)
    {
        EXPECT_EQ(Bar("tbRed")->value(), r);
        EXPECT_EQ(Bar("tbGreen")->value(), g);
        EXPECT_EQ(Bar("tbBlue")->value(), b);
        EXPECT_EQ(List("cboRedDec")->currentText(), QString::number(r));
        EXPECT_EQ(List("cboBlueHex")->currentText(),
                  QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
    }

    QString Named() { return List("cboWebColors")->currentText(); }

    TfrmColorDlg Dialog;
};
} // namespace

TEST_F(ColorDialogTest, OpeningFollowsTheText)
{
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Color"));
    EXPECT_EQ(List("cboWebColors")->count(), 147);
    // The component lists hold 0 to 255 by index, so item 171 in hex is AB.
    EXPECT_EQ(List("cboRedDec")->itemText(255), QStringLiteral("255"));
    EXPECT_EQ(List("cboGreenHex")->itemText(171), QStringLiteral("AB"));

    // "#f00" expands to 255, 0, 0, selects Red and shows neither label. The brightness bar sits at
    // its middle, 127.
    Dialog.SetColorText(QStringLiteral("#f00"));
    ExpectRgb(255, 0, 0);
    EXPECT_EQ(Named(), QStringLiteral("Red#FF0000"));
    EXPECT_EQ(Dialog.SampleColor(), QColor(255, 0, 0));
    EXPECT_FALSE(Shown("lblErr"));
    EXPECT_FALSE(Shown("lblDflt"));
    EXPECT_EQ(Bar("tbBrt")->value(), 127);

    // DEFAULT shows lblDflt, zeroes the components and clears the named colour. The sample takes
    // the palette's window colour.
    Dialog.SetColorText(QStringLiteral("DEFAULT"));
    EXPECT_TRUE(Shown("lblDflt"));
    EXPECT_FALSE(Shown("lblErr"));
    ExpectRgb(0, 0, 0);
    EXPECT_EQ(List("cboWebColors")->currentIndex(), -1);
    EXPECT_EQ(Dialog.SampleColor(), Dialog.palette().color(QPalette::Window));

    // Invalid text is kept but shows lblErr. The components and the sample become black.
    Dialog.SetColorText(QStringLiteral("#12345"));
    EXPECT_TRUE(Shown("lblErr"));
    EXPECT_FALSE(Shown("lblDflt"));
    EXPECT_EQ(Dialog.SampleColor(), QColor(Qt::black));
    ExpectRgb(0, 0, 0);
}

TEST_F(ColorDialogTest, ControlsKeepInStep)
{
    Dialog.SetColorText(QStringLiteral("#000000"));
    // Choosing a named colour writes its code into the text and sets all three components.
    List("cboWebColors")->setCurrentIndex(20); // Cyan
    EXPECT_EQ(Text()->text(), QStringLiteral("#00FFFF"));
    ExpectRgb(0, 255, 255);

    // Moving a bar rewrites the text and both lists for that component. It also clears the named
    // colour, because #10FFFF has no name.
    Bar("tbRed")->setValue(16);
    EXPECT_EQ(Text()->text(), QStringLiteral("#10FFFF"));
    EXPECT_EQ(List("cboRedDec")->currentText(), QStringLiteral("16"));
    EXPECT_EQ(List("cboRedHex")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(List("cboWebColors")->currentIndex(), -1);

    List("cboGreenDec")->setEditText(QStringLiteral("300")); // above 255: written back as 255
    EXPECT_EQ(List("cboGreenDec")->currentText(), QStringLiteral("255"));
    List("cboGreenDec")->setEditText(QString()); // empty is 0
    EXPECT_EQ(Bar("tbGreen")->value(), 0);
    EXPECT_EQ(List("cboGreenHex")->currentText(), QStringLiteral("00"));
    // The text now reads red 10, green 00 and blue FF, which is still Cyan's value.
    EXPECT_EQ(Text()->text(), QStringLiteral("#1000FF"));

    List("cboBlueHex")->setEditText(QStringLiteral("8")); // one digit: nothing follows yet
    // Blue keeps 255 from Cyan.
    EXPECT_EQ(Bar("tbBlue")->value(), 255);
    List("cboBlueHex")->setEditText(QStringLiteral("80"));
    EXPECT_EQ(Bar("tbBlue")->value(), 128);
    EXPECT_EQ(List("cboBlueDec")->currentText(), QStringLiteral("128"));
    EXPECT_EQ(Text()->text(), QStringLiteral("#100080"));

    // A valid typed code sets the components and selects its name if it has one: #fa8072 is
    // Salmon.
    Text()->setText(QStringLiteral("#fa8072"));
    EXPECT_EQ(Named(), QStringLiteral("Salmon#FA8072"));
    ExpectRgb(250, 128, 114);
    Text()->setText(QStringLiteral("#fa80")); // invalid while typing: only the check follows
    EXPECT_TRUE(Shown("lblErr"));
    ExpectRgb(250, 128, 114);
    EXPECT_EQ(Named(), QStringLiteral("Salmon#FA8072"));
}

TEST_F(ColorDialogTest, BrightnessShiftsAllThreeWithinRange)
{
    // #F0F8FF is 240, 248, 255, and brightness starts at 127.
    Dialog.SetColorText(QStringLiteral("#F0F8FF"));
    Bar("tbBrt")->setValue(137);
    // Raising brightness by 10 adds 10 to each component: 250, then 258 and 265 are both held at
    // 255.
    ExpectRgb(250, 255, 255);
    EXPECT_EQ(Text()->text(), QStringLiteral("#FAFFFF"));
    Bar("tbBrt")->setValue(0); // down 137 from the remembered position
    // The bar moves down by 137 from the current values: 250 − 137 = 113 and 255 − 137 = 118.
    ExpectRgb(113, 118, 118);
    Bar("tbBrt")->setValue(10);
    // Going up 10 from 0 gives 123, 128, 128. The values lost at 255 do not come back, because the
    // shift applies to the current values.
    ExpectRgb(123, 128, 128);
}

TEST_F(ColorDialogTest, TypedKeysAreFiltered)
{
    Dialog.SetColorText(QStringLiteral("#000000"));
    QLineEdit* hex = List("cboRedHex")->lineEdit();
    hex->clear();
    // The hex box keeps only hex digits and upper-cases them: z and - are dropped, and A f gives
    // AF, which is 175.
    QTest::keyClicks(hex, QStringLiteral("zA-f"));
    EXPECT_EQ(hex->text(), QStringLiteral("AF"));
    EXPECT_EQ(Bar("tbRed")->value(), 175);
    QLineEdit* dec = List("cboGreenDec")->lineEdit();
    dec->clear();
    // The decimal box drops the x, leaving 12.
    QTest::keyClicks(dec, QStringLiteral("1x2"));
    EXPECT_EQ(dec->text(), QStringLiteral("12"));
    EXPECT_EQ(Bar("tbGreen")->value(), 12);
}

TEST(ColorField, SelectAndDefaultColor)
{
    // The script answers the modal dialogs in order. The first sets #123 and presses OK, and the
    // second presses Cancel.
    TModalScript modal;
    modal.Then(TModalScript::Do([](QDialog& dialog) {
        EXPECT_EQ(FindNamed<QLineEdit>(&dialog, QStringLiteral("edtHtmlColor"))->text(),
                  QStringLiteral("Default"));
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtHtmlColor"))->setText(QStringLiteral("#123"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    modal.Then(TModalScript::Click(QStringLiteral("btnCancel")));
    QWidget host;
    // The test reaches the field's buttons by names built from its BorderColor part.
    TColorField field(QStringLiteral("edtBorderColor"), QStringLiteral("Default"), &host);
    FindNamed<QPushButton>(&host, QStringLiteral("btnSelectBorderColor"))->click();
    // OK keeps the text as typed, not expanded, while the sample reads it as 11, 22, 33.
    EXPECT_EQ(field.Text(), QStringLiteral("#123"));
    EXPECT_EQ(field.SampleColor(), QColor(0x11, 0x22, 0x33));
    FindNamed<QPushButton>(&host, QStringLiteral("btnSelectBorderColor"))->click();
    // Cancel leaves the text unchanged.
    EXPECT_EQ(field.Text(), QStringLiteral("#123"));
    FindNamed<QPushButton>(&host, QStringLiteral("btnDefaultBorderColor"))->click();
    EXPECT_EQ(field.Text(), QStringLiteral("Default"));
    // The default button restores the default text, and the sample returns to the host's window
    // colour.
    EXPECT_EQ(field.SampleColor(), host.palette().color(QPalette::Window));
}
