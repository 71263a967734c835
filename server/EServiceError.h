#pragma once
// A request the service refuses. Its message is the one sentence that goes
// back to the client as the reply body and is shown to the user unchanged,
// so it must say what is wrong in the client's own terms.

#include "TTextLength.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

class EServiceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A value from the request, quoted for an error text: kept to one line and a
// readable length, since it ends up in a message box. Cut between
// characters, never inside one the client sent as a reference.
inline std::string QuoteForError(std::string_view text)
{
    constexpr std::size_t kMost = 60;
    const std::size_t shown = TTextLength::PrefixBytes(text, kMost);
    std::string out = "\"";
    for (const char c : text.substr(0, shown))
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    if (shown < text.size())
        out += "...";
    return out + "\"";
}

// Whether a field or parameter holds a password. Its value is never quoted
// in a refusal: the refusal is the reply, a line of the service's log and a
// message on the user's screen.
inline bool IsSecretName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("password") != std::string::npos || lower.find("passwd") != std::string::npos;
}
