/*
 * Keeps a web view showing the page being edited. The shell document is loaded once per website.
 * After that, each update runs a script that either puts the whole body in place or, when only the
 * content or heading changed and the last full update gave one node per piece, replaces just the
 * changed pieces. The Shown fields record what the page was built from, for the next comparison
 * and for mapping clicks back to a caret. FSeq numbers the updates so that a late script result
 * acts only for the newest one.
 */
#include "TLivePreview.h"

#include "TLivePreviewView.h"
#include "TLiveSheets.h"
#include "TMessages.h"
#include "TSourceEdit.h"
#include "TSourceMarks.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>

TLivePreview::TLivePreview(TSourceEdit& editor, TPartsSource parts, QWidget* parent)
    : QWidget(parent), Editor(editor), Parts(std::move(parts))
{
    setObjectName(QStringLiteral("pnlLivePreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wbView = new TLivePreviewView(this);
    layout->addWidget(wbView);

    Pause.setSingleShot(true);
    Pause.setInterval(PauseMs);
    connect(&Pause, &QTimer::timeout, this, &TLivePreview::UpdateNow);
    connect(wbView, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!ok)
            return; // a load replaced by a newer one
        FShellReady = true;
        // The sheet may have been read while the shell was loading, and FShellSheet tells whether
        // the document already holds it. An update deferred during the load runs now.
        if (FShellSheet != FSheet)
            ApplySheet();
        if (FUpdateWaiting)
            UpdateNow();
    });
    // Reloading resets the shown state, so the next update puts the whole body in place under the
    // new script setting.
    connect(wbView, &TLivePreviewView::ScriptsToggled, this, [this] { LoadShell(); });
    connect(wbView, &TLivePreviewView::Clicked, this, &TLivePreview::OnClicked);
    // Read again once the command that wrote the sheet is over, not in the
    // middle of it.
    connect(
        &TLiveSheets::Instance(), &TLiveSheets::Changed, this,
        [this](int hostId) {
            if (hostId != FHostId)
                return;
            FSheetStale = true;
            if (isVisible())
                ReadSheet();
        },
        Qt::QueuedConnection);
}

void TLivePreview::SetWebsite(int hostId, const QString& baseAddress)
{
    const QUrl base(baseAddress);
    // Same website with a fresh sheet: nothing to do. Same website with a stale sheet: only the
    // sheet is read again, and no reload happens.
    if (hostId == FHostId && base == FBase && !FSheetStale)
        return;
    const bool sameDocument = hostId == FHostId && base == FBase;
    FHostId = hostId;
    FBase = base;
    if (!sameDocument) {
        FSheet.clear();
        FSheetStale = true;
        FShellReady = false;
    }
    // The sheet is read before LoadShell, so a visible preview builds the new shell with the new
    // sheet. A hidden preview reads it in showEvent and then applies it.
    if (isVisible())
        ReadSheet();
    if (!sameDocument)
        LoadShell();
}

void TLivePreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FSheetStale && FHostId > 0)
        ReadSheet();
    UpdateNow();
}

void TLivePreview::ReadSheet()
{
    if (FHostId <= 0)
        return;
    // Marked fresh first: a read that fails is not tried again on every
    // show, only after the next write of the sheet or another website.
    FSheetStale = false;
    QString sheet;
    RunSafely([&] { sheet = TLiveSheets::Instance().Sheet(FHostId); });
    // An unchanged sheet needs no script. While the shell is not ready, loadFinished applies the
    // new sheet instead.
    if (sheet == FSheet)
        return;
    FSheet = sheet;
    if (FShellReady)
        ApplySheet();
}

void TLivePreview::ApplySheet()
{
    // Recorded so that loadFinished can tell whether the loaded document already holds this sheet.
    FShellSheet = FSheet;
    wbView->page()->runJavaScript(TLivePage::StyleScript(FSheet), QWebEngineScript::ApplicationWorld);
}

void TLivePreview::LoadShell()
{
    FShellReady = false;
    FUpdateWaiting = true;
    // An empty frame and FMappable set to false make the first update after the load put the whole
    // body in place, and FUpdateWaiting makes loadFinished run that update.
    FMappable = false;
    FShownFrame = TLiveBody();
    FShellSheet = FSheet;
    wbView->LoadShell(TLivePage::Shell(FBase.toString(), FSheet), FBase);
}

void TLivePreview::Schedule()
{
    // The timer restarts on each call, so a burst of edits gives a single update PauseMs after the
    // last one.
    Pause.start();
}

void TLivePreview::UpdateNow()
{
    // Stopping the timer keeps a scheduled update from running again right after this one.
    Pause.stop();
    if (!FShellReady || !isVisible()) {
        FUpdateWaiting = true;
        return;
    }
    FUpdateWaiting = false;
    TLivePageParts parts = Parts();
    const int mark = TSourceMarks::ElementAround(parts.Content, Editor.CaretChar());
    std::vector<int> blocks = TSourceMarks::Blocks(parts.Content);
    QString content;
    // Content and heading are moved out so that frame holds only the page around them; swapping
    // avoids copying the text.
    std::swap(content, parts.Content);
    QString heading;
    std::swap(heading, parts.Heading);
    // The page around the content and its heading: when only those changed,
    // only the pieces of the content that changed are put in place.
    const TLiveBody frame = TLivePage::Body(parts);
    // A callback compares seq with FSeq to learn whether a newer update has started since this
    // one.
    const int seq = ++FSeq;
    QPointer<TLivePreview> self(this);
    if (FMappable && frame == FShownFrame) {
        // The shown state is updated before the script result arrives, and it is what the next
        // Patch compares against.
        TContentPatch patch = TLivePage::Patch(FShownContent, FShownBlocks, content, blocks);
        patch.NewHeading = heading != FShownHeading;
        patch.Heading = heading;
        FShownHeading = heading;
        FShownContent = std::move(content);
        FShownBlocks = std::move(blocks);
        wbView->page()->runJavaScript(TLivePage::PatchScript(patch, mark), QWebEngineScript::ApplicationWorld,
                                      [self, seq](const QVariant& result) {
                                          if (!self)
                                              return;
                                          if (result.toInt() < 0) {
                                              // The page on screen is not made of the pieces it was
                                              // thought to be: the whole of it, then.
                                              self->FMappable = false;
                                              if (seq == self->FSeq)
                                                  self->UpdateNow();
                                              return;
                                          }
                                          self->Shown();
                                      });
        return;
    }
    FShownFrame = frame;
    parts.Content = content;
    parts.Heading = heading;
    FShownHeading = heading;
    FShownContent = std::move(content);
    FShownBlocks = std::move(blocks);
    // This stays false until the result shows one node per piece.
    FMappable = false;
    const QString script = TLivePage::UpdateScript(TLivePage::Body(parts), mark, wbView->ScriptsAllowed());
    wbView->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self, seq](const QVariant& result) {
        if (!self)
            return;
        // Whether the browser made one node of each piece: only then can
        // the next update replace pieces.
        if (seq == self->FSeq)
            self->FMappable = result.toInt() == static_cast<int>(self->FShownBlocks.size());
        self->Shown();
    });
}

void TLivePreview::Shown()
{
    ++FUpdates;
    emit Updated();
}

void TLivePreview::OnClicked(const QPoint& point)
{
    QPointer<TLivePreview> self(this);
    wbView->page()->runJavaScript(TLivePage::MarkAtScript(point.x(), point.y()),
                                  QWebEngineScript::ApplicationWorld, [self](const QVariant& result) {
                                      bool ok = false;
                                      const int mark = result.toInt(&ok);
                                      if (!self || !ok || mark < 0)
                                          return;
                                      // CaretFor reads the mark against the content the page was
                                      // last built from, not against the editor's current text.
                                      const int caret = TSourceMarks::CaretFor(self->FShownContent, mark);
                                      self->Editor.SetCaretChar(caret);
                                      self->Editor.ensureCursorVisible();
                                      self->Editor.setFocus();
                                      emit self->CaretPlaced(caret);
                                  });
}
