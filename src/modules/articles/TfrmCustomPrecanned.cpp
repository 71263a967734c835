/*
 * Lets the user manage the pre-canned values of one kind and pick one of them. Every change (add,
 * edit, remove, make default) goes through TPrecannedCalls and then reloads the whole list with
 * LoadList, which rebuilds Items and the list widget together, so a row always addresses the entry
 * of the same index. Select copies the chosen item's value and id into fields before accept, and
 * PickPrecanned reads the value once the modal dialog returns.
 */
#include "TfrmCustomPrecanned.h"

#include "TMessages.h"
#include "TModal.h"
#include "TTextUtils.h"
#include "TfrmEditPreCanned.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>


TfrmCustomPrecanned::TfrmCustomPrecanned(QWidget* owner, int hostId, const TStyleMacros* styleMacros,
                                         int kind)
    : QDialog(owner), FHostId(hostId), FStyleMacros(styleMacros), FKind(kind)
{
    setObjectName(QStringLiteral("frmCustomPrecanned"));
    auto* layout = new QGridLayout(this);
    lstItems = new QListWidget(this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    // The list spans seven grid rows beside the button column; row 4 is left empty and stretched
    // so that Select and Cancel sit at the bottom.
    layout->addWidget(lstItems, 0, 0, 7, 1);
    const auto button = [&](const char* name, const char* caption, int row) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        // With auto-default off a focused button does not take over Enter, which stays with
        // Select, the one default button.
        b->setAutoDefault(false);
        layout->addWidget(b, row, 1);
        return b;
    };
    btnAdd = button("btnAdd", "Add", 0);
    btnEdit = button("btnEdit", "Edit", 1);
    btnRemove = button("btnRemove", "Remove", 2);
    btnMakeDefault = button("btnMakeDefault", "Make Default", 3);
    btnSelect = button("btnSelect", "Select", 5);
    btnCancel = button("btnCancel", "Cancel", 6);
    btnSelect->setDefault(true);
    layout->setRowStretch(4, 1);
    // The four actions that call the server run inside RunSafely; Select and Cancel call none and
    // are connected directly.
    connect(btnAdd, &QPushButton::clicked, this, [this] { RunSafely([this] { Add(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunSafely([this] { Edit(); }); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RunSafely([this] { Remove(); }); });
    connect(btnMakeDefault, &QPushButton::clicked, this, [this] { RunSafely([this] { MakeDefault(); }); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { Select(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstItems, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(lstItems, &QListWidget::itemDoubleClicked, this, [this] { Select(); });
    resize(322, 282);
    UpdateButtons();
}

void TfrmCustomPrecanned::LoadList(int selectId)
{
    Items = TPrecannedCalls::List(FHostId, FKind);
    lstItems->clear();
    // IndexToSelect gives the starting row; a selectId above 0 that matches an entry overrides it,
    // e.g. selectId 7 held by the third entry selects row 2, while an unmatched id keeps the
    // starting row.
    int select = TPrecannedCalls::IndexToSelect(Items);
    for (int i = 0; i < Items.size(); ++i) {
        lstItems->addItem(LineText(Items[i].Name));
        if (selectId > 0 && Items[i].Id == selectId)
            select = i;
    }
    lstItems->setCurrentRow(select);
    UpdateButtons();
}

const TPrecannedItem* TfrmCustomPrecanned::Selected() const
{
    const int row = lstItems->currentRow();
    // A current row of -1 (nothing selected) or one past the end of Items gives null, which every
    // action treats as nothing to do.
    return row >= 0 && row < Items.size() ? &Items[row] : nullptr;
}

void TfrmCustomPrecanned::UpdateButtons()
{
    // Add and Cancel need no selection and always stay enabled.
    const bool any = Selected() != nullptr;
    for (QPushButton* b : {btnEdit, btnRemove, btnSelect, btnMakeDefault})
        b->setEnabled(any);
}

void TfrmCustomPrecanned::Select()
{
    const TPrecannedItem* item = Selected();
    if (!item)
        return;
    FChosenValue = item->Value;
    FChosenId = item->Id;
    accept();
}

void TfrmCustomPrecanned::MakeDefault()
{
    if (const TPrecannedItem* item = Selected()) {
        // The id is copied first because LoadList replaces Items, which the item pointer points
        // into.
        const int id = item->Id;
        TPrecannedCalls::MakeDefault(FHostId, id);
        LoadList(id);
    }
}

void TfrmCustomPrecanned::Remove()
{
    const TPrecannedItem* item = Selected();
    if (!item ||
        !AskYesNo({Msg("000409a") + item->Name + Msg("000409b"), Msg("000410a"), Msg("000411a")}, true))
        return;
    TPrecannedCalls::Delete(FHostId, item->Id);
    // Reloading without an id lets IndexToSelect choose the row, since the removed entry cannot be
    // selected again.
    LoadList();
}

void TfrmCustomPrecanned::Add()
{
    // Id 0 with an empty name and value makes the edit dialog add a new item.
    EditItem(0, windowTitle() + QStringLiteral(" - Add New"), QString(), QString());
}

void TfrmCustomPrecanned::Edit()
{
    const TPrecannedItem* item = Selected();
    if (!item)
        return;
    // The item is read again from the server, so the dialog opens with its stored name and value
    // rather than the listed copy.
    const TPrecannedItem stored = TPrecannedCalls::Get(FHostId, item->Id);
    EditItem(stored.Id, windowTitle() + QStringLiteral(" - Edit Item"), stored.Name, stored.Value);
}

void TfrmCustomPrecanned::EditItem(int itemId, const QString& caption, const QString& name,
                                   const QString& value)
{
    TfrmEditPreCanned dialog(this, FHostId, FStyleMacros, FKind, itemId);
    dialog.setWindowTitle(caption);
    dialog.SetItem(name, value);
    // The dialog stores the value itself: a failure keeps it open with the
    // text typed.
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    // The list is reloaded with the id the dialog saved under, so the added or edited value ends
    // up selected.
    LoadList(dialog.SavedId());
}

QString PickPrecanned(int kind, const QString& title, QWidget* owner, int hostId,
                      const TStyleMacros* styleMacros)
{
    TfrmCustomPrecanned dialog(owner, hostId, styleMacros, kind);
    dialog.setWindowTitle(title);
    dialog.LoadList();
    // A cancel returns an empty QString.
    if (ShowModal(dialog) != QDialog::Accepted)
        return QString();
    return dialog.ChosenValue();
}
