#pragma once
// Lengths of texts as their user typed them. Texts travel single-byte; a
// character the code page cannot hold comes as a reference such as
// "&#x4E2D;" (one beyond the first plane as one reference, or as one for
// each half of its surrogate pair), which is one character on the user's
// screen. Every length limit of the service counts these characters, so that
// a limit means the same to every alphabet.

#include <cstddef>
#include <string_view>

namespace TTextLength {

// The characters of a text as it travels.
std::size_t Characters(std::string_view text);
// The bytes that hold the first `most` characters: where the text may be cut
// without splitting a reference.
std::size_t PrefixBytes(std::string_view text, std::size_t most);

} // namespace TTextLength
