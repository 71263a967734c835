#pragma once
// What the website options and website CSS windows share beyond every child
// window: the tool buttons "Preview...", "Save" and "Cancel", the opening
// that loads a window not on screen under a status text, and the preview
// that asks first when changes are unsaved.

#include "TChildWindow.h"

class QAction;

class TSettingsWindow : public TChildWindow
{
    Q_OBJECT
public:
    // captionPrefix: the caption before the website's name ("Website CSS - ");
    // loadingStatus: the status text of the opening.
    TSettingsWindow(TModuleHost& host, const QString& name, const QString& captionPrefix,
                    const QString& loadingStatus);

    // The window's command in the main window: loads the website's settings
    // when the window is not on screen (a failed load keeps it hidden), then
    // brings it to the front.
    void Open();
    // The page last loaded in the main window, after the question when
    // changes are unsaved (they would not show).
    void Preview();

    QAction* PreviewButton() const { return btnPreview; }
    QAction* SaveButton() const { return btnSave; }
    QAction* CancelButton() const { return btnCancel; }

protected:
    // Reads the website's settings whole, then fills the window; a failed
    // read leaves the window as it was.
    virtual void Load() = 0;
    // The question before a preview with unsaved changes; second button default.
    virtual TBrMsgYn PreviewQuestion() const = 0;

    void ModifiedChanged() override;

private:
    QString CaptionPrefix;
    QString LoadingStatus;
    QAction* btnPreview = nullptr;
    QAction* btnSave = nullptr;
    QAction* btnCancel = nullptr;
};
