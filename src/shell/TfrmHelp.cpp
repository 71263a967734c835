#include "TfrmHelp.h"

#include "THelpSource.h"
#include "TWindowGeometry.h"

#include <QApplication>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Brisko Updating Help"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Browser = new QWebEngineView(this);
    Browser->setObjectName(QStringLiteral("wbHelp"));
    v->addWidget(Browser);
    // The browser takes the keys it gets; the shortcut sees Escape first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // A page the service cannot give is taken from the pages installed beside
    // the program, instead of the browser's "can't be reached".
    connect(Browser->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
                    return;
                const QUrl instead = THelpSource(THelpSource::Installed()).Instead(info.url(), false);
                if (!instead.isEmpty())
                    Browser->setUrl(instead);
            });
    resize(900, 640);
}

void TfrmHelp::ShowPage(const QString& address)
{
    Browser->setUrl(QUrl(address));
    show();
    raise();
    activateWindow();
}

void TfrmHelp::showEvent(QShowEvent* e)
{
    if (!Restored) {
        // The first time over the window it was opened from.
        PlaceWindow(*this, QApplication::activeWindow());
        Restored = true;
    }
    QWidget::showEvent(e);
}

void TfrmHelp::closeEvent(QCloseEvent* e)
{
    SaveWindow(*this);
    QWidget::closeEvent(e);
}
