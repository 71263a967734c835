#pragma once
// Colours as the settings store has always kept them: the colour names of the
// Delphi user-interface library ("clWhite"), else "$" and eight hexadecimal
// digits in its $00BBGGRR layout (so "$00FF0000" is blue).

#include <QColor>
#include <QString>

QString ColorToVclText(const QColor& color);

// Reads a colour name (any letter case), "$" + hexadecimal or a decimal number
// in the $00BBGGRR layout. System colours and anything else give the fallback.
QColor VclTextToColor(const QString& text, const QColor& fallback);
