/*
 * Each check throws EServiceError with a single sentence that names the field. CheckLine runs the
 * length check before the control-byte check, so a value that is both too long and holds a line
 * break is refused for its length. For a field that IsSecretName accepts, the refusal neither
 * quotes the value nor gives its length.
 */
#include "TFieldRules.h"

#include "EServiceError.h"
#include "TTextLength.h"

#include <algorithm>

namespace TFieldRules {

void RefuseLonger(std::string_view field, std::string_view value, std::size_t most)
{
    const std::size_t length = TTextLength::Characters(value);
    if (length <= most)
        return;
    std::string refusal =
        "The " + std::string(field) + " may have at most " + std::to_string(most) + " characters";
    // Even a password's length is more than a refusal needs to say.
    if (!IsSecretName(field))
        refusal += ", not " + std::to_string(length);
    throw EServiceError(refusal);
}

void RefuseEmpty(std::string_view field, std::string_view value)
{
    if (value.empty())
        throw EServiceError("The " + std::string(field) + " must not be empty");
}

void RefuseControlBytes(std::string_view field, std::string_view value)
{
    const auto bad = std::find_if(value.begin(), value.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (bad == value.end())
        return;
    const std::string quoted = IsSecretName(field) ? std::string() : " " + QuoteForError(value);
    throw EServiceError("The " + std::string(field) + quoted +
                        " holds a line break or another control character");
}

void CheckLine(std::string_view field, std::string_view value, std::size_t most)
{
    RefuseLonger(field, value, most);
    RefuseControlBytes(field, value);
}

bool IsEmailAddress(std::string_view text)
{
    // Only counts are checked, not their order: "a.b@c" passes, while "a@b" fails because it has
    // no full stop.
    return std::count(text.begin(), text.end(), '@') == 1 && text.find('.') != std::string_view::npos;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace TFieldRules
