#include "TZipWriter.h"

#include <array>
#include <stdexcept>

namespace {

void Put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 1 January 2000, noon: the archive's entries carry no meaningful time.
constexpr std::uint32_t kDosTime = 12u << 11;
constexpr std::uint32_t kDosDate = (20u << 9) | (1u << 5) | 1u;

} // namespace

std::uint32_t TZipWriter::Crc32(const std::string& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void TZipWriter::Add(const std::string& name, const std::string& bytes)
{
    // Without the 64-bit extensions an archive stays below 4 GB.
    if (bytes.size() >= 0xFFFFFFFFu || Data.size() + bytes.size() + name.size() + 30 >= 0xFFFFFFFFu ||
        Entries.size() >= 0xFFFF)
        throw std::runtime_error("the backup is too large for a zip archive");
    const TEntry e{name, Crc32(bytes), static_cast<std::uint32_t>(bytes.size()),
                   static_cast<std::uint32_t>(Data.size())};
    Put32(Data, 0x04034b50);
    Put16(Data, 10); // version needed: 1.0
    Put16(Data, 0);  // flags
    Put16(Data, 0);  // stored
    Put16(Data, kDosTime);
    Put16(Data, kDosDate);
    Put32(Data, e.Crc);
    Put32(Data, e.Size);
    Put32(Data, e.Size);
    Put16(Data, static_cast<std::uint32_t>(name.size()));
    Put16(Data, 0);
    Data += name;
    Data += bytes;
    Entries.push_back(e);
}

std::string TZipWriter::Finish() const
{
    std::string out = Data;
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    for (const TEntry& e : Entries) {
        Put32(out, 0x02014b50);
        Put16(out, 20); // made by
        Put16(out, 10);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.Crc);
        Put32(out, e.Size);
        Put32(out, e.Size);
        Put16(out, static_cast<std::uint32_t>(e.Name.size()));
        Put16(out, 0); // extra
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        Put32(out, 0); // external attributes
        Put32(out, e.Offset);
        out += e.Name;
    }
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryStart);
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(Entries.size()));
    Put16(out, static_cast<std::uint32_t>(Entries.size()));
    Put32(out, directorySize);
    Put32(out, directoryStart);
    Put16(out, 0);
    return out;
}
