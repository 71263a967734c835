/*
 * Edits the shop set-up on two tabs: general settings, shown from Config by ShowGeneral and
 * checked by CheckGeneral, and FFields, a working copy of the user-defined fields. The field list,
 * name box, "Maps to:" combo and property controls all write into FFields[Current()] and then call
 * Edited; TFilling scopes wrap programmatic updates, and the handlers return early while Loading()
 * is true. Open reads the lock token and config into locals before assigning them, fills the combo
 * with one entry per column, and copies the fields. SaveChanges builds a new TShopConfig from
 * Config plus FFields, validates it, checks the lock, saves, and tells the other windows.
 */
#include "TfrmShopConfig.h"

#include "TFormsMessages.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TNumberKeyFilter.h"
#include "TShopWindowParts.h"
#include "TSiteConfig.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TfrmOptFieldOpts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Holds whether some field already maps to the entry's column; UpdateColumns sets it, and both the
// delegate and AddField read it.
constexpr int UsedRole = Qt::UserRole + 1;
const QColor kUsed(0, 0, 0);
const QColor kFree(0, 128, 0);
const QColor kUsedHighlighted(255, 255, 255);
const QColor kFreeHighlighted(0, 255, 0);

// "Maps to:" entries in black when a field uses their column, in green when
// it is free; white and bright green when highlighted.
class TMapsToDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The colours go into the palette so that a highlighted row gets its own pair, white for used
    // and bright green for free, instead of the plain black and green.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // An entry that UpdateColumns has not yet marked reads as false and so draws as free.
        const bool used = index.data(UsedRole).toBool();
        option->palette.setColor(QPalette::Text, used ? kUsed : kFree);
        option->palette.setColor(QPalette::HighlightedText, used ? kUsedHighlighted : kFreeHighlighted);
    }
};

// The only characters, besides backspace, that the name box's key filter lets through when typed.
const char* const kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";

// Picks the help text for a field kind. Any other kind, including the empty kind used when no
// field is selected, gives an empty hint.
QString Hint(const QString& kind)
{
    if (kind == QLatin1String("T"))
        return QStringLiteral(
            "Size is the maximum number of characters the user can enter in the field. Value 0 "
            "is no limit(displays in Brisko as a memo box). Values 1 to 255 limits data entry "
            "length (displays in Brisko as a text box).");
    if (kind == QLatin1String("O"))
        return QStringLiteral("Click ... button to edit option values list.");
    if (kind == QLatin1String("N"))
        return QStringLiteral(
            "Format options [,] [0-4]\r\n, = 1,234\r\n,2 = 1,234.00\r\n3 = 1234.000\r\n,4 = "
            "1,234.0000");
    if (kind == QLatin1String("D"))
        return QStringLiteral("Formats the date using linux/unix format strings. See "
                              "https://www.php.net/manual/en/function.date.php for details.");
    return {};
}

} // namespace

// Builds the widgets only; Open loads the set-up into them.
TfrmShopConfig::TfrmShopConfig(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmShopConfig"))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QHBoxLayout* top = SaveCancelRow(central);
    top->addStretch(1);
    layout->addLayout(top);
    pgcConfig = new QTabWidget(central);
    pgcConfig->setObjectName(QStringLiteral("pgcConfig"));
    layout->addWidget(pgcConfig, 1);
    BuildGeneralTab(pgcConfig);
    BuildFieldsTab(pgcConfig);
    setCentralWidget(central);

    BuildMenus(false, {QStringLiteral("Save Changes      Ctrl+S"), QStringLiteral("Cancel Changes    Esc"),
                       QStringLiteral("Exit")});
    setFixedSize(660, 470);
}

void TfrmShopConfig::BuildGeneralTab(QTabWidget* tabs)
{
    auto* tab = new QWidget(tabs);
    tab->setObjectName(QStringLiteral("tabGeneral"));
    auto* form = new QFormLayout(tab);
    // Each general box marks the window edited on textEdited, which Qt emits only for user edits,
    // so ShowGeneral's setText calls do not count as changes.
    const auto edit = [&](const char* name, int length) {
        auto* e = new QLineEdit(tab);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        connect(e, &QLineEdit::textEdited, this, [this] { Edited(); });
        return e;
    };
    chkUseProductCode = new QCheckBox(tab);
    chkUseProductCode->setObjectName(QStringLiteral("chkUseProductCode"));
    connect(chkUseProductCode, &QCheckBox::toggled, this, [this] { Edited(); });
    form->addRow(QStringLiteral("Use Product Code:"), chkUseProductCode);
    for (int i = 0; i < 3; ++i) {
        // Object names run edtPmxCol1Desc to edtPmxCol3Desc, and captions run "Price Column 1
        // Name:" to 3, from i + 1.
        edtPmxColDesc[i] = edit(QStringLiteral("edtPmxCol%1Desc").arg(i + 1).toLatin1().constData(), 30);
        form->addRow(QStringLiteral("Price Column %1 Name:").arg(i + 1), edtPmxColDesc[i]);
    }
    edtCartUrl = edit("edtCartUrl", 255);
    lblCartUrl = new QLabel(QStringLiteral("Cart URL:"), tab);
    form->addRow(lblCartUrl, edtCartUrl);
    edtCheckoutUrl = edit("edtCheckoutUrl", 255);
    lblCheckoutUrl = new QLabel(QStringLiteral("Checkout URL:"), tab);
    form->addRow(lblCheckoutUrl, edtCheckoutUrl);
    edtBoolTrueSnippet = edit("edtBoolTrueSnippet", 255);
    form->addRow(QStringLiteral("Check Checked Snippet:"), edtBoolTrueSnippet);
    edtBoolFalseSnippet = edit("edtBoolFalseSnippet", 255);
    form->addRow(QStringLiteral("Check Unchecked Snippet:"), edtBoolFalseSnippet);
    edtPagingMaxRows = edit("edtPagingMaxRows", 3);
    edtPagingMaxRows->setMaximumWidth(50);
    // Digits only, and with the length of 3 the box holds at most 999.
    TNumberKeyFilter::Integer(edtPagingMaxRows, false);
    form->addRow(QStringLiteral("Max No (Product List):"), edtPagingMaxRows);
    tabs->addTab(tab, QStringLiteral("General"));
}

void TfrmShopConfig::BuildFieldsTab(QTabWidget* tabs)
{
    auto* tab = new QWidget(tabs);
    tab->setObjectName(QStringLiteral("tabFields"));
    auto* row = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    lstMixedFields = new QListWidget(tab);
    lstMixedFields->setObjectName(QStringLiteral("lstMixedFields"));
    left->addWidget(lstMixedFields, 1);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), tab);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* buttons = new QGridLayout;
    btnAdd = button("btnAdd", "Add");
    btnRemove = button("btnRemove", "Remove");
    btnMoveUp = button("btnMoveUp", "Move Up");
    btnMoveDown = button("btnMoveDown", "Move Down");
    buttons->addWidget(btnAdd, 0, 0);
    buttons->addWidget(btnRemove, 0, 1);
    buttons->addWidget(btnMoveUp, 1, 0);
    buttons->addWidget(btnMoveDown, 1, 1);
    left->addLayout(buttons);
    row->addLayout(left, 1);

    auto* right = new QFormLayout;
    lblFieldName = new QLabel(QStringLiteral("Name:"), tab);
    edtFieldName = new QLineEdit(tab);
    edtFieldName->setObjectName(QStringLiteral("edtFieldName"));
    edtFieldName->setMaxLength(30);
    const QString allowed = QLatin1String(kNameChars);
    // Code 8 is backspace and is let through so deleting still works; returning nullopt drops the
    // key.
    new TNumberKeyFilter(edtFieldName, [allowed](QChar c) -> std::optional<QChar> {
        if (c.unicode() == 8 || allowed.contains(c))
            return c;
        return std::nullopt;
    });
    right->addRow(lblFieldName, edtFieldName);
    lblMapsTo = new QLabel(QStringLiteral("Maps to:"), tab);
    cboMapsTo = new QComboBox(tab);
    cboMapsTo->setObjectName(QStringLiteral("cboMapsTo"));
    cboMapsTo->setItemDelegate(new TMapsToDelegate(cboMapsTo));
    right->addRow(lblMapsTo, cboMapsTo);
    lblProperty = new QLabel(tab);
    lblProperty->setObjectName(QStringLiteral("lblProperty"));
    // The three property controls share one place; one shows at a time.
    auto* property = new QHBoxLayout;
    edtSize = new QLineEdit(tab);
    edtSize->setObjectName(QStringLiteral("edtSize"));
    edtSize->setMaxLength(3);
    edtSize->setMaximumWidth(50);
    TNumberKeyFilter::Integer(edtSize, false);
    btnOpts = new QPushButton(QStringLiteral("..."), tab);
    btnOpts->setObjectName(QStringLiteral("btnOpts"));
    btnOpts->setMaximumWidth(40);
    edtFormat = new QLineEdit(tab);
    edtFormat->setObjectName(QStringLiteral("edtFormat"));
    edtFormat->setMaxLength(15);
    edtFormat->setMaximumWidth(140);
    for (QWidget* w :
         {static_cast<QWidget*>(edtSize), static_cast<QWidget*>(btnOpts), static_cast<QWidget*>(edtFormat)})
        property->addWidget(w);
    property->addStretch(1);
    right->addRow(lblProperty, property);
    memHint = new QTextEdit(tab);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    right->addRow(memHint);
    row->addLayout(right, 1);
    tabs->addTab(tab, QStringLiteral("User Defined Fields"));

    // Row changes made while loading are ignored; FillFields and SelectField show the selected
    // field themselves.
    connect(lstMixedFields, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!Loading())
            SelectField(r);
    });
    connect(edtFieldName, &QLineEdit::textChanged, this, &TfrmShopConfig::NameEdited);
    // qOverload selects the int overload of the signal.
    connect(cboMapsTo, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmShopConfig::MapsToChosen);
    connect(edtSize, &QLineEdit::textChanged, this, &TfrmShopConfig::SizeEdited);
    connect(edtFormat, &QLineEdit::textChanged, this, &TfrmShopConfig::FormatEdited);
    connect(btnOpts, &QPushButton::clicked, this, [this] { Run([this] { EditOptions(); }); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { Run([this] { AddField(); }); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { Run([this] { RemoveField(); }); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveField(-1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveField(1); });
}

void TfrmShopConfig::Open()
{
    // The cart and checkout URLs are editable only when the site's config has ShoppingCart set.
    const bool cart = Host().SiteConfig().ShoppingCart;
    for (QWidget* w : {static_cast<QWidget*>(lblCartUrl), static_cast<QWidget*>(edtCartUrl),
                       static_cast<QWidget*>(lblCheckoutUrl), static_cast<QWidget*>(edtCheckoutUrl)})
        w->setEnabled(cart);
    TStatusRun status(Host().StatusReporter(), QStringLiteral("Load Product Config"), 1);
    // Read first: a failed load leaves the window as it was.
    TLocking lock;
    // The token is remembered before the config is read, so a save by someone else after this read
    // is still caught by MayOverwrite in SaveChanges.
    lock.Reset(Host().HostId());
    lock.Remember(LockArea::ShopConfig, 0);
    TShopConfig config;
    config.HostId = Host().HostId();
    config.Load();
    Lock = lock;
    Config = config;
    {
        // Everything in this block is a programmatic fill, so none of it marks the window as
        // edited.
        TFilling filling(*this);
        pgcConfig->setCurrentIndex(0);
        ShowGeneral();
        cboMapsTo->clear();
        for (const TColumnEntry& c : Config.ListColumns())
            cboMapsTo->addItem(c.Column, QStringList{c.Details.Kind, QString::number(c.Details.Slot)});
        FFields.clear();
        for (int i = 0; i < Config.FieldCount(); ++i)
            FFields.append(Config.GetProps(i));
        // Selects the first field, or -1 for an empty list, which leaves the field controls
        // disabled.
        FillFields(FFields.isEmpty() ? -1 : 0);
    }
    chkUseProductCode->setFocus();
    // Comes after all the filling, so the freshly loaded window starts out unmodified.
    SetModified(false);
}

void TfrmShopConfig::ShowGeneral()
{
    chkUseProductCode->setChecked(Config.UseProductCode());
    for (int i = 0; i < 3; ++i)
        edtPmxColDesc[i]->setText(LineText(Config.PriceColumnName(i)));
    edtCartUrl->setText(LineText(Config.CartUrl()));
    edtCheckoutUrl->setText(LineText(Config.CheckoutUrl()));
    edtBoolTrueSnippet->setText(LineText(Config.BoolTrueSnippet()));
    edtBoolFalseSnippet->setText(LineText(Config.BoolFalseSnippet()));
    edtPagingMaxRows->setText(QString::number(Config.RowsPerPage()));
}

// Returns the list's row only when it indexes FFields, and -1 otherwise, e.g. with nothing
// selected or an empty list.
int TfrmShopConfig::Current() const
{
    const int row = lstMixedFields->currentRow();
    return row >= 0 && row < FFields.size() ? row : -1;
}

// Rebuilds the list from FFields and reselects. Add, remove and move call it because their row
// indexes shift.
void TfrmShopConfig::FillFields(int select)
{
    TFilling filling(*this);
    lstMixedFields->clear();
    for (const TFieldProps& f : FFields)
        lstMixedFields->addItem(LineText(f.Name));
    lstMixedFields->setCurrentRow(select);
    // Called directly instead of relying on the row-change signal, which is ignored while loading.
    SelectField(select);
}

void TfrmShopConfig::SelectField(int row)
{
    TFilling filling(*this);
    const bool any = row >= 0 && row < FFields.size();
    edtFieldName->setText(any ? LineText(FFields[row].Name) : QString());
    // Searches for the entry whose kind and slot match the field. If none matches, it stays -1,
    // and setCurrentIndex(-1) leaves the combo showing nothing.
    AcceptedColumn = -1;
    if (any)
        for (int i = 0; i < cboMapsTo->count(); ++i) {
            const QStringList slot = cboMapsTo->itemData(i).toStringList();
            if (slot.value(0) == FFields[row].Kind && slot.value(1).toInt() == FFields[row].Slot)
                AcceptedColumn = i;
        }
    cboMapsTo->setCurrentIndex(AcceptedColumn);
    ShowProperties();
    UpdateColumns();
    UpdateButtons();
}

void TfrmShopConfig::ShowProperties()
{
    TFilling filling(*this);
    const int row = Current();
    // With no field selected the kind is empty, so all three property controls and their label are
    // hidden.
    const QString kind = row >= 0 ? FFields[row].Kind : QString();
    const bool size = kind == QLatin1String("T");
    const bool options = kind == QLatin1String("O");
    // Kinds "N" and "D" share the format box; only their hints differ.
    const bool format = kind == QLatin1String("N") || kind == QLatin1String("D");
    edtSize->setVisible(size);
    btnOpts->setVisible(options);
    edtFormat->setVisible(format);
    lblProperty->setText(size      ? QStringLiteral("Size:")
                         : options ? QStringLiteral("Options:")
                         : format  ? QStringLiteral("Format:")
                                   : QString());
    lblProperty->setVisible(size || options || format);
    // Guarded by size, which can only be true when row >= 0.
    edtSize->setText(size ? QString::number(FFields[row].Size) : QString());
    edtFormat->setText(format ? FFields[row].Format : QString());
    memHint->setPlainText(Hint(kind));
}

// Marks an entry as used when any field has the same kind and slot. The loop is columns × fields
// and is rerun after every change of mapping or list. ForegroundRole carries the same colour
// wherever the delegate does not paint.
void TfrmShopConfig::UpdateColumns()
{
    for (int i = 0; i < cboMapsTo->count(); ++i) {
        const QStringList slot = cboMapsTo->itemData(i).toStringList();
        bool used = false;
        for (const TFieldProps& f : FFields)
            used = used || (f.Kind == slot.value(0) && f.Slot == slot.value(1).toInt());
        cboMapsTo->setItemData(i, used, UsedRole);
        cboMapsTo->setItemData(i, used ? kUsed : kFree, Qt::ForegroundRole);
    }
}

// The field controls are enabled only while a field is selected; Add stays enabled. The move
// buttons are enabled at the ends too, and MoveField ignores steps past either end.
void TfrmShopConfig::UpdateButtons()
{
    const int row = Current();
    for (QWidget* w : {static_cast<QWidget*>(lblFieldName), static_cast<QWidget*>(edtFieldName),
                       static_cast<QWidget*>(lblMapsTo), static_cast<QWidget*>(cboMapsTo),
                       static_cast<QWidget*>(btnRemove), static_cast<QWidget*>(btnMoveUp),
                       static_cast<QWidget*>(btnMoveDown)})
        w->setEnabled(row >= 0);
}

void TfrmShopConfig::NameEdited()
{
    const int row = Current();
    if (Loading() || row < 0)
        return;
    // The box's text as it stands: pasted text is cleaned after it arrives.
    const QString text = edtFieldName->text();
    // The list line is updated in place rather than through FillFields, so the selection and the
    // name box's cursor stay put.
    FFields[row].Name = text;
    lstMixedFields->item(row)->setText(text);
    Edited();
}

void TfrmShopConfig::MapsToChosen(int index)
{
    const int row = Current();
    // Choosing the entry already accepted does nothing, and this also covers the revert at 418.
    if (Loading() || row < 0 || index < 0 || index == AcceptedColumn)
        return;
    // A field that is already saved (NewField false) asks before it moves to another column, and
    // on No the combo goes back to the accepted entry. Fields added since the last save change
    // column freely.
    if (!FFields[row].NewField && !AlertYesNo({Msg("000507a") + QStringLiteral("\r\r") + Msg("000507b"),
                                               Msg("000508a"), Msg("000509a")})) {
        TFilling filling(*this);
        cboMapsTo->setCurrentIndex(AcceptedColumn);
        return;
    }
    const QStringList slot = cboMapsTo->itemData(index).toStringList();
    TFieldProps& f = FFields[row];
    // Size, format and options belong to a kind, so they are cleared only when the kind changes.
    // E.g. "T" size 40 moved to another "T" slot keeps 40; moved to an "N" slot, the size becomes
    // 0.
    if (f.Kind != slot.value(0)) {
        f.Size = 0;
        f.Format.clear();
        f.Options.clear();
    }
    f.Kind = slot.value(0);
    f.Slot = slot.value(1).toInt();
    AcceptedColumn = index;
    ShowProperties();
    UpdateColumns();
    Edited();
}

void TfrmShopConfig::SizeEdited(const QString& text)
{
    const int row = Current();
    if (Loading() || row < 0)
        return;
    // Empty text reads as 0, which the "T" hint describes as no limit.
    int size = text.isEmpty() ? 0 : text.toInt();
    if (size > 255) {
        // The product editor offers boxes of at most 255 characters.
        size = 255;
        // The guard keeps the setText below from coming back through this handler as an edit. E.g.
        // typing "300" stores 255 and shows "255".
        TFilling filling(*this);
        edtSize->setText(QStringLiteral("255"));
    }
    FFields[row].Size = size;
    Edited();
}

void TfrmShopConfig::FormatEdited(const QString& text)
{
    const int row = Current();
    if (Loading() || row < 0)
        return;
    FFields[row].Format = text;
    Edited();
}

// The options are edited in a modal dialog that starts from the field's list, and they are stored
// only when the dialog is accepted.
void TfrmShopConfig::EditOptions()
{
    const int row = Current();
    if (row < 0)
        return;
    TfrmOptFieldOpts dialog(this, FFields[row].Options);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    FFields[row].Options = dialog.Options();
    Edited();
}

// Takes the first free column in combo order, as marked by UsedRole. When every column is used,
// only an error is shown and nothing is added.
void TfrmShopConfig::AddField()
{
    for (int i = 0; i < cboMapsTo->count(); ++i) {
        if (cboMapsTo->itemData(i, UsedRole).toBool())
            continue;
        const QStringList slot = cboMapsTo->itemData(i).toStringList();
        TFieldProps f;
        f.Kind = slot.value(0);
        f.Slot = slot.value(1).toInt();
        f.Name = QStringLiteral("New Field");
        f.NewField = true;
        FFields.append(f);
        // Selecting the new last row runs UpdateColumns again, so the next Add picks the next free
        // column.
        FillFields(static_cast<int>(FFields.size()) - 1);
        Edited();
        return;
    }
    ShowError(Msg("000510a"));
}

// Asks with the field's name in the message before removing it. It then selects the previous row,
// or row 0 when the first row was removed, or -1 when the list is now empty; the freed column
// turns green again.
void TfrmShopConfig::RemoveField()
{
    const int row = Current();
    if (row < 0 ||
        !AskYesNo({Msg("000511a") + FFields[row].Name + Msg("000511b"), Msg("000512a"), Msg("000513a")},
                  true))
        return;
    FFields.removeAt(row);
    FillFields(FFields.isEmpty() ? -1 : std::max(0, row - 1));
    lstMixedFields->setFocus();
    Edited();
}

// Swaps the field with its neighbour. A step past either end, e.g. Move Up on row 0, does nothing.
void TfrmShopConfig::MoveField(int step)
{
    const int row = Current();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= FFields.size())
        return;
    FFields.swapItemsAt(row, to);
    FillFields(to);
    lstMixedFields->setFocus();
    Edited();
}

// The checks run in table order, and only the first failure is reported.
bool TfrmShopConfig::CheckGeneral()
{
    const struct
    {
        bool Failed;
        const char* Code;
        QWidget* Control;
    } checks[] = {
        {edtPmxColDesc[0]->text().trimmed().isEmpty(), "000492a", edtPmxColDesc[0]},
        {edtBoolTrueSnippet->text().trimmed().isEmpty(), "000493a", edtBoolTrueSnippet},
        {edtBoolFalseSnippet->text().trimmed().isEmpty(), "000494a", edtBoolFalseSnippet},
        // Rows per page below 1 could not page the product list.
        {edtPagingMaxRows->text().toInt() < 1, "000495a", edtPagingMaxRows},
    };
    for (const auto& c : checks)
        if (c.Failed) {
            ShowError(Msg(c.Code));
            // Switches to the General tab so the control that gets focus is visible.
            pgcConfig->setCurrentIndex(0);
            c.Control->setFocus();
            return false;
        }
    return true;
}

bool TfrmShopConfig::SaveChanges()
{
    if (!CheckGeneral())
        return false;
    // Works on a copy, so Config stays as it was if validation, the lock check or the save fails.
    // The fields are written in list order.
    TShopConfig next = Config;
    next.ClearSlots();
    for (int i = 0; i < FFields.size(); ++i)
        next.SetSlot(i, FFields[i]);
    QString message;
    int failing = -1;
    // On failure, failing is used as a row index into FFields, so the offending field is shown
    // selected on the fields tab.
    if (!next.Validate(message, failing)) {
        ShowError(message);
        pgcConfig->setCurrentIndex(1);
        lstMixedFields->setCurrentRow(failing);
        SelectField(failing);
        lstMixedFields->setFocus();
        return false;
    }
    // Runs after validation, so the user is never asked about overwriting for a set-up that could
    // not be saved anyway.
    if (!MayOverwrite(Lock, LockArea::ShopConfig, 0, {"000497a", "000497b", "000498a", "000499a"}))
        return false;
    TStatusRun status(Host().StatusReporter(), QStringLiteral("Save Product Config"), 1);
    // The general values are copied only now; CheckGeneral has already passed.
    next.SetUseProductCode(chkUseProductCode->isChecked());
    for (int i = 0; i < 3; ++i)
        next.SetPriceColumnName(i, edtPmxColDesc[i]->text());
    next.SetCartUrl(edtCartUrl->text());
    next.SetCheckoutUrl(edtCheckoutUrl->text());
    next.SetBoolTrueSnippet(edtBoolTrueSnippet->text());
    next.SetBoolFalseSnippet(edtBoolFalseSnippet->text());
    next.SetRowsPerPage(edtPagingMaxRows->text().toInt());
    // Config is replaced only after Save returns, so a failed save leaves both Config and the
    // modified state untouched.
    next.Save();
    Config = next;
    for (TFieldProps& f : FFields)
        f.NewField = false; // the service has them now
    SetModified(false);
    // The other windows hear of the save even when the token below cannot
    // be read (the next save then asks once too often, nothing worse).
    Host().Messages().Post(TFormMessage::ProductConfigSaved, QStringLiteral("Product Set Up saved"));
    // Refreshes the token after this window's own save, so its next save does not take that save
    // for someone else's.
    Lock.Remember(LockArea::ShopConfig, 0);
    return true;
}

// Cancelling reloads everything through Open, which discards FFields and every general edit.
void TfrmShopConfig::CancelChanges()
{
    if (AskYesNo({Msg("000504a"), Msg("000505a"), Msg("000506a")}, true))
        Open();
}

// The question shown when closing with unsaved changes; the fourth text is the caption of the
// cancel choice.
TBrMsgYnc TfrmShopConfig::CloseQuestion() const
{
    return {Msg("000500a"), Msg("000501a"), Msg("000502a"), QStringLiteral("Cancel Close")};
}
