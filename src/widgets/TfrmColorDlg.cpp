/*
 * A colour dialog in which the HTML code box, the named-colour list, three channel sliders with
 * decimal and hexadecimal lists, and a brightness slider all show one colour. Each handler starts
 * from the control the user changed and updates the others. The Updating flag, held by TUpdating,
 * makes the handlers ignore the signals those updates raise. The code text leads: CheckText
 * derives Sample from it, then the named colour, bars and lists follow. BarsFromText reads Sample,
 * so it must come after CheckText.
 */
#include "TfrmColorDlg.h"

#include "TDialogParts.h"
#include "TNumberKeyFilter.h"
#include "TTextUtils.h"
#include "TWebColors.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Each named colour drawn with its swatch: from 2 pixels inside the item's
// left, top and bottom edges to 24 pixels from the list's left edge, no
// outline; the name 30 pixels from the left.
class TSwatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the item with its text and icon cleared, giving the background and the
    // selection, and the swatch and name are then painted over it. For "AliceBlue#F0F8FF" the '#'
    // is at index 9: the swatch gets "#F0F8FF" and the name "AliceBlue".
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        item.icon = QIcon();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
        const QRect r = option.rect;
        const int hash = static_cast<int>(text.indexOf(QLatin1Char('#')));
        painter->fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + 23, r.bottom() - 2)),
                          ColorOfCode(text.mid(hash)));
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
        painter->drawText(r.adjusted(30, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text.left(hash));
    }
};

QString Hex2(int n)
{
    return QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
}

// Runs a change of the dialog's own controls without starting another round.
class TUpdating
{
public:
    // The earlier value is put back rather than false, so a guard nested inside another, as Open
    // inside the constructor, leaves the flag set for the outer one.
    explicit TUpdating(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
    ~TUpdating() { Flag = Was; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    bool& Flag;
    bool Was;
};
} // namespace

TfrmColorDlg::TfrmColorDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColorDlg"));
    setWindowTitle(QStringLiteral("Color"));
    // Held for the whole build, so filling the lists and setting their first values run none of
    // the handlers.
    TUpdating updating(Updating);

    cboWebColors = new QComboBox(this);
    cboWebColors->setObjectName(QStringLiteral("cboWebColors"));
    cboWebColors->setItemDelegate(new TSwatchDelegate(cboWebColors));
    for (int i = 0; i < WebColorCount; ++i)
        cboWebColors->addItem(WebColorItemText(i));
    cboWebColors->setCurrentIndex(-1);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Select Web Safe Color:"), this), 0, 0);
    grid->addWidget(cboWebColors, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dec"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hex"), this), 1, 3);
    const char* const barNames[] = {"tbRed", "tbGreen", "tbBlue"};
    const char* const decNames[] = {"cboRedDec", "cboGreenDec", "cboBlueDec"};
    const char* const hexNames[] = {"cboRedHex", "cboGreenHex", "cboBlueHex"};
    const char* const captions[] = {"Red:", "Green:", "Blue:"};
    for (int i = 0; i < 3; ++i) {
        Bars[i] = AddBar(barNames[i]);
        Decimals[i] = AddList(decNames[i], 256, false);
        Hexadecimals[i] = AddList(hexNames[i], 256, true);
        grid->addWidget(new QLabel(QLatin1String(captions[i]), this), 2 + i, 0);
        grid->addWidget(Bars[i], 2 + i, 1);
        grid->addWidget(Decimals[i], 2 + i, 2);
        grid->addWidget(Hexadecimals[i], 2 + i, 3);
        connect(Bars[i], &QSlider::valueChanged, this, [this, i] { OnBar(i); });
        connect(Decimals[i], &QComboBox::editTextChanged, this, [this, i] { OnDecimal(i); });
        connect(Hexadecimals[i], &QComboBox::editTextChanged, this, [this, i] { OnHexadecimal(i); });
    }
    tbBrt = AddBar("tbBrt");
    grid->addWidget(new QLabel(QStringLiteral("Brightness:"), this), 5, 0);
    grid->addWidget(tbBrt, 5, 1);

    edtHtmlColor = new QLineEdit(this);
    edtHtmlColor->setObjectName(QStringLiteral("edtHtmlColor"));
    grid->addWidget(new QLabel(QStringLiteral("Color Value:"), this), 6, 0);
    grid->addWidget(edtHtmlColor, 6, 1);
    shpColor = new QFrame(this);
    shpColor->setObjectName(QStringLiteral("shpColor"));
    shpColor->setFrameShape(QFrame::Box);
    shpColor->setAutoFillBackground(true);
    shpColor->setMinimumSize(60, 24);
    grid->addWidget(new QLabel(QStringLiteral("Color Sample:"), this), 7, 0);
    grid->addWidget(shpColor, 7, 1);
    lblErr = new QLabel(QStringLiteral("Invalid Color Code"), this);
    lblErr->setObjectName(QStringLiteral("lblErr"));
    lblErr->setStyleSheet(QStringLiteral("color: red"));
    lblDflt = new QLabel(QStringLiteral("Default Color"), this);
    lblDflt->setObjectName(QStringLiteral("lblDflt"));
    grid->addWidget(lblErr, 7, 2, 1, 2);
    grid->addWidget(lblDflt, 8, 2, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancel(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    connect(cboWebColors, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmColorDlg::OnWebColor);
    connect(tbBrt, &QSlider::valueChanged, this, &TfrmColorDlg::OnBrightness);
    connect(edtHtmlColor, &QLineEdit::textChanged, this, &TfrmColorDlg::OnTextEdited);
    Open();
}

QSlider* TfrmColorDlg::AddBar(const char* name)
{
    auto* bar = new QSlider(Qt::Horizontal, this);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 255);
    bar->setMinimumWidth(200);
    return bar;
}

QComboBox* TfrmColorDlg::AddList(const char* name, int count, bool hex)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setEditable(true);
    // NoInsert keeps typed text out of the items, so item i always stands for value i and
    // setCurrentIndex(value) selects the value.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i < count; ++i)
        list->addItem(hex ? Hex2(i) : QString::number(i));
    QLineEdit* edit = list->lineEdit();
    if (hex) {
        new TNumberKeyFilter(edit, [](QChar key) { return HexadecimalKey(key.toUpper()); });
        // textEdited comes only from the user, so the setText below does not call this handler
        // again; the caret is put back because setText moves it to the end.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            if (text == text.toUpper())
                return;
            const int caret = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(caret);
        });
    } else {
        TNumberKeyFilter::Integer(edit, false);
    }
    return list;
}

QString TfrmColorDlg::ColorText() const
{
    return edtHtmlColor->text();
}

void TfrmColorDlg::SetColorText(const QString& text)
{
    {
        TUpdating updating(Updating);
        // Guarded so that OnTextEdited does not run on a half-updated dialog; Open then rebuilds
        // everything from the text.
        edtHtmlColor->setText(text);
    }
    Open();
}

void TfrmColorDlg::Open()
{
    TUpdating updating(Updating);
    // The brightness slider starts in the middle each time, and Brightness records the value the
    // next move is measured from.
    tbBrt->setValue(127);
    Brightness = 127;
    CheckText();
    SelectNamedColor();
    BarsFromText();
    ListsFromBars();
}

void TfrmColorDlg::CheckText()
{
    const TColorCheck check = CheckColorText(edtHtmlColor->text());
    // A three-digit code is widened first because ColorOfCode reads pairs, so "#F0A" gives red
    // 255, green 0 and blue 170. "default" shows the dialog's own window colour, and invalid text
    // shows black.
    if (check == TColorCheck::Valid)
        Sample = ColorOfCode(NormaliseColorCode(edtHtmlColor->text()));
    else if (check == TColorCheck::Default)
        Sample = palette().color(QPalette::Window);
    else
        Sample = Qt::black;
    QPalette samplePalette = shpColor->palette();
    samplePalette.setColor(QPalette::Window, Sample);
    shpColor->setPalette(samplePalette);
    lblErr->setVisible(check == TColorCheck::Invalid);
    lblDflt->setVisible(check == TColorCheck::Default);
}

void TfrmColorDlg::SelectNamedColor()
{
    TUpdating updating(Updating);
    const QString text = edtHtmlColor->text();
    cboWebColors->setCurrentIndex(
        CheckColorText(text) == TColorCheck::Valid ? WebColorIndex(NormaliseColorCode(text)) : -1);
}

void TfrmColorDlg::BarsFromText()
{
    TUpdating updating(Updating);
    const bool valid = CheckColorText(edtHtmlColor->text()) == TColorCheck::Valid;
    // Sample must already have been set by CheckText for the current text; for a code that is not
    // valid, the bars go to 0.
    Bars[Red]->setValue(valid ? Sample.red() : 0);
    Bars[Green]->setValue(valid ? Sample.green() : 0);
    Bars[Blue]->setValue(valid ? Sample.blue() : 0);
}

void TfrmColorDlg::ListsFromBars()
{
    TUpdating updating(Updating);
    for (int i = 0; i < 3; ++i) {
        Decimals[i]->setCurrentIndex(Bars[i]->value());
        Hexadecimals[i]->setCurrentIndex(Bars[i]->value());
    }
}

void TfrmColorDlg::TextFromBars()
{
    {
        TUpdating updating(Updating);
        // Setting the text under the guard keeps OnTextEdited out; the named colour and the sample
        // are then brought up to date from the new text.
        edtHtmlColor->setText(ColorCodeOf(Bars[Red]->value(), Bars[Green]->value(), Bars[Blue]->value()));
    }
    SelectNamedColor();
    CheckText();
}

void TfrmColorDlg::OnWebColor(int index)
{
    if (Updating || index < 0)
        return;
    {
        TUpdating updating(Updating);
        edtHtmlColor->setText(QLatin1String(WebColor(index).Value));
    }
    // SelectNamedColor is not called here, so of two names with one value the one picked stays
    // chosen: Aqua stays Aqua, whereas a typed "#00FFFF" would select Cyan.
    CheckText();
    BarsFromText();
    ListsFromBars();
}

void TfrmColorDlg::OnBar(int which)
{
    if (Updating)
        return;
    {
        TUpdating updating(Updating);
        // Changing a list's index also sets its edit text, which without the guard would fire
        // OnDecimal or OnHexadecimal.
        Decimals[which]->setCurrentIndex(Bars[which]->value());
        Hexadecimals[which]->setCurrentIndex(Bars[which]->value());
    }
    TextFromBars();
}

void TfrmColorDlg::OnDecimal(int which)
{
    if (Updating)
        return;
    QComboBox* list = Decimals[which];
    const QString text = list->currentText();
    // Text that does not read as a number gives 0, and the filter allows no minus sign, so only
    // the upper bound is handled: "300" is shown back as "255".
    int value = IntegerText(text).toInt();
    {
        TUpdating updating(Updating);
        if (value > 255) {
            value = 255;
            list->setEditText(QStringLiteral("255"));
        }
        Bars[which]->setValue(value);
        Hexadecimals[which]->setCurrentIndex(value);
    }
    TextFromBars();
}

void TfrmColorDlg::OnHexadecimal(int which)
{
    if (Updating)
        return;
    // findText matches the items "00" to "FF" exactly, so the index found is the value; lower-case
    // input matches once it has been upper-cased as typed.
    const int index = Hexadecimals[which]->findText(Hexadecimals[which]->currentText());
    if (index < 0)
        return; // not yet two digits: nothing to follow
    {
        TUpdating updating(Updating);
        Bars[which]->setValue(index);
        Decimals[which]->setCurrentIndex(index);
    }
    TextFromBars();
}

void TfrmColorDlg::OnBrightness(int value)
{
    if (Updating)
        return;
    // Every bar moves by the change since the last position and is clamped: with red at 250,
    // moving brightness from 127 to 137 gives 255, and moving back gives 245.
    const int delta = value - Brightness;
    Brightness = value;
    {
        TUpdating updating(Updating);
        for (QSlider* bar : Bars)
            bar->setValue(qBound(0, bar->value() + delta, 255));
    }
    ListsFromBars();
    TextFromBars();
}

void TfrmColorDlg::OnTextEdited()
{
    if (Updating)
        return;
    CheckText();
    // Invalid text leaves the bars, the lists and the named colour as they were. "default" still
    // goes on, which sets the bars to 0 and clears the choice.
    if (CheckColorText(edtHtmlColor->text()) == TColorCheck::Invalid)
        return;
    SelectNamedColor();
    BarsFromText();
    ListsFromBars();
}
