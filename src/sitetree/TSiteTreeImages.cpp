/*
 * Draws the site tree's pictures with QPainter at run time. NodeIcon asks NodeImage for the normal
 * and selected forms of one state at ratios 1 and 2 and files them under QIcon's Normal and
 * Selected modes. NodeImage sizes a transparent pixmap for the ratio and lets DrawPage paint the
 * sheet in 16 logical units, with the mark's colour chosen by the publishing state. FootPicture
 * paints a fixed diagram on its own.
 */
#include "TSiteTreeImages.h"

#include "TPageProps.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kAmber(0xf0, 0xa0, 0x1c);
const QColor kGreen(0x2e, 0xa0, 0x43);
const QColor kOutline(0x6b, 0x74, 0x80);
const QColor kSelectedOutline(0x1f, 0x5f, 0xbf);
const QColor kSelectedSheet(0xdc, 0xe9, 0xfb);

// A sheet with a folded corner and a round mark at its lower right.
void DrawPage(QPainter& p, bool needsPublishing, bool selected)
{
    const QColor outline = selected ? kSelectedOutline : kOutline;
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(outline, 1.0));
    p.setBrush(selected ? kSelectedSheet : QColor(Qt::white));
    p.drawPath(sheet);

    QPainterPath fold;
    fold.moveTo(9.5, 1.5);
    fold.lineTo(9.5, 4.5);
    fold.lineTo(12.5, 4.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(fold);

    p.setPen(QPen(outline.lighter(140), 1.0));
    for (const qreal y : {6.5, 8.5, 10.5})
        p.drawLine(QPointF(4.5, y), QPointF(selected ? 10.5 : 9.5, y));

    const QColor mark = needsPublishing ? kAmber : kGreen;
    p.setPen(QPen(mark.darker(140), 1.0));
    p.setBrush(mark);
    const qreal r = selected ? 3.5 : 3.0;
    p.drawEllipse(QPointF(12.0, 12.0), r, r);
}

} // namespace

QPixmap TSiteTreeImages::NodeImage(int index, qreal devicePixelRatio)
{
    // At ratio 1.5, side is qRound(24.0) = 24 pixels; setting the ratio on the pixmap keeps
    // DrawPage's coordinates within 0 to 16 logical units.
    const int side = qRound(ImageSize * devicePixelRatio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool needsPublishing =
        index == TPageProps::ImgNeedsPublishing || index == TPageProps::ImgNeedsPublishingSelected;
    // Selected means the index lies at or after ImgNeedsPublishingSelected, so the selected forms
    // have to be the last two of the order.
    DrawPage(p, needsPublishing, index >= TPageProps::ImgNeedsPublishingSelected);
    return pixmap;
}

QIcon TSiteTreeImages::NodeIcon(bool needsPublishing)
{
    const int normal = needsPublishing ? TPageProps::ImgNeedsPublishing : TPageProps::ImgPublished;
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(NodeImage(normal, ratio), QIcon::Normal);
        // normal + 2 is taken as the selected form of the same state, which holds only while
        // TPageProps keeps each selected form two places after its normal one.
        icon.addPixmap(NodeImage(normal + 2, ratio), QIcon::Selected);
    }
    return icon;
}

QPixmap TSiteTreeImages::FootPicture()
{
    // Three linked pages: the menu the tree stands for.
    QPixmap pixmap(96, 40);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1.5));
    // The bar at y 20 runs from x 20 to 76, the centres of the lower boxes (8 + 12 and 64 + 12);
    // this stub joins it to the top box's bottom edge at 2 + 12.
    p.drawLine(QPointF(48, 14), QPointF(48, 20));
    p.drawLine(QPointF(20, 20), QPointF(76, 20));
    p.drawLine(QPointF(20, 20), QPointF(20, 26));
    p.drawLine(QPointF(76, 20), QPointF(76, 26));
    auto box = [&p](qreal x, qreal y, const QColor& fill) {
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(x, y, 24, 12), 2, 2);
    };
    box(36, 2, QColor(0xdc, 0xe9, 0xfb));
    box(8, 26, kGreen.lighter(170));
    box(64, 26, kAmber.lighter(150));
    return pixmap;
}
