/*
 * Finds the words a page's reader sees in HTML source given as UTF-8 bytes, for the spelling
 * check. ScanHtmlWords walks the bytes as a state machine over THtmlScanState, carrying the mode
 * from one call to the next. It hands each stretch of visible text, or of an alt or title value,
 * to TakeWords. TakeWords decodes UTF-8 and character references into TChar entries that keep
 * their byte places, splits them at white space and drops runs that IsAddress accepts. AddWords
 * then cuts the remaining runs into words with their decoded spelling, and HtmlWords scans a whole
 * text from the default state.
 */
#include "THtmlWords.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace {
// A name longer than this is no tag the scan treats apart (script, style)
// nor an attribute it reads (alt, title).
constexpr std::size_t NameLimit = 16;

// An entity name, without "&" and ";", and the character it stands for.
struct TEntity
{
    const char* Name;
    char32_t Code;
};

// The letters of the Latin alphabets and the punctuation that stands inside
// or between words; any other entity separates words. A soft hyphen (code 0
// here) stands inside a word without breaking it.
const TEntity Entities[] = {
    {"AElig", 0xC6},  {"Aacute", 0xC1}, {"Acirc", 0xC2},  {"Agrave", 0xC0}, {"Aring", 0xC5},
    {"Atilde", 0xC3}, {"Auml", 0xC4},   {"Ccedil", 0xC7}, {"ETH", 0xD0},    {"Eacute", 0xC9},
    {"Ecirc", 0xCA},  {"Egrave", 0xC8}, {"Euml", 0xCB},   {"Iacute", 0xCD}, {"Icirc", 0xCE},
    {"Igrave", 0xCC}, {"Iuml", 0xCF},   {"Ntilde", 0xD1}, {"OElig", 0x152}, {"Oacute", 0xD3},
    {"Ocirc", 0xD4},  {"Ograve", 0xD2}, {"Oslash", 0xD8}, {"Otilde", 0xD5}, {"Ouml", 0xD6},
    {"Scaron", 0x160}, {"THORN", 0xDE}, {"Uacute", 0xDA}, {"Ucirc", 0xDB},  {"Ugrave", 0xD9},
    {"Uuml", 0xDC},   {"Yacute", 0xDD}, {"Yuml", 0x178},  {"aacute", 0xE1}, {"acirc", 0xE2},
    {"aelig", 0xE6},  {"agrave", 0xE0}, {"amp", '&'},     {"apos", '\''},   {"aring", 0xE5},
    {"atilde", 0xE3}, {"auml", 0xE4},   {"ccedil", 0xE7}, {"eacute", 0xE9}, {"ecirc", 0xEA},
    {"egrave", 0xE8}, {"eth", 0xF0},    {"euml", 0xEB},   {"gt", '>'},      {"iacute", 0xED},
    {"icirc", 0xEE},  {"igrave", 0xEC}, {"iuml", 0xEF},   {"ldquo", 0x201C}, {"lsquo", 0x2018},
    {"lt", '<'},      {"mdash", 0x2014}, {"nbsp", 0xA0},  {"ndash", 0x2013}, {"ntilde", 0xF1},
    {"oacute", 0xF3}, {"ocirc", 0xF4},  {"oelig", 0x153}, {"ograve", 0xF2}, {"oslash", 0xF8},
    {"otilde", 0xF5}, {"ouml", 0xF6},   {"quot", '"'},    {"rdquo", 0x201D}, {"rsquo", 0x2019},
    {"scaron", 0x161}, {"shy", 0},      {"szlig", 0xDF},  {"thorn", 0xFE},  {"uacute", 0xFA},
    {"ucirc", 0xFB},  {"ugrave", 0xF9}, {"uuml", 0xFC},   {"yacute", 0xFD}, {"yuml", 0xFF},
};

// Stands for an entity that is no character the check knows: it separates.
constexpr char32_t Separator = ' ';

// One decoded character and the byte range [Start, End) of its source, already offset by base, so
// a word's place covers a whole reference such as "&eacute;".
struct TChar
{
    char32_t Code;
    int Start;
    int End;
};

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlnum(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// One UTF-8 character at text[i]; a broken sequence is one byte of its own.
char32_t DecodeUtf8(const char* text, int length, int& i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = b;
    // Lead bytes F0 to F7 take three continuation bytes, E0 to EF two and C0 to DF one; bytes F8
    // and up fall into the second branch and are rejected below.
    if (b >= 0xF0 && b < 0xF8) {
        extra = 3;
        code = b & 0x07;
    } else if (b >= 0xE0) {
        extra = 2;
        code = b & 0x0F;
    } else if (b >= 0xC0) {
        extra = 1;
        code = b & 0x1F;
    }
    // A continuation byte (80 to BF) where a lead byte is expected, or a byte F8 or higher,
    // becomes one replacement character.
    if (b >= 0x80 && (extra == 0 || b >= 0xF8)) {
        ++i;
        return 0xFFFD;
    }
    // The whole sequence must lie before length; for a cut-off sequence only the lead byte is
    // consumed.
    if (i + extra >= length) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Example: E2 80 99 gives 0x2 << 6 = 0x80, then (0x80 << 6) | 0x19 = 0x2019.
        code = (code << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return code;
}

// Encodes code as one to four UTF-8 bytes, chosen by its size.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A character reference at text[i] ("&...;"): its character, or Separator
// when it names none the check knows. Without the closing ";" the "&" is
// a character of its own.
char32_t DecodeReference(const char* text, int length, int& i)
{
    int end = i + 1;
    // The name runs over letters, digits and "#" only, and over at most 32 bytes past the "&"; a
    // longer or broken run leaves end on a byte that is not ";".
    while (end < length && end - i <= 32 && text[end] != ';' && (IsAsciiAlnum(text[end]) || text[end] == '#'))
        ++end;
    // A bare "&", "&;" or "&amp " consumes only the "&" and yields "&" itself, which is not white
    // space, so "AT&T" stays one run.
    if (end >= length || text[end] != ';' || end == i + 1) {
        ++i;
        return '&';
    }
    const std::string name(text + i + 1, text + end);
    // From here the whole reference is consumed, whether it is known or not.
    i = end + 1;
    if (name[0] == '#') {
        // Example: "&#x2019;" reads the hex digits "2019" and gives 0x2019; the decimal "&#8217;"
        // gives the same.
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string digits = name.substr(hex ? 2 : 1);
        // With at most 7 digits the value fits in char32_t before the range check below.
        if (digits.empty() || digits.size() > 7)
            return Separator;
        char32_t code = 0;
        for (char c : digits) {
            int value;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && Lower(c) >= 'a' && Lower(c) <= 'f')
                value = Lower(c) - 'a' + 10;
            else
                return Separator;
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
        }
        // NUL, values above U+10FFFF and surrogate halves name no character, so they separate.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Separator;
        // U+00AD is the soft hyphen and gets the same 0 as "&shy;".
        return code == 0xAD ? 0 : code;
    }
    // The comparison is case-sensitive, so "&Eacute;" and "&eacute;" differ and "&EACUTE;"
    // separates.
    for (const TEntity& entity : Entities)
        if (name == entity.Name)
            return entity.Code;
    return Separator;
}

// A run between white characters is the unit that IsAddress judges and AddWords splits.
bool IsWhite(char32_t code)
{
    return code == Separator || code == 0xA0 || (code < 0x80 && IsSpace(static_cast<char>(code))) ||
           QChar::isSpace(code);
}

bool IsLetter(char32_t code)
{
    // Marks count as letters, so a base letter followed by a combining accent stays in one word.
    return QChar::isLetter(code) || QChar::isMark(code);
}

bool IsApostrophe(char32_t code)
{
    return code == '\'' || code == 0x2019;
}

// A run of characters without white space that names a place rather than
// saying something: an address with a scheme, a www. host, an e-mail
// address, or a file or domain name (a full stop between two letters or
// digits, as in index.html or example.com).
bool IsAddress(const std::vector<TChar>& chars, std::size_t from, std::size_t to)
{
    for (std::size_t k = from; k < to; ++k) {
        const char32_t c = chars[k].Code;
        if (c == '@' || (c == ':' && k + 2 < to && chars[k + 1].Code == '/' && chars[k + 2].Code == '/'))
            return true;
        // A full stop at either end of a run, as in "word." at a sentence end, is no address sign,
        // so that word is still checked.
        if (c == '.' && k > from && k + 1 < to) {
            const char32_t before = chars[k - 1].Code;
            const char32_t after = chars[k + 1].Code;
            const auto wordy = [](char32_t x) { return IsLetter(x) || QChar::isDigit(x); };
            if (wordy(before) && wordy(after))
                return true;
        }
    }
    return false;
}

void AddWords(const std::vector<TChar>& chars, std::size_t from, std::size_t to, std::vector<THtmlWord>& words)
{
    // Steps over characters that cannot start a word, such as punctuation or an apostrophe, then
    // reads one word at a time up to the first character that cannot continue it.
    std::size_t k = from;
    while (k < to) {
        if (!IsLetter(chars[k].Code) && !QChar::isDigit(chars[k].Code) && chars[k].Code != '_' &&
            chars[k].Code != 0) {
            ++k;
            continue;
        }
        // A word: letters, digits and underscores, apostrophes and soft
        // hyphens between them.
        const std::size_t start = k;
        bool hasLetter = false;
        bool disqualified = false;
        std::string text;
        std::size_t last = k;
        while (k < to) {
            const char32_t c = chars[k].Code;
            if (IsLetter(c)) {
                hasLetter = true;
                AppendUtf8(text, c);
            } else if (QChar::isDigit(c) || c == '_') {
                // Digits and underscores stay inside the run but make it no word, so "mp3" or
                // "foo_bar" is skipped whole rather than split at them.
                disqualified = true;
            } else if (c == 0) {
                // soft hyphen: part of the word, nothing of its spelling
            } else if (IsApostrophe(c) && k + 1 < to && IsLetter(chars[k + 1].Code) && k > start) {
                // Both ' and U+2019 are spelled as ', so a word's text is the same whichever form
                // the page uses.
                text += '\'';
            } else {
                break;
            }
            // last stays on the last character taken, so End covers no trailing punctuation.
            last = k;
            ++k;
        }
        if (hasLetter && !disqualified) {
            // A word never begins or ends with a soft hyphen's place.
            std::size_t first = start;
            while (first < last && chars[first].Code == 0)
                ++first;
            while (last > first && chars[last].Code == 0)
                --last;
            // Start and End are source byte places while Text is the decoded spelling, so the two
            // can differ in length: "caf&eacute;" has Text "café" and spans 11 bytes.
            words.push_back({text, chars[first].Start, chars[last].End});
        }
    }
}

// The words of text[from, to) read as text a reader sees.
void TakeWords(const char* text, int from, int to, int base, std::vector<THtmlWord>& words)
{
    // An empty range adds nothing.
    if (from >= to)
        return;
    std::vector<TChar> chars;
    chars.reserve(static_cast<std::size_t>(to - from));
    int i = from;
    while (i < to) {
        const int start = i;
        char32_t code;
        // Each branch consumes one reference, one ASCII byte or one UTF-8 sequence, so i always
        // advances.
        if (text[i] == '&')
            code = DecodeReference(text, to, i);
        else if (static_cast<unsigned char>(text[i]) < 0x80)
            code = static_cast<unsigned char>(text[i++]);
        else
            code = DecodeUtf8(text, to, i);
        chars.push_back({code, base + start, base + i});
    }
    std::size_t k = 0;
    while (k < chars.size()) {
        if (IsWhite(chars[k].Code)) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < chars.size() && !IsWhite(chars[end].Code))
            ++end;
        // An address run is dropped whole, so "example.com/Pagge" yields no word.
        if (!IsAddress(chars, k, end))
            AddWords(chars, k, end, words);
        k = end;
    }
}

bool StartsWithNoCase(const char* text, int at, int length, const std::string& prefix)
{
    // The prefix must be lower case, because only the text's letters are lowered; the result is
    // false when the prefix would run past length.
    if (at + static_cast<int>(prefix.size()) > length)
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (Lower(text[at + static_cast<int>(k)]) != prefix[k])
            return false;
    return true;
}

void AppendName(std::string& name, char c)
{
    // Only the first NameLimit bytes are kept, lowered, so comparisons with "script" or "alt"
    // ignore letter case.
    if (name.size() < NameLimit)
        name += Lower(c);
}

bool IsNameChar(char c)
{
    // Anything but white space, "<", ">", "/", "=" and quotes belongs to a name, so "data-x" and
    // non-ASCII bytes do too.
    return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'';
}
} // namespace

void ScanHtmlWords(const char* text, int length, THtmlScanState& state, int base, std::vector<THtmlWord>& words)
{
    using S = THtmlScanState;
    int i = 0;
    // Starting at 0 means a call that begins in Text mode reads its words from its first byte.
    int segment = 0; // where the text (or checked value) being read began
    // Leaves a tag at its ">": an opening script or style tag goes to RawText and keeps Name for
    // its end tag, while any other tag returns to Text with Name cleared.
    const auto endTag = [&state] {
        const bool raw = state.RawTag;
        state.Mode = raw ? S::RawText : S::Text;
        state.Quote = 0;
        state.CheckedValue = false;
        state.RawTag = false;
        state.Closing = false;
        if (!raw)
            state.Name.clear();
    };
    while (i < length) {
        const char c = text[i];
        switch (state.Mode) {
        case S::Text:
            // A "<" at the last byte, or before a byte that none of the cases take (a space, a
            // digit), is plain text.
            if (c == '<' && i + 1 < length) {
                const char next = text[i + 1];
                S::TMode mode = S::Text;
                int skip = 1;
                if (IsAsciiLetter(next)) {
                    mode = S::TagName;
                } else if (next == '/' && i + 2 < length && IsAsciiLetter(text[i + 2])) {
                    mode = S::TagName;
                    skip = 2;
                } else if (StartsWithNoCase(text, i, length, "<!--")) {
                    mode = S::Comment;
                    skip = 4;
                } else if (next == '!' || next == '?') {
                    mode = S::Declaration;
                    skip = 2;
                }
                if (mode != S::Text) {
                    // Text before the markup is turned into words before the mode changes.
                    TakeWords(text, segment, i, base, words);
                    state.Mode = mode;
                    // Closing is set only for "</" followed by a letter; skip is also 2 for "<!"
                    // and "<?", hence the mode check.
                    state.Closing = skip == 2 && mode == S::TagName;
                    // A processing instruction (PHP) ends only at "?>": its
                    // code may hold a ">" of its own.
                    state.Quote = mode == S::Declaration ? next : 0;
                    state.Name.clear();
                    i += skip;
                    continue;
                }
            }
            ++i;
            continue;
        case S::TagName:
            if (IsNameChar(c)) {
                AppendName(state.Name, c);
                ++i;
                continue;
            }
            // An end tag never opens raw text, so "</script>" returns to Text.
            state.RawTag = !state.Closing && (state.Name == "script" || state.Name == "style");
            state.Mode = S::InTag;
            continue; // the same byte again, between attributes
        case S::InTag:
            if (c == '>') {
                endTag();
                // The next search for words begins after the ">".
                segment = ++i;
                continue;
            }
            // "/" and other bytes that are not name bytes are skipped between attributes, as in
            // "<br />".
            if (IsNameChar(c)) {
                state.Mode = S::AttrName;
                if (!state.RawTag)
                    state.Name.clear();
                state.Quote = 0;
                state.CheckedValue = false;
                // A script or style tag keeps its own name for its end tag;
                // its attributes are never read as words.
                if (!state.RawTag)
                    AppendName(state.Name, c);
            }
            ++i;
            continue;
        case S::AttrName:
            if (IsNameChar(c)) {
                if (!state.RawTag)
                    AppendName(state.Name, c);
                ++i;
                continue;
            }
            state.Mode = S::AfterName;
            continue;
        case S::AfterName:
            if (c == '=') {
                state.Mode = S::BeforeValue;
                // Only alt and title values are read as words, and none of a raw tag's values are,
                // since Name then still holds the tag's name.
                state.CheckedValue = !state.RawTag && (state.Name == "alt" || state.Name == "title");
                ++i;
            } else if (IsSpace(c)) {
                ++i;
            } else {
                // An attribute without a value: this byte is read again in InTag as the next
                // attribute or the ">".
                state.Mode = S::InTag;
            }
            continue;
        case S::BeforeValue:
            if (IsSpace(c)) {
                ++i;
                continue;
            }
            // In "alt=>" the ">" still ends the tag, by way of InTag.
            if (c == '>') {
                state.Mode = S::InTag;
                continue;
            }
            state.Mode = S::Value;
            // An unquoted value starts at this byte and includes it.
            state.Quote = (c == '"' || c == '\'') ? c : 0;
            if (state.Quote)
                ++i;
            segment = i;
            continue;
        case S::Value: {
            // Example: in title="Big cat" only the closing quote ends the value; in title=Big cat
            // the space does, and "cat" is then read as an attribute name.
            const bool ends = state.Quote ? c == state.Quote : (IsSpace(c) || c == '>');
            if (!ends) {
                ++i;
                continue;
            }
            if (state.CheckedValue)
                TakeWords(text, segment, i, base, words);
            state.Mode = S::InTag;
            state.CheckedValue = false;
            // A closing quote is consumed; an unquoted value's ending byte is read again in InTag,
            // so a ">" there ends the tag.
            if (state.Quote)
                ++i;
            state.Quote = 0;
            continue;
        }
        case S::Comment:
            if (c == '-' && StartsWithNoCase(text, i, length, "-->")) {
                state.Mode = S::Text;
                i += 3;
                segment = i;
                continue;
            }
            ++i;
            continue;
        case S::Declaration:
            ++i;
            // i already points past the ">", so text[i - 2] is the byte before it: "<?php if (a >
            // b) ?>" ends only at "?>", while "<!DOCTYPE html>" ends at its first ">".
            if (c == '>' && (state.Quote != '?' || (i >= 2 && text[i - 2] == '?'))) {
                state.Mode = S::Text;
                state.Quote = 0;
                segment = i;
            }
            continue;
        case S::RawText:
            // Only "</" followed by the element's own name, in any case, ends raw text, and only
            // when a byte that is not a name byte, or the end of the text, follows: "</scripts"
            // does not end a script.
            if (c == '<' && i + 1 < length && text[i + 1] == '/' &&
                StartsWithNoCase(text, i + 2, length, state.Name)) {
                const int after = i + 2 + static_cast<int>(state.Name.size());
                if (after >= length || !IsNameChar(text[after])) {
                    state.Mode = S::TagName;
                    state.Closing = true;
                    // The scan goes on as an end tag, with Name still the element's name.
                    i = after;
                    continue;
                }
            }
            ++i;
            continue;
        }
    }
    // Text, or a checked value, that is still open at the end is turned into words; state stays in
    // its mode, so the next call takes words from its own first byte.
    if (state.Mode == S::Text)
        TakeWords(text, segment, length, base, words);
    else if (state.Mode == S::Value && state.CheckedValue)
        TakeWords(text, segment, length, base, words);
}

std::vector<THtmlWord> HtmlWords(const std::string& html)
{
    std::vector<THtmlWord> words;
    THtmlScanState state;
    // With base 0 the word places are byte offsets into html.
    ScanHtmlWords(html.data(), static_cast<int>(html.size()), state, 0, words);
    return words;
}
