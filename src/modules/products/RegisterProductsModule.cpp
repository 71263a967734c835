/*
 * Registers the products module's menu commands with the host: three website-wide windows, add,
 * edit and delete for the list and detail templates, the shopping cart template, the templates of
 * a page or of the defaults, assigning products to a page, and the importer. Template editors open
 * as child windows under a kind key from TemplateKey and load while the status line counts two
 * steps. Every command captures the host by reference, so the host must outlive the commands it
 * holds.
 */
#include "RegisterProductsModule.h"

#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TPageProps.h"
#include "TProductCalls.h"
#include "TShopWindowParts.h"
#include "TShowStatus.h"
#include "TfrmEditShopTemplate.h"
#include "TfrmProducts.h"
#include "TfrmProductsImport.h"
#include "TfrmShopConfig.h"
#include "TfrmShopPageProducts.h"
#include "TfrmShopPageTemplate.h"
#include "TfrmShopSearchConfig.h"
#include "TfrmShopTemplates.h"

namespace {

qint64 TemplateKey(TViewType view, int templateId)
{
    // Example: (List, 7) gives ProductListTemplate(7). Cart, and any view not listed, falls
    // through to the single ShoppingCartTemplate key, whatever the id.
    switch (view) {
    case TViewType::List:
        return TFormKind::ProductListTemplate(templateId);
    case TViewType::Detail:
        return TFormKind::ProductDetailTemplate(templateId);
    case TViewType::Cart:
        break;
    }
    return TFormKind::ShoppingCartTemplate;
}

// Opens the editor of the template under its kind key, loading it while the
// status line says so.
void OpenTemplate(TModuleHost& host, TViewType view, int templateId)
{
    // The first callback makes a new editor, and the second prepares and loads it.
    OpenChild<TfrmEditShopTemplate>(
        host, TChildFamily::ProductTemplates, TemplateKey(view, templateId),
        [&host] { return new TfrmEditShopTemplate(host); },
        [&](TfrmEditShopTemplate& editor) {
            TShowStatus& status = host.StatusReporter();
            status.Start(QStringLiteral("Loading Template"), 2);
            try {
                editor.Prepare(view, templateId);
                status.Step();
                editor.Load();
                status.Step();
                // The status line is cleared after a good load as well as after a failed one.
                status.Clear();
                return true;
            } catch (...) {
                status.Clear();
                throw;
            }
        });
}

void AddTemplateCommands(TModuleHost& host, TViewType view, const QString& menu)
{
    // Add opens the editor with template id 0.
    host.AddCommand(menu + QStringLiteral("Add"), [&host, view] { OpenTemplate(host, view, 0); });
    host.AddCommand(menu + QStringLiteral("Edit"), [&host, view] {
        const int id =
            TfrmShopTemplates::Choose(host.MainWindow(), host.HostId(), view, false, host.StatusReporter());
        // A negative id from Choose ends the command without opening anything.
        if (id >= 0)
            OpenTemplate(host, view, id);
    });
    host.AddCommand(menu + QStringLiteral("Delete"), [&host, view] {
        const int id =
            TfrmShopTemplates::Choose(host.MainWindow(), host.HostId(), view, true, host.StatusReporter());
        if (id < 0)
            return;
        const QString result = TProductCalls::DeleteTemplate(host.HostId(), id);
        // The service's reply is the text "OK" on success; any other reply is shown as the error.
        if (result != QLatin1String("OK"))
            ShowError(result);
    });
}

// The templates dialog of a page (thread id) or of the defaults (0).
void PageTemplates(TModuleHost& host, int threadId, const QString& menuTitle)
{
    // The dialog is loaded before it is shown, so a load that throws never shows it.
    TfrmShopPageTemplate dialog(host.MainWindow(), host.HostId(), threadId, menuTitle, host.StatusReporter());
    dialog.Load();
    ShowModal(dialog);
}

// A website-wide window: loaded when it is not on screen, then brought up.
template <class W>
void AddWebsiteWindow(TModuleHost& host, qint64 kindKey, const char* item, const QString& caption)
{
    host.AddWebsiteWindow(kindKey, [&host] { return new W(host); });
    host.AddCommand(QLatin1String(item), [&host, kindKey, caption] {
        // WebsiteWindowOf looks the window up by the kind key registered just above.
        W& window = WebsiteWindowOf<W>(host, kindKey);
        OpenWebsiteWindow(window, [&] {
            // The caption is the prefix followed by the website name, e.g. "Products Search Set Up
            // - " and then the site's name; TfrmProducts is registered with an empty prefix, so
            // its title is left as it is.
            if (!caption.isEmpty())
                window.setWindowTitle(caption + host.WebsiteName());
            window.Open();
            return true;
        });
    });
}

} // namespace

void RegisterProductsModule(TModuleHost& host)
{
    AddWebsiteWindow<TfrmProducts>(host, TFormKind::Products, "mnuProducts", QString());
    AddWebsiteWindow<TfrmShopConfig>(host, TFormKind::ProductSetUp, "mnuProductsSetUp",
                                     QStringLiteral("Product Database Set Up - "));
    AddWebsiteWindow<TfrmShopSearchConfig>(host, TFormKind::ProductSearchSetUp, "mnuProductsSearchSetUp",
                                           QStringLiteral("Products Search Set Up - "));

    AddTemplateCommands(host, TViewType::List, QStringLiteral("mnuProductsListTemplates"));
    AddTemplateCommands(host, TViewType::Detail, QStringLiteral("mnuProductsDetailTemplates"));
    host.AddCommand(QStringLiteral("mnuSettingsShoppingCart"),
                    [&host] { OpenTemplate(host, TViewType::Cart, 0); });

    host.AddCommand(QStringLiteral("mnuProductsDefaultTemplates"),
                    [&host] { PageTemplates(host, 0, QString()); });
    host.AddCommand(QStringLiteral("mnuPageProductTemplates"), [&host] {
        // With no page selected the command does nothing.
        if (const TPageProps* page = host.SelectedPage())
            PageTemplates(host, page->PageThreadId, host.SelectedMenuTitle());
    });
    host.AddCommand(QStringLiteral("mnuPageAssignProducts"), [&host] {
        const TPageProps* page = host.SelectedPage();
        if (!page)
            return;
        TfrmShopPageProducts dialog(host.MainWindow(), host.HostId(), page->PageThreadId,
                                    host.SelectedMenuTitle(), host.StatusReporter());
        dialog.Load();
        ShowModal(dialog);
    });
    host.AddCommand(QStringLiteral("mnuProductsImporter"), [&host] {
        // Each command builds a new dialog, loads it, and shows it modally.
        TfrmProductsImport dialog(host.MainWindow(), host.HostId());
        dialog.Load();
        ShowModal(dialog);
    });
}
