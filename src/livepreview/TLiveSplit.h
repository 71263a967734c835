#pragma once
// An HTML editor with its live preview beside it behind a movable divider.
// The preview is made the first time it is turned on, so a window whose
// user never turns it on starts no browser. Whether it is on and where the
// divider stands are the user's options, shared by every window with one.

#include "TLivePreview.h"

#include <QSplitter>
#include <QTimer>

class TLiveSplit : public QSplitter
{
    Q_OBJECT
public:
    // editorFrame: what goes on the left (the editor with its toolbar);
    // editor: its text, as TLivePreview takes it.
    TLiveSplit(QWidget* editorFrame, TSourceEdit& editor, TLivePreview::TPartsSource parts,
               QWidget* parent = nullptr);

    // The remembered switch; shows or hides the preview accordingly.
    void ApplyRemembered();
    // Turns the preview on or off and remembers it.
    void SetOn(bool on);
    bool IsOn() const { return FOn; }

    // The website the page belongs to (kept until the preview is made).
    void SetWebsite(int hostId, const QString& baseAddress);
    // The page changed: the preview follows after the pause.
    void Changed();
    // A page was put on screen: the preview follows now.
    void Refresh();

    // nullptr until the preview was first turned on.
    TLivePreview* Preview() const { return pnlPreview; }
    // Runs out when a moved divider is written to the options.
    QTimer& DividerTimer() { return SaveDivider; }

    // The editor's share of the width when nothing is remembered, in
    // thousandths.
    static constexpr int DefaultShare = 500;
    static constexpr int MinimumWidth = 240;

signals:
    void Toggled(bool on);

private:
    void Show(bool on);
    void RememberDivider();

    TSourceEdit& Editor;
    TLivePreview::TPartsSource Parts;
    TLivePreview* pnlPreview = nullptr;
    QTimer SaveDivider;
    bool FOn = false;
    bool FPlacing = false;
    int FHostId = 0;
    QString FBase;
};
