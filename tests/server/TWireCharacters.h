#pragma once
// Texts of a given number of characters as the client sends them: a
// character that Windows-1252 cannot hold travels as a character reference,
// an emoji as one reference or as one for each half of its surrogate pair.

#include <string>
#include <vector>

struct TAlphabet
{
    const char* Name;
    std::string Character; // one character, as it travels
};

inline const std::vector<TAlphabet>& WideAlphabets()
{
    static const std::vector<TAlphabet> alphabets = {
        {"Cyrillic", "&#x416;"},
        {"CJK", "&#x4E2D;"},
        {"emoji", "&#x1F600;"},
        {"emoji as a surrogate pair", "&#xD83D;&#xDE00;"},
    };
    return alphabets;
}

// count characters of the alphabet after the text `before`.
inline std::string CharactersOf(const TAlphabet& alphabet, std::size_t count, const std::string& before = "")
{
    std::string text = before;
    for (std::size_t i = 0; i < count; ++i)
        text += alphabet.Character;
    return text;
}
