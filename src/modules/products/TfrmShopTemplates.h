#pragma once
// The chooser of a stored list or detail view template, to edit or to
// delete one.

#include "TShopTemplateTokens.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class TShowStatus;

class TfrmShopTemplates : public QDialog
{
    Q_OBJECT
public:
    // Lists the website's templates of the view ("Load Templates" on the
    // status line while it reads them). In delete mode OK asks first.
    TfrmShopTemplates(QWidget* parent, int hostId, TViewType view, bool deleting, TShowStatus& status);

    // Runs the chooser: the chosen template's id, -1 when cancelled.
    static int Choose(QWidget* parent, int hostId, TViewType view, bool deleting, TShowStatus& status);

    int TemplateId() const;

private:
    void TryAccept();

    bool Deleting;
    QListWidget* lstTemplates;
    QPushButton* btnOK;
};
