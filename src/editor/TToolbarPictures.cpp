/*
 * Draws each toolbar picture at run time into a 16 by 16 transparent pixmap. ToolbarPicture sets
 * up the painter and Draw picks the drawing by button name. Draw builds its pictures from the
 * helpers Glyph, Lines and ListLines and from direct lines, rectangles and paths. A name with no
 * branch draws nothing and leaves the pixmap transparent.
 */
#include "TToolbarPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Side of every picture in pixels, and the size of the default text box.
constexpr int Size = 16;
const QColor Ink(32, 32, 32);
const QColor Accent(0, 64, 160);

// Centres text in box, by default the whole picture. It leaves its font and pen set on the
// painter, so drawing that follows must set its own pen.
void Glyph(QPainter& p, const QString& text, int pixelSize, bool bold = false, bool italic = false,
           const QColor& color = Ink, const QRect& box = QRect(0, 0, Size, Size))
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// Four rows at y 3, 6, 9 and 12. Left rows start at x 2, right rows end one pixel short of Size -
// 2, and centred rows split the rest: width 8 centred runs from 4 to 11, width 6 on the right from
// 8 to 13.
void Lines(QPainter& p, const int (&widths)[4], Qt::Alignment align)
{
    p.setPen(QPen(Ink, 1));
    for (int i = 0; i < 4; ++i) {
        const int y = 3 + i * 3;
        const int w = widths[i];
        const int x = align == Qt::AlignLeft ? 2 : align == Qt::AlignRight ? Size - 2 - w : (Size - w) / 2;
        p.drawLine(x, y, x + w - 1, y);
    }
}

// Three rows at y 3, 8 and 13, each with a marker in the first five columns and a line from 6 to
// 14.
void ListLines(QPainter& p, bool numbered)
{
    p.setPen(QPen(Ink, 1));
    for (int i = 0; i < 3; ++i) {
        const int y = 3 + i * 5;
        // A digit 1 to 3 in a 5 by 7 box centred on the row.
        if (numbered)
            Glyph(p, QString::number(i + 1), 6, true, false, Accent, QRect(0, y - 3, 5, 7));
        else
            p.fillRect(1, y - 1, 3, 3, Accent);
        // Glyph left the pen in Accent, so Ink is set again before the line.
        p.setPen(QPen(Ink, 1));
        p.drawLine(6, y, 14, y);
    }
}

void Draw(QPainter& p, const QString& name)
{
    if (name == QLatin1String("btnFont")) {
        Glyph(p, QStringLiteral("A"), 13, true, false, Ink, QRect(0, -2, Size, Size));
        // A red bar under the raised letter.
        p.fillRect(2, 13, 12, 2, QColor(200, 0, 0));
    } else if (name == QLatin1String("btnBold")) {
        Glyph(p, QStringLiteral("B"), 13, true);
    } else if (name == QLatin1String("btnItalic")) {
        Glyph(p, QStringLiteral("I"), 13, false, true);
    } else if (name == QLatin1String("btnSuper") || name == QLatin1String("btnSub")) {
        // Both pictures share the x; only the box of the small "2" moves up for btnSuper or down
        // for btnSub.
        Glyph(p, QStringLiteral("x"), 11, false, false, Ink, QRect(0, 2, 10, 12));
        Glyph(p, QStringLiteral("2"), 8, true, false, Accent,
              name == QLatin1String("btnSuper") ? QRect(9, 0, 7, 8) : QRect(9, 8, 7, 8));
    } else if (name == QLatin1String("btnStrike")) {
        Glyph(p, QStringLiteral("S"), 13);
        p.setPen(QPen(QColor(200, 0, 0), 1));
        p.drawLine(2, 8, 13, 8);
    } else if (name.startsWith(QLatin1String("btnH")) && name.size() == 5 && name.at(4).isDigit()) {
        Glyph(p, QStringLiteral("H"), 11, true, false, Ink, QRect(0, 0, 10, Size));
        // The level digit is taken from the name itself.
        Glyph(p, name.right(1), 8, true, false, Accent, QRect(9, 5, 7, 10));
    } else if (name == QLatin1String("btnAlignLeft")) {
        Lines(p, {12, 8, 12, 6}, Qt::AlignLeft);
    } else if (name == QLatin1String("btnAlignCenter")) {
        Lines(p, {12, 8, 12, 6}, Qt::AlignCenter);
    } else if (name == QLatin1String("btnAlignRight")) {
        Lines(p, {12, 8, 12, 6}, Qt::AlignRight);
    } else if (name == QLatin1String("btnUL")) {
        ListLines(p, false);
    } else if (name == QLatin1String("btnOL")) {
        ListLines(p, true);
    } else if (name == QLatin1String("btnHr")) {
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawLine(2, 4, 13, 4);
        p.drawLine(2, 12, 13, 12);
        p.fillRect(1, 7, 14, 2, Ink);
    } else if (name == QLatin1String("btnTable")) {
        p.setPen(QPen(Ink, 1));
        p.fillRect(1, 2, 14, 3, Accent);
        p.drawRect(1, 2, 13, 11);
        p.drawLine(1, 8, 14, 8);
        p.drawLine(7, 2, 7, 13);
    } else if (name == QLatin1String("btnBlockQuote")) {
        // A left double quotation mark drawn large in Accent.
        Glyph(p, QStringLiteral("\u201C"), 16, true, false, Accent, QRect(0, 2, Size, Size));
    } else if (name == QLatin1String("btnPre")) {
        // A monospace font with the TypeWriter hint, so a fixed-pitch face is found where that
        // family name matches none.
        QFont font(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(7);
        p.setFont(font);
        p.setPen(Ink);
        p.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, QStringLiteral("pre"));
    } else if (name == QLatin1String("btnDiv")) {
        p.setPen(QPen(Accent, 1, Qt::DashLine));
        p.drawRect(1, 2, 13, 11);
        Glyph(p, QStringLiteral("D"), 8, true);
    } else if (name == QLatin1String("btnImage")) {
        p.setPen(QPen(Ink, 1));
        p.fillRect(1, 2, 14, 12, QColor(200, 230, 255));
        p.drawRect(1, 2, 13, 11);
        QPainterPath hill;
        hill.moveTo(2, 13);
        hill.lineTo(6, 7);
        hill.lineTo(9, 10);
        hill.lineTo(11, 8);
        hill.lineTo(14, 13);
        hill.closeSubpath();
        p.fillPath(hill, QColor(40, 140, 40));
        p.setBrush(QColor(240, 200, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(10, 3, 3, 3);
    } else if (name == QLatin1String("btnLink")) {
        p.setPen(QPen(Accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(1, 5, 8, 6, 3, 3);
        p.drawRoundedRect(7, 5, 8, 6, 3, 3);
    } else if (name == QLatin1String("btnMailTo")) {
        p.setPen(QPen(Ink, 1));
        p.fillRect(1, 3, 14, 10, QColor(255, 250, 220));
        p.drawRect(1, 3, 13, 9);
        p.drawLine(1, 3, 8, 9);
        p.drawLine(14, 3, 8, 9);
    } else if (name == QLatin1String("btnBookmark")) {
        p.setPen(QPen(Ink, 1));
        p.drawLine(4, 1, 4, 15);
        QPainterPath flag;
        flag.moveTo(5, 2);
        flag.lineTo(14, 5);
        flag.lineTo(5, 8);
        flag.closeSubpath();
        p.fillPath(flag, QColor(200, 0, 0));
    } else if (name == QLatin1String("btnSymbols")) {
        Glyph(p, QStringLiteral("\u03A9"), 13, true, false, Accent);
    } else if (name == QLatin1String("btnNbsp")) {
        Glyph(p, QStringLiteral("nb"), 9, true);
        p.setPen(QPen(Accent, 1));
        p.drawLine(2, 13, 2, 14);
        p.drawLine(2, 14, 13, 14);
        p.drawLine(13, 14, 13, 13);
    } else if (name == QLatin1String("btnRem")) {
        // Grey, at a small size so all three characters fit in 16 pixels.
        Glyph(p, QStringLiteral("<!>"), 8, true, false, QColor(128, 128, 128));
    }
}
} // namespace

QIcon ToolbarPicture(const QString& buttonName)
{
    QPixmap pixmap(Size, Size);
    // A new QPixmap holds uninitialised pixels, so it is cleared to transparent first.
    pixmap.fill(Qt::transparent);
    {
        // The painter ends when this block closes, before the pixmap goes into the icon.
        QPainter p(&pixmap);
        // Without shape antialiasing, one-pixel lines stay crisp on the pixel grid; text still
        // gets antialiasing.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        Draw(p, buttonName);
    }
    return QIcon(pixmap);
}
