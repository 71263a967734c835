/*
 * Builds the font dialog and turns its size entry into em units. The two lists only fill the edit
 * boxes beneath them, so the boxes hold the actual choice and may contain anything typed. The size
 * unit is read once from the user options when the dialog is built; it decides both the label and
 * the list's items. OK runs Confirm, which stores the size converted by FontSizeInEm before
 * accepting. Choice then gathers that stored size with the other controls, so a Choice call before
 * OK has an empty size.
 */
#include "TfrmFontPicker.h"

#include "TColorField.h"
#include "TDialogParts.h"
#include "TTextUtils.h"
#include "TUserOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The sizes listed, in points; in em mode each is shown divided by 12, so 6 shows as "0.5", 10 as
// "0.8" and 12 as "1.0".
const int PointSizes[] = {6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48};

// One decimal, halves away from zero. The nudge keeps a decimal half such as
// 0.15 (stored a little below) rounding up, as it reads.
QString OneDecimal(double x)
{
    // std::round already sends halves away from zero; the tiny nudge in the value's own direction
    // lifts a product that lands just short of the half over it. Example: 1.25 gives 12.5 plus the
    // nudge, rounding to 13 and "1.3"; -1.25 gives -13 and "-1.3".
    const double tenths = std::round(x * 10 + (x >= 0 ? 1e-9 : -1e-9));
    return QString::number(tenths / 10, 'f', 1);
}

QCheckBox* Tick(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

QString FontSizeInEm(const QString& sizeText, bool pointsMode)
{
    // "Default" and an empty box both mean no size, which the caller gets as an empty string.
    if (sizeText.isEmpty() || sizeText == QLatin1String("Default"))
        return {};
    bool ok = false;
    double size = NumberText(sizeText).toDouble(&ok);
    if (!ok)
        return {};
    // 12 points make one em, so "18" in points mode gives 1.5 and "1.5"; in em mode the number is
    // only rounded, "1.25" giving "1.3".
    if (pointsMode)
        size /= 12;
    return OneDecimal(size);
}

TfrmFontPicker::TfrmFontPicker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFontPicker"));
    setWindowTitle(QStringLiteral("Fonts"));
    lstFonts = new QListWidget(this);
    lstFonts->setObjectName(QStringLiteral("lstFonts"));
    lstFonts->addItems({QStringLiteral("Default"), QStringLiteral("Arial"), QStringLiteral("Arial Black"),
                        QStringLiteral("Comic Sans MS"), QStringLiteral("Courier New"),
                        QStringLiteral("Courier"), QStringLiteral("Georgia"), QStringLiteral("Impact"),
                        QStringLiteral("Lucida Console"), QStringLiteral("Palatino Linotype"),
                        QStringLiteral("Tahoma"), QStringLiteral("Times New Roman"),
                        QStringLiteral("Trebuchet"), QStringLiteral("Verdana"), QStringLiteral("Wingdings")});
    edtFont = new QLineEdit(this);
    edtFont->setObjectName(QStringLiteral("edtFont"));
    lblFontSize = new QLabel(this);
    lblFontSize->setObjectName(QStringLiteral("lblFontSize"));
    lstSizes = new QListWidget(this);
    lstSizes->setObjectName(QStringLiteral("lstSizes"));
    edtFontSize = new QLineEdit(this);
    edtFontSize->setObjectName(QStringLiteral("edtFontSize"));
    edtColor = new TColorField(QStringLiteral("edtColor"), QStringLiteral("Default"), this);
    chkBold = Tick(this, "chkBold", "Bold");
    chkItalic = Tick(this, "chkItalic", "Italic");
    chkUnderline = Tick(this, "chkUnderline", "Underline");
    chkSuper = Tick(this, "chkSuper", "Super Script");
    chkSub = Tick(this, "chkSub", "Sub Script");
    chkStrike = Tick(this, "chkStrike", "Strike Through");

    TUserOptions options;
    options.Load();
    // A units setting of 0 means points; any other value means em units.
    Points = options.HtmlEditFontSizeUnits == 0;
    lblFontSize->setText(Points ? QStringLiteral("Font Size (Points)")
                                : QStringLiteral("Font Size (em Units)"));
    lstSizes->addItem(QStringLiteral("Default"));
    for (const int points : PointSizes)
        lstSizes->addItem(Points ? QString::number(points) : OneDecimal(points / 12.0));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Font"), this), 0, 0);
    grid->addWidget(lstFonts, 1, 0);
    grid->addWidget(edtFont, 2, 0);
    grid->addWidget(lblFontSize, 0, 1);
    grid->addWidget(lstSizes, 1, 1);
    grid->addWidget(edtFontSize, 2, 1);
    auto* ticks = new QVBoxLayout;
    for (QCheckBox* box : {chkBold, chkItalic, chkUnderline, chkSuper, chkSub, chkStrike})
        ticks->addWidget(box);
    ticks->addStretch(1);
    grid->addLayout(ticks, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Font Color"), this), 3, 0);
    grid->addWidget(edtColor, 4, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &TfrmFontPicker::Confirm);

    connect(lstFonts, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { edtFont->setText(item->text()); });
    connect(lstSizes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { edtFontSize->setText(item->text()); });
    // Superscript and subscript exclude each other. Unticking the other box emits toggled(false),
    // which these handlers ignore, so the two never loop.
    connect(chkSuper, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkSub->setChecked(false);
    });
    connect(chkSub, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkSuper->setChecked(false);
    });

    // Both lists start on their first item, "Default", and the boxes start with the same text. An
    // untouched dialog therefore returns the name "Default" and, through FontSizeInEm, an empty
    // size.
    lstFonts->setCurrentRow(0);
    lstSizes->setCurrentRow(0);
    edtFont->setText(QStringLiteral("Default"));
    edtFontSize->setText(QStringLiteral("Default"));
}

void TfrmFontPicker::Confirm()
{
    // The conversion happens here, once, because Choice is const and only reads the stored result.
    // A size that is no number also gives an empty string, and OK still goes through.
    SizeOut = FontSizeInEm(edtFontSize->text(), Points);
    accept();
}

TFontChoice TfrmFontPicker::Choice() const
{
    TFontChoice font;
    font.FontName = edtFont->text();
    font.SizeEm = SizeOut;
    font.Color = edtColor->Text();
    font.Bold = chkBold->isChecked();
    font.Italic = chkItalic->isChecked();
    font.Underline = chkUnderline->isChecked();
    font.Superscript = chkSuper->isChecked();
    font.Subscript = chkSub->isChecked();
    font.StrikeThrough = chkStrike->isChecked();
    return font;
}
