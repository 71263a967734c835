#pragma once
// A website's backup: its pages, options and style sheets (not its images or
// resource files) in one zip archive. The service sends no mail: the archive
// and a note of the address it is for go to the outbox in the data folder,
// where a mail transport would pick them up.

#include <cstdint>
#include <filesystem>
#include <string>

class TDatabase;
class TSiteFiles;

class TSiteBackup
{
public:
    // The archive's bytes.
    static std::string Zip(TDatabase& db, const TSiteFiles& files, std::int32_t hostId);
    // Writes the archive and its note to DIR/outbox; returns the archive's path.
    static std::filesystem::path Send(TDatabase& db, const TSiteFiles& files, std::int32_t hostId,
                                      const std::string& address);
    // DIR/outbox.
    static std::filesystem::path Outbox(const TSiteFiles& files);
};
