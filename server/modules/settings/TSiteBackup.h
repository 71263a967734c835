#pragma once
// A website's backup: its pages, options and style sheets (not its images or
// resource files) in one zip archive. The service sends no mail: the archive
// and a note of the address it is for go to the outbox in the data folder,
// where a mail transport would pick them up.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class TDatabase;
class TSiteFiles;

class TSiteBackup
{
public:
    // The archive's bytes.
    static std::string Zip(TDatabase& db, const TSiteFiles& files, std::int32_t hostId);
    // Writes the archive and its note to DIR/outbox; returns the archive's
    // path. Throws EServiceError, with the system's reason, when they cannot
    // be written.
    static std::filesystem::path Send(TDatabase& db, const TSiteFiles& files, std::int32_t hostId,
                                      const std::string& address);
    // DIR/outbox.
    static std::filesystem::path Outbox(const TSiteFiles& files);

    // Writes a new file whole; throws EServiceError when it cannot.
    using TFileWriter = std::function<void(const std::filesystem::path&, const std::string&)>;
    static void WriteNewFile(const std::filesystem::path& path, const std::string& bytes);
    // Puts the archive and then its note (made from the archive's file name)
    // into the outbox as baseName.zip and baseName.txt (with "-2", "-3"...
    // when taken), each first written under
    // a name ending in ".part" and then renamed: a mail transport never finds
    // a part of either, and after a failure nothing of them is left. Returns
    // the archive's path.
    static std::filesystem::path Post(const std::filesystem::path& outbox, const std::string& baseName,
                                      const std::string& archive,
                                      const std::function<std::string(const std::string&)>& note,
                                      const TFileWriter& write = WriteNewFile);
};
