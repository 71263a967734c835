/*
 * Builds a fixed-size dialog with a 150-pixel square picture box above an OK button that accepts
 * the dialog. The box starts with a drawn placeholder until SetPicture replaces it. A spacer at
 * the bottom of the layout has zero height, and its width tracks later title changes, so the
 * fixed-size dialog is as wide as its caption is estimated to need.
 */
#include "TfrmViewImage.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSide = 150;

QPixmap Placeholder()
{
    // Coordinates run from 0 to kSide - 1, so the frame and both diagonals end on the last pixel
    // row and column.
    QPixmap p(kSide, kSide);
    p.fill(QColor(240, 240, 240));
    QPainter painter(&p);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    painter.drawLine(0, 0, kSide - 1, kSide - 1);
    painter.drawLine(0, kSide - 1, kSide - 1, 0);
    return p;
}

} // namespace

TfrmViewImage::TfrmViewImage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewImage"));
    setWindowTitle(QStringLiteral("View"));
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setFixedSize(kSide, kSide);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setPixmap(Placeholder());
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgPicture, 0, Qt::AlignHCenter);
    layout->addWidget(btnOk, 0, Qt::AlignHCenter);
    FTitleRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addSpacerItem(FTitleRoom);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized, so the
    // spacer width set in changeEvent decides how wide it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmViewImage::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // setWindowTitle in the constructor fires this event before the layout and FTitleRoom exist,
    // and the layout check keeps that early call away from the spacer.
    if (e->type() != QEvent::WindowTitleChange || !layout())
        return;
    // Title bars often use a larger, bold font, and hold an icon and the
    // window buttons beside the text: room for both.
    QFont bold = font();
    bold.setBold(true);
    // Example: a bold title 200 pixels wide with 16-pixel lines gives 250 + 64 + 40 = 354 pixels
    // of spacer.
    const int text = QFontMetrics(bold).horizontalAdvance(windowTitle()) * 5 / 4;
    FTitleRoom->changeSize(text + 4 * fontMetrics().height() + 40, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->invalidate();
}

void TfrmViewImage::SetPicture(const QImage& image)
{
    QImage shown = image;
    if (shown.width() > kSide || shown.height() > kSide)
        shown = shown.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgPicture->setPixmap(QPixmap::fromImage(shown));
    FHasPicture = true;
}
