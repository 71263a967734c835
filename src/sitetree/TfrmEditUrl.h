#pragma once
// A new URL segment for an existing page. OK with the segment unchanged
// closes as Cancel; otherwise the segment must obey the URL rules before the
// dialog closes.

#include "TPageList.h"
#include "TPageProps.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEditUrl : public QDialog
{
    Q_OBJECT
public:
    // pages are the website's, for the check that the new path is free.
    TfrmEditUrl(const TPageList& pages, const TPageProps& page, QWidget* parent = nullptr);

    QString Segment() const;

    QLineEdit* edtPageUrl;
    QLabel* lblNotice;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    const TPageList& Pages;
    TPageUrl Parent;
    int Level;
    QString OldSegment;

    void Confirm();
};
