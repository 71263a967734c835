#pragma once
// "Edit Default Value": a text area's multi-line default value.

#include <QDialog>

class QPlainTextEdit;

class TfrmEditDefaultValue : public QDialog
{
    Q_OBJECT
public:
    TfrmEditDefaultValue(QWidget* parent, const QString& value);
    // Lines ended by CR+LF, as the website stores them.
    QString Value() const;

private:
    QPlainTextEdit* memDefaultValue;
};
