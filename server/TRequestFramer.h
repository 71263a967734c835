#pragma once
// Decides, from the bytes of a connection received so far, whether a whole
// HTTP request has arrived, whether more must come, or whether it is refused
// before its body is read (too large, malformed). Plain logic, so that the
// limits are tested without sockets.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

struct TRequestLimits
{
    std::size_t MaxHeaderBytes = 16 * 1024;
    std::uint64_t MaxBodyBytes = 16 * 1024 * 1024;
    // The request line and headers must arrive within this time, and the
    // body at this average rate on top of it.
    std::chrono::milliseconds HeaderTime{10000};
    std::uint64_t MinBytesPerSecond = 16 * 1024;

    // The whole request (headers and a body of bodyBytes) must have arrived
    // this long after its first byte could be sent.
    std::chrono::milliseconds Deadline(std::uint64_t bodyBytes) const;
};

class TRequestFramer
{
public:
    enum TState { NeedMore, Complete, Refused };

    explicit TRequestFramer(const TRequestLimits& limits) : Limits(limits) {}

    // Ready for the next request of a kept connection.
    void Reset();

    // Looks at everything received so far (always from the first byte).
    TState Look(std::string_view received);

    // Complete: the length of the request; bytes after it are not part of it.
    std::size_t Length() const { return HeaderLength + static_cast<std::size_t>(BodyLength); }
    // Known once the headers are complete.
    bool HeadersDone() const { return HeaderLength != 0; }
    std::uint64_t Body() const { return BodyLength; }
    // Refused: the HTTP status and a one-line text for the client.
    int Status() const { return FStatus; }
    const std::string& Error() const { return FError; }

private:
    const TRequestLimits& Limits;
    std::size_t HeaderLength = 0;
    std::uint64_t BodyLength = 0;
    int FStatus = 0;
    std::string FError;

    TState Refuse(int status, std::string error);
    TState ReadHeaders(std::string_view headers);
};

// A whole response with a plain-text body, closing the connection: for the
// refusals made before any handler runs.
std::string PlainResponse(int status, const std::string& text);
