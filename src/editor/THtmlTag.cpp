/*
 * Renders a THtmlTag to the text an editor command inserts. The result is the opening tag with its
 * attributes, plus a style attribute built from the style pairs, then the content and the closing
 * tag; without Paired it is a self-closing tag. SplitLines and IndentLines shape block content,
 * and JoinPairs builds both the attribute list and the style list. Render also sets CaretOffset,
 * so that field is only meaningful after Render has run.
 */
#include "THtmlTag.h"

#include <QStringList>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Writes each pair as name, separator and quoted value, with the separator only between pairs, so
// no pairs give the empty text. Example: {color, red} and {width, 2px} with ": ", no quote and ";
// " give "color: red; width: 2px".
QString JoinPairs(const TNameValPairs& pairs, const QString& nameValueSeparator, const QString& valueQuote,
                  const QString& separator)
{
    QString text;
    for (const TNameValPair& pair : pairs) {
        if (!text.isEmpty())
            text += separator;
        text += pair.Name + nameValueSeparator + valueQuote + pair.Value + valueQuote;
    }
    return text;
}

QString AttributeText(const TNameValPairs& attributes)
{
    return JoinPairs(attributes, QStringLiteral("="), QStringLiteral("\""), QStringLiteral(" "));
}
} // namespace

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    int start = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR followed by an LF counts as one line end, so "a\r\nb" gives two lines rather than
        // three with an empty one.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList IndentLines(const QStringList& lines, int count)
{
    const QString blanks(qMax(0, count), QLatin1Char(' '));
    QStringList indented;
    indented.reserve(lines.size());
    for (const QString& line : lines)
        indented.append(blanks + line);
    return indented;
}

bool IsDefaultValue(const QString& text)
{
    return text.isEmpty() || text.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0;
}

QString THtmlTag::Render()
{
    CaretOffset = 0;

    QString content = Content;
    if (Block) {
        const QStringList lines = IndentLines(SplitLines(Content), Indent);
        // Every block line ends in CR+LF, the last one too, so the closing tag starts a line of
        // its own.
        content = lines.isEmpty() ? QString() : lines.join(CrLf) + CrLf;
    } else if (content.endsWith(CrLf)) {
        content.chop(2);
    }

    QString result = QLatin1Char('<') + TagName;
    if (!Attributes.empty())
        result += QLatin1Char(' ') + AttributeText(Attributes);
    if (!Styles.empty()) {
        const QString styleText = JoinPairs(Styles, QStringLiteral(": "), QString(), QStringLiteral("; "));
        result += QLatin1Char(' ') + AttributeText({{QStringLiteral("style"), styleText}});
    }

    if (!Paired)
        return result + QStringLiteral(" />");

    // This is the length of "<" plus the name and attributes, plus one: the place just after the
    // ">" about to be added. Example: "<p" gives 3.
    const int afterOpening = static_cast<int>(result.size()) + 1;
    if (Block)
        result += QStringLiteral(">\r") + content;
    else
        result += QLatin1Char('>') + content;
    result += QStringLiteral("</") + TagName + QLatin1Char('>');

    // Example: a block "p" with no content renders "<p>\r</p>" with CaretOffset 4, the "<" of the
    // closing tag, which is on the line after the opening tag.
    if (content.isEmpty())
        CaretOffset = Block ? afterOpening + 1 : afterOpening;
    return result;
}
