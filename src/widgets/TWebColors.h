#pragma once
// HTML colour codes and the named web colours of the colour dialog.

#include <QColor>
#include <QString>

struct TWebColor
{
    const char* Name;
    const char* Value; // "#" and six upper-case hexadecimal digits
};

constexpr int WebColorCount = 147;
const TWebColor& WebColor(int index);
// The list item of a named colour: name + value ("AliceBlue#F0F8FF").
QString WebColorItemText(int index);
// The last named colour whose value equals the normalised code; -1 if none.
int WebColorIndex(const QString& normalisedCode);

enum class TColorCheck { Valid, Default, Invalid };

// 4 or 7 characters, starting with "#", every character (in upper case) one
// of "#0123456789ABCDEF"; else "Default" in any letter case; else invalid.
TColorCheck CheckColorText(const QString& text);

// A valid code in seven upper-case characters: "#F0A" gives "#FF00AA".
QString NormaliseColorCode(const QString& code);

// The colour of a (normalised) code: the pairs from positions 2, 4 and 6;
// a short pair counts as "00", a non-hexadecimal character as "0".
QColor ColorOfCode(const QString& code);

// "#" + red, green and blue in two upper-case hexadecimal digits each.
QString ColorCodeOf(int red, int green, int blue);
