#pragma once
// The messages of the file-upload web service, built by the client and read
// by the reference service: a phase character, three right-aligned decimal
// fields of 20 characters (host id, path length, data length), the remote
// path, then the data bytes unchanged. Plain C++ so both sides share it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TUploadPhase : char {
    First = '2',   // the first data message of a file
    Further = '3', // every further data message
    Closing = '4'  // the closing message: no data, the file is complete
};

// Largest number of file bytes in one data message.
constexpr std::size_t UploadChunkSize = 499001;
// Largest file the client sends.
constexpr std::int64_t MaxUploadFileSize = 100000000;
// The width of each number field.
constexpr std::size_t UploadNumberWidth = 20;
constexpr std::size_t UploadHeaderLength = 1 + 3 * UploadNumberWidth;

// Appends the whole message to out (which is not cleared, so a caller can
// reuse its buffer). Closing messages carry no data.
void AppendUploadMessage(std::string& out, TUploadPhase phase, std::int64_t hostId,
                         std::string_view remotePath, std::string_view data);

// The data lengths of the data messages a file of fileSize bytes is sent in,
// in order; empty for an empty file (only the closing message is sent).
std::vector<std::size_t> UploadSegmentSizes(std::uint64_t fileSize);

struct TUploadMessageView
{
    TUploadPhase Phase = TUploadPhase::First;
    std::int64_t HostId = 0;
    std::string_view RemotePath;
    std::string_view Data;
};

// Reads a message; the views point into message. Returns the empty text when
// it is well formed, else why not, as one sentence for the sender. A
// service that says it takes larger messages passes its own maxData.
std::string ParseUploadMessage(std::string_view message, TUploadMessageView& out,
                               std::size_t maxData = UploadChunkSize);
