#pragma once
// The help window: a built-in web browser on the vendor's help pages, or on
// the copy installed beside the program when those cannot be reached.
// Escape closes it; it keeps its position between runs.

#include <QWidget>

class QWebEngineView;

class TfrmHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);
    // Navigates to the address and shows the window.
    void ShowPage(const QString& address);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWebEngineView* Browser;
    bool Restored = false;
};
