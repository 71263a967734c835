/*
 * Builds one caption and one editor per user-defined product field inside a scrolled area, then
 * moves values between those editors and a map keyed by column name. Build replaces the whole
 * area, so Controls and FFields stay index-aligned: control i edits field i, and Show, Values and
 * Control all rely on that. Every editor's change signal goes to Changed, which emits Edited only
 * while FFilling is zero; Build and Show hold a TFillCount on FFilling while they set the controls
 * themselves. Date editors use kNoDate, the picker's minimum, as the blank value both on screen
 * and when read back.
 */
#include "TProductFieldsBox.h"

#include "TDialogParts.h"
#include "TElementPickers.h"
#include "TMessages.h"
#include "TNumberKeyFilter.h"
#include "TOptionList.h"
#include "TProductControls.h"
#include "TProductTexts.h"
#include "TShopWindowParts.h"
#include "TTextUtils.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The earliest day the picker holds stands for "no date": it shows blank.
const QDate kNoDate(1752, 9, 14);

} // namespace

// The area starts empty and Build swaps in a freshly built one. With widgetResizable off, the area
// keeps the size Build computes, so scroll bars appear once the fields outgrow the view.
TProductFieldsBox::TProductFieldsBox(QWidget* parent) : QScrollArea(parent), Area(new QWidget(this))
{
    setObjectName(QStringLiteral("sbxFields"));
    setWidget(Area);
    setWidgetResizable(false);
}

QWidget* TProductFieldsBox::Control(const QString& column) const
{
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields[i].Column == column)
            return Controls.value(i);
    return nullptr;
}

void TProductFieldsBox::Build(const QList<TProductField>& fields, int hostId)
{
    TFillCount fill(FFilling);
    FHostId = hostId;
    // The old controls go with their area, signals and all.
    auto* area = new QWidget;
    // Cleared before the new controls are made, so that control i again belongs to field i of the
    // new list.
    Controls.clear();
    FFields = fields;
    // The controls stand in one column right of the widest caption, and no
    // control is narrower than its text needs in the font on screen.
    QList<QLabel*> labels;
    // The control column starts at ControlLeft and moves right only for a caption that would reach
    // it. For example, with LabelLeft 8, Gap 6 and a caption 150 wide, controlLeft becomes at
    // least 164. shift records how far the column moved, so that the Browse buttons move with it.
    int controlLeft = TProductControls::ControlLeft;
    for (const TProductField& f : FFields) {
        labels.append(new QLabel(LineText(f.Caption) + QLatin1Char(':'), area));
        controlLeft = std::max(controlLeft, TProductControls::LabelLeft + labels.last()->sizeHint().width() +
                                                TProductControls::Gap);
    }
    const int shift = controlLeft - TProductControls::ControlLeft;
    int top = TProductControls::FirstTop;
    int right = 0;
    for (int i = 0; i < FFields.size(); ++i) {
        const TProductField& f = FFields[i];
        // The caption sits 2 pixels below its control's top.
        labels[i]->move(TProductControls::LabelLeft, top + 2);
        // The control's kind, width, height and length limit come from the field's kind and size
        // through TProductControls, not from the field itself.
        const TFieldControl shape = TProductControls::For(f.Kind, f.Size);
        QWidget* control = nullptr;
        switch (shape.Kind) {
        case TControlKind::Memo: {
            auto* memo = new QPlainTextEdit(area);
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            connect(memo, &QPlainTextEdit::textChanged, this, &TProductFieldsBox::Changed);
            control = memo;
            break;
        }
        case TControlKind::Edit:
        case TControlKind::FileEdit:
        case TControlKind::Number: {
            auto* edit = new QLineEdit(area);
            edit->setMaxLength(shape.MaxLength);
            if (shape.Kind == TControlKind::Number)
                TNumberKeyFilter::Decimal(edit, false);
            connect(edit, &QLineEdit::textChanged, this, &TProductFieldsBox::Changed);
            control = edit;
            break;
        }
        case TControlKind::Choice: {
            auto* choice = new QComboBox(area);
            // The first item is a blank line carrying 0. Show selects it for an empty value, and
            // OptionNumber reports it as 0.
            choice->addItem(QString(), 0);
            for (const auto& [number, text] : TOptionList::InUse(f.Options))
                choice->addItem(LineText(text), number);
            connect(choice, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &TProductFieldsBox::Changed);
            control = choice;
            break;
        }
        case TControlKind::Check: {
            auto* check = new QCheckBox(area);
            connect(check, &QCheckBox::toggled, this, &TProductFieldsBox::Changed);
            control = check;
            break;
        }
        case TControlKind::Date: {
            auto* date = new QDateEdit(area);
            date->setCalendarPopup(true);
            // A QDateEdit shows its special value text when its date equals the minimum, so
            // kNoDate displays as a single blank space.
            date->setMinimumDate(kNoDate);
            date->setSpecialValueText(QStringLiteral(" "));
            // Each date's calendar reports to this object's eventFilter, which moves a blank
            // date's calendar to the current month before it is shown.
            date->calendarWidget()->installEventFilter(this);
            connect(date, &QDateEdit::dateChanged, this, &TProductFieldsBox::Changed);
            control = date;
            break;
        }
        }
        control->setObjectName(f.Column);
        control->move(controlLeft, top);
        const QSize hint = control->sizeHint();
        // A date box is as wide as its longest date (and the calendar
        // button) need.
        const int width = shape.Width <= 0                   ? hint.width()
                          : shape.Kind == TControlKind::Date ? std::max(shape.Width, hint.width())
                                                             : shape.Width;
        control->resize(width, shape.Height > 0 ? shape.Height : hint.height());
        // right tracks the rightmost control edge, so that the area can be made as wide as the
        // widest row.
        right = std::max(right, control->geometry().right());
        int rowHeight = control->height();
        if (shape.Kind == TControlKind::FileEdit) {
            auto* browse = new QPushButton(QStringLiteral("Browse..."), area);
            browse->setObjectName(f.Column + QStringLiteral("Browse"));
            browse->setAutoDefault(false);
            const QSize buttonHint = browse->sizeHint();
            // The button stands at BrowseLeft moved by the same shift as the controls, but never
            // nearer than Gap to the edit's right edge. It is at least as tall as the edit beside
            // it.
            browse->setGeometry(
                std::max(TProductControls::BrowseLeft + shift,
                         control->geometry().right() + 1 + TProductControls::Gap),
                top, std::max(TProductControls::BrowseWidth, buttonHint.width()),
                std::max({TProductControls::BrowseHeight, buttonHint.height(), control->height()}));
            // Without a file picker the button stays disabled, and Browse also returns early in
            // that case.
            browse->setEnabled(static_cast<bool>(TElementPickers::PickFile));
            // The picker lists the website's files: its failure ends here.
            connect(browse, &QPushButton::clicked, this, [this, f] { RunSafely([&] { Browse(f); }); });
            right = std::max(right, browse->geometry().right());
            rowHeight = std::max(rowHeight, browse->height());
        }
        Controls.append(control);
        // Each row is as tall as its tallest widget, plus Gap.
        top += rowHeight + TProductControls::Gap;
    }
    // top already includes the Gap after the last row, so the area keeps a bottom margin. With no
    // fields the area is FirstTop tall and Gap wide.
    area->resize(right + TProductControls::Gap, top);
    // The previous area, with all its captions, controls and buttons, is deleted only after the
    // new one is complete.
    delete takeWidget();
    Area = area;
    setWidget(Area);
}

bool TProductFieldsBox::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of a blank date opens on this month rather than on the
    // day that stands for no date.
    if (event->type() == QEvent::Show)
        for (QWidget* control : std::as_const(Controls))
            if (auto* date = qobject_cast<QDateEdit*>(control);
                date && date->calendarWidget() == watched && date->date() == kNoDate) {
                const QDate today = QDate::currentDate();
                date->calendarWidget()->setCurrentPage(today.year(), today.month());
            }
    return QScrollArea::eventFilter(watched, event);
}

void TProductFieldsBox::Changed()
{
    if (!FFilling)
        emit Edited();
}

void TProductFieldsBox::Browse(const TProductField& field)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(field.Column));
    if (!edit || !TElementPickers::PickFile)
        return;
    // Kind "I" picks from the images and prefixes "images/"; every other file field picks from the
    // resources and prefixes "files/". For example, picking logo.png for an image field gives
    // images/logo.png.
    const bool image = field.Kind == QLatin1String("I");
    const auto picked = TElementPickers::PickFile(
        window(), FHostId, image ? TPickedFileKind::Images : TPickedFileKind::Resources);
    // When nothing was picked, the text is left as it was.
    if (picked)
        edit->setText((image ? QStringLiteral("images/") : QStringLiteral("files/")) + *picked);
}

void TProductFieldsBox::Show(const QMap<QString, QString>& values)
{
    TFillCount fill(FFilling);
    for (int i = 0; i < FFields.size(); ++i) {
        // A column that is absent from the map gives an empty value.
        const QString value = values.value(FFields[i].Column);
        QWidget* control = Controls[i];
        // An empty option value selects the blank line. A number that no item carries leaves the
        // box with no selection, which OptionNumber reads as 0. A check box is ticked only by
        // exactly "1".
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            SetMemoText(*memo, value);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(value);
        else if (auto* choice = qobject_cast<QComboBox*>(control))
            choice->setCurrentIndex(choice->findData(value.isEmpty() ? 0 : value.toInt()));
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            check->setChecked(value == QLatin1String("1"));
        else if (auto* date = qobject_cast<QDateEdit*>(control)) {
            // No date stays blank, so that saving the product's other
            // fields does not give it one; a text naming no real day shows
            // blank too rather than stopping the load.
            const auto stored = TProductTexts::StoredDate(value);
            date->setDate(stored && stored->isValid() ? *stored : kNoDate);
        }
    }
}

int TProductFieldsBox::OptionNumber(const QString& column) const
{
    const auto* choice = qobject_cast<const QComboBox*>(Control(column));
    // currentIndex is -1 when Show found no item with the stored number, and that also gives 0. A
    // column that is not an option field gives 0 as well.
    return choice && choice->currentIndex() >= 0 ? choice->currentData().toInt() : 0;
}

QMap<QString, QString> TProductFieldsBox::Values() const
{
    QMap<QString, QString> values;
    for (int i = 0; i < FFields.size(); ++i) {
        const QString& column = FFields[i].Column;
        QWidget* control = Controls[i];
        // Each field yields one entry. A non-empty number text goes through CleanPrice, while an
        // empty one stays empty. An option gives its number as text and a check gives "1" or "0".
        // kNoDate becomes a null QDate before DateToStore.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            values[column] = MemoText(*memo);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            values[column] = FFields[i].Kind == QLatin1String("N") && !edit->text().isEmpty()
                                 ? TProductTexts::CleanPrice(edit->text())
                                 : edit->text();
        else if (qobject_cast<QComboBox*>(control))
            values[column] = QString::number(OptionNumber(column));
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            values[column] = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* date = qobject_cast<QDateEdit*>(control))
            values[column] = TProductTexts::DateToStore(date->date() == kNoDate ? QDate() : date->date());
    }
    return values;
}
