/*
 * Registers the settings windows, menu commands and publish listener with the module host. The two
 * website windows are created by kind through the host and opened through WebsiteWindowOf. Each of
 * the other commands builds a modal dialog, loads it, shows it and acts on its answer. The lambdas
 * that use the host capture it by reference, so the host must outlive what it registered.
 */
#include "TSettingsModule.h"

#include "TBuildSearchIndex.h"
#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TPageProps.h"
#include "TSettingsCalls.h"
#include "TSiteConfig.h"
#include "TStatusRun.h"
#include "TUserOptions.h"
#include "TfrmBackups.h"
#include "TfrmCustPhp.h"
#include "TfrmGoogle.h"
#include "TfrmPasswording.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"
#include "TfrmUserOptions.h"

namespace {

void Passwording(TModuleHost& host)
{
    TfrmPasswording dialog(host.MainWindow(), host.HostId(), host.StatusReporter());
    dialog.LoadGroups(0);
    ShowModal(dialog);
    // When the dialog changed any groups, the host reads its access groups again.
    if (dialog.GroupsChanged())
        host.ReloadAccessGroups();
}

void Analytics(TModuleHost& host)
{
    TfrmGoogle dialog(host.MainWindow(), host.HostId(), host.StatusReporter());
    dialog.Load();
    ShowModal(dialog);
}

void CustomPhp(TModuleHost& host)
{
    const TPageProps* page = host.SelectedPage();
    // With no page selected, the command does nothing and shows nothing.
    if (!page)
        return;
    TfrmCustPhp dialog(host.MainWindow(), host.HostId(), host.StatusReporter(), page->PageThreadId);
    dialog.Load();
    ShowModal(dialog);
}

// Only the first kind of backups plugin takes backups from here; a website
// whose second kind replaced it offers the item but does its backups itself,
// which the user is told rather than left with an item that does nothing.
void Backup(TModuleHost& host)
{
    if (!host.SiteConfig().Backups) {
        ShowInfo(
            QStringLiteral("The hosting server backs up this website by itself on a schedule, so there is "
                           "nothing to start from here."));
        return;
    }
    TUserOptions options;
    options.Load();
    QString address = options.BackupEmail;
    // A stored address wins; the company's address is fetched from the service, under its own
    // status run, only when none was kept.
    if (address.isEmpty()) {
        TStatusRun steps(host.StatusReporter(), QStringLiteral("Getting Default Email"), 1);
        address = TSettingsCalls::ContactAddress(host.HostId());
        steps.Step();
        steps.Finish();
    }
    TfrmBackups dialog(host.MainWindow());
    dialog.SetAddress(address);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    address = dialog.Address();
    // The options are read again before the address is written, so only BackupEmail changes
    // against what is stored now, not the rest of the copy read before the dialog.
    options.Load();
    options.BackupEmail = address;
    options.Save();

    TStatusRun steps(host.StatusReporter(), QStringLiteral("Requesting Backup"), 1);
    const QString result = TSettingsCalls::TriggerBackup(host.HostId(), address);
    steps.Step();
    steps.Finish();
    // Any result other than "OK" is the service's reason, and it is shown between the two message
    // texts.
    if (result == QLatin1String("OK"))
        ShowInfo(MessageText(QStringLiteral("000256a")) + address);
    else
        ShowError(MessageText(QStringLiteral("000257a")) + QStringLiteral("\r\n") + result +
                  QStringLiteral("\r\n") + MessageText(QStringLiteral("000257b")));
}

void UserOptions(TModuleHost& host)
{
    // The first flag is true when the splash was not shown; the second comes from the user's
    // rights.
    TfrmUserOptions dialog(host.MainWindow(), !host.SplashShown(), host.User().Rights.EnableCssTab,
                           host.HostId());
    // The host applies the options again only when the dialog was accepted.
    if (ShowModal(dialog) == QDialog::Accepted)
        host.ApplyUserOptions();
}

} // namespace

void RegisterSettingsModule(TModuleHost& host)
{
    host.AddWebsiteWindow(TFormKind::WebsiteOptions, [&host] { return new TfrmSiteOptions(host); });
    host.AddWebsiteWindow(TFormKind::WebsiteCss, [&host] { return new TfrmSiteCss(host); });

    host.AddCommand(QStringLiteral("mnuSettingsWebsiteOptions"),
                    [&host] { WebsiteWindowOf<TfrmSiteOptions>(host, TFormKind::WebsiteOptions).Open(); });
    host.AddCommand(QStringLiteral("mnuSettingsWebsiteCss"),
                    [&host] { WebsiteWindowOf<TfrmSiteCss>(host, TFormKind::WebsiteCss).Open(); });
    host.AddCommand(QStringLiteral("mnuSettingsPasswording"), [&host] { Passwording(host); });
    host.AddCommand(QStringLiteral("mnuSettingsAnalytics"), [&host] { Analytics(host); });
    host.AddCommand(QStringLiteral("mnuPageCustomPhp"), [&host] { CustomPhp(host); });
    host.AddCommand(QStringLiteral("mnuBackup"), [&host] { Backup(host); });
    // The site search has nothing to set here: the index follows publishing.
    host.AddCommand(QStringLiteral("mnuSettingsSiteSearch"), [] {
        ShowInfo(
            QStringLiteral("The hosting server updates this website's search index by itself each time a "
                           "page is published, so there is nothing to set up here."));
    });
    host.AddCommand(QStringLiteral("mnuHelpOptions"), [&host] { UserOptions(host); });

    // Each published page is indexed only on websites whose configuration has site search.
    host.AddPublishListener([&host](const TPageProps& page) {
        if (host.SiteConfig().SiteSearch)
            TBuildSearchIndex(host.StatusReporter(), host.HostId()).PagePublished(page.PageId);
    });
}
