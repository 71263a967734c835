/*
 * Hosts the HTML editor frame in a dialog with an edit menu. The caller fills HostId, StyleMacros
 * and Text after construction. The frame is set up from them only on the first show, and Confirm
 * copies the edited text back into Text before accepting.
 */
#include "TfrmHtmlEdit.h"

#include "TCurrentEditor.h"
#include "TDialogParts.h"
#include "TEditMenu.h"
#include "TSourceEdit.h"
#include "TframeHtmlEdit.h"

#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHtmlEdit::TfrmHtmlEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHtmlEdit"));
    setWindowTitle(QStringLiteral("Edit as HTML"));
    htmlEdit = new TframeHtmlEdit(this);
    htmlEdit->setObjectName(QStringLiteral("htmlEdit"));
    Current = new TCurrentEditor(this);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("mnuMain"));
    layout->setMenuBar(menuBar);
    EditMenu = new TEditMenu(*menuBar, *Current, this);
    EditMenu->Attach(*htmlEdit);
    layout->addWidget(htmlEdit, 1);
    QPushButton* ok = AddOkCancel(*this, *layout);
    // Enter belongs to the editor; OK is clicked, not triggered by Enter.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TfrmHtmlEdit::Confirm);
    resize(640, 420);
}

TfrmHtmlEdit::~TfrmHtmlEdit()
{
    delete Current;
}

void TfrmHtmlEdit::showEvent(QShowEvent* event)
{
    // The Prepared flag keeps a second show from running Init and SetText again, which would
    // replace the edits made so far with the caller's text.
    if (!Prepared)
        Prepare();
    QDialog::showEvent(event);
}

void TfrmHtmlEdit::Prepare()
{
    Prepared = true;
    htmlEdit->Init(HostId, StyleMacros, false);
    htmlEdit->SetText(Text);
    htmlEdit->Editor()->setFocus();
}

void TfrmHtmlEdit::Confirm()
{
    Text = htmlEdit->Text();
    accept();
}
