#pragma once
// The browser of a live preview: its own profile that keeps nothing (no
// cache, no cookies, no history on disk), the page's scripts off until the
// user turns them on in its pop-up, and every link the user follows opened
// in the default browser instead of in the pane.

#include <QWebEngineView>

class QAction;
class QWebEngineProfile;

class TLivePreviewView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit TLivePreviewView(QWidget* parent = nullptr);
    ~TLivePreviewView() override;

    // Loads the document the updates then change in place.
    void LoadShell(const QString& html, const QUrl& baseAddress);
    bool ScriptsAllowed() const;
    // The pop-up's check item "Run Page Scripts".
    QAction* ScriptsAction() const { return actScripts; }

signals:
    // The user turned the page's scripts on or off: the document must be
    // loaded afresh for that to hold.
    void ScriptsToggled(bool allowed);
    // A left click at this point of the page (CSS pixels).
    void Clicked(const QPoint& point);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void WatchFocusProxy();

    QWebEngineProfile* Profile;
    QAction* actScripts;
    QPoint PressedAt;
    QObject* Watched = nullptr;
};
