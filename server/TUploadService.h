#pragma once
// The file-upload web service: one message per request in the form field
// "qryStr". Data messages are kept in a staging file per website and path;
// only the closing message puts the assembled file in its place, so an
// upload that stops halfway never replaces the file that was there. Answers
// "OK", "Failed" (the bytes could not be written) or an error text.

#include "TServiceReply.h"
#include "TUploadMessage.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

class TDatabase;
class TFormFields;
class TSiteFiles;

class TUploadService
{
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    // Staging files live in dataDir/uploads, emptied at start. Uploads may
    // hold at most stagingSpace bytes at once (the space the service has
    // for them); a data message beyond it is answered "Failed". 0: no limit.
    // A cancelled or failed upload never sends its closing message: its
    // staged part is dropped, and its space freed, once no message for it
    // came for idleLimit.
    TUploadService(TDatabase& db, const TSiteFiles& files, const std::string& dataDir,
                   std::uint64_t stagingSpace = 0, std::chrono::seconds idleLimit = std::chrono::hours(1));

    // Never throws.
    TServiceReply Handle(const TFormFields& form);

    // The most data bytes a message may carry, said to clients in the reply
    // header "X-Upload-Part-Limit" of every answer: more than the
    // protocol's 499001 lets a client on a distant link wait for fewer
    // answers. Never less than 499001; within the largest request taken.
    std::size_t PartLimit = UploadChunkSize;

    // The time staged parts are aged by; tests turn it by hand.
    TClock Clock = [] { return std::chrono::steady_clock::now(); };
    // Staged parts not finished yet, and their bytes.
    std::size_t StagedCount();
    std::uint64_t StagedSpace();

private:
    struct TStaged
    {
        std::filesystem::path File;
        std::uint64_t Size = 0;
        std::chrono::steady_clock::time_point LastUsed;
    };
    using TKey = std::pair<std::int64_t, std::string>;

    TServiceReply Answer(const TFormFields& form);
    TServiceReply Run(const std::string& message);
    TServiceReply Store(const TKey& key, bool first, std::string_view data);
    TServiceReply Close(const TKey& key, const std::filesystem::path& target);
    // Drops the parts that waited longer than the idle limit. Lock held.
    void DropIdle(std::chrono::steady_clock::time_point now);

    TDatabase& Db;
    const TSiteFiles& Files;
    const std::filesystem::path StagingFolder;
    const std::uint64_t StagingSpace;
    const std::chrono::seconds IdleLimit;
    std::mutex Lock; // over the staged uploads
    std::map<TKey, TStaged> Staged;
    std::uint64_t StagedBytes = 0;
    std::uint64_t NextStagingNumber = 0;
};
