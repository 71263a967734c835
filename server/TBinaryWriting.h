#pragma once
// Little-endian numbers and the CRC-32 of zip and PNG, for the files the
// server writes itself: backup archives and demo images.

#include <array>
#include <cstdint>
#include <string>

inline void PutLe16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

inline void PutLe32(std::string& out, std::uint32_t v)
{
    PutLe16(out, v & 0xffff);
    PutLe16(out, v >> 16);
}

inline std::uint32_t Crc32(const std::string& bytes)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (const char b : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}
