/*
 * Frames HTTP requests by rescanning the whole received buffer on every Look call. Until the blank
 * line that ends the headers is found, it only watches the header size. After that, ReadHeaders
 * takes Content-Length and refuses chunked or oversized bodies, and Look then only compares the
 * buffer size with the header length plus the body length. A refusal sets a status and a text that
 * stay until Reset, and PlainResponse turns them into a reply that closes the connection.
 */
#include "TRequestFramer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Compares header names without regard to ASCII case; the cast to unsigned char keeps std::tolower
// defined for bytes above 127.
bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips spaces and tabs from both ends, and a trailing CR, so a CR LF line that was split on LF
// loses its CR.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

const char* Reason(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

} // namespace

// Header time plus the body's transfer time at the minimum rate, rounded down to whole
// milliseconds; the max with 1 keeps a zero rate from dividing by zero. With the defaults, a 1 MiB
// body gets 10000 + 1048576 * 1000 / 16384 = 74000 ms.
std::chrono::milliseconds TRequestLimits::Deadline(std::uint64_t bodyBytes) const
{
    return HeaderTime +
           std::chrono::milliseconds(bodyBytes * 1000 / std::max<std::uint64_t>(1, MinBytesPerSecond));
}

void TRequestFramer::Reset()
{
    HeaderLength = 0;
    BodyLength = 0;
    FStatus = 0;
    FError.clear();
}

TRequestFramer::TState TRequestFramer::Refuse(int status, std::string error)
{
    FStatus = status;
    FError = std::move(error);
    return Refused;
}

TRequestFramer::TState TRequestFramer::Look(std::string_view received)
{
    // A refusal stays in force: later calls return it without rescanning until Reset clears
    // FStatus.
    if (FStatus)
        return Refused;
    if (!HeadersDone()) {
        // Lines may end in CR LF or, leniently, in LF alone.
        std::size_t end = received.find("\r\n\r\n");
        std::size_t after = end == std::string_view::npos ? end : end + 4;
        const std::size_t lf = received.find("\n\n");
        // Takes whichever terminator comes first, so headers ended by LF LF are not stretched to a
        // later CR LF CR LF inside the body.
        if (lf != std::string_view::npos && (end == std::string_view::npos || lf < end))
            after = lf + 2;
        if (after == std::string_view::npos || after > Limits.MaxHeaderBytes) {
            // With no terminator, after is npos and min yields the received size, so a buffer
            // already past the limit is refused at once instead of waiting. A terminator found
            // beyond the limit is always refused.
            if (std::min(received.size(), after) > Limits.MaxHeaderBytes)
                return Refuse(431, "The request's headers are longer than the " +
                                       std::to_string(Limits.MaxHeaderBytes) +
                                       " bytes the web service takes");
            return NeedMore;
        }
        // Only the header block is read, so body bytes that look like header lines are never
        // parsed.
        const TState headers = ReadHeaders(received.substr(0, after));
        if (headers == Refused)
            return Refused;
        // after is at least 2 here, so a nonzero HeaderLength reliably marks the headers as done.
        HeaderLength = after;
    }
    return received.size() >= Length() ? Complete : NeedMore;
}

// Skips the request line, everything up to the first LF, and reads each later line as name: value.
// Lines without a colon, the blank terminator among them, are ignored.
TRequestFramer::TState TRequestFramer::ReadHeaders(std::string_view headers)
{
    bool hasLength = false;
    std::size_t from = headers.find('\n');
    while (from != std::string_view::npos && from + 1 < headers.size()) {
        const std::size_t next = headers.find('\n', from + 1);
        const std::string_view line =
            headers.substr(from + 1, next == std::string_view::npos ? next : next - from - 1);
        from = next;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        // Any Transfer-Encoding header is refused, whatever its value, because only a body with a
        // given length can be framed here.
        if (SameNoCase(name, "Transfer-Encoding"))
            return Refuse(411, "The web service takes a request body only with its length given "
                               "(Content-Length), not in chunks");
        if (SameNoCase(name, "Content-Length")) {
            std::uint64_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars rejects signs, inner blanks and values beyond 64 bits, and a repeated
            // Content-Length passes only when it equals the earlier one.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
                (hasLength && n != BodyLength))
                return Refuse(400, "The request's Content-Length is not a number of bytes");
            hasLength = true;
            BodyLength = n;
        }
    }
    // Checked after all lines; without Content-Length the body length stays 0 and passes.
    if (BodyLength > Limits.MaxBodyBytes)
        return Refuse(413, "The request of " + std::to_string(BodyLength) + " bytes is larger than the " +
                               std::to_string(Limits.MaxBodyBytes) + " bytes the web service takes");
    return NeedMore;
}

std::string PlainResponse(int status, const std::string& text)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
           std::to_string(text.size()) + "\r\n\r\n" + text;
}
