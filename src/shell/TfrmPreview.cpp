#include "TfrmPreview.h"

#include "TWindowGeometry.h"

#include <QApplication>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

TfrmPreview::TfrmPreview(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    // A profile of its own that keeps nothing on disk: no cache, no history.
    Profile = new QWebEngineProfile(this);
    Profile->setHttpCacheType(QWebEngineProfile::NoCache);
    Profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    wbPreview = new QWebEngineView(this);
    wbPreview->setObjectName(QStringLiteral("wbPreview"));
    wbPreview->setPage(new QWebEnginePage(Profile, wbPreview));
    // Visited previews leave no way back in the browser.
    connect(wbPreview, &QWebEngineView::loadFinished, this, [this] { wbPreview->history()->clear(); });
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(wbPreview);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(1000, 700);
}

TfrmPreview::~TfrmPreview()
{
    // The page must go before the profile it uses.
    delete wbPreview;
}

QString TfrmPreview::CurrentAddress() const
{
    return Shown;
}

void TfrmPreview::ShowAddress(const QString& address)
{
    if (address != Shown) {
        Shown = address;
        wbPreview->setUrl(QUrl(address));
        ++Navigations;
    } else {
        wbPreview->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
        ++Reloads;
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TfrmPreview::showEvent(QShowEvent* e)
{
    if (!Restored) {
        // The first time over the window it was opened from.
        PlaceWindow(*this, QApplication::activeWindow());
        Restored = true;
    }
    QWidget::showEvent(e);
}

void TfrmPreview::closeEvent(QCloseEvent* e)
{
    SaveWindow(*this);
    QWidget::closeEvent(e);
}
