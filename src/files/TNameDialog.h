#pragma once
// The frame of the small dialogs that ask for one name: a label, an edit box
// whose text is cleaned on every change, "OK" (default) and "Cancel". OK
// closes the dialog only when CheckName agrees.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TNameDialog : public QDialog
{
    Q_OBJECT
public:
    // The edit text: after OK, the name chosen.
    QString Name() const;
    void SetName(const QString& name);

protected:
    TNameDialog(const QString& caption, const QString& label, QWidget* parent);

    // Run on every change of the edit box; returns the text to show.
    virtual QString CleanName(const QString& text) const = 0;
    // Run on OK; shows its own error and returns false to stay open.
    virtual bool CheckName(const QString& text) = 0;

    // Cleans the edit text again, after a change of what CleanName does.
    void Reclean();
    // Shows the error, puts the focus back in the edit box and returns false.
    bool Refuse(const QString& message);

    void showEvent(QShowEvent* event) override;

    QLabel* lblName;
    QLineEdit* edtName;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void TryAccept();
};
