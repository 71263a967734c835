#include "TEditorFont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

QFont EditorFont(const QString& family, int pointSize)
{
    QFont font(family);
    font.setPointSize(std::max(1, pointSize));
    // The exact family, not a substitute Qt found for it.
    if (!family.isEmpty() && QFontDatabase::hasFamily(family))
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(std::max(kSmallestStandInPoints, pointSize));
    return fixed;
}
