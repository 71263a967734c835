#pragma once
// Chooses a page of the open website from a tree that shares the main
// window's pages; used by the module windows and the hyperlink dialog.

#include <QDialog>
#include <QString>

#include <optional>

class QPushButton;
class TframeSiteTree;

struct TPickedPage
{
    QString Url;
    int ThreadId = 0;
};

class TfrmPagePicker : public QDialog
{
    Q_OBJECT
public:
    // Shows source's pages; preselects the page with the URL and then the
    // one with the thread id, each when given (not empty, above 0).
    TfrmPagePicker(const TframeSiteTree& source, const QString& url, int threadId, QWidget* parent = nullptr);

    // The selected page; valid after OK.
    TPickedPage Picked() const;

    // Shows the picker; none on Cancel.
    static std::optional<TPickedPage> Pick(QWidget* parent, const TframeSiteTree& source, const QString& url,
                                           int threadId = 0);

    TframeSiteTree* frameSiteTree;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void UpdateOK();
};
