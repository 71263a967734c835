#pragma once
// The checks a procedure applies to the texts it stores:
// a refused value comes back as one sentence naming the field, so the user
// sees why nothing was saved instead of finding the value cut or mangled.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TFieldRules {

// Throws EServiceError when the value has more than most characters, counted
// as the user typed them (TTextLength).
void RefuseLonger(std::string_view field, std::string_view value, std::size_t most);
// Throws EServiceError when the value is empty.
void RefuseEmpty(std::string_view field, std::string_view value);
// Throws EServiceError for a line break, tab, zero byte or other control
// byte: one-line values end up in mail headers and page markup.
// A password field (IsSecretName) is named in a refusal, never quoted.
void RefuseControlBytes(std::string_view field, std::string_view value);
// The three together, for a one-line text that may be empty.
void CheckLine(std::string_view field, std::string_view value, std::size_t most);

// Exactly one at-sign and at least one full stop, as the client checks it.
bool IsEmailAddress(std::string_view text);
// ASCII letters in lower case; other bytes as they are (texts are single-byte).
std::string LowerAscii(std::string_view text);

} // namespace TFieldRules
