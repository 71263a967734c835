/*
 * Puts the editor frame to the left of a preview that is built only when it is first shown, and
 * keeps the on switch and the divider's share in the user options. Show builds, hides or sizes the
 * preview from the stored share. RememberDivider writes the share back once the divider rests.
 * Edits reach the preview only while it is on.
 */
#include "TLiveSplit.h"

#include "TUserOptions.h"

TLiveSplit::TLiveSplit(QWidget* editorFrame, TSourceEdit& editor, TLivePreview::TPartsSource parts,
                       QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), Editor(editor), Parts(std::move(parts))
{
    setObjectName(QStringLiteral("splLivePreview"));
    setChildrenCollapsible(false);
    addWidget(editorFrame);
    // A drag moves the divider many times: it is written once it rests.
    SaveDivider.setSingleShot(true);
    SaveDivider.setInterval(400);
    connect(&SaveDivider, &QTimer::timeout, this, &TLiveSplit::RememberDivider);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        if (!FPlacing)
            SaveDivider.start();
    });
}

void TLiveSplit::ApplyRemembered()
{
    TUserOptions options;
    options.Load();
    Show(options.LivePreviewOn);
}

void TLiveSplit::SetOn(bool on)
{
    TUserOptions options;
    options.Load();
    if (options.LivePreviewOn != on) {
        options.LivePreviewOn = on;
        options.Save();
    }
    Show(on);
}

void TLiveSplit::Show(bool on)
{
    if (on && !pnlPreview) {
        pnlPreview = new TLivePreview(Editor, Parts, this);
        // Never squeezed out of sight by the editor's toolbar: a narrow
        // window grows to show it.
        pnlPreview->setMinimumWidth(MinimumWidth);
        addWidget(pnlPreview);
        pnlPreview->hide();
        if (!FBase.isEmpty())
            pnlPreview->SetWebsite(FHostId, FBase);
    }
    // Taken before FOn is overwritten, so Toggled fires only on a real switch.
    const bool changed = on != FOn;
    FOn = on;
    if (pnlPreview) {
        if (on) {
            TUserOptions options;
            options.Load();
            // The share is the editor's part in thousandths; any value outside 1..999 falls back
            // to DefaultShare.
            const int share = options.LivePreviewShare > 0 && options.LivePreviewShare < 1000
                                  ? options.LivePreviewShare
                                  : DefaultShare;
            pnlPreview->show();
            // Sizes are weights: the splitter shares out its width by them.
            FPlacing = true;
            // A share of 600 gives the weights 60000 and 40000, a 60/40 split of the real width.
            // FPlacing makes the splitterMoved handler ignore any move during this placement.
            setSizes({share * 100, (1000 - share) * 100});
            FPlacing = false;
        } else {
            pnlPreview->hide();
        }
    }
    if (changed)
        emit Toggled(on);
}

void TLiveSplit::RememberDivider()
{
    const QList<int> s = sizes();
    // Nothing is written while the preview is off, and a zero total would divide by zero.
    if (!FOn || s.size() < 2 || s[0] + s[1] <= 0)
        return;
    TUserOptions options;
    options.Load();
    // Widths of 300 and 500 give 300*1000/800 = 375.
    options.LivePreviewShare = s[0] * 1000 / (s[0] + s[1]);
    options.Save();
}

void TLiveSplit::SetWebsite(int hostId, const QString& baseAddress)
{
    FHostId = hostId;
    FBase = baseAddress;
    if (pnlPreview)
        pnlPreview->SetWebsite(hostId, baseAddress);
}

void TLiveSplit::Changed()
{
    if (FOn && pnlPreview)
        pnlPreview->Schedule();
}

void TLiveSplit::Refresh()
{
    if (FOn && pnlPreview)
        pnlPreview->UpdateNow();
}
