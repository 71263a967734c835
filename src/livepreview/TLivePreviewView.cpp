#include "TLivePreviewView.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// Links leave the pane for the default browser; only the pane's own
// document loads in it.
class TLivePage : public QWebEnginePage
{
public:
    TLivePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}
    bool AllowNext = false;
    // A page made for a link to a new window: whatever it is asked to load
    // goes to the default browser, then it goes.
    bool OpensAll = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (OpensAll) {
            QDesktopServices::openUrl(url);
            deleteLater();
            return false;
        }
        if (!isMainFrame)
            return true; // a frame inside the content (a map, a video)
        if (AllowNext) {
            AllowNext = false;
            return true;
        }
        if (type == NavigationTypeLinkClicked)
            QDesktopServices::openUrl(url);
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        auto* catcher = new TLivePage(profile(), this);
        catcher->OpensAll = true;
        return catcher;
    }
};

} // namespace

TLivePreviewView::TLivePreviewView(QWidget* parent) : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("wbLivePreview"));
    // No storage name: off the record, nothing written to disk.
    Profile = new QWebEngineProfile(this);
    Profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    Profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto* livePage = new TLivePage(Profile, this);
    livePage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    livePage->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    livePage->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    setPage(livePage);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    actScripts = new QAction(QStringLiteral("Run Page Scripts"), this);
    actScripts->setObjectName(QStringLiteral("actLivePreviewScripts"));
    actScripts->setCheckable(true);
    connect(actScripts, &QAction::toggled, this, [this](bool on) {
        page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, on);
        emit ScriptsToggled(on);
    });
    WatchFocusProxy();
}

TLivePreviewView::~TLivePreviewView()
{
    // The page must go before its profile.
    delete page();
}

void TLivePreviewView::LoadShell(const QString& html, const QUrl& baseAddress)
{
    static_cast<TLivePage*>(page())->AllowNext = true;
    setHtml(html, baseAddress);
}

bool TLivePreviewView::ScriptsAllowed() const
{
    return actScripts->isChecked();
}

void TLivePreviewView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmLivePreview"));
    menu.addAction(actScripts);
    menu.exec(event->globalPos());
}

bool TLivePreviewView::event(QEvent* event)
{
    // The browser draws into a child widget made after the view: its mouse
    // clicks are only seen through that child.
    if (event->type() == QEvent::ChildPolished)
        WatchFocusProxy();
    return QWebEngineView::event(event);
}

void TLivePreviewView::WatchFocusProxy()
{
    QWidget* proxy = focusProxy();
    if (!proxy || proxy == Watched)
        return;
    proxy->installEventFilter(this);
    Watched = proxy;
}

bool TLivePreviewView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Watched) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                PressedAt = e->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = e->position().toPoint();
            // A drag selects text; only a click points at an element.
            if (e->button() == Qt::LeftButton && (at - PressedAt).manhattanLength() < 4) {
                const qreal zoom = zoomFactor() > 0 ? zoomFactor() : 1.0;
                emit Clicked(QPoint(qRound(at.x() / zoom), qRound(at.y() / zoom)));
            }
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}
