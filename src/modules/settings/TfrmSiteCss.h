#pragma once
// The website's three style sheets, each in a plain text editor on its own
// tab. Only the sheets changed since they were read are written back, with
// the change check of the website's style sheets.

#include "TLocking.h"
#include "TSettingsWindow.h"
#include "TSiteCssSheets.h"

#include <array>

class QTabWidget;
class TSourceEdit;

class TfrmSiteCss : public TSettingsWindow
{
    Q_OBJECT
public:
    explicit TfrmSiteCss(TModuleHost& host);

    // Reads the three sheets, then fills the editors: a sheet that cannot be
    // read changes nothing on screen, and the error names that sheet.
    void LoadCss();
    // The change check, then each changed sheet written; true when nothing
    // is left unsaved. A write that fails leaves the sheets not yet written
    // marked, so the next save sends only those.
    bool SaveCss();

    TSourceEdit* Editor(int index) const { return Memos.at(static_cast<std::size_t>(index)); }
    QTabWidget* PageControl() const { return pcCss; }
    const TSiteCssSheets& Sheets() const { return FSheets; }
    int TabSize() const { return FTabSize; }

    void ApplyUserOptions() override;

protected:
    void Load() override { LoadCss(); }
    TBrMsgYn PreviewQuestion() const override;
    bool SaveChanges() override { return SaveCss(); }
    void CancelChanges() override;
    TBrMsgYnc CloseQuestion() const override;
    void showEvent(QShowEvent* e) override;

private:
    QTabWidget* pcCss;
    std::array<TSourceEdit*, TSiteCssSheets::Count> Memos{};
    TSiteCssSheets FSheets;
    TLocking Locking;
    int FHostId = 0;
    int FTabSize = 2;
};
