#pragma once
// A tag under construction: filled by one editor command, rendered to HTML
// text and thrown away. Nothing is escaped: the user writes HTML source.

#include <QString>
#include <QStringList>

#include <vector>

struct TNameValPair
{
    QString Name;
    QString Value;
};

// Kept in the order added; duplicates stay.
using TNameValPairs = std::vector<TNameValPair>;

class THtmlTag
{
public:
    THtmlTag() = default;
    THtmlTag(const QString& tagName, bool paired, bool block = false, int indent = 0)
        : TagName(tagName), Paired(paired), Block(block), Indent(indent)
    {
    }

    QString TagName;
    bool Paired = true; // false gives the self-closing form
    bool Block = false; // the content stands on its own indented lines
    int Indent = 0;     // blanks before each content line in block form
    TNameValPairs Attributes;
    TNameValPairs Styles;
    QString Content;

    // Where the caret goes after insertion when there was no content;
    // 0 leaves it at the end of the inserted text. Set by Render.
    int CaretOffset = 0;

    void AddAttribute(const QString& name, const QString& value) { Attributes.push_back({name, value}); }
    void AddStyle(const QString& name, const QString& value) { Styles.push_back({name, value}); }

    QString Render();
};

// The lines of a text; a carriage return, a line feed or the pair ends a
// line. A final line end does not start another line; the empty text has
// no lines.
QStringList SplitLines(const QString& text);

// Each line of text with count blanks before it.
QStringList IndentLines(const QStringList& lines, int count);

// True for the empty text and any letter case of "default": dialog values
// that leave their part out of the generated tag.
bool IsDefaultValue(const QString& text);
