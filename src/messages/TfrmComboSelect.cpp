/*
 * Builds a modal pick-one dialog whose list starts with nothing chosen, and PickOne, which fills
 * it, sizes it, shows it through ShowModal and returns the chosen line. OK is wired to OkClicked,
 * which will not close the dialog while the list has no current index and shows the required
 * message instead; Cancel rejects at once. AddItem keeps the current index across each insertion,
 * so a list filled from empty stays unchosen until SelectId or the user picks. HasSelection gates
 * SelectedText and SelectedId, which give empty and -1 when nothing is chosen.
 */
#include "TfrmComboSelect.h"

#include "TMessages.h"
#include "TModal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmComboSelect::TfrmComboSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmComboSelect"));
    setModal(true);

    m_lblItemName = new QLabel(this);
    m_lblItemName->setObjectName(QStringLiteral("lblItemName"));
    // The caller's label text is shown as typed and never read as markup.
    m_lblItemName->setTextFormat(Qt::PlainText);

    m_cboItems = new QComboBox(this);
    m_cboItems->setObjectName(QStringLiteral("cboItems"));
    m_cboItems->setEditable(false);
    m_cboItems->setMinimumWidth(250);
    // The label's mnemonic, if its text has one, moves focus to the list.
    m_lblItemName->setBuddy(m_cboItems);

    auto* buttons = new QDialogButtonBox(this);
    m_btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter presses OK, which still goes through the check in OkClicked.
    m_btnOK->setDefault(true);
    m_btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // OK goes through OkClicked rather than straight to accept, so an empty choice is caught;
    // Cancel needs no check.
    connect(m_btnOK, &QPushButton::clicked, this, &TfrmComboSelect::OkClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblItemName);
    layout->addWidget(m_cboItems);
    layout->addWidget(buttons);
    // The dialog is fixed at its layout's size, so the only way to widen it is to widen the list,
    // which is what PickOne's Exact mode does.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmComboSelect::SetLabel(const QString& text)
{
    m_lblItemName->setText(text);
}

void TfrmComboSelect::SetRequiredMessage(const QString& text)
{
    m_requiredMessage = text;
}

void TfrmComboSelect::AddItem(const QString& text, int id)
{
    // Example: on an empty list chosen is -1; addItem makes the new item current at 0, and the
    // restore puts the index back at -1.
    const int chosen = m_cboItems->currentIndex();
    m_cboItems->addItem(text, id);
    // QComboBox chooses the first item it receives; the user must choose here.
    m_cboItems->setCurrentIndex(chosen);
}

void TfrmComboSelect::ClearItems()
{
    m_cboItems->clear();
}

void TfrmComboSelect::SelectId(int id)
{
    // findData gives -1 for an id not in the list, which clears any earlier choice rather than
    // keeping it.
    m_cboItems->setCurrentIndex(m_cboItems->findData(id));
}

bool TfrmComboSelect::HasSelection() const
{
    return m_cboItems->currentIndex() >= 0;
}

QString TfrmComboSelect::SelectedText() const
{
    return HasSelection() ? m_cboItems->currentText() : QString();
}

int TfrmComboSelect::SelectedId() const
{
    // The id stored by AddItem comes back as the item's data.
    return HasSelection() ? m_cboItems->currentData().toInt() : -1;
}

void TfrmComboSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the dialog on the owner's top-level window; without a parent it stays where Qt
    // placed it.
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    // The list takes focus so the user can choose from the keyboard at once.
    m_cboItems->setFocus();
}

void TfrmComboSelect::OkClicked()
{
    if (!HasSelection()) {
        ShowError(m_requiredMessage);
        m_cboItems->setFocus();
        return;
    }
    accept();
}

std::optional<TPick> PickOne(QWidget* parent, const QString& caption, const QString& label,
                             const QString& required, const QList<TPick>& lines, int preselect, int width,
                             TPickWidth widthMode)
{
    TfrmComboSelect dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.SetLabel(label);
    dialog.SetRequiredMessage(required);
    for (const TPick& line : lines)
        dialog.AddItem(line.Text, line.Id);
    if (preselect >= 0)
        dialog.SelectId(preselect);
    // AtLeast only sets a minimum width. Exact changes the list's minimum by the gap between the
    // wanted width and the dialog's hint, e.g. hint 300 and width 400 add 100, and repeats up to
    // three times while the hint has not yet reached the width.
    if (width > 0 && widthMode == TPickWidth::AtLeast) {
        dialog.setMinimumWidth(width);
    } else if (width > 0) {
        // The dialog keeps the size of its layout: the list makes it wider.
        if (auto* items = dialog.findChild<QWidget*>(QStringLiteral("cboItems")))
            for (int round = 0; round < 3 && dialog.sizeHint().width() != width; ++round)
                items->setMinimumWidth(items->minimumWidth() + width - dialog.sizeHint().width());
    }
    // A modal hook may return Accepted without passing through OkClicked, so the selection is
    // checked again here.
    if (ShowModal(dialog) != QDialog::Accepted || !dialog.HasSelection())
        return std::nullopt;
    return TPick{dialog.SelectedText(), dialog.SelectedId()};
}
