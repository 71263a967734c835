#pragma once
// "Find": searches the website's articles by title, content, author or a
// range of dates, shows the matches with their details, and answers the
// chosen one's id.

#include "TArticleCalls.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TfrmArticlesFind : public QDialog
{
    Q_OBJECT
public:
    TfrmArticlesFind(QWidget* owner, int hostId);

    // "&Find": the matches replace the results; the first is selected.
    void Find();
    // The chosen result's article id after OK; 0 when none.
    int ChosenId() const { return FChosenId; }
    const QList<TItemDetails>& Results() const { return FResults; }

    // A result's line: the title, then "  (on page: " + the page's menu
    // title + ")" when the service named the page (an older service does
    // not: the title alone). The line is bounded
    // (MaxLineText); an overlong title is cut so that the page still shows,
    // and an overlong menu title is cut too.
    static QString ResultLine(const TItemDetails& found);

private:
    void UpdateControls();
    void ShowDetails();
    void Confirm();

    int FHostId;
    int FChosenId = 0;
    QList<TItemDetails> FResults;

    QComboBox* cboFindIn;
    QLineEdit* edtFind;
    QLabel* lblFrom;
    QLabel* lblTo;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QPushButton* btnFind;
    QListWidget* lstResults;
    QPlainTextEdit* memDetail;
    QPushButton* btnOK;
};
