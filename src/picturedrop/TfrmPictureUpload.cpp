/*
 * Builds the upload progress window and holds a Cancel request as a flag. Start and SetPercent
 * repaint and let pending events run so a Cancel click can land, and the uploader polls
 * TakeCancel, which reports the flag and clears it.
 */
#include "TfrmPictureUpload.h"

#include "TTextUtils.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPictureUpload::TfrmPictureUpload(QWidget* owner) : QWidget(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmPictureUpload"));
    setWindowTitle(QStringLiteral("Uploading Picture"));
    // Nothing else takes input meanwhile: the text must stay as the
    // insertion expects it.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    lblStatus = new QLabel(this);
    lblStatus->setMinimumWidth(320);
    pbUpload = new QProgressBar(this);
    pbUpload->setRange(0, 100);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(lblStatus);
    layout->addWidget(pbUpload);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    // Only sets the flag; the upload sees it at its next TakeCancel.
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelPressed = true; });
}

void TfrmPictureUpload::Start(const QString& name)
{
    lblStatus->setText(QStringLiteral("Uploading: ") + LineText(name));
    pbUpload->setValue(0);
    show();
    raise();
    // With no loop of its own, the window only appears and repaints when events are processed
    // here.
    QCoreApplication::processEvents();
}

void TfrmPictureUpload::SetPercent(int percent)
{
    pbUpload->setValue(percent);
    QCoreApplication::processEvents();
}

bool TfrmPictureUpload::TakeCancel()
{
    const bool pressed = CancelPressed;
    // Cleared on reading, so one press cancels once.
    CancelPressed = false;
    return pressed;
}

void TfrmPictureUpload::closeEvent(QCloseEvent* event)
{
    CancelPressed = true;
    // Closing is taken as Cancel, and the close itself is refused.
    event->ignore();
}
