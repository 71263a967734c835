/*
 * Paints an article row: the style draws the item's background, selection and focus, then the
 * painter adds a colored state dot, the date and the elided title in their own columns.
 */
#include "TArticleListDelegate.h"

#include <QApplication>
#include <QPainter>

void TArticleListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // The text is cleared so the style paints nothing over the columns drawn below.
    o.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, painter);

    painter->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    int dateX = 2;
    const QVariant icon = index.data(IconRole);
    if (icon.isValid()) {
        // Pending orange, live green, dated ahead blue.
        static const QColor colors[] = {QColor(230, 140, 20), QColor(40, 150, 60), QColor(40, 100, 200)};
        // Out-of-range icon values are clamped to the nearest color.
        const int i = qBound(0, icon.toInt(), 2);
        // A row 14 high gives a 10-pixel dot; taller rows cap it at 12.
        const int size = qMin(12, r.height() - 4);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(colors[i]);
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(QRect(r.left() + 2, r.top() + (r.height() - size) / 2, size, size));
        // The ellipse used NoPen, so the text pen is set again for the date and title.
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        dateX = 20;
    }
    // The title stands at its distance unless the font's date is wider.
    const int titleX =
        qMax(TitleX, dateX + option.fontMetrics.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 8);
    // Example: TitleX 140, dateX 20 and a sample date 130 wide give titleX 158 and a date column
    // 134 wide.
    const QRect dateRect(r.left() + dateX, r.top(), titleX - dateX - 4, r.height());
    painter->drawText(dateRect, Qt::AlignVCenter | Qt::AlignLeft, index.data(DateRole).toString());
    const QRect titleRect(r.left() + titleX, r.top(), r.width() - titleX, r.height());
    painter->drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, titleRect.width()));
    painter->restore();
}
