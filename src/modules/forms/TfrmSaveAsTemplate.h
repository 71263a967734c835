#pragma once
// "Save As a Form Designer Template": the name of a local template. OK
// checks the name, asks before overwriting and writes; the dialog stays
// open on any refusal or failure.

#include <QDialog>

#include <functional>

class QLineEdit;
class TFormTemplates;

class TfrmSaveAsTemplate : public QDialog
{
    Q_OBJECT
public:
    // write: writes the template under the name; false when it failed (it
    // has said why).
    TfrmSaveAsTemplate(QWidget* parent, const TFormTemplates& templates,
                       std::function<bool(const QString& name)> write);
    QString Name() const;

private:
    void OkClicked();

    const TFormTemplates& Templates;
    std::function<bool(const QString&)> Write;
    QLineEdit* edtSaveAs;
};
