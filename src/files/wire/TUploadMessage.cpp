/*
 * Writes and reads the upload messages as fixed-width text. AppendUploadMessage lays out the
 * 61-character header and then the payload, and UploadSegmentSizes splits a file into chunk-sized
 * data lengths. ParseUploadMessage checks a message field by field and returns views into it. The
 * two number helpers pad numbers with leading blanks and read them back, accepting a minus sign
 * only where the caller allows one.
 */
#include "TUploadMessage.h"

#include <charconv>

namespace {

void AppendNumber(std::string& out, std::uint64_t n)
{
    // A 64-bit unsigned value has at most 20 decimal digits, so this buffer always holds it; 123
    // becomes 17 blanks and then "123".
    char digits[UploadNumberWidth];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    const std::size_t length = static_cast<std::size_t>(end - digits);
    out.append(UploadNumberWidth - length, ' ');
    out.append(digits, length);
}

// A field of blanks then digits; a minus sign only for the host id.
bool ReadNumber(std::string_view field, bool allowSign, std::int64_t& value)
{
    std::size_t at = field.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return false;
    const char* first = field.data() + at;
    const char* last = field.data() + field.size();
    if (!allowSign && *first == '-')
        return false;
    // from_chars takes no plus sign, and the end == last test refuses blanks or any other
    // character after the digits.
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

} // namespace

void AppendUploadMessage(std::string& out, TUploadPhase phase, std::int64_t hostId,
                         std::string_view remotePath, std::string_view data)
{
    if (phase == TUploadPhase::Closing)
        data = {};
    out.reserve(out.size() + UploadHeaderLength + remotePath.size() + data.size());
    out += static_cast<char>(phase);
    if (hostId < 0) {
        // Right-aligned like the others, the sign before the digits.
        const std::string digits = std::to_string(hostId);
        // The widest value, the 64-bit minimum, is exactly 20 characters with its sign, so the
        // padding count never goes below zero.
        out.append(UploadNumberWidth - digits.size(), ' ');
        out += digits;
    } else {
        AppendNumber(out, static_cast<std::uint64_t>(hostId));
    }
    AppendNumber(out, remotePath.size());
    AppendNumber(out, data.size());
    out += remotePath;
    out += data;
}

std::vector<std::size_t> UploadSegmentSizes(std::uint64_t fileSize)
{
    std::vector<std::size_t> sizes;
    // Example: 1,000,000 bytes give 499001, 499001 and 1998, while zero bytes give an empty list.
    while (fileSize > 0) {
        const std::size_t n =
            fileSize < UploadChunkSize ? static_cast<std::size_t>(fileSize) : UploadChunkSize;
        sizes.push_back(n);
        fileSize -= n;
    }
    return sizes;
}

std::string ParseUploadMessage(std::string_view message, TUploadMessageView& out, std::size_t maxData)
{
    if (message.size() < UploadHeaderLength)
        return "The upload message is shorter than its header (" + std::to_string(UploadHeaderLength) +
               " characters)";
    const char phase = message[0];
    if (phase != '2' && phase != '3' && phase != '4')
        return std::string("The upload message has the unknown phase \"") +
               (static_cast<unsigned char>(phase) < 0x20 ? ' ' : phase) + "\" (2, 3 or 4 expected)";
    std::int64_t host = 0, pathLength = 0, dataLength = 0;
    if (!ReadNumber(message.substr(1, UploadNumberWidth), true, host))
        return "The host id of the upload message is not a number";
    if (!ReadNumber(message.substr(1 + UploadNumberWidth, UploadNumberWidth), false, pathLength))
        return "The path length of the upload message is not a number";
    if (!ReadNumber(message.substr(1 + 2 * UploadNumberWidth, UploadNumberWidth), false, dataLength))
        return "The data length of the upload message is not a number";
    const std::string_view rest = message.substr(UploadHeaderLength);
    // The path must fit in what follows the header, and the data must take exactly the rest, so
    // both extra and missing bytes are refused. Neither length can be negative, because their
    // fields were read without a sign.
    if (static_cast<std::uint64_t>(pathLength) > rest.size() ||
        static_cast<std::uint64_t>(dataLength) != rest.size() - static_cast<std::size_t>(pathLength))
        return "The upload message holds " + std::to_string(rest.size()) +
               " characters after its header, not the path and data lengths it gives (" +
               std::to_string(pathLength) + " and " + std::to_string(dataLength) + ")";
    if (phase == '4' && dataLength != 0)
        return "The closing upload message carries data";
    // This check comes after the length match, so maxData only limits a message that is otherwise
    // well formed.
    if (static_cast<std::uint64_t>(dataLength) > maxData)
        return "The upload message carries more than " + std::to_string(maxData) + " data bytes";
    out.Phase = static_cast<TUploadPhase>(phase);
    out.HostId = host;
    // Both views point into message, so message must outlive out.
    out.RemotePath = rest.substr(0, static_cast<std::size_t>(pathLength));
    out.Data = rest.substr(static_cast<std::size_t>(pathLength));
    return {};
}
