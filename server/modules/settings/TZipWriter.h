#pragma once
// A zip archive of stored (uncompressed) files, built in memory: what a
// website backup mails, readable by every unzip tool.

#include <cstdint>
#include <string>
#include <vector>

class TZipWriter
{
public:
    // name: a path inside the archive with "/" between folders.
    void Add(const std::string& name, const std::string& bytes);
    // The whole archive.
    std::string Finish() const;

private:
    struct TEntry
    {
        std::string Name;
        std::uint32_t Crc;
        std::uint32_t Size;
        std::uint32_t Offset;
    };
    std::string Data;
    std::vector<TEntry> Entries;
};
