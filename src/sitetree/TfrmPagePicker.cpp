/*
 * Shows a copy of another site tree's pages in a dialog and returns the chosen page's URL and
 * thread id. The constructor copies the tree with moves turned off and preselects a page by URL,
 * then by thread id. OK stays enabled only while a page is selected. Pick runs the dialog modally
 * and returns a page only when it was accepted with one still selected.
 */
#include "TfrmPagePicker.h"

#include "TDialogParts.h"
#include "TModal.h"
#include "TframeSiteTree.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmPagePicker::TfrmPagePicker(const TframeSiteTree& source, const QString& url, int threadId,
                               QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPagePicker"));
    setWindowTitle(QStringLiteral("Pages"));

    frameSiteTree = new TframeSiteTree(this);
    frameSiteTree->SetPictureVisible(false);
    // The pages are the main window's own: nothing may move them here.
    frameSiteTree->SetMovesEnabled(false);
    frameSiteTree->CopyFrom(source);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameSiteTree, 1);
    btnOK = AddOkCancel(*this, *layout);
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(frameSiteTree, &TframeSiteTree::SelectionChanged, this, &TfrmPagePicker::UpdateOK);
    // A double click chooses, as in the other pickers.
    connect(frameSiteTree->Tree(), &QTreeWidget::itemDoubleClicked, this, [this] {
        if (frameSiteTree->SelectedPage())
            accept();
    });
    resize(320, 480);

    // When both a URL and a thread id are given, the selection by thread id runs second.
    if (!url.isEmpty())
        frameSiteTree->SelectByUrl(url);
    if (threadId > 0)
        frameSiteTree->SelectByThreadId(threadId);
    // Sets OK to match whatever the preselection left selected.
    UpdateOK();
}

void TfrmPagePicker::UpdateOK()
{
    btnOK->setEnabled(frameSiteTree->SelectedPage() != nullptr);
}

TPickedPage TfrmPagePicker::Picked() const
{
    return {frameSiteTree->SelectedUrl(), frameSiteTree->SelectedThreadId()};
}

std::optional<TPickedPage> TfrmPagePicker::Pick(QWidget* parent, const TframeSiteTree& source,
                                                const QString& url, int threadId)
{
    TfrmPagePicker picker(source, url, threadId, parent);
    // The selection is checked again after closing, so an accepted dialog with no page still
    // yields none.
    if (ShowModal(picker) != QDialog::Accepted || !picker.frameSiteTree->SelectedPage())
        return std::nullopt;
    return picker.Picked();
}
