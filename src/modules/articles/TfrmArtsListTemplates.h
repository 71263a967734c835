#pragma once
// Picks one of the website's articles list templates, to edit or to delete
// (after a question).

#include <QDialog>

class QListWidget;
class QPushButton;
class TShowStatus;

class TfrmArtsListTemplates : public QDialog
{
    Q_OBJECT
public:
    TfrmArtsListTemplates(QWidget* owner, int hostId, bool deleteMode);

    // "piArticlesGetListTemplates"; the first selected.
    void Fill();
    int ChosenId() const { return FChosenId; }

    // The chooser with the caption, loaded under the status text "Load
    // Templates": the chosen template's id, -1 when cancelled.
    static int Choose(QWidget* owner, int hostId, bool deleteMode, const QString& caption,
                      TShowStatus& status);

private:
    void Confirm();

    int FHostId;
    bool FDeleteMode;
    int FChosenId = -1;
    QListWidget* lstTemplates;
    QPushButton* btnOK;
};
