#pragma once
// "Page Templates": the list and detail view templates of one product page,
// or the default templates of every page.

#include "TLocking.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class TShowStatus;

class TfrmShopPageTemplate : public QDialog
{
    Q_OBJECT
public:
    // pageThreadId 0: the default templates of all pages.
    TfrmShopPageTemplate(QWidget* parent, int hostId, int pageThreadId, const QString& menuTitle,
                         TShowStatus& status);

    // Reads the current choice and the templates; before the dialog shows.
    void Load();

    QListWidget* ListTemplates() const { return lstListTemplates; }
    QListWidget* DetailTemplates() const { return lstDetailTemplates; }

private:
    void TrySave();

    int HostId;
    int PageThreadId;
    TShowStatus& Status;
    TLocking Lock;
    QListWidget* lstListTemplates;
    QListWidget* lstDetailTemplates;
    QPushButton* btnOK;
};
