#include "TMime.h"

#include <array>
#include <cstring>

namespace {

constexpr char kDigits[] = "0123456789abcdef";
constexpr unsigned char kBad = 0x80;

constexpr std::array<unsigned char, 256> MakeDecodeTable()
{
    std::array<unsigned char, 256> t{};
    for (auto& v : t)
        v = kBad;
    for (int i = 0; i < 10; ++i)
        t['0' + i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 6; ++i) {
        t['a' + i] = static_cast<unsigned char>(10 + i);
        t['A' + i] = static_cast<unsigned char>(10 + i);
    }
    return t;
}

// Two output characters per byte value, looked up as one pair.
constexpr std::array<char, 512> MakeEncodeTable()
{
    std::array<char, 512> t{};
    for (int b = 0; b < 256; ++b) {
        t[2 * b] = kDigits[b >> 4];
        t[2 * b + 1] = kDigits[b & 15];
    }
    return t;
}

constexpr auto kDecode = MakeDecodeTable();
constexpr auto kEncode = MakeEncodeTable();

} // namespace

void TMime::EncodeTo(const unsigned char* in, std::size_t n, char* out) noexcept
{
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(out + 2 * i, &kEncode[2 * in[i]], 2);
}

bool TMime::DecodeTo(const char* in, std::size_t n, unsigned char* out) noexcept
{
    if (n % 2 != 0)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    const std::size_t bytes = n / 2;
    // Errors are gathered in one flag instead of a branch per byte.
    unsigned char bad = 0;
    std::size_t i = 0;
    for (; i + 4 <= bytes; i += 4) {
        const unsigned char h0 = kDecode[p[2 * i]], l0 = kDecode[p[2 * i + 1]];
        const unsigned char h1 = kDecode[p[2 * i + 2]], l1 = kDecode[p[2 * i + 3]];
        const unsigned char h2 = kDecode[p[2 * i + 4]], l2 = kDecode[p[2 * i + 5]];
        const unsigned char h3 = kDecode[p[2 * i + 6]], l3 = kDecode[p[2 * i + 7]];
        bad |= h0 | l0 | h1 | l1 | h2 | l2 | h3 | l3;
        out[i] = static_cast<unsigned char>(h0 << 4 | (l0 & 15));
        out[i + 1] = static_cast<unsigned char>(h1 << 4 | (l1 & 15));
        out[i + 2] = static_cast<unsigned char>(h2 << 4 | (l2 & 15));
        out[i + 3] = static_cast<unsigned char>(h3 << 4 | (l3 & 15));
    }
    for (; i < bytes; ++i) {
        const unsigned char h = kDecode[p[2 * i]], l = kDecode[p[2 * i + 1]];
        bad |= h | l;
        out[i] = static_cast<unsigned char>(h << 4 | (l & 15));
    }
    return (bad & kBad) == 0;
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
    case 1: return "str";
    case 2: return "int";
    case 3: return "float";
    case 4: return "date";
    default: return "";
    }
}
