#pragma once
// What a service said it takes beyond what the protocol promises, by its
// address, for the program's lifetime. A service says it in a header of its
// replies; an older one says nothing, and the protocol's own limits hold.

#include <QString>

#include <cstddef>
#include <string>

class TServiceOffers
{
public:
    // The reply header in which the file-upload service names the most data
    // bytes it takes in one message.
    static constexpr const char* UploadPartHeader = "X-Upload-Part-Limit";

    // Called with each reply's header value (empty when it had none).
    static void NoteUploadPartLimit(const QString& url, const std::string& headerValue);
    // The most data bytes the service at url said it takes in one upload
    // message; 0 when it never said.
    static std::size_t UploadPartLimit(const QString& url);
    // Forgets everything (tests).
    static void Clear();
};
