/*
 * Builds the pre-canned value editor and stores the value through TPrecannedCalls::Edit. The value
 * is a single line for kind 0 and a memo with an "HTML" button for any other kind. OK is enabled
 * only while both the name and the value are non-empty. When the program shows the dialog, the
 * item's lock state is recorded. Confirm compares against that record and asks before overwriting.
 * It accepts only once Edit has returned and its id has been kept for SavedId.
 */
#include "TfrmEditPreCanned.h"

#include "EditAsHtml.h"
#include "TDialogParts.h"
#include "TMessages.h"
#include "TPrecannedCalls.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Caps both the name box and the single-line value; the memo used for other kinds has no cap.
constexpr int kMostLength = 60;

} // namespace

TfrmEditPreCanned::TfrmEditPreCanned(QWidget* owner, int hostId, const TStyleMacros* styleMacros, int kind,
                                     int itemId)
    : QDialog(owner), FHostId(hostId), FStyleMacros(styleMacros), FKind(kind), FItemId(itemId)
{
    setObjectName(QStringLiteral("frmEditPreCanned"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtItemName = new QLineEdit(this);
    edtItemName->setObjectName(QStringLiteral("edtItemName"));
    edtItemName->setMaxLength(kMostLength);
    form->addRow(QStringLiteral("Item Name:"), edtItemName);
    // Only one value widget is created, and the other pointer stays nullptr; SetItem and ItemValue
    // test edtItemValue to pick the live one.
    if (kind == 0) {
        edtItemValue = new QLineEdit(this);
        edtItemValue->setObjectName(QStringLiteral("edtItemValue"));
        edtItemValue->setMaxLength(kMostLength);
        form->addRow(QStringLiteral("Item Value:"), edtItemValue);
        connect(edtItemValue, &QLineEdit::textChanged, this, &TfrmEditPreCanned::UpdateOk);
    } else {
        memItemValue = new QPlainTextEdit(this);
        memItemValue->setObjectName(QStringLiteral("memItemValue"));
        btnHtml = new QPushButton(QStringLiteral("HTML"), this);
        btnHtml->setObjectName(QStringLiteral("btnHtml"));
        auto* value = new QVBoxLayout;
        value->addWidget(memItemValue, 1);
        value->addWidget(btnHtml, 0, Qt::AlignRight);
        form->addRow(QStringLiteral("Item Value:"), value);
        connect(memItemValue, &QPlainTextEdit::textChanged, this, &TfrmEditPreCanned::UpdateOk);
        connect(btnHtml, &QPushButton::clicked, this,
                [this] { EditMemoAsHtml(this, *memItemValue, FHostId, FStyleMacros); });
    }
    layout->addLayout(form, 1);
    btnOK = AddOkCancel(*this, *layout);
    connect(edtItemName, &QLineEdit::textChanged, this, &TfrmEditPreCanned::UpdateOk);
    connect(btnOK, &QPushButton::clicked, this, &TfrmEditPreCanned::Confirm);
    resize(401, kind == 0 ? 117 : 306);
    // Called once here so that OK starts disabled, as both boxes are still empty.
    UpdateOk();
}

void TfrmEditPreCanned::SetItem(const QString& name, const QString& value)
{
    edtItemName->setText(name);
    if (edtItemValue)
        edtItemValue->setText(value);
    else
        SetMemoText(*memItemValue, value);
}

QString TfrmEditPreCanned::ItemName() const
{
    return edtItemName->text();
}

QString TfrmEditPreCanned::ItemValue() const
{
    return edtItemValue ? edtItemValue->text() : MemoText(*memItemValue);
}

void TfrmEditPreCanned::UpdateOk()
{
    btnOK->setEnabled(!ItemName().isEmpty() && !ItemValue().isEmpty());
}

void TfrmEditPreCanned::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimized dialog.
    // Skipping them keeps the lock state taken at the first show, so a later change by another
    // user is still detected.
    if (event->spontaneous())
        return;
    RunSafely([this] {
        // Reset before Remember, so the recorded state belongs to this host and this item id only.
        Lock.Reset(FHostId);
        Lock.Remember(LockArea::ArticlesPrecanned, FItemId);
    });
}

void TfrmEditPreCanned::Confirm()
{
    bool stored = false;
    RunSafely([&] {
        // A "No" returns from the lambda before the store, so stored stays false and the dialog
        // stays open with what was typed.
        if (Lock.ChangedByAnotherUser(LockArea::ArticlesPrecanned, FItemId) &&
            !AlertYesNo({Msg("000418a") + Msg("000418b"), Msg("000419a"), Msg("000420a")}))
            return;
        // The returned id is kept so that the caller can read it through SavedId after accept.
        FSavedId = TPrecannedCalls::Edit(FHostId, FItemId, FKind, ItemName(), ItemValue());
        stored = true;
    });
    // Accepts only when the lambda got past Edit; any other outcome leaves the dialog open for
    // another OK.
    if (stored)
        accept();
}
