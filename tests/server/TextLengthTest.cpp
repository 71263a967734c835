// Lengths of texts as the user typed them, whatever alphabet they are in.

#include "EServiceError.h"
#include "TTextLength.h"
#include "TWireCharacters.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLength, CountsEachCharacterTheClientSentAsAReferenceOnce)
{
    const struct
    {
        std::string Text;
        std::size_t Characters;
    } cases[] = {
        {"", 0},
        {"Caf\xe9 \x80", 6}, // single-byte text, a byte a character
        {"&#x41F;&#x440;&#x438;", 3},
        {"&#x4e2d;&#X6587;", 2}, // hex digits and the x in either case
        {"&#x1F600;", 1},
        {"&#xD83D;&#xDE00;", 1}, // the two halves of one emoji
        {"&#xD83D;x", 2},        // half an emoji still takes a place
        {"&#xDE00;&#xD83D;", 2}, // halves in the wrong order are two
        {"a&#x10FFFF;b", 3},
        // What the client leaves as typed text counts as typed.
        {"&#x41;", 6}, // a character the code page holds
        {"&#xE9;", 6},
        {"&#x20AC;", 8},     // the euro sign has a byte of its own
        {"&#x4E2D", 7},      // no semicolon
        {"&#x;", 4},         // no digit
        {"&#x0004E2D;", 11}, // seven digits
        {"&#x110000;", 10},  // beyond Unicode
        {"&#20013;", 8},     // decimal references are not the client's
        {"&&#x4E2D;", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTextLength::Characters(c.Text), c.Characters) << c.Text;
}

TEST(TextLength, CutsBetweenCharactersNeverInsideAReference)
{
    const std::string text = "ab&#x4E2D;&#xD83D;&#xDE00;c";
    const struct
    {
        std::size_t Most;
        std::size_t Bytes;
    } cases[] = {{0, 0}, {2, 2}, {3, 10}, {4, 26}, {5, 27}, {99, 27}};
    for (const auto& c : cases)
        EXPECT_EQ(TTextLength::PrefixBytes(text, c.Most), c.Bytes) << c.Most;

    // A refusal quotes at most 60 characters of a value, whole ones.
    for (const TAlphabet& alphabet : WideAlphabets()) {
        const std::string quoted = QuoteForError(CharactersOf(alphabet, 61));
        EXPECT_EQ(quoted, "\"" + CharactersOf(alphabet, 60) + "...\"") << alphabet.Name;
        EXPECT_EQ(QuoteForError(CharactersOf(alphabet, 60)), "\"" + CharactersOf(alphabet, 60) + "\"")
            << alphabet.Name;
    }
}

} // namespace
