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
        if (FShellSheet != FSheet)
            ApplySheet();
        if (FUpdateWaiting)
            UpdateNow();
    });
    connect(wbView, &TLivePreviewView::ScriptsToggled, this, [this] { LoadShell(); });
    connect(wbView, &TLivePreviewView::Clicked, this, &TLivePreview::OnClicked);
    connect(&TLiveSheets::Instance(), &TLiveSheets::Changed, this, [this](int hostId) {
        if (hostId != FHostId)
            return;
        FSheetStale = true;
        if (isVisible())
            ReadSheet();
    });
}

void TLivePreview::SetWebsite(int hostId, const QString& baseAddress)
{
    const QUrl base(baseAddress);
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
    if (sheet == FSheet)
        return;
    FSheet = sheet;
    if (FShellReady)
        ApplySheet();
}

void TLivePreview::ApplySheet()
{
    FShellSheet = FSheet;
    wbView->page()->runJavaScript(TLivePage::StyleScript(FSheet), QWebEngineScript::ApplicationWorld);
}

void TLivePreview::LoadShell()
{
    FShellReady = false;
    FUpdateWaiting = true;
    FShellSheet = FSheet;
    wbView->LoadShell(TLivePage::Shell(FBase.toString(), FSheet), FBase);
}

void TLivePreview::Schedule()
{
    Pause.start();
}

void TLivePreview::UpdateNow()
{
    Pause.stop();
    if (!FShellReady || !isVisible()) {
        FUpdateWaiting = true;
        return;
    }
    FUpdateWaiting = false;
    const TLivePageParts parts = Parts();
    const int mark = TSourceMarks::ElementAround(parts.Content, Editor.CaretChar());
    FShownContent = parts.Content;
    const QString script =
        TLivePage::UpdateScript(TLivePage::Body(parts), mark, wbView->ScriptsAllowed());
    QPointer<TLivePreview> self(this);
    wbView->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self](const QVariant&) {
        if (!self)
            return;
        ++self->FUpdates;
        emit self->Updated();
    });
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
                                      const int caret = TSourceMarks::CaretFor(self->FShownContent, mark);
                                      self->Editor.SetCaretChar(caret);
                                      self->Editor.ensureCursorVisible();
                                      self->Editor.setFocus();
                                      emit self->CaretPlaced(caret);
                                  });
}
