#pragma once
// Ties the elements of a preview to the HTML text they came from. Every
// start tag of the text gets a data-lp attribute with the offset of its "<"
// in the text, so that a click on an element finds its source, and the
// element around the caret is found by the same reading of the tags. The
// reading is forgiving: broken or unbalanced HTML is marked as far as it
// goes and left for the browser to show as it would.

#include <QString>

#include <vector>

namespace TSourceMarks {

// The name of the attribute the marks travel in.
inline QString Attribute() { return QStringLiteral("data-lp"); }

// The text with each start tag marked; comments, declarations, end tags and
// the raw text of script and style elements are left as they are.
QString Mark(const QString& html);
// The part [begin, end) of the text marked, the marks still counted from
// the start of the whole text.
QString Mark(const QString& html, int begin, int end);

// Where the top-level pieces of the text start: each element opened at the
// top with everything up to its end tag, each comment, and each run of text
// between them. A browser makes one node of each, unless the HTML makes it
// move things about (the preview checks that before it relies on it).
std::vector<int> Blocks(const QString& html);

// The mark (offset of the "<") of the innermost element that is open at the
// caret; when none is, the last start tag before the caret; -1 when there
// is none at all.
int ElementAround(const QString& html, int caret);

// Where the caret goes for a clicked element: just after its start tag, or
// at the mark itself when the tag never ends; the end of the text for a
// mark past it.
int CaretFor(const QString& html, int mark);

} // namespace TSourceMarks
