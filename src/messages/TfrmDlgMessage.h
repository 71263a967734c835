#pragma once
// The system's own question dialog: a message beside the Alert or Confirm
// icon and two or three buttons whose captions the caller gives. It ends only
// through one of its buttons, with MsgYes, MsgNo or MsgCancel.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

class TfrmDlgMessage : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDlgMessage(QWidget* parent = nullptr);

    // alert selects the Alert look, else Confirm; captions holds two or three
    // button captions; defaultButton (0, 1 or 2) is the focused button.
    void Setup(bool alert, const QString& text, const QStringList& captions, int defaultButton);

    // The result of the pressed button; 0 while none was pressed.
    int Answer() const { return m_answer; }

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayOut();
    void Press(int answer);

    QLabel* m_imgAlert;
    QLabel* m_imgConf;
    QLabel* m_lblMsg;
    QPushButton* m_btnYes;
    QPushButton* m_btnNo;
    QPushButton* m_btnCancel;
    bool m_threeButtons = false;
    int m_answer = 0;
};
