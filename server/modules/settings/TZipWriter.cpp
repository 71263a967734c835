/*
 * Builds a zip archive in memory. Each Add appends a local header, the entry's name and its raw
 * bytes to Data, and records the checksum, size and offset. Finish then appends a central
 * directory rebuilt from those records, followed by the end record that points to it.
 */
#include "TZipWriter.h"

#include "EServiceError.h"
#include "TBinaryWriting.h"

namespace {

// 1 January 2000, noon: the archive's entries carry no meaningful time.
constexpr std::uint32_t kDosTime = 12u << 11;
constexpr std::uint32_t kDosDate = (20u << 9) | (1u << 5) | 1u;

} // namespace

// The 30 in the check is the fixed size of a local header. The entry count is capped because the
// end record stores it in 16 bits.
void TZipWriter::Add(const std::string& name, const std::string& bytes)
{
    // Without the 64-bit extensions an archive stays below 4 GB.
    if (bytes.size() >= 0xFFFFFFFFu || Data.size() + bytes.size() + name.size() + 30 >= 0xFFFFFFFFu ||
        Entries.size() >= 0xFFFF)
        throw EServiceError("The backup is too large for a zip archive");
    // The entry is built before its header is written, so Offset is where this local header
    // starts, which is the position the central directory must point back to.
    const TEntry e{name, Crc32(bytes), static_cast<std::uint32_t>(bytes.size()),
                   static_cast<std::uint32_t>(Data.size())};
    PutLe32(Data, 0x04034b50);
    PutLe16(Data, 10); // version needed: 1.0
    PutLe16(Data, 0);  // flags
    // Method 0 means the bytes follow unchanged, which is why the compressed and uncompressed
    // sizes are both e.Size.
    PutLe16(Data, 0);  // stored
    PutLe16(Data, kDosTime);
    PutLe16(Data, kDosDate);
    PutLe32(Data, e.Crc);
    PutLe32(Data, e.Size);
    PutLe32(Data, e.Size);
    PutLe16(Data, static_cast<std::uint32_t>(name.size()));
    PutLe16(Data, 0);
    Data += name;
    Data += bytes;
    Entries.push_back(e);
}

// Works on a copy of Data, so it can be called more than once and entries can still be added
// afterwards. Example: one entry "a.css" of 100 bytes gives 30+5+100 = 135 bytes of entry, a 46+5
// = 51-byte directory starting at 135, and a 22-byte end record, 208 bytes in all.
std::string TZipWriter::Finish() const
{
    std::string out = Data;
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    for (const TEntry& e : Entries) {
        PutLe32(out, 0x02014b50);
        PutLe16(out, 20); // made by
        PutLe16(out, 10);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, kDosTime);
        PutLe16(out, kDosDate);
        PutLe32(out, e.Crc);
        PutLe32(out, e.Size);
        PutLe32(out, e.Size);
        PutLe16(out, static_cast<std::uint32_t>(e.Name.size()));
        PutLe16(out, 0); // extra
        PutLe16(out, 0); // comment
        PutLe16(out, 0); // disk
        PutLe16(out, 0); // internal attributes
        PutLe32(out, 0); // external attributes
        PutLe32(out, e.Offset);
        out += e.Name;
    }
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryStart);
    PutLe32(out, 0x06054b50);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, static_cast<std::uint32_t>(Entries.size()));
    PutLe16(out, static_cast<std::uint32_t>(Entries.size()));
    PutLe32(out, directorySize);
    PutLe32(out, directoryStart);
    PutLe16(out, 0);
    return out;
}
