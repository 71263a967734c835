/*
 * Builds slugs character by character, so "Hello,  World!" becomes "hello-world": punctuation is
 * dropped, and the second blank's hyphen is skipped.
 */
#include "TUrlSlug.h"

std::string UrlSlug(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        else if (c == ' ')
            c = '-';
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        // A hyphen is only ever refused when the previous kept character is also one; leading and
        // trailing hyphens stay.
        if (kept && !(c == '-' && !out.empty() && out.back() == '-'))
            out += c;
    }
    return out;
}
