/*
 * Fills a combo box with the standard colours at construction and keeps each colour as its item
 * data. SetColor selects a match or appends one, and Color reads the selection back.
 */
#include "TColorList.h"

#include "TVclColor.h"

#include <QPixmap>

namespace {
const char* const StandardColors[] = {"clBlack",  "clMaroon",     "clGreen",   "clOlive",   "clNavy",
                                      "clPurple", "clTeal",       "clGray",    "clSilver",  "clRed",
                                      "clLime",   "clYellow",     "clBlue",    "clFuchsia", "clAqua",
                                      "clWhite",  "clMoneyGreen", "clSkyBlue", "clCream",   "clMedGray"};
} // namespace

TColorList::TColorList(QWidget* parent) : QComboBox(parent)
{
    for (const char* name : StandardColors)
        AddColor(QString::fromLatin1(name + 2), VclTextToColor(QLatin1String(name), Qt::black));
}

void TColorList::AddColor(const QString& name, const QColor& color)
{
    QPixmap swatch(16, 12);
    swatch.fill(color);
    addItem(QIcon(swatch), name, color);
}

void TColorList::SetColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    for (int i = 0; i < count(); ++i)
        if (itemData(i).value<QColor>().rgb() == rgb.rgb()) {
            setCurrentIndex(i);
            return;
        }
    AddColor(ColorToVclText(rgb), rgb);
    setCurrentIndex(count() - 1);
}

QColor TColorList::Color() const
{
    // Gives white when nothing is selected, as in an empty list.
    return currentIndex() >= 0 ? currentData().value<QColor>() : QColor(Qt::white);
}
