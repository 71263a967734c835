#pragma once
// Finds a website of the login's list by a part of its text: every change of
// the find text refills the results; OK (or a double click) chooses the
// selected result.

#include "TWebsiteChoice.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmFindSite : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFindSite(std::vector<TWebsiteChoice> sites, QWidget* parent = nullptr);

    // The id of the selected result; 0 when none is selected.
    int SelectedId() const;

    QLineEdit* edtFind;
    QListWidget* lstResults;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<TWebsiteChoice> Sites;

    void Refill();
    void UpdateOK();
};
