#pragma once
// The small window that shows while a web-service call waits for its answer:
// "Waiting for the web service…", the address, and Cancel. Closing it
// cancels too. It is the view of TServiceWait, installed once at program
// start by InstallServiceWaitWindow.

#include "TServiceWait.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class TfrmWaitService : public QWidget, public TServiceWaitView
{
public:
    TfrmWaitService();
    ~TfrmWaitService() override;

    void Show(const QString& address, std::function<void()> cancel) override;
    void Hide() override;
    bool Owns(const QObject* receiver) const override;

    QLabel* lblWaiting;
    QLabel* lblAddress;
    QPushButton* btnCancel;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> FCancel;
    bool ArrowPushed = false;

    void CancelCall();
};

// Creates the window (hidden) and makes every later wait show it; the window
// lives as long as the program.
void InstallServiceWaitWindow();
