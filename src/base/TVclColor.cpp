/*
 * Converts colours to and from the settings store's text form by packing QColor channels into a
 * blue-green-red integer and comparing it with a fixed table of twenty named values. Writing
 * prefers a table name and falls back to "$" plus eight hexadecimal digits; reading tries the
 * names first, then a number, and hands back the caller's fallback for anything it cannot place.
 */
#include "TVclColor.h"

#include <array>

namespace {
// One entry of the name table; Bgr holds blue in bits 16 to 23, green in 8 to 15 and red in 0 to
// 7.
struct TNamedColor
{
    const char* Name;
    quint32 Bgr;
};

constexpr std::array<TNamedColor, 20> NamedColors{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

// Packs the channels, so QColor(18, 52, 86) gives 0x563412.
quint32 ToBgr(const QColor& color)
{
    return static_cast<quint32>(color.blue()) << 16 | static_cast<quint32>(color.green()) << 8 |
           static_cast<quint32>(color.red());
}

// Unpacks the same layout; any bits above the low 24 are dropped here, which is why callers must
// range-check first.
QColor FromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
} // namespace

QString ColorToVclText(const QColor& color)
{
    const quint32 bgr = ToBgr(color);
    // The exact packed value must match a table entry; a colour one step off any named one gets
    // the hexadecimal form.
    for (const TNamedColor& named : NamedColors)
        if (named.Bgr == bgr)
            return QString::fromLatin1(named.Name);
    // Eight zero-padded digits with upper-case letters, so 0x563412 is written as "$00563412".
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QColor VclTextToColor(const QString& text, const QColor& fallback)
{
    const QString trimmed = text.trimmed();
    // Name matching ignores letter case and surrounding blanks.
    for (const TNamedColor& named : NamedColors)
        if (trimmed.compare(QLatin1String(named.Name), Qt::CaseInsensitive) == 0)
            return FromBgr(named.Bgr);
    bool ok = false;
    // A leading "$" means hexadecimal, anything else is read as decimal, so "255" gives red 255.
    const qint64 value = trimmed.startsWith(QLatin1Char('$')) ? trimmed.mid(1).toLongLong(&ok, 16)
                                                              : trimmed.toLongLong(&ok, 10);
    // The high byte marks system colours and palette indexes, which have no
    // fixed value: those keep the fallback.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return fallback;
    return FromBgr(static_cast<quint32>(value));
}
