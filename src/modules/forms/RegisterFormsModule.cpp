/*
 * Registers the form builder's four main-window commands with the host. The page and widget
 * designer commands open a TfrmFormBuilder in the FormDesigners family through OpenDesigner. Each
 * window is keyed by TFormKind and loaded under a "Loading Form" status step. The delete command
 * sends a delete request to the server by form name. It then calls RecordDeleted on any open
 * designer found under that form's key.
 */
#include "RegisterFormsModule.h"

#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TModuleHost.h"
#include "TPageProps.h"
#include "TStatusSteps.h"
#include "TfrmDataWebRqst.h"
#include "TfrmFilterForms.h"
#include "TfrmFormBuilder.h"

namespace {

// Opens the designer of the key, loading it with load while the status line
// says so.
void OpenDesigner(TModuleHost& host, qint64 key, const std::function<bool(TfrmFormBuilder&)>& load)
{
    // The factory lambda only creates the window; loading is a separate lambda, run inside
    // WithStatus and reporting one step.
    OpenChild<TfrmFormBuilder>(
        host, TChildFamily::FormDesigners, key, [&host] { return new TfrmFormBuilder(host); },
        [&](TfrmFormBuilder& window) {
            return WithStatus(host.StatusReporter(), QStringLiteral("Loading Form"), 1,
                              [&] { return load(window); });
        });
}

} // namespace

void RegisterFormsModule(TModuleHost& host)
{
    host.AddCommand(QStringLiteral("mnuPageFormDesigner"), [&host] {
        const TPageProps* page = host.SelectedPage();
        // With no page selected the command does nothing.
        if (!page)
            return;
        // The page's thread id serves both as the designer key and as the page form to load.
        const int thread = page->PageThreadId;
        const QString title = host.SelectedMenuTitle();
        OpenDesigner(host, TFormKind::PageFormDesigner(thread),
                     [&](TfrmFormBuilder& w) { return w.OpenPageForm(thread, title); });
    });
    host.AddCommand(QStringLiteral("mnuWidgetFormsAdd"), [&host] {
        // Adding uses form id 0 as the key and an empty name for the form to open.
        OpenDesigner(host, TFormKind::WidgetFormDesigner(0),
                     [](TfrmFormBuilder& w) { return w.OpenWidgetForm({}); });
    });
    host.AddCommand(QStringLiteral("mnuWidgetFormsEdit"), [&host] {
        const auto chosen =
            TfrmFilterForms::Choose(host.MainWindow(), host.HostId(), false,
                                    QStringLiteral("Edit a Widget Form"), host.StatusReporter());
        // An empty name means the chooser returned without a choice, so nothing opens.
        if (chosen.Name.isEmpty())
            return;
        OpenDesigner(host, TFormKind::WidgetFormDesigner(chosen.FormId),
                     [&](TfrmFormBuilder& w) { return w.OpenWidgetForm(chosen.Name); });
    });
    host.AddCommand(QStringLiteral("mnuWidgetFormsDelete"), [&host] {
        const auto chosen =
            TfrmFilterForms::Choose(host.MainWindow(), host.HostId(), true,
                                    QStringLiteral("Delete a Widget Form"), host.StatusReporter());
        if (chosen.Name.isEmpty())
            return;
        // Deletion goes by the form's name, while the open designer is found by its form id.
        TfrmDataWebRqst rq(host.HostId());
        rq.AddStrParam(QStringLiteral("filterFormName"), chosen.Name);
        rq.Execute(QStringLiteral("formBuilderDeleteFilterForm"));
        // qobject_cast yields null when no window is found or it is not a form builder, and then
        // nothing more is done.
        if (auto* designer =
                qobject_cast<TfrmFormBuilder*>(host.Collection(TChildFamily::FormDesigners)
                                                   .FindByKind(TFormKind::WidgetFormDesigner(chosen.FormId))))
            designer->RecordDeleted();
    });
}
