#pragma once
// A request the service refuses. Its message is the one sentence that goes
// back to the client as the reply body and is shown to the user unchanged,
// so it must say what is wrong in the client's own terms.

#include <stdexcept>
#include <string>
#include <string_view>

class EServiceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A value from the request, quoted for an error text: kept to one line and a
// readable length, since it ends up in a message box.
inline std::string QuoteForError(std::string_view text)
{
    constexpr std::size_t kMost = 60;
    std::string out = "\"";
    for (const char c : text.substr(0, kMost))
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    if (text.size() > kMost)
        out += "...";
    return out + "\"";
}
