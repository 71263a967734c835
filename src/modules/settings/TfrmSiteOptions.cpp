/*
 * Hosts TframeOptions as the window's content for the website options. LoadOptions reads the
 * values into it and SaveOptions checks and writes them. Edits in the frame reach Edited through
 * OnChange. LoadOptions fills the frame inside both TFilling scopes, so its own Setup and
 * SetValues calls do not count as edits. The change token is taken before the read and renewed
 * after each successful save.
 */
#include "TfrmSiteOptions.h"

#include "TCurrentEditor.h"
#include "TFilePicker.h"
#include "TModuleHost.h"
#include "TSettingsCalls.h"
#include "TSiteOptionChecks.h"
#include "TStatusRun.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"

#include <QLineEdit>
#include <QPushButton>


TfrmSiteOptions::TfrmSiteOptions(TModuleHost& host)
    : TSettingsWindow(host, QStringLiteral("frmSiteOptions"), QStringLiteral("Website Options - "),
                      QStringLiteral("Loading Options"))
{
    setWindowTitle(QStringLiteral("Website Options"));
    frameOptions = new TframeOptions(this);
    setCentralWidget(frameOptions);
    for (TframeHtmlEdit* editor : frameOptions->Editors()) {
        // The page's layout options on the main window have editors of the
        // same names under the same website id; those keep the plain names.
        SetBackupName(*editor, objectName() + QLatin1Char('.') + editor->objectName());
        AttachEditor(*editor);
    }
    connect(frameOptions, &TframeOptions::OnChange, this, [this] { Edited(); });
    // Two buttons of the frame open a picker of website files. The last argument is the file kind
    // passed on to PickWebsiteFile.
    BrowseWebsiteFile("btnFlashSource", "edtFlashSource", 2);
    BrowseWebsiteFile("btnBannerSource", "edtBannerSource", 1);
    resize(760, 560);
}

void TfrmSiteOptions::BrowseWebsiteFile(const char* buttonName, const char* editName, int fileKind)
{
    auto* button = frameOptions->findChild<QPushButton*>(QLatin1String(buttonName));
    auto* edit = frameOptions->findChild<QLineEdit*>(QLatin1String(editName));
    button->setEnabled(true);
    connect(button, &QPushButton::clicked, this, [this, edit, fileKind] {
        Run([&] {
            // The box's text is replaced only when a file was picked; when nothing is picked the
            // text stays as it was.
            if (const auto picked = PickWebsiteFile(this, FHostId, fileKind))
                edit->setText(*picked);
        });
    });
}

void TfrmSiteOptions::LoadOptions()
{
    const int hostId = Host().HostId();
    TLocking locking;
    locking.Reset(hostId);
    locking.Remember(LockArea::SiteOptions, 0);
    // Read into locals first, so a failing read leaves the token, the host id and the frame as
    // they were.
    const TOptionValues values = TSettingsCalls::LoadSiteOptions(hostId);

    Locking = locking;
    FHostId = hostId;
    {
        TFilling filling(*this);
        TframeOptions::TFilling quiet(*frameOptions);
        // Setup runs before SetValues on every load, and the banner tab follows the user's
        // EnableBannerTab right.
        frameOptions->Setup(false, hostId, &Host().StyleMacros(), Host().User().Rights.EnableBannerTab);
        frameOptions->SetValues(values);
    }
    SetModified(false);
}

bool TfrmSiteOptions::SaveOptions()
{
    if (Locking.ChangedByAnotherUser(LockArea::SiteOptions, 0) &&
        !AlertYesNo({Msg("000298a") + Msg("000298b"), Msg("000299a"), Msg("000300a")}))
        return false;
    const TOptionValues values = frameOptions->Values();
    // A failing check shows its message, moves focus to the option it names, and writes nothing.
    if (const auto failure = CheckSiteOptions(values, frameOptions->BannerTabShown())) {
        ShowError(failure->Message);
        frameOptions->FocusOption(failure->Option);
        return false;
    }
    TStatusRun steps(Host().StatusReporter(), QStringLiteral("Saving Options"), 1);
    TSettingsCalls::SaveSiteOptions(FHostId, values);
    steps.Step();
    steps.Finish();
    // Saved: what follows can no longer lose the edits.
    SetModified(false);
    // Renewed after the write, so the next save does not take this save for another user's change.
    Locking.Remember(LockArea::SiteOptions, 0);
    return true;
}

void TfrmSiteOptions::CancelChanges()
{
    // Only after a Yes are the options read again from the service, dropping the edits.
    if (AskYesNo(
            {Msg("000313a") + QStringLiteral("\r\n\r\n") + Msg("000313b"), Msg("000314a"), Msg("000315a")},
            false))
        LoadOptions();
}

TBrMsgYn TfrmSiteOptions::PreviewQuestion() const
{
    return {Msg("000310a"), Msg("000311a"), Msg("000312a")};
}

TBrMsgYnc TfrmSiteOptions::CloseQuestion() const
{
    return {Msg("000294a") + Msg("000294b"), Msg("000295a"), Msg("000296a"), Msg("000297a")};
}

void TfrmSiteOptions::ApplyUserOptions()
{
    // Each HTML editor in the frame applies the user options itself.
    for (TframeHtmlEdit* editor : frameOptions->Editors())
        editor->ApplyUserOptions();
}
