#pragma once
// The website's own layout options, the defaults of every page: the options
// frame in site mode, loaded from the service when the window opens and
// saved back with the change check of the website options.

#include "TLocking.h"
#include "TSettingsWindow.h"

class TframeOptions;

class TfrmSiteOptions : public TSettingsWindow
{
    Q_OBJECT
public:
    explicit TfrmSiteOptions(TModuleHost& host);

    // Reads every option, then fills the frame: a failed read changes nothing
    // on screen.
    void LoadOptions();
    // The change check, the checks of the options, the save; true when the
    // options were saved.
    bool SaveOptions();

    TframeOptions* Frame() const { return frameOptions; }

    void ApplyUserOptions() override;

protected:
    void Load() override { LoadOptions(); }
    TBrMsgYn PreviewQuestion() const override;
    bool SaveChanges() override { return SaveOptions(); }
    void CancelChanges() override;
    TBrMsgYnc CloseQuestion() const override;

private:
    void BrowseWebsiteFile(const char* buttonName, const char* editName, int fileKind);

    TframeOptions* frameOptions;
    TLocking Locking;
    int FHostId = 0;
};
