#pragma once
// The small window in front of everything while dropped or pasted pictures
// upload: which one, how far, and Cancel. Shown without a loop of its own:
// the upload runs and lets events through between its messages.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmPictureUpload : public QWidget
{
public:
    explicit TfrmPictureUpload(QWidget* owner);

    void Start(const QString& name);
    void SetPercent(int percent);
    // Cancel was pressed (or the window closed) since the last call.
    bool TakeCancel();

    QLabel* lblStatus;
    QProgressBar* pbUpload;
    QPushButton* btnCancel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool CancelPressed = false;
};
