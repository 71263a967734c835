/*
 * Carries out the upload protocol for each request. Handle wraps Answer, which turns every
 * exception into an error reply. Answer takes the message from the form field and passes it to
 * Run. Run checks the message, the website and the path, then sends data parts to Store and the
 * closing message to Close. Store appends each part to a numbered staging file, found in Staged
 * under the website id and path, and Close renames that file onto the target. Staged and
 * StagedBytes are shared by all requests and guarded by Lock, and both Store and Close first drop
 * idle uploads.
 */
#include "TUploadService.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TFormFields.h"
#include "TSiteFiles.h"
#include "TUploadMessage.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kOk = "OK";
constexpr const char* kFailed = "Failed";

// Holds the database's mutex for the whole query; true when a website row with that id exists.
bool WebsiteExists(TDatabase& db, std::int64_t hostId)
{
    std::lock_guard<std::mutex> guard(db.Mutex());
    TStatement st = db.Prepare("SELECT 1 FROM websites WHERE id = ?1");
    st.Bind(1, hostId);
    return st.Step();
}

// Opening, writing and the flush done by close all report failure through fail(), so a full disk
// still gives false.
bool WriteBytes(const fs::path& file, std::string_view data, bool append)
{
    std::ofstream out(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return !out.fail();
}

} // namespace

TUploadService::TUploadService(TDatabase& db, const TSiteFiles& files, const std::string& dataDir,
                               std::uint64_t stagingSpace, std::chrono::seconds idleLimit)
    : Db(db), Files(files), StagingFolder(fs::path(dataDir) / "uploads"), StagingSpace(stagingSpace),
      IdleLimit(idleLimit)
{
    // What an earlier run left half sent can never be completed.
    std::error_code ec;
    // The error code lets a missing folder pass, while create_directories throws and stops
    // construction if the folder cannot be made; NextStagingNumber restarts at zero, and emptying
    // the folder keeps new names clear of leftovers.
    fs::remove_all(StagingFolder, ec);
    fs::create_directories(StagingFolder);
}

TServiceReply TUploadService::Handle(const TFormFields& form)
{
    TServiceReply reply = Answer(form);
    // Added to error replies as well, and never below UploadChunkSize.
    reply.Headers.emplace_back("X-Upload-Part-Limit", std::to_string(std::max(PartLimit, UploadChunkSize)));
    return reply;
}

TServiceReply TUploadService::Answer(const TFormFields& form)
{
    try {
        const std::string* message = form.Find("qryStr");
        if (!message)
            return TServiceReply::Error("Missing form field \"qryStr\"");
        return Run(*message);
    } catch (const EServiceError& e) {
        return TServiceReply::Error(e.what());
    } catch (const std::exception& e) {
        return TServiceReply::Error(std::string("Internal error of the file-upload service: ") + e.what());
    } catch (...) {
        return TServiceReply::Error("Internal error of the file-upload service");
    }
}

TServiceReply TUploadService::Run(const std::string& message)
{
    TUploadMessageView m;
    // The parse limit is the same value the reply header announces, so a client that keeps to the
    // header is not refused for size.
    const std::string problem = ParseUploadMessage(message, m, std::max(PartLimit, UploadChunkSize));
    if (!problem.empty())
        throw EServiceError(problem);
    // The range check comes before the narrowing cast for Resolve below.
    if (m.HostId < INT32_MIN || m.HostId > INT32_MAX || !WebsiteExists(Db, m.HostId))
        throw EServiceError("Unknown website id " + std::to_string(m.HostId));
    TSiteFiles::CheckReference(m.RemotePath);
    const std::string_view top = TSiteFiles::TopFolderOf(m.RemotePath);
    if (top.empty())
        throw EServiceError("The file reference " + QuoteForError(m.RemotePath) +
                            " is refused: it does not name a file in the folder \"images\" or \"files\"");
    const fs::path target = Files.Resolve(static_cast<std::int32_t>(m.HostId), m.RemotePath, top);
    std::error_code ec;
    // A target that does not exist yet gives false here, so a new file passes.
    if (fs::is_directory(target, ec))
        throw EServiceError(QuoteForError(m.RemotePath) + " is a folder; a file cannot replace it");

    // The path is copied into an owned string because the key stays in Staged after this request's
    // message is gone.
    const TKey key{m.HostId, std::string(m.RemotePath)};
    if (m.Phase == TUploadPhase::Closing)
        return Close(key, target);
    return Store(key, m.Phase == TUploadPhase::First, m.Data);
}

std::size_t TUploadService::StagedCount()
{
    std::lock_guard<std::mutex> guard(Lock);
    return Staged.size();
}

std::uint64_t TUploadService::StagedSpace()
{
    std::lock_guard<std::mutex> guard(Lock);
    return StagedBytes;
}

// Scans every entry on each call. With an idle limit of one hour, an entry last used at 10:00 is
// dropped at 11:00, because a gap equal to the limit is not less than it.
void TUploadService::DropIdle(std::chrono::steady_clock::time_point now)
{
    for (auto it = Staged.begin(); it != Staged.end();) {
        if (now - it->second.LastUsed < IdleLimit) {
            ++it;
            continue;
        }
        std::error_code ec;
        fs::remove(it->second.File, ec);
        StagedBytes -= it->second.Size;
        it = Staged.erase(it);
    }
}

TServiceReply TUploadService::Store(const TKey& key, bool first, std::string_view data)
{
    std::lock_guard<std::mutex> guard(Lock);
    // The clock is read once, so dropping and LastUsed use the same moment.
    const auto now = Clock();
    DropIdle(now);
    auto it = Staged.find(key);
    // An existing entry keeps its file name, its counted bytes are released, and the write below
    // truncates because append is false.
    if (first) {
        // A new first part starts the file again, whatever came before.
        if (it == Staged.end())
            it = Staged
                     .emplace(key, TStaged{StagingFolder / (std::to_string(++NextStagingNumber) + ".part"), 0,
                                           now})
                     .first;
        StagedBytes -= it->second.Size;
        it->second.Size = 0;
    } else if (it == Staged.end()) {
        throw EServiceError("The upload of " + QuoteForError(key.second) +
                            " was not begun: its first part did not arrive");
    }
    TStaged& staged = it->second;
    staged.LastUsed = now;
    // All uploads share the limit. With a limit of 1,000,000, 600,000 bytes staged and a
    // 499,001-byte part, 1,099,001 exceeds it, so nothing is written.
    if (StagingSpace != 0 && StagedBytes + data.size() > StagingSpace)
        return TServiceReply::Plain(kFailed);
    if (!WriteBytes(staged.File, data, !first))
        return TServiceReply::Plain(kFailed);
    // Sizes grow only after a successful write.
    staged.Size += data.size();
    StagedBytes += data.size();
    return TServiceReply::Plain(kOk);
}

TServiceReply TUploadService::Close(const TKey& key, const fs::path& target)
{
    std::lock_guard<std::mutex> guard(Lock);
    DropIdle(Clock());
    std::error_code ec;
    // An error here is ignored; it shows up in the write or rename that follows.
    fs::create_directories(target.parent_path(), ec);
    const auto it = Staged.find(key);
    // Writing with truncate replaces any existing target with an empty file.
    if (it == Staged.end()) {
        // An empty file is sent as the closing message alone.
        if (!WriteBytes(target, {}, false))
            throw EServiceError("The file " + QuoteForError(key.second) + " cannot be written");
        return TServiceReply::Plain(kOk);
    }
    // Copied because erasing invalidates the iterator.
    const TStaged staged = it->second;
    Staged.erase(it);
    StagedBytes -= staged.Size;
    fs::rename(staged.File, target, ec);
    if (ec) {
        // The message is saved first because the remove below reuses ec; after a failed rename the
        // staged file is gone and the upload must begin again.
        const std::string cause = ec.message();
        fs::remove(staged.File, ec);
        throw EServiceError("The file " + QuoteForError(key.second) + " cannot be stored: " + cause);
    }
    return TServiceReply::Plain(kOk);
}
