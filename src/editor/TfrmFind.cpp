/*
 * Builds the find dialog, which in replace mode also shows the replacement text and its two
 * options. The caller reads the public fields after the dialog is accepted. OK goes through
 * TryAccept, which keeps the dialog open while the search text is empty.
 */
#include "TfrmFind.h"

#include "TDialogParts.h"
#include "TMessages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Sets the object name and hands the widget back, so each control can be created, named and stored
// in one line.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

TfrmFind::TfrmFind(bool replaceMode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(replaceMode ? QStringLiteral("Find and Replace") : QStringLiteral("Find"));
    edtFind = Named(new QLineEdit(this), "edtFind");
    chkCase = Named(new QCheckBox(QStringLiteral("Case sensitive"), this), "chkCase");
    chkWhole = Named(new QCheckBox(QStringLiteral("Whole words only"), this), "chkWhole");
    edtReplace = Named(new QLineEdit(this), "edtReplace");
    chkReplaceAll = Named(new QCheckBox(QStringLiteral("Replace all"), this), "chkReplaceAll");
    chkPrompt = Named(new QCheckBox(QStringLiteral("Prompt before replacing"), this), "chkPrompt");
    auto* lblFind = Named(new QLabel(QStringLiteral("Find:"), this), "lblFind");
    auto* lblReplace = Named(new QLabel(QStringLiteral("Replace with:"), this), "lblReplace");
    lblFind->setBuddy(edtFind);
    lblReplace->setBuddy(edtReplace);

    auto* grid = new QGridLayout;
    grid->addWidget(lblFind, 0, 0);
    grid->addWidget(edtFind, 0, 1);
    grid->addWidget(chkCase, 1, 1);
    grid->addWidget(chkWhole, 2, 1);
    grid->addWidget(lblReplace, 3, 0);
    grid->addWidget(edtReplace, 3, 1);
    grid->addWidget(chkReplaceAll, 4, 1);
    grid->addWidget(chkPrompt, 5, 1);
    // Gives the field column at least 260 pixels; with the fixed size constraint below, the window
    // is sized from the layout, so this sets its least width.
    grid->setColumnMinimumWidth(1, 260);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancel(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &TfrmFind::TryAccept);

    // In find mode the replace part is hidden, and the window shrinks with it.
    for (QWidget* w : {static_cast<QWidget*>(lblReplace), static_cast<QWidget*>(edtReplace),
                       static_cast<QWidget*>(chkReplaceAll), static_cast<QWidget*>(chkPrompt)})
        w->setVisible(replaceMode);
    // The window takes the layout's size hint, which leaves out hidden widgets, so in find mode
    // the hidden replace rows take no room; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edtFind->setFocus();
}

void TfrmFind::TryAccept()
{
    // An empty search is refused with a message and the focus goes back to the field; the dialog
    // stays open because accept is not reached.
    if (edtFind->text().isEmpty()) {
        ShowError(MessageText(QStringLiteral("000035a")));
        edtFind->setFocus();
        return;
    }
    accept();
}
