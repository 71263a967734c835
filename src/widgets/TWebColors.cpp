/*
 * Holds the table of named web colours and converts between colour text and values. A code is
 * checked with CheckColorText and brought to seven upper-case characters with NormaliseColorCode.
 * Only then is it matched against the table or turned into a QColor; ColorCodeOf goes the other
 * way, from three channels to a code. The table is read by index and there is no other state.
 */
#include "TWebColors.h"

namespace {
// The CSS colour keywords, except MediumPurple and PaleVioletRed, whose values
// are those the websites have always been given.
const TWebColor WebColors[WebColorCount] = {
    {"AliceBlue", "#F0F8FF"},
    {"AntiqueWhite", "#FAEBD7"},
    {"Aqua", "#00FFFF"},
    {"Aquamarine", "#7FFFD4"},
    {"Azure", "#F0FFFF"},
    {"Beige", "#F5F5DC"},
    {"Bisque", "#FFE4C4"},
    {"Black", "#000000"},
    {"BlanchedAlmond", "#FFEBCD"},
    {"Blue", "#0000FF"},
    {"BlueViolet", "#8A2BE2"},
    {"Brown", "#A52A2A"},
    {"BurlyWood", "#DEB887"},
    {"CadetBlue", "#5F9EA0"},
    {"Chartreuse", "#7FFF00"},
    {"Chocolate", "#D2691E"},
    {"Coral", "#FF7F50"},
    {"CornflowerBlue", "#6495ED"},
    {"Cornsilk", "#FFF8DC"},
    {"Crimson", "#DC143C"},
    {"Cyan", "#00FFFF"},
    {"DarkBlue", "#00008B"},
    {"DarkCyan", "#008B8B"},
    {"DarkGoldenRod", "#B8860B"},
    {"DarkGray", "#A9A9A9"},
    {"DarkGrey", "#A9A9A9"},
    {"DarkGreen", "#006400"},
    {"DarkKhaki", "#BDB76B"},
    {"DarkMagenta", "#8B008B"},
    {"DarkOliveGreen", "#556B2F"},
    {"Darkorange", "#FF8C00"},
    {"DarkOrchid", "#9932CC"},
    {"DarkRed", "#8B0000"},
    {"DarkSalmon", "#E9967A"},
    {"DarkSeaGreen", "#8FBC8F"},
    {"DarkSlateBlue", "#483D8B"},
    {"DarkSlateGray", "#2F4F4F"},
    {"DarkSlateGrey", "#2F4F4F"},
    {"DarkTurquoise", "#00CED1"},
    {"DarkViolet", "#9400D3"},
    {"DeepPink", "#FF1493"},
    {"DeepSkyBlue", "#00BFFF"},
    {"DimGray", "#696969"},
    {"DimGrey", "#696969"},
    {"DodgerBlue", "#1E90FF"},
    {"FireBrick", "#B22222"},
    {"FloralWhite", "#FFFAF0"},
    {"ForestGreen", "#228B22"},
    {"Fuchsia", "#FF00FF"},
    {"Gainsboro", "#DCDCDC"},
    {"GhostWhite", "#F8F8FF"},
    {"Gold", "#FFD700"},
    {"GoldenRod", "#DAA520"},
    {"Gray", "#808080"},
    {"Grey", "#808080"},
    {"Green", "#008000"},
    {"GreenYellow", "#ADFF2F"},
    {"HoneyDew", "#F0FFF0"},
    {"HotPink", "#FF69B4"},
    {"IndianRed", "#CD5C5C"},
    {"Indigo", "#4B0082"},
    {"Ivory", "#FFFFF0"},
    {"Khaki", "#F0E68C"},
    {"Lavender", "#E6E6FA"},
    {"LavenderBlush", "#FFF0F5"},
    {"LawnGreen", "#7CFC00"},
    {"LemonChiffon", "#FFFACD"},
    {"LightBlue", "#ADD8E6"},
    {"LightCoral", "#F08080"},
    {"LightCyan", "#E0FFFF"},
    {"LightGoldenRodYellow", "#FAFAD2"},
    {"LightGray", "#D3D3D3"},
    {"LightGrey", "#D3D3D3"},
    {"LightGreen", "#90EE90"},
    {"LightPink", "#FFB6C1"},
    {"LightSalmon", "#FFA07A"},
    {"LightSeaGreen", "#20B2AA"},
    {"LightSkyBlue", "#87CEFA"},
    {"LightSlateGray", "#778899"},
    {"LightSlateGrey", "#778899"},
    {"LightSteelBlue", "#B0C4DE"},
    {"LightYellow", "#FFFFE0"},
    {"Lime", "#00FF00"},
    {"LimeGreen", "#32CD32"},
    {"Linen", "#FAF0E6"},
    {"Magenta", "#FF00FF"},
    {"Maroon", "#800000"},
    {"MediumAquaMarine", "#66CDAA"},
    {"MediumBlue", "#0000CD"},
    {"MediumOrchid", "#BA55D3"},
    {"MediumPurple", "#9370D8"},
    {"MediumSeaGreen", "#3CB371"},
    {"MediumSlateBlue", "#7B68EE"},
    {"MediumSpringGreen", "#00FA9A"},
    {"MediumTurquoise", "#48D1CC"},
    {"MediumVioletRed", "#C71585"},
    {"MidnightBlue", "#191970"},
    {"MintCream", "#F5FFFA"},
    {"MistyRose", "#FFE4E1"},
    {"Moccasin", "#FFE4B5"},
    {"NavajoWhite", "#FFDEAD"},
    {"Navy", "#000080"},
    {"OldLace", "#FDF5E6"},
    {"Olive", "#808000"},
    {"OliveDrab", "#6B8E23"},
    {"Orange", "#FFA500"},
    {"OrangeRed", "#FF4500"},
    {"Orchid", "#DA70D6"},
    {"PaleGoldenRod", "#EEE8AA"},
    {"PaleGreen", "#98FB98"},
    {"PaleTurquoise", "#AFEEEE"},
    {"PaleVioletRed", "#D87093"},
    {"PapayaWhip", "#FFEFD5"},
    {"PeachPuff", "#FFDAB9"},
    {"Peru", "#CD853F"},
    {"Pink", "#FFC0CB"},
    {"Plum", "#DDA0DD"},
    {"PowderBlue", "#B0E0E6"},
    {"Purple", "#800080"},
    {"Red", "#FF0000"},
    {"RosyBrown", "#BC8F8F"},
    {"RoyalBlue", "#4169E1"},
    {"SaddleBrown", "#8B4513"},
    {"Salmon", "#FA8072"},
    {"SandyBrown", "#F4A460"},
    {"SeaGreen", "#2E8B57"},
    {"SeaShell", "#FFF5EE"},
    {"Sienna", "#A0522D"},
    {"Silver", "#C0C0C0"},
    {"SkyBlue", "#87CEEB"},
    {"SlateBlue", "#6A5ACD"},
    {"SlateGray", "#708090"},
    {"SlateGrey", "#708090"},
    {"Snow", "#FFFAFA"},
    {"SpringGreen", "#00FF7F"},
    {"SteelBlue", "#4682B4"},
    {"Tan", "#D2B48C"},
    {"Teal", "#008080"},
    {"Thistle", "#D8BFD8"},
    {"Tomato", "#FF6347"},
    {"Turquoise", "#40E0D0"},
    {"Violet", "#EE82EE"},
    {"Wheat", "#F5DEB3"},
    {"White", "#FFFFFF"},
    {"WhiteSmoke", "#F5F5F5"},
    {"Yellow", "#FFFF00"},
    {"YellowGreen", "#9ACD32"},
};

// Letters are upper-cased first, so "b" and "B" both give 11; any other character gives 0 rather
// than an error.
int HexDigit(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return 0;
}

// Position is counted from 1, as in the code text: for "#FF00AA", position 2 gives "FF" = 255 and
// position 6 gives "AA" = 170. A pair cut short by the end of the text gives 0, so "#F0" gives red
// 240 and green and blue 0.
int Pair(const QString& code, int position)
{
    const QString pair = code.mid(position - 1, 2);
    if (pair.size() < 2)
        return 0;
    return HexDigit(pair.at(0)) * 16 + HexDigit(pair.at(1));
}
} // namespace

// The index is not checked: it must lie between 0 and WebColorCount - 1.
const TWebColor& WebColor(int index)
{
    return WebColors[index];
}

QString WebColorItemText(int index)
{
    // No separator is put between name and value; the swatch list splits the item at its "#".
    return QLatin1String(WebColors[index].Name) + QLatin1String(WebColors[index].Value);
}

// The loop runs to the end instead of stopping at the first match, so a value shared by two names
// gives the later one: "#00FFFF" gives Cyan, not Aqua. The comparison is exact and case-sensitive,
// so lower-case or three-digit codes match nothing.
int WebColorIndex(const QString& normalisedCode)
{
    int found = -1;
    for (int i = 0; i < WebColorCount; ++i)
        if (normalisedCode == QLatin1String(WebColors[i].Value))
            found = i;
    return found;
}

TColorCheck CheckColorText(const QString& text)
{
    static const QString allowed = QStringLiteral("#0123456789ABCDEF");
    // Other lengths, such as "#ABCD" or an empty text, fall through to the "default" test and end
    // as Invalid.
    if ((text.size() == 4 || text.size() == 7) && text.startsWith(QLatin1Char('#'))) {
        bool valid = true;
        // Each character is compared in upper case, so "#fa0" is as valid as "#FA0".
        for (const QChar c : text)
            valid = valid && allowed.contains(c.toUpper());
        if (valid)
            return TColorCheck::Valid;
    }
    if (text.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return TColorCheck::Default;
    return TColorCheck::Invalid;
}

QString NormaliseColorCode(const QString& code)
{
    // Seven-character codes, and anything else not four long, are only upper-cased.
    if (code.size() != 4)
        return code.toUpper();
    QString doubled = QStringLiteral("#");
    // Each of the three digits after "#" is written twice: "#f0a" becomes "#ff00aa" and then
    // "#FF00AA".
    for (int i = 1; i < 4; ++i)
        doubled += QString(2, code.at(i));
    return doubled.toUpper();
}

QColor ColorOfCode(const QString& code)
{
    return QColor(Pair(code, 2), Pair(code, 4), Pair(code, 6));
}

QString ColorCodeOf(int red, int green, int blue)
{
    // Each channel becomes two upper-case digits with a leading zero: 10, 20 and 255 give
    // "#0A14FF".
    const auto hex = [](int n) { return QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(red) + hex(green) + hex(blue);
}
