#pragma once
// A dialog whose OK saves what it shows: OK runs the dialog's checks and its
// save, and the dialog closes only when they completed. A refusal or a
// failure of the web service keeps it open with what was typed.

#include <QDialog>

class QBoxLayout;
class QPushButton;
class QWidget;

class TSaveDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSaveDialog(QWidget* parent);

    QPushButton* OkButton() const { return btnOK; }
    // A save failed with an exception: the service may have stored it all
    // the same (a reply cut off after the work was done), so whoever shows
    // the record elsewhere reads it again.
    bool SaveFailed() const { return FSaveFailed; }

protected:
    // Adds the OK and Cancel row to the layout; OK then runs Save.
    void AddButtons(QBoxLayout& layout);
    // The checks and the save; true closes the dialog with OK.
    virtual bool Save() = 0;
    // A check's or the service's refusal: shown, with the focus on the field.
    static bool Refuse(const QString& message, QWidget* field);

private:
    QPushButton* btnOK = nullptr;
    bool FSaveFailed = false;
};
