/*
 * Edits the HTML of a product template: either a stored list or detail view template identified by
 * FTemplateId, or the shopping-cart template held in the shop set-up. Prepare must run first. It
 * records the view and id, names the crash backup and the caption prefix, and hides the name box
 * and the image and resource tabs for the cart. For a stored view it also reads a set-up to fill
 * the token lists. Load then reads the name and text and records the change token in Lock. Tokens
 * go in at the caret from the lists, and dialogs build grid blocks and conditions. Saving checks
 * Lock through MayOverwrite before writing.
 */
#include "TfrmEditShopTemplate.h"

#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "TEditorAccess.h"
#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormsMessages.h"
#include "TFormsWindowsMenuManager.h"
#include "TInsertPopup.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TProductCalls.h"
#include "TShopConfig.h"
#include "TShopWindowParts.h"
#include "TSiteConfig.h"
#include "TSourceEdit.h"
#include "TSourceEditAccess.h"
#include "TStatusLine.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TfrmCartGridParams.h"
#include "TfrmGridParams.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

TfrmEditShopTemplate::TfrmEditShopTemplate(TModuleHost& host)
    : TChildWindow(host, QStringLiteral("frmEditShopTemplate"))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QHBoxLayout* top = SaveCancelRow(central);
    lblTemplateName = new QLabel(QStringLiteral("Template Name:"), central);
    edtTemplateName = new QLineEdit(central);
    edtTemplateName->setObjectName(QStringLiteral("edtTemplateName"));
    top->addSpacing(12);
    top->addWidget(lblTemplateName);
    top->addWidget(edtTemplateName, 1);
    layout->addLayout(top);

    auto* split = new QSplitter(central);
    pgcTokens = new QTabWidget(split);
    pgcTokens->setObjectName(QStringLiteral("pgcTokens"));
    // The tab order fixes the indexes that Prepare hides: 1 is image fields and 2 is resource
    // fields.
    lstCustomFields = AddList("lstCustomFields", "Custom Fields");
    lstImageFields = AddList("lstImageFields", "Image Fields");
    lstResFields = AddList("lstResFields", "Res Fields");
    lstPriceFields = AddList("lstPriceFields", "Price Fields");
    lstComponents = AddList("lstComponents", "Components");
    lstFunctions = AddList("lstFunctions", "Functions");
    // Price fields and functions are fixed lists filled once here. Components are refilled in
    // Prepare, and the three field lists in FillFields.
    lstPriceFields->addItems(TShopTemplateTokens::PriceFields());
    lstFunctions->addItems(TemplateFunctionNames());
    // Every tab in sight: a hidden one is a list the user never finds.
    pgcTokens->setMinimumWidth(pgcTokens->tabBar()->sizeHint().width() + 8);
    htmlEdit = new TframeHtmlEdit(split);
    htmlEdit->setObjectName(QStringLiteral("htmlEdit"));
    split->addWidget(pgcTokens);
    split->addWidget(htmlEdit);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    const QList<QListWidget*> lists = {lstCustomFields, lstImageFields, lstResFields,
                                       lstPriceFields,  lstComponents,  lstFunctions};
    // The callback gets an index into lists, which holds the six lists in the order of the tabs.
    AddInsertPopup(*this, lists,
                   {QStringLiteral("mnuInsert"), QStringLiteral("mnuInsertIntoTemplate"),
                    QStringLiteral("Insert Into Template")},
                   [this, lists](int list) { Run([&] { InsertFrom(lists[list]); }); });

    BuildMenus(true);
    AttachEditor(*htmlEdit);
    connect(edtTemplateName, &QLineEdit::textEdited, this, [this] { Edited(); });
    resize(1180, 680);
}

QListWidget* TfrmEditShopTemplate::AddList(const char* name, const char* caption)
{
    auto* list = new QListWidget(pgcTokens);
    list->setObjectName(QLatin1String(name));
    pgcTokens->addTab(list, QLatin1String(caption));
    return list;
}

// The list and detail prefixes end in " - " so that UpdateCaption can append the template name;
// the cart prefix does not, because the cart has no name.
void TfrmEditShopTemplate::Prepare(TViewType view, int templateId)
{
    FView = view;
    FTemplateId = templateId;
    // Editors of other templates, and of other windows, share the editor's
    // name: each keeps a crash backup of its own.
    SetBackupName(*htmlEdit,
                  QStringLiteral("frmEditShopTemplate.%1.%2").arg(static_cast<int>(view)).arg(templateId));
    const QString website = Host().WebsiteName();
    switch (view) {
    case TViewType::List:
        Prefix = QStringLiteral("Edit List View Template - ") + website + QStringLiteral(" - ");
        break;
    case TViewType::Detail:
        Prefix = QStringLiteral("Edit Detail View Template - ") + website + QStringLiteral(" - ");
        break;
    case TViewType::Cart:
        Prefix = QStringLiteral("Edit Shopping Cart Template - ") + website;
        break;
    }
    // Starts on the custom fields tab, the one tab that is never hidden.
    pgcTokens->setCurrentIndex(0);
    if (EditMenu())
        EditMenu()->Menu()->setEnabled(false);
    // Forgets the field last picked for a condition, so InsertCondition passes -1 to the picker.
    ChosenField = -1;
    const bool stored = view != TViewType::Cart;
    pgcTokens->setTabVisible(1, stored);
    pgcTokens->setTabVisible(2, stored);
    lblTemplateName->setVisible(stored);
    edtTemplateName->setVisible(stored);
    // The cart's set-up is read by Load, with its change token.
    if (stored) {
        TShopConfig config;
        config.HostId = Host().HostId();
        config.Load();
        ShowConfig(config);
    }
    lstComponents->clear();
    lstComponents->addItems(TShopTemplateTokens::Components(view, Host().SiteConfig().ShoppingCart));
    TFilling filling(*this);
    htmlEdit->Init(Host().HostId(), &Host().StyleMacros());
    htmlEdit->DefaultImageAlt = TShopTemplateTokens::Field(QStringLiteral("Product Name"));
}

void TfrmEditShopTemplate::ShowConfig(const TShopConfig& config)
{
    // Config is kept because InsertComponent takes the cart grid dialog's field names from it.
    Config = config;
    FillFields(Config);
    // What was saved before this read is in it already.
    Host().Messages().Receive(this, TFormMessage::ProductConfigSaved, [](const QString&) {});
}

void TfrmEditShopTemplate::FillFields(const TShopConfig& config)
{
    lstCustomFields->clear();
    // The custom fields depend on FView, which Prepare sets before calling ShowConfig.
    lstCustomFields->addItems(TShopTemplateTokens::CustomFields(config, FView));
    lstImageFields->clear();
    lstImageFields->addItems(TShopTemplateTokens::ImageFields(config));
    lstResFields->clear();
    lstResFields->addItems(TShopTemplateTokens::ResourceFields(config));
}

// For the cart, the set-up read here supplies the template text and also refreshes the token lists
// and Config. The token is built in a local and only copied into Lock after the read.
void TfrmEditShopTemplate::Load()
{
    QString name, text;
    TLocking lock;
    lock.Reset(Host().HostId());
    if (FView == TViewType::Cart) {
        lock.Remember(LockArea::ShopConfig, 0);
        TShopConfig config;
        config.HostId = Host().HostId();
        config.Load();
        text = config.CartTemplate();
        ShowConfig(config);
    } else {
        lock.Remember(LockArea::ProductTemplate, FTemplateId);
        // Id 0 is a new template: nothing is read, the name becomes "New Template" and the text
        // stays empty.
        if (FTemplateId) {
            std::tie(name, text) = TProductCalls::GetTemplate(Host().HostId(), FTemplateId);
        } else {
            name = QStringLiteral("New Template");
        }
    }
    Lock = lock;
    {
        // The name and text are filled within this scope, and SetModified(false) comes after it,
        // so the freshly loaded text counts as unmodified.
        TFilling filling(*this);
        edtTemplateName->setText(LineText(name));
        htmlEdit->SetText(text);
    }
    SetModified(false);
    UpdateCaption();
    if (FTemplateId)
        htmlEdit->Editor()->setFocus();
}

void TfrmEditShopTemplate::UpdateCaption()
{
    // For a cart or an unsaved template only Prefix is shown. Otherwise the name is appended, so a
    // list template "Shirts" on website W reads "Edit List View Template - W - Shirts".
    setWindowTitle(
        LineText(FView == TViewType::Cart || FTemplateId == 0 ? Prefix : Prefix + edtTemplateName->text()));
    Host().WindowsMenus().CaptionChanged(this);
}

void TfrmEditShopTemplate::InsertFrom(QListWidget* list)
{
    // With no list or no current line, nothing is inserted.
    QListWidgetItem* line = list ? list->currentItem() : nullptr;
    if (!line)
        return;
    const QString text = line->text();
    if (list == lstComponents) {
        InsertComponent(text);
    } else if (list == lstFunctions) {
        TSourceEditAccess editor(*htmlEdit->Editor());
        InsertTemplateFunction(editor, text);
    } else if (list == lstImageFields || list == lstResFields) {
        // The image and link dialogs start from the field's token (they put
        // the braces around the name themselves).
        const bool image = list == lstImageFields;
        (image ? htmlEdit->PresetImageField : htmlEdit->PresetLinkField) = text;
        htmlEdit->Button(image ? QStringLiteral("btnImage") : QStringLiteral("btnLink"))->click();
        htmlEdit->PresetImageField.clear();
        htmlEdit->PresetLinkField.clear();
    } else {
        // Custom and price fields go in as a plain field token.
        htmlEdit->InsertText(TShopTemplateTokens::Field(text), 0);
    }
    htmlEdit->Editor()->setFocus();
}

// The four names handled here get a dialog or a condition; any other component goes in as a field
// token.
void TfrmEditShopTemplate::InsertComponent(const QString& component)
{
    if (component == QLatin1String("if_start") || component == QLatin1String("if_end")) {
        InsertCondition(component == QLatin1String("if_start"));
    } else if (component == QLatin1String("grid")) {
        TfrmGridParams dialog(this);
        if (ShowModal(dialog) == QDialog::Accepted)
            htmlEdit->InsertText(TGridBlock::List(dialog.Params()), 0);
    } else if (component == QLatin1String("cart_grid")) {
        // "Add..." in the cart grid dialog offers the field names that CartGridFields derives from
        // Config.
        TfrmCartGridParams dialog(this, TShopTemplateTokens::CartGridFields(Config));
        if (ShowModal(dialog) == QDialog::Accepted)
            htmlEdit->InsertText(TGridBlock::Cart(dialog.Params()), 0);
    } else {
        htmlEdit->InsertText(TShopTemplateTokens::Field(component), 0);
    }
}

// Captions are gathered from the four field lists in tab order, and each pick's id is its position
// in that combined list. ChosenField keeps the last id and hands it to the next pick.
void TfrmEditShopTemplate::InsertCondition(bool start)
{
    QStringList captions;
    for (QListWidget* list : {lstCustomFields, lstImageFields, lstResFields, lstPriceFields})
        for (int i = 0; i < list->count(); ++i)
            captions << list->item(i)->text();
    QList<TPick> lines;
    for (int i = 0; i < captions.size(); ++i)
        lines.append({captions[i], i});
    const auto chosen = PickOne(this, QStringLiteral("Select Field"), QStringLiteral("Field Name:"),
                                QStringLiteral("Please select a Field Name"), lines, ChosenField);
    if (!chosen)
        return;
    ChosenField = chosen->Id;
    htmlEdit->InsertText(TShopTemplateTokens::Condition(chosen->Text, start), 0);
}

// The caption and the modified flag change only after a successful save; a refused or duplicate
// save leaves the window modified.
bool TfrmEditShopTemplate::SaveChanges()
{
    if (!(FView == TViewType::Cart ? SaveCart() : SaveStored()))
        return false;
    UpdateCaption();
    SetModified(false);
    return true;
}

bool TfrmEditShopTemplate::SaveCart()
{
    // Stops when MayOverwrite refuses; the four keys are the messages it uses for the set-up.
    if (!MayOverwrite(Lock, LockArea::ShopConfig, 0, {"000557a", "000557b", "000558a", "000559a"}))
        return false;
    // Saved through a fresh copy, so that every other setting goes back as
    // it is now, not as it was when the editor opened.
    TShopConfig config;
    config.HostId = Host().HostId();
    config.Load();
    config.SetCartTemplate(htmlEdit->Text());
    config.Save();
    // Records the token again after the save, as Load does, so the window's next save is checked
    // against this one.
    Lock.Remember(LockArea::ShopConfig, 0);
    return true;
}

bool TfrmEditShopTemplate::SaveStored()
{
    if (!MayOverwrite(Lock, LockArea::ProductTemplate, FTemplateId,
                      {"000560a", "000560b", "000561a", "000562a"}))
        return false;
    TStatusLine status(statusBar(), QStringLiteral("Saving Changes. Please wait..."));
    const TProductSaved saved =
        TProductCalls::SaveTemplate(Host().HostId(), FTemplateId, TShopTemplateTokens::Letter(FView),
                                    edtTemplateName->text(), htmlEdit->Text());
    // A new template (id 0) gets its id here, so the next save updates that template instead of
    // creating another one.
    FTemplateId = saved.Id;
    // "DUPNAME" is the result that sends the user back to change the name.
    const bool duplicate = saved.Result == QLatin1String("DUPNAME");
    // "Edit..." of this template finds this window from now on, even when
    // the token below cannot be read.
    if (TFormInstance* identity = TFormInstance::Of(this); identity && FTemplateId && !duplicate)
        identity->SetKindKey(FView == TViewType::List ? TFormKind::ProductListTemplate(FTemplateId)
                                                      : TFormKind::ProductDetailTemplate(FTemplateId));
    // This runs before the duplicate check, so even a refused save leaves Lock holding the id now
    // in FTemplateId.
    Lock.Remember(LockArea::ProductTemplate, FTemplateId);
    if (duplicate) {
        ShowError(Msg("000563a") + edtTemplateName->text() + Msg("000563b"));
        edtTemplateName->setFocus();
        return false;
    }
    return true;
}

void TfrmEditShopTemplate::CancelChanges()
{
    // Only a yes reloads; Load replaces the text and name and clears the modified flag.
    if (!AskYesNo({Msg("000554a"), Msg("000555a"), Msg("000556a")}, true))
        return;
    TStatusLine status(statusBar(), QStringLiteral("Reloading Last Saved. Please wait..."));
    Load();
}

TBrMsgYnc TfrmEditShopTemplate::CloseQuestion() const
{
    return {Msg("000550a"), Msg("000551a"), Msg("000552a"), QStringLiteral("Cancel Close")};
}

// Skipped while the window is hidden. Otherwise, when another window has saved the product set-up,
// the set-up is read again and the three field lists are refilled; the template text is left
// alone.
void TfrmEditShopTemplate::ReceiveMessages()
{
    if (!isVisible())
        return;
    Run([this] {
        Host().Messages().Receive(this, TFormMessage::ProductConfigSaved, [this](const QString&) {
            TShopConfig config;
            config.HostId = Host().HostId();
            config.Load();
            Config = config;
            FillFields(Config);
        });
    });
}
