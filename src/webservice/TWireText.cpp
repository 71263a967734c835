/*
 * Converts between UTF-16 strings and Windows-1252 bytes. ToWire writes each character the code
 * page holds as its byte, joining surrogate pairs first, and any other character as a hex
 * character reference. FromWire maps each byte through a 256-entry table, then
 * RestoreCharacterReferences turns those references back. Both directions share kHigh, the
 * characters of bytes 0x80 to 0x9F, which ByteOf searches and MakeTable lays over the identity
 * mapping.
 */
#include "TWireText.h"

#include <array>

namespace {

constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> MakeTable()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<char16_t>(i);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = kHigh[i];
    return t;
}

constexpr auto kTable = MakeTable();

// The byte of a code point, or -1 when Windows-1252 has no byte for it.
int ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

void AppendReference(std::string& out, char32_t cp)
{
    static const char digits[] = "0123456789ABCDEF";
    char buf[8];
    int n = 0;
    do {
        // Digits come out lowest first and are emitted in reverse: 0x4E2D fills buf with D, 2, E,
        // 4 and appends "&#x4E2D;".
        buf[n++] = digits[cp & 15];
        cp >>= 4;
    } while (cp);
    out += "&#x";
    while (n)
        out += buf[--n];
    out += ';';
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

const char16_t* Cp1252Table()
{
    return kTable.data();
}

std::string ToWire(QStringView text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char32_t cp = c;
        // A lone surrogate keeps cp at its own value, has no byte, and so travels as a reference
        // too.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        }
        const int b = ByteOf(cp);
        if (b >= 0)
            out += static_cast<char>(b);
        else
            AppendReference(out, cp);
    }
    return out;
}

QString FromWire(std::string_view bytes)
{
    // Every table entry is a single UTF-16 unit, so the string has exactly one unit per byte.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        d[i] = kTable[s[i]];
    RestoreCharacterReferences(out);
    return out;
}

void RestoreCharacterReferences(QString& text)
{
    qsizetype at = text.indexOf(QLatin1String("&#x"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (at >= 0) {
        qsizetype i = at + 3;
        char32_t cp = 0;
        int digits = 0;
        int v;
        // The loop stops after a seventh digit, which then fails the check below.
        while (i < text.size() && digits <= 6 && (v = HexValue(text[i].unicode())) >= 0) {
            cp = cp * 16 + static_cast<char32_t>(v);
            ++digits;
            ++i;
        }
        // Example: "a&#x4E2D;b" reads four digits and finds the semicolon, and 0x4E2D has no byte,
        // so it becomes one character; "&#xE9;" has a byte, so it stays as typed.
        const bool ours = digits >= 1 && digits <= 6 && i < text.size() && text[i] == u';' &&
                          cp <= 0x10FFFF && ByteOf(cp) < 0;
        if (ours) {
            out += QStringView(text).mid(copied, at - copied);
            if (cp > 0xFFFF) {
                out += QChar(QChar::highSurrogate(cp));
                out += QChar(QChar::lowSurrogate(cp));
            } else {
                out += QChar(static_cast<char16_t>(cp));
            }
            copied = i + 1;
        }
        // After a replaced reference the search resumes past its semicolon; otherwise it resumes
        // just past the "&#x", so the text after it is searched again.
        at = text.indexOf(QLatin1String("&#x"), ours ? i + 1 : at + 3, Qt::CaseInsensitive);
    }
    out += QStringView(text).mid(copied);
    text = std::move(out);
}
