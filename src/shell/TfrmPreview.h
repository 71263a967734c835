#pragma once
// The built-in preview window: an embedded browser showing the page as the
// website's server renders it. Created once; closing only hides it, so the
// same address is reloaded rather than navigated to again.

#include <QWidget>

class QWebEngineProfile;
class QWebEngineView;

class TfrmPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget* parent = nullptr);
    ~TfrmPreview() override;

    // Navigates there afresh (no history, no cache) unless the window shows
    // it already, in which case it reloads; then shows the window.
    void ShowAddress(const QString& address);
    QString CurrentAddress() const;
    // How often the window navigated and reloaded (for tests).
    int Navigations = 0;
    int Reloads = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWebEngineProfile* Profile;
    QWebEngineView* wbPreview;
    QString Shown;
    bool Restored = false;
};
