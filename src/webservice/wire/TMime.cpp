#include "TMime.h"

#include "TVectorClones.h"

#include <cstring>

// Both loops are written so that the compiler can turn them into vector code:
// arithmetic per byte and no table look-ups.

namespace {
inline unsigned char DigitOf(unsigned char nibble)
{
    return static_cast<unsigned char>(nibble + '0' + (nibble > 9 ? 'a' - '0' - 10 : 0));
}

// The value of a hex digit of either case; meaningless for other characters,
// which IsDigit tells apart.
inline unsigned char ValueOf(unsigned char c)
{
    return static_cast<unsigned char>((c & 15) + 9 * ((c >> 6) & 1));
}

// 1 for a hex digit of either case, else 0.
inline unsigned char IsDigit(unsigned char c)
{
    const unsigned char lower = static_cast<unsigned char>(c | 0x20);
    return static_cast<unsigned char>((static_cast<unsigned char>(c - '0') < 10) |
                                      (static_cast<unsigned char>(lower - 'a') < 6));
}
} // namespace

BRISKO_VECTOR_CLONES
void TMime::EncodeTo(const unsigned char* in, std::size_t n, char* out) noexcept
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = in[i];
        out[2 * i] = static_cast<char>(DigitOf(b >> 4));
        out[2 * i + 1] = static_cast<char>(DigitOf(b & 15));
    }
}

BRISKO_VECTOR_CLONES
bool TMime::DecodeTo(const char* in, std::size_t n, unsigned char* out) noexcept
{
    if (n % 2 != 0)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    // Errors are gathered in one flag instead of a branch per byte.
    unsigned char bad = 0;
    for (std::size_t i = 0; i < n / 2; ++i) {
        const unsigned char h = p[2 * i], l = p[2 * i + 1];
        bad |= static_cast<unsigned char>((IsDigit(h) & IsDigit(l)) ^ 1);
        out[i] = static_cast<unsigned char>(ValueOf(h) << 4 | ValueOf(l));
    }
    return bad == 0;
}

BRISKO_VECTOR_CLONES
bool TMime::IsHex(const char* text, std::size_t n) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    unsigned char ok = 1;
    for (std::size_t i = 0; i < n; ++i)
        ok &= IsDigit(p[i]);
    return ok != 0;
}

std::string TMime::Encode(std::string_view bytes)
{
    std::string out;
    AppendEncoded(out, bytes);
    return out;
}

void TMime::AppendEncoded(std::string& out, std::string_view bytes)
{
    const std::size_t at = out.size();
    out.resize(at + 2 * bytes.size());
    EncodeTo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data() + at);
}

std::string TMime::Decode(std::string_view hex)
{
    std::string out(hex.size() / 2, '\0');
    if (!DecodeTo(hex.data(), hex.size(), reinterpret_cast<unsigned char*>(out.data())))
        throw EMimeError(hex.size() % 2 ? "A hex-coded value has an odd number of digits"
                                        : "A hex-coded value holds a character that is not a hex digit");
    return out;
}

const char* FieldTypeName(int fieldType) noexcept
{
    switch (fieldType) {
    case 1:
        return "str";
    case 2:
        return "int";
    case 3:
        return "float";
    case 4:
        return "date";
    default:
        return "";
    }
}
