#include "TTextLength.h"

#include "THexDigit.h"

#include <algorithm>

namespace {

// The characters Windows-1252 holds at bytes 0x80 to 0x9F. A reference to
// one of them, or to any character below 0x100, is not one the client wrote
// for a character it could not send: the user typed it as text.
constexpr char16_t kCp1252Extras[] = u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039"
                                     u"\u0152\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122"
                                     u"\u0161\u203A\u0153\u017E\u0178\u0081\u008D\u008F\u0090\u009D";

bool CodePageHolds(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return true;
    const auto end = std::end(kCp1252Extras) - 1;
    return cp <= 0xFFFF && std::find(std::begin(kCp1252Extras), end, static_cast<char16_t>(cp)) != end;
}

struct TReference
{
    std::size_t Bytes = 0; // 0: no reference of the client's here
    char32_t CodePoint = 0;
};

// "&#x" (any case of the x), one to six hex digits and ";", naming a
// character the code page cannot hold: exactly what the client turns back
// into one character.
TReference ReferenceAt(std::string_view text, std::size_t at)
{
    if (text.size() - at < 5 || text[at] != '&' || text[at + 1] != '#' ||
        (text[at + 2] != 'x' && text[at + 2] != 'X'))
        return {};
    std::size_t i = at + 3;
    char32_t cp = 0;
    int digits = 0;
    for (int v; i < text.size() && digits <= 6 && (v = HexDigitValue(text[i])) >= 0; ++i, ++digits)
        cp = cp * 16 + static_cast<char32_t>(v);
    if (digits < 1 || digits > 6 || i >= text.size() || text[i] != ';' || cp > 0x10FFFF || CodePageHolds(cp))
        return {};
    return {i + 1 - at, cp};
}

// The bytes of the character at `at`.
std::size_t CharacterBytes(std::string_view text, std::size_t at)
{
    const TReference first = ReferenceAt(text, at);
    if (first.Bytes == 0)
        return 1;
    // The two halves of a surrogate pair are one character.
    if (first.CodePoint >= 0xD800 && first.CodePoint <= 0xDBFF) {
        const TReference second = ReferenceAt(text, at + first.Bytes);
        if (second.Bytes != 0 && second.CodePoint >= 0xDC00 && second.CodePoint <= 0xDFFF)
            return first.Bytes + second.Bytes;
    }
    return first.Bytes;
}

} // namespace

namespace TTextLength {

std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at))
        ++count;
    return count;
}

std::size_t PrefixBytes(std::string_view text, std::size_t most)
{
    std::size_t at = 0;
    for (std::size_t count = 0; count < most && at < text.size(); ++count)
        at += CharacterBytes(text, at);
    return at;
}

} // namespace TTextLength
