#pragma once
// The words of an HTML text that a reader of the page sees, for the spelling
// check: the text between tags and the values of alt and title attributes,
// with character references decoded. Tags, other attributes, comments,
// script and style contents, entity names, numbers, words with digits, and
// addresses (URLs, e-mail addresses, file and domain names) are never words.
// Works on UTF-8 bytes, so that a word's place is the editor's position.

#include <cstdint>
#include <string>
#include <vector>

// Where the scan stands between two bytes: enough to go on from the start of
// any line without reading what came before it.
struct THtmlScanState
{
    enum TMode : std::uint8_t {
        Text,        // between tags
        TagName,     // after "<" or "</"
        InTag,       // between attributes
        AttrName,    // in an attribute's name
        AfterName,   // after a name, before "=" or the next attribute
        BeforeValue, // after "="
        Value,       // in a value (Quote: its quote, or 0 when unquoted)
        Comment,     // in "<!-- ... -->"
        Declaration, // in "<!...>" or "<?...?>"
        RawText,     // in a script or style element, until its end tag
    };
    TMode Mode = Text;
    char Quote = 0;
    bool CheckedValue = false; // the value being read is an alt or title
    bool RawTag = false;       // the tag being read opens a script or style
    bool Closing = false;      // the tag being read is an end tag
    // The tag or attribute name read so far (cut short: only its start
    // matters); in RawText, the element whose end tag ends it.
    std::string Name;

    bool operator==(const THtmlScanState& o) const
    {
        return Mode == o.Mode && Quote == o.Quote && CheckedValue == o.CheckedValue && RawTag == o.RawTag &&
               Closing == o.Closing && Name == o.Name;
    }
    bool operator!=(const THtmlScanState& o) const { return !(*this == o); }
};

struct THtmlWord
{
    std::string Text; // decoded, UTF-8; a typographic apostrophe made '
    int Start = 0;    // byte offsets in the scanned text (plus the base)
    int End = 0;
};

// Scans text[0, length) from state, adding the words found (their places
// offset by base) and leaving state as it stands at the end. A line at a
// time works as well as the whole text at once: words never cross a line
// break.
void ScanHtmlWords(const char* text, int length, THtmlScanState& state, int base, std::vector<THtmlWord>& words);

// The whole text from its start.
std::vector<THtmlWord> HtmlWords(const std::string& html);
