/*
 * Colours HTML source as a QScintilla custom lexer. One byte scanner, Scan, walks the text as a
 * state machine. styleText feeds it the range the editor asks for, starting from the state saved
 * on the line before, and stores each line's end state back. StylesOf runs it over a whole text
 * from the start and returns the styles as characters. A line's state is the scan value in the low
 * byte, plus ScriptTagFlag while inside a <script> open tag.
 */
#include "THtmlHighlighter.h"

#include "TSourceEdit.h"

#include <QFont>

namespace {
// Where the scanner stands at the end of a line; kept as the line's state.
enum TScan : int {
    InText = 0,
    InTagName,
    InTag,
    InAttrName,
    AfterEquals,
    InUnquoted,
    InDoubleQuoted,
    InSingleQuoted,
    InComment,
    InDeclaration,
    InScript
};
// Sits above the low byte that holds the scan value, so both fit in one line state: InTag with the
// flag is 0x102.
constexpr int ScriptTagFlag = 0x100; // the open tag is <script ...>

// ASCII only: bytes of multi-byte UTF-8 characters never count as name characters.
bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':' || c == '_' || c == '.';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool StartsWithNoCase(const char* p, const char* end, const char* word)
{
    // OR-ing with 0x20 folds ASCII capitals onto lower case, so 'S' 0x53 becomes 's' 0x73. Text
    // that ends before the word fails.
    for (; *word; ++p, ++word)
        if (p >= end || (*p | 0x20) != (*word | 0x20))
            return false;
    return true;
}

// Scans text from a state and reports each byte's style through put(style)
// and each line end's state through lineEnd(state).
template <typename TPut, typename TLineEnd>
int Scan(const char* p, const char* end, int state, TPut put, TLineEnd lineEnd)
{
    int scan = state & 0xff;
    bool scriptTag = (state & ScriptTagFlag) != 0;
    bool closingTag = false;
    const char* nameStart = nullptr;
    while (p < end) {
        const char c = *p;
        int style = THtmlHighlighter::Text;
        int length = 1;
        // Each case picks the style and byte length of the next token and may change the state. A
        // continue looks at the same byte again in the new state without styling it.
        switch (scan) {
        case InText:
            // "<!--" opens a comment as one 4-byte token. Any other "<!" starts a declaration such
            // as a doctype, styled as a keyword up to the next '>'.
            if (c == '<' && p + 3 < end && p[1] == '!' && p[2] == '-' && p[3] == '-') {
                scan = InComment;
                style = THtmlHighlighter::Comment;
                length = 4;
            } else if (c == '<' && p + 1 < end && p[1] == '!') {
                scan = InDeclaration;
                style = THtmlHighlighter::Keyword;
                length = 2;
            } else if (c == '<' && p + 1 < end && (p[1] == '/' || IsNameChar(p[1]))) {
                closingTag = p[1] == '/';
                // In a closing tag the slash belongs to the 2-byte opener, so nameStart points at
                // the name itself.
                length = closingTag ? 2 : 1;
                scan = InTagName;
                nameStart = p + length;
                scriptTag = false;
                style = THtmlHighlighter::Keyword;
            } else if (c == '&') {
                const char* q = p + 1;
                // An entity needs 1 to 11 name or '#' characters followed by ';'. In "&amp;" the
                // loop stops at ';' with q - p = 4, so 5 bytes are styled; without the ';' only
                // the '&' is plain text.
                while (q < end && q - p < 12 && (IsNameChar(*q) || *q == '#'))
                    ++q;
                if (q < end && *q == ';' && q > p + 1) {
                    style = THtmlHighlighter::Entity;
                    length = static_cast<int>(q - p) + 1;
                }
            }
            break;
        case InTagName:
            if (IsNameChar(c)) {
                style = THtmlHighlighter::Tag;
                // When the sixth character of an opening tag's name is read, the name is checked
                // against "script" in any case. A seventh character clears the flag again, so
                // "scripts" is not a script tag.
                if (nameStart && !closingTag && p + 1 - nameStart == 6)
                    scriptTag = StartsWithNoCase(nameStart, end, "script");
                else if (nameStart && p + 1 - nameStart > 6)
                    scriptTag = false;
                break;
            }
            scan = InTag;
            continue;
        case InTag:
        case InAttrName:
        case AfterEquals:
        case InUnquoted:
            if (scan == InUnquoted && !IsBlank(c) && c != '>') {
                style = THtmlHighlighter::Value;
                break;
            }
            if (c == '>' || (c == '/' && p + 1 < end && p[1] == '>')) {
                style = THtmlHighlighter::Keyword;
                length = c == '/' ? 2 : 1;
                // Only a plain '>' after a script open tag enters InScript; "/>" closes the tag as
                // an empty element and returns to text.
                scan = (scriptTag && c == '>') ? InScript : InText;
                scriptTag = false;
            } else if (c == '=') {
                style = THtmlHighlighter::Keyword;
                scan = AfterEquals;
            } else if (c == '"') {
                style = THtmlHighlighter::Value;
                scan = InDoubleQuoted;
            } else if (c == '\'') {
                style = THtmlHighlighter::Value;
                scan = InSingleQuoted;
            } else if (IsBlank(c)) {
                // Blanks after '=' keep AfterEquals, so in "a = b" the b is still styled as a
                // value.
                if (scan != AfterEquals)
                    scan = InTag;
            } else if (scan == AfterEquals) {
                style = THtmlHighlighter::Value;
                scan = InUnquoted;
            } else {
                style = THtmlHighlighter::Attribute;
                scan = InAttrName;
            }
            break;
        case InDoubleQuoted:
        case InSingleQuoted:
            style = THtmlHighlighter::Value;
            if (c == (scan == InDoubleQuoted ? '"' : '\''))
                scan = InTag;
            break;
        case InComment:
            style = THtmlHighlighter::Comment;
            if (c == '-' && p + 2 < end && p[1] == '-' && p[2] == '>') {
                length = 3;
                scan = InText;
            }
            break;
        case InDeclaration:
            style = THtmlHighlighter::Keyword;
            if (c == '>')
                scan = InText;
            break;
        case InScript:
            // At "</script" the scanner leaves the script without consuming anything; the '<' is
            // read again in InText and opens a closing tag.
            if (c == '<' && p + 1 < end && p[1] == '/' && StartsWithNoCase(p + 2, end, "script")) {
                scan = InText;
                continue;
            }
            style = THtmlHighlighter::Script;
            break;
        }
        // One put per byte keeps the number of styles equal to the number of bytes. A line end is
        // a LF or a CR not followed by LF, so CR LF reports once, at the LF, with the state after
        // the current token.
        for (int i = 0; i < length && p < end; ++i, ++p) {
            put(style);
            if (*p == '\n' || (*p == '\r' && (p + 1 >= end || p[1] != '\n')))
                lineEnd(scan | (scriptTag ? ScriptTagFlag : 0));
        }
    }
    return scan | (scriptTag ? ScriptTagFlag : 0);
}
} // namespace

THtmlHighlighter::THtmlHighlighter(QObject* parent) : QsciLexerCustom(parent)
{
    setObjectName(QStringLiteral("hlHtml"));
}

QString THtmlHighlighter::description(int style) const
{
    switch (style) {
    case Text:
        return QStringLiteral("Text");
    case Tag:
        return QStringLiteral("Tag");
    case Attribute:
        return QStringLiteral("Attribute");
    case Value:
        return QStringLiteral("Attribute value");
    case Keyword:
        return QStringLiteral("Keyword and bracket");
    case Comment:
        return QStringLiteral("Comment");
    case Entity:
        return QStringLiteral("Character entity");
    case Script:
        return QStringLiteral("Script");
    default:
        return {};
    }
}

QColor THtmlHighlighter::defaultColor(int style) const
{
    switch (style) {
    case Tag:
    case Attribute:
        return QColor(0, 128, 0); // green
    case Value:
    case Script:
        return QColor(0, 128, 128); // teal
    case Keyword:
        return QColor(0, 0, 255); // blue
    case Comment:
        return QColor(128, 128, 128); // grey
    case Entity:
        return QColor(255, 0, 255); // fuchsia
    default:
        return QColor(0, 0, 0);
    }
}

QFont THtmlHighlighter::defaultFont(int style) const
{
    QFont font = QsciLexerCustom::defaultFont(style);
    // Tags and comments are italic; SetEditorFont keeps the same rule when the font changes.
    font.setItalic(style == Tag || style == Comment);
    return font;
}

const char* THtmlHighlighter::wordCharacters() const
{
    return TSourceEdit::WordCharacters();
}

void THtmlHighlighter::SetEditorFont(const QFont& font)
{
    // Every style gets the new font, made italic again for tags and comments, so a font change
    // keeps the defaultFont rule.
    for (int style = 0; style < StyleCount; ++style) {
        QFont styled = font;
        styled.setItalic(style == Tag || style == Comment);
        setFont(styled, style);
    }
    setDefaultFont(font);
}

void THtmlHighlighter::SetBackground(const QColor& color)
{
    setDefaultPaper(color);
    // Style -1 applies the colour to all styles, not only to the default paper.
    setPaper(color, -1);
}

void THtmlHighlighter::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || end <= start)
        return;
    const long firstLine = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    // Resumes from the state the previous line ended in, or from plain text with no flag on the
    // first line. It relies on earlier lines having been styled already.
    const int state =
        firstLine > 0
            ? static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1))
            : 0;
    // One extra byte for the NUL that SCI_GETTEXTRANGE writes, removed again by chop.
    QByteArray bytes(end - start + 1, '\0');
    ed->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);

    startStyling(start);
    long line = firstLine;
    int runStyle = -1;
    int runLength = 0;
    // Bytes of equal style are merged into runs, so setStyling is called once per run; the flush
    // after Scan writes the last run.
    auto flush = [&] {
        if (runLength > 0)
            setStyling(runLength, runStyle);
        runLength = 0;
    };
    Scan(
        bytes.constData(), bytes.constData() + bytes.size(), state,
        [&](int style) {
            if (style != runStyle) {
                flush();
                runStyle = style;
            }
            ++runLength;
        },
        [&](int lineState) {
            // Line states are stored from firstLine on, one per line end found, for the next call
            // to resume from.
            ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line++),
                              static_cast<long>(lineState));
        });
    flush();
}

QByteArray THtmlHighlighter::StylesOf(const QByteArray& utf8)
{
    // One character per byte, '0' plus the style, scanned from plain text with line states
    // ignored.
    QByteArray styles;
    styles.reserve(utf8.size());
    Scan(
        utf8.constData(), utf8.constData() + utf8.size(), 0,
        [&](int style) { styles.append(static_cast<char>('0' + style)); }, [](int) {});
    return styles;
}
