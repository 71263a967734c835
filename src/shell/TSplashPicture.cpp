/*
 * Draws a fixed-size picture with a log-in button, centred in the widget, and turns pointer moves
 * and left-button releases over that button into a hand cursor and the LoginClicked signal.
 * Painting and hit-testing share picture coordinates: paintEvent translates by PictureOrigin, and
 * the mouse handlers subtract it before calling InHotArea. The public Inert flag switches off both
 * reactions.
 */
#include "TSplashPicture.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TSplashPicture::TSplashPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgSplash"));
    // Without mouse tracking, mouseMoveEvent arrives only while a button is held, so the cursor
    // would not change on hover.
    setMouseTracking(true);
    setMinimumSize(PictureWidth, PictureHeight);
}

// The bounds are inclusive and in picture coordinates, so a widget point must have PictureOrigin
// subtracted first, as both mouse handlers do.
bool TSplashPicture::InHotArea(const QPoint& p)
{
    return p.x() >= 252 && p.x() <= 330 && p.y() >= 172 && p.y() <= 195;
}

QPoint TSplashPicture::PictureOrigin() const
{
    // In an 800 by 500 widget the origin is ((800-598)/2, (500-348)/2) = (101, 76); at the minimum
    // size set in the constructor it is (0, 0).
    return QPoint((width() - PictureWidth) / 2, (height() - PictureHeight) / 2);
}

void TSplashPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(PictureOrigin());
    const QRectF card(0, 0, PictureWidth, PictureHeight);
    QLinearGradient sky(0, 0, 0, PictureHeight);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    sky.setColorAt(1, QColor(0x3f, 0x8f, 0xc4));
    QPainterPath rounded;
    rounded.addRoundedRect(card, 10, 10);
    p.fillPath(rounded, sky);

    // Rolling hills of a website's pages.
    QPainterPath hills;
    hills.moveTo(0, 280);
    hills.cubicTo(150, 230, 300, 320, 598, 250);
    hills.lineTo(598, 338);
    // The two quadratic corners round the hills' bottom with the card's 10-pixel radius, so the
    // green fill stays inside the card's rounded corners.
    hills.quadTo(598, 348, 588, 348);
    hills.lineTo(10, 348);
    hills.quadTo(0, 348, 0, 338);
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x6a, 0xa8, 0x4f));

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(0, 48, PictureWidth, 50), Qt::AlignCenter, QStringLiteral("Brisko Updating"));
    QFont sub = font();
    sub.setPointSize(11);
    p.setFont(sub);
    p.drawText(QRectF(0, 100, PictureWidth, 30), Qt::AlignCenter,
               QStringLiteral("Keep your website up to date, from your desktop"));

    // The log-in area.
    const QRectF button(252, 172, 79, 24);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.setPen(QColor(0xc7, 0x87, 0x00));
    p.drawRoundedRect(button, 5, 5);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(button, Qt::AlignCenter, QStringLiteral("Log in"));
}

void TSplashPicture::mouseMoveEvent(QMouseEvent* e)
{
    const bool hot = !Inert && InHotArea(e->position().toPoint() - PictureOrigin());
    setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TSplashPicture::mouseReleaseEvent(QMouseEvent* e)
{
    // The signal fires on release, so a press that starts elsewhere and is released over the
    // button still counts.
    if (!Inert && e->button() == Qt::LeftButton && InHotArea(e->position().toPoint() - PictureOrigin()))
        emit LoginClicked();
}
