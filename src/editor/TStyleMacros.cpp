/*
 * Fills a drop-down with the macro names in list order and builds one macro from the four fields
 * of a configuration row.
 */
#include "TStyleMacros.h"

#include <QComboBox>

void TStyleMacros::FillList(QComboBox& list) const
{
    list.clear();
    for (const TStyleMacroRec& macro : Items)
        list.addItem(macro.MacroName);
}

TStyleMacroRec TStyleMacros::FromConfigRow(const QString& dat1, const QString& dat2, const QString& dat3,
                                           const QString& dat4)
{
    return TStyleMacroRec{dat1, dat2, dat3, dat4 == QLatin1String("1")};
}
