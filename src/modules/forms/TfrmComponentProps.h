#pragma once
// The properties of a component before its token goes into a template: a
// grid of "Property" and "Value" with the initial values filled in.

#include "TFormTokens.h"

#include <QDialog>

class QTableWidget;

class TfrmComponentProps : public QDialog
{
    Q_OBJECT
public:
    TfrmComponentProps(QWidget* parent, const TFormComponent& component);
    QList<QPair<QString, QString>> Properties() const;

private:
    QTableWidget* grdProperties;
};
