/*
 * Implements the wait view as a small dialog showing the address and a Cancel button. TServiceWait
 * calls Show with a cancel function and Hide when the call ends. The button, Escape and the close
 * box all lead to CancelCall, which runs that function. Owns lets the wait pass events for this
 * dialog and its children. InstallServiceWaitWindow creates one dialog on its first call and
 * deletes it when the application quits.
 */
#include "TfrmWaitService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

TfrmWaitService::TfrmWaitService()
{
    setObjectName(QStringLiteral("frmWaitService"));
    setWindowTitle(QStringLiteral("Brisko Updating"));
    // Above the window it belongs to; input to every other window is held
    // back by the wait itself, which also lets a close of the main window
    // cancel the call.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblWaiting = new QLabel(QStringLiteral("Waiting for the web service\u2026"), this);
    lblWaiting->setObjectName(QStringLiteral("lblWaiting"));
    lblAddress = new QLabel(this);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setTextFormat(Qt::PlainText);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelCall(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblWaiting);
    layout->addWidget(lblAddress);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

TfrmWaitService::~TfrmWaitService()
{
    // Uninstalls itself only while it is still the installed view, so TServiceWait is not left
    // pointing at a deleted window.
    if (TServiceWait::View() == this)
        TServiceWait::Install(nullptr);
}

void TfrmWaitService::Show(const QString& address, std::function<void()> cancel)
{
    FCancel = std::move(cancel);
    lblAddress->setText(address);
    btnCancel->setEnabled(true);
    // The hourglass of the call stays for every other window.
    if (!ArrowPushed) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        ArrowPushed = true;
    }
    // Made transient for the active window so it stays with that window; skipped when there is no
    // window handle or this dialog is itself the active one.
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this && windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
    adjustSize();
    show();
    raise();
    activateWindow();
    btnCancel->setFocus();
}

void TfrmWaitService::Hide()
{
    // Dropping the function makes a later Cancel press do nothing.
    FCancel = nullptr;
    hide();
    if (ArrowPushed) {
        QApplication::restoreOverrideCursor();
        ArrowPushed = false;
    }
}

bool TfrmWaitService::Owns(const QObject* receiver) const
{
    if (receiver == windowHandle())
        return true;
    // Walks up the parent chain, so the button and labels count too.
    for (const QObject* o = receiver; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

void TfrmWaitService::CancelCall()
{
    btnCancel->setEnabled(false); // once is enough; the call ends soon
    if (FCancel)
        FCancel();
}

void TfrmWaitService::closeEvent(QCloseEvent* event)
{
    // The window goes when the call has ended, not before.
    event->ignore();
    CancelCall();
}

void TfrmWaitService::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        CancelCall();
    else
        QWidget::keyPressEvent(event);
}

void InstallServiceWaitWindow()
{
    static TfrmWaitService* window = nullptr;
    if (!window) {
        window = new TfrmWaitService;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete window;
            window = nullptr;
        });
    }
    TServiceWait::Install(window);
}
