#pragma once
// The live preview pane beside an HTML editor: the page as the website shows
// it, updated in place a short pause after the last edit (a new edit
// cancels the pending update), keeping its scroll position and bringing the
// element around the caret into view. A click on an element puts the
// editor's caret at its source. An update never calls the service: the
// website's style sheet is read when the pane first shows the website and
// after the CSS window wrote it.

#include "TLivePage.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

class TLivePreviewView;
class TSourceEdit;

class TLivePreview : public QWidget
{
    Q_OBJECT
public:
    using TPartsSource = std::function<TLivePageParts()>;
    // The pause after the last edit before the preview follows it.
    static constexpr int PauseMs = 150;

    // editor: the one whose text is the page's content and whose caret the
    // preview follows; parts: what the page shows now.
    TLivePreview(TSourceEdit& editor, TPartsSource parts, QWidget* parent = nullptr);

    // The website of the page: its style sheet is read at the first use
    // (a failed read shows its error; the page then shows unstyled).
    void SetWebsite(int hostId, const QString& baseAddress);
    // Something of the page changed: the update waits for the pause.
    void Schedule();
    // The page was put on screen afresh: update now.
    void UpdateNow();

    TLivePreviewView* View() const { return wbView; }
    QTimer& PauseTimer() { return Pause; }
    int Updates() const { return FUpdates; }
    bool ShellReady() const { return FShellReady; }
    // The last content shown, as the marks of the page refer to it.
    const QString& ShownContent() const { return FShownContent; }

signals:
    // An update is in place and laid out.
    void Updated();
    // A click in the preview put the caret at this character of the editor.
    void CaretPlaced(int position);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadSheet();
    void LoadShell();
    void ApplySheet();
    void OnClicked(const QPoint& point);
    void Shown();

    TSourceEdit& Editor;
    TPartsSource Parts;
    TLivePreviewView* wbView;
    QTimer Pause;
    int FHostId = 0;
    QUrl FBase;
    QString FSheet;
    QString FShellSheet; // the sheet the loaded document holds
    bool FSheetStale = true;
    bool FShellReady = false;
    bool FUpdateWaiting = false;
    int FUpdates = 0;
    QString FShownContent;
    // What is on screen, for the next update to change only what differs.
    std::vector<int> FShownBlocks;
    TLiveBody FShownFrame; // without the content and the heading
    QString FShownHeading;
    bool FMappable = false; // one node on screen for each of FShownBlocks
    int FSeq = 0;
};
