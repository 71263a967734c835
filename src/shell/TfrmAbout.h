#pragma once
// The About box: the version, what the web service says about itself, and
// figures of this computer.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // serviceLines: the "item" rows of the web service.
    TfrmAbout(QWidget* parent, const QStringList& serviceLines);

    static QStringList Lines(const QStringList& serviceLines);

    QLabel* lblVersion;
    QListWidget* lstAbout;
};
