#pragma once
// The chooser of a website's widget forms, for editing or, in delete mode,
// for deleting one after two questions.

#include <QDialog>

class QListWidget;
class QPushButton;

class TfrmFilterForms : public QDialog
{
    Q_OBJECT
public:
    TfrmFilterForms(QWidget* owner, int hostId, bool deleteMode);

    // Calls "formBuilderGetFilterForms" and lists the forms in reply order.
    void Fill();

    // After OK: the chosen form.
    QString ChosenName() const { return FName; }
    int ChosenId() const { return FId; }

    // The whole use: caption, status while it loads, modal show. The chosen
    // name, or the empty text when cancelled.
    struct TChoice
    {
        QString Name;
        int FormId = 0;
    };
    static TChoice Choose(QWidget* owner, int hostId, bool deleteMode, const QString& caption,
                          class TShowStatus& status);

private:
    void OkClicked();

    int FHostId;
    bool FDeleteMode;
    QString FName;
    int FId = 0;
    QListWidget* lstFilterForms;
    QPushButton* btnOK;
};
