/*
 * Builds the text and caret position that each HTML command inserts, mostly by filling a THtmlTag
 * with content, styles and attributes and rendering it. Dialog values arrive as strings. Those for
 * which IsDefaultValue holds add nothing, and alignment and border keywords are lower-cased first.
 * The caret offset counts from the start of the returned text, and 0 leaves the caret after it;
 * Rendered carries a tag's offset over, shifted past any prefix.
 */
#include "THtmlCommands.h"

#include "THtmlTag.h"
#include "TTextUtils.h"

#include <QStringList>

namespace {
const QString CrLf = QStringLiteral("\r\n");

TInsertion Rendered(THtmlTag& tag, const QString& prefix = QString())
{
    const QString text = tag.Render();
    // Only a positive offset is shifted: with the prefix "  " and a tag offset of 5 the caret
    // lands at 7, while 0 stays 0, so the caret still goes after the text.
    return {prefix + text, tag.CaretOffset > 0 ? static_cast<int>(prefix.size()) + tag.CaretOffset : 0};
}

QString Lower(const QString& text)
{
    return text.toLower();
}

// Skips values for which IsDefaultValue holds, so the property is left to the browser.
void AddStyleUnlessDefault(THtmlTag& tag, const QString& name, const QString& value)
{
    if (!IsDefaultValue(value))
        tag.AddStyle(name, value);
}

void AddAttributeUnlessDefault(THtmlTag& tag, const QString& name, const QString& value)
{
    if (!IsDefaultValue(value))
        tag.AddAttribute(name, value);
}

// Besides default values, "none" in any case counts as no border, so Division writes no border
// declaration for it.
bool IsRealBorderStyle(const QString& style)
{
    return !IsDefaultValue(style) && style.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
}
} // namespace

int NumberFieldValue(const QString& text)
{
    // QString::toInt yields 0 when the filtered text is empty or not a number.
    return IntegerText(text).toInt();
}

TInsertion InlineTag(const QString& tagName, const QString& selection)
{
    THtmlTag tag(tagName, true);
    tag.Content = selection;
    return Rendered(tag);
}

TInsertion AlignedParagraph(const QString& alignment, const QString& selection, int tabSize)
{
    THtmlTag tag(QStringLiteral("p"), true, true, tabSize);
    tag.AddStyle(QStringLiteral("text-align"), alignment);
    tag.Content = selection;
    return Rendered(tag);
}

TInsertion BlockTag(const QString& tagName, const QString& selection, int tabSize)
{
    THtmlTag tag(tagName, true, true, tabSize);
    tag.Content = selection;
    return Rendered(tag);
}

TInsertion Remark(const QString& selection)
{
    const QString opening = QStringLiteral("<!-- ");
    // With nothing selected the caret goes to 5, just after "<!-- " and between the markers; with
    // a selection it goes after the comment.
    return {opening + selection + QStringLiteral(" -->"),
            selection.isEmpty() ? static_cast<int>(opening.size()) : 0};
}

TInsertion List(bool ordered, const QString& selection, int tabSize, const QString& prefix)
{
    QStringList items;
    for (const QString& line : SplitLines(selection)) {
        // Unordered lists drop lines that are blank after trimming unless they hold a tab; ordered
        // lists keep every line, and a blank line becomes an empty item.
        if (!ordered && line.trimmed().isEmpty() && !line.contains(QLatin1Char('\t')))
            continue;
        items.append(InlineTag(QStringLiteral("li"), line).Text);
    }
    THtmlTag list(ordered ? QStringLiteral("ol") : QStringLiteral("ul"), true, true, tabSize);
    list.Content = items.join(CrLf);
    return Rendered(list, prefix);
}

TInsertion StyleMacro(const QString& openText, const QString& closeText, bool multiLine,
                      const QString& selection, int tabSize)
{
    if (multiLine) {
        // Multi-line macros put the opening, the indented lines and the closing on lines of their
        // own, split by bare CR.
        const QString middle = IndentLines(SplitLines(selection), tabSize).join(QLatin1Char('\r'));
        return {openText + QLatin1Char('\r') + middle + QLatin1Char('\r') + closeText,
                selection.isEmpty() ? static_cast<int>(openText.size()) + 1 : 0};
    }
    return {openText + selection + closeText, selection.isEmpty() ? static_cast<int>(openText.size()) : 0};
}

TInsertion FontSpan(const TFontChoice& font, const QString& selection)
{
    THtmlTag tag(QStringLiteral("span"), true);
    tag.Content = selection;
    AddStyleUnlessDefault(tag, QStringLiteral("color"), font.Color);
    AddStyleUnlessDefault(tag, QStringLiteral("font-family"), font.FontName);
    // The size is written as given plus "em", so "1.5" becomes 1.5em.
    if (!font.SizeEm.isEmpty())
        tag.AddStyle(QStringLiteral("font-size"), font.SizeEm + QStringLiteral("em"));
    if (font.Bold)
        tag.AddStyle(QStringLiteral("font-weight"), QStringLiteral("bold"));
    // Underline and strike-through share one declaration: two text-decoration
    // declarations would leave only the last one in effect.
    if (font.Underline)
        tag.AddStyle(QStringLiteral("text-decoration"), font.StrikeThrough
                                                            ? QStringLiteral("underline line-through")
                                                            : QStringLiteral("underline"));
    if (font.Italic)
        tag.AddStyle(QStringLiteral("font-style"), QStringLiteral("italic"));
    // "super" is the CSS keyword; a browser ignores anything else.
    if (font.Superscript)
        tag.AddStyle(QStringLiteral("vertical-align"), QStringLiteral("super"));
    if (font.Subscript)
        tag.AddStyle(QStringLiteral("vertical-align"), QStringLiteral("sub"));
    if (font.StrikeThrough && !font.Underline)
        tag.AddStyle(QStringLiteral("text-decoration"), QStringLiteral("line-through"));
    return Rendered(tag);
}

TInsertion HorizontalRule(const TRuleChoice& rule)
{
    THtmlTag tag(QStringLiteral("hr"), false);
    // Align becomes an attribute and the rest become styles. Width and thickness are always
    // written: 100 and "%" give 100%, and 2 gives 2px.
    AddAttributeUnlessDefault(tag, QStringLiteral("align"), Lower(rule.Align));
    AddStyleUnlessDefault(tag, QStringLiteral("border"), Lower(rule.BorderStyle));
    tag.AddStyle(QStringLiteral("width"), QString::number(rule.Width) + rule.WidthUnits);
    AddStyleUnlessDefault(tag, QStringLiteral("border-color"), rule.Color);
    tag.AddStyle(QStringLiteral("border-width"), QString::number(rule.Thickness) + QStringLiteral("px"));
    return Rendered(tag);
}

TInsertion Image(const TImageChoice& image)
{
    THtmlTag tag(QStringLiteral("img"), false);
    tag.AddAttribute(QStringLiteral("src"), image.Source);
    // Alignment is left out only for "none" in any case. src, alt and border are written even when
    // empty, while the four size and spacing values are skipped when empty.
    if (image.Align.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0)
        tag.AddAttribute(QStringLiteral("align"), Lower(image.Align));
    tag.AddAttribute(QStringLiteral("alt"), image.Alt);
    tag.AddAttribute(QStringLiteral("border"), image.Border);
    const std::pair<QString, QString> optional[] = {{QStringLiteral("height"), image.Height},
                                                    {QStringLiteral("width"), image.Width},
                                                    {QStringLiteral("vspace"), image.VSpace},
                                                    {QStringLiteral("hspace"), image.HSpace}};
    for (const auto& [name, value] : optional)
        if (!value.isEmpty())
            tag.AddAttribute(name, value);
    return Rendered(tag);
}

TInsertion Hyperlink(const TLinkChoice& link)
{
    THtmlTag tag(QStringLiteral("a"), true);
    tag.AddAttribute(QStringLiteral("href"), link.Address);
    // The target code is compared case-sensitively with "none"; any other code gets a leading
    // underscore, so "blank" becomes _blank.
    if (link.TargetCode != QLatin1String("none"))
        tag.AddAttribute(QStringLiteral("target"), QLatin1Char('_') + link.TargetCode);
    if (link.NoFollow)
        tag.AddAttribute(QStringLiteral("rel"), QStringLiteral("nofollow"));
    tag.Content = link.Title;
    return Rendered(tag);
}

TInsertion MailToLink(const TLinkChoice& link)
{
    if (link.Obfuscate)
        return {QStringLiteral("[[mailto ") + link.Address.trimmed() + QLatin1Char(',') +
                    link.Title.trimmed() + QStringLiteral("]]"),
                0};
    THtmlTag tag(QStringLiteral("a"), true);
    tag.AddAttribute(QStringLiteral("href"), QStringLiteral("mailto:") + link.Address);
    tag.Content = link.Title;
    return Rendered(tag);
}

TInsertion Bookmark(const TLinkChoice& link)
{
    THtmlTag tag(QStringLiteral("a"), true);
    tag.AddAttribute(QStringLiteral("name"), link.Address);
    tag.Content = link.Title;
    return Rendered(tag);
}

QString TableBorderText(const TTableChoice& table)
{
    // Only the word default, in any case, means no border here; the colour alone goes through
    // IsDefaultValue.
    if (table.BorderStyle.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return {};
    QString width;
    // Keeps the digits of the width, and a minus sign only in first place: "2 px" gives 2, and "
    // -3" gives 3 because its minus is not first.
    for (int i = 0; i < table.BorderWidth.size(); ++i) {
        const QChar c = table.BorderWidth.at(i);
        if (c.isDigit() || (i == 0 && c == QLatin1Char('-')))
            width += c;
    }
    const QString color = IsDefaultValue(table.BorderColor) ? QString() : table.BorderColor;
    // Style "Solid", width "2" and colour "red" give "solid 2px red"; a default colour leaves
    // "solid 2px " with its trailing space.
    return Lower(table.BorderStyle) + QLatin1Char(' ') + width + QStringLiteral("px ") + color;
}

TInsertion Table(const TTableChoice& table, int tabSize)
{
    const QString border = TableBorderText(table);
    QString rows;
    int firstCellOpening = 0;
    for (int r = 0; r < table.Rows; ++r) {
        QString cells;
        for (int c = 0; c < table.Columns; ++c) {
            THtmlTag cell(QStringLiteral("td"), true);
            if (!border.isEmpty()) {
                // Every cell draws its left and top edge; the last column and
                // the last row close the table on the right and at the bottom.
                cell.AddStyle(QStringLiteral("border-left"), border);
                cell.AddStyle(QStringLiteral("border-top"), border);
                if (c == table.Columns - 1)
                    cell.AddStyle(QStringLiteral("border-right"), border);
                if (r == table.Rows - 1)
                    cell.AddStyle(QStringLiteral("border-bottom"), border);
            }
            const QString rendered = cell.Render();
            // Only the first cell's caret offset is kept, and it counts from the start of that
            // cell's own text.
            if (r == 0 && c == 0)
                firstCellOpening = cell.CaretOffset;
            cells += rendered + QLatin1Char('\r');
        }
        THtmlTag row(QStringLiteral("tr"), true, true, tabSize);
        row.Content = cells;
        rows += row.Render() + QLatin1Char('\r');
    }
    THtmlTag tag(QStringLiteral("table"), true, true, tabSize);
    tag.AddAttribute(QStringLiteral("cellspacing"), QStringLiteral("0"));
    tag.AddAttribute(QStringLiteral("cellpadding"), QStringLiteral("2"));
    tag.Content = rows;
    const QString text = tag.Render();
    // Finding the first "<td" in the final text and adding the cell's own offset puts the caret
    // inside the first cell. With no rows or no columns there is no cell, and the caret goes after
    // the table.
    const int firstCell = static_cast<int>(text.indexOf(QLatin1String("<td")));
    return {text, firstCell >= 0 ? firstCell + firstCellOpening : 0};
}

TInsertion Division(const TDivChoice& div, const QString& selection, int tabSize, const QString& prefix)
{
    THtmlTag tag(QStringLiteral("div"), true, true, tabSize);
    tag.Content = selection;
    AddAttributeUnlessDefault(tag, QStringLiteral("align"), Lower(div.Align));
    // Width is always written. Height is written only when not default, lower-cased and followed
    // by its units, so "200" and "px" give 200px.
    tag.AddStyle(QStringLiteral("width"), QString::number(div.Width) + div.WidthUnits);
    if (!IsDefaultValue(div.Height))
        tag.AddStyle(QStringLiteral("height"), Lower(div.Height) + div.HeightUnits);
    if (IsRealBorderStyle(div.BorderStyle))
        tag.AddStyle(QStringLiteral("border"), Lower(div.BorderStyle) + QLatin1Char(' ') +
                                                   QString::number(div.Thickness) + QStringLiteral("px"));
    AddStyleUnlessDefault(tag, QStringLiteral("border-color"), div.BorderColor);
    // Background values are compared in any case; values other than solid and transparent, such as
    // Default, write no background colour.
    if (div.Background.compare(QLatin1String("solid"), Qt::CaseInsensitive) == 0)
        // "inherit" is the CSS keyword for the parent's colour.
        tag.AddStyle(QStringLiteral("background-color"),
                     IsDefaultValue(div.BackgroundColor) ? QStringLiteral("inherit") : div.BackgroundColor);
    else if (div.Background.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        tag.AddStyle(QStringLiteral("background-color"), QStringLiteral("transparent"));
    return Rendered(tag, prefix);
}
