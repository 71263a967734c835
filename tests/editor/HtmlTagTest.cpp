// Rendering of tags and the HTML of every toolbar command, with the caret
// position each leaves.

#include "THtmlCommands.h"
#include "THtmlTag.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Both sides of each comparison are escaped, so a mismatch shows exactly where the line ends
// differ.
std::string Show(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return shown.toStdString();
}

// Fill assigns a freshly constructed THtmlTag and then adds parts, so each case starts from its
// own constructor arguments; Caret is the CaretOffset expected after Render.
struct TRenderCase
{
    const char* Name;
    std::function<void(THtmlTag&)> Fill;
    const char* Expected;
    int Caret;
};
} // namespace

// As the cases use it, THtmlTag with false second argument renders one self-closed tag, and with a
// true third argument a block whose lines are indented by the fourth.
TEST(HtmlTag, Render)
{
    const TRenderCase cases[] = {
        {"inline span with two styles",
         [](THtmlTag& t) {
             // Styles are joined into one style attribute as name, colon, value, separated by
             // semicolons, in the order they were added.
             t = THtmlTag(QStringLiteral("span"), true);
             t.AddStyle(QStringLiteral("color"), QStringLiteral("#FF0000"));
             t.AddStyle(QStringLiteral("font-weight"), QStringLiteral("bold"));
             t.Content = QStringLiteral("Hi");
         },
         "<span style=\"color: #FF0000; font-weight: bold\">Hi</span>", 0},
        {"empty inline: caret between the tags",
         [](THtmlTag& t) { t = THtmlTag(QStringLiteral("strong"), true); }, "<strong></strong>", 8},
        {"inline drops one final CR+LF only",
         [](THtmlTag& t) {
             t = THtmlTag(QStringLiteral("em"), true);
             // Only one trailing CR+LF is removed from inline content, so of the two, the first
             // stays.
             t.Content = QStringLiteral("x\r\n\r\n");
         },
         "<em>x\r\n</em>", 0},
        {"inline content of just CR+LF counts as empty",
         [](THtmlTag& t) {
             t = THtmlTag(QStringLiteral("em"), true);
             // A content of one CR+LF is empty once that line end goes, so the caret is set after
             // the 4-character opening tag.
             t.Content = QStringLiteral("\r\n");
         },
         "<em></em>", 4},
        {"block indents every line, any line end",
         [](THtmlTag& t) {
             t = THtmlTag(QStringLiteral("p"), true, true, 2);
             // A block puts a lone CR after its opening tag, then each line indented and ended by
             // CR+LF; LF, CR and CR+LF all end a line, and the blank line still gets its indent.
             t.Content = QStringLiteral("a\nb\rc\r\n\r\nd");
         },
         "<p>\r  a\r\n  b\r\n  c\r\n  \r\n  d\r\n</p>", 0},
        {"block content ending in a line end gets no extra line",
         [](THtmlTag& t) {
             t = THtmlTag(QStringLiteral("pre"), true, true, 4);
             // The trailing line end closes the last line instead of opening an empty one.
             t.Content = QStringLiteral("a\r\n");
         },
         "<pre>\r    a\r\n</pre>", 0},
        {"empty block: caret at the start of the closing tag's line",
         [](THtmlTag& t) {
             t = THtmlTag(QStringLiteral("div"), true, true, 2);
             // An empty block puts the caret after its opening tag and CR: 17 characters of tag
             // plus 1 gives 18. The value is written as given, with its > unescaped.
             t.AddAttribute(QStringLiteral("align"), QStringLiteral("a>b"));
         },
         "<div align=\"a>b\">\r</div>", 18},
        {"unpaired with attributes and styles, duplicates kept, nothing escaped",
         [](THtmlTag& t) {
             t = THtmlTag(QStringLiteral("hr"), false);
             // Attributes keep their order and duplicates, values go in unescaped even with inner
             // quotes, and the style attribute follows them.
             t.AddAttribute(QStringLiteral("title"), QStringLiteral("say \"x\""));
             t.AddAttribute(QStringLiteral("title"), QStringLiteral("<&>"));
             t.AddStyle(QStringLiteral("width"), QStringLiteral("1px"));
         },
         "<hr title=\"say \"x\"\" title=\"<&>\" style=\"width: 1px\" />", 0},
        {"unpaired without anything", [](THtmlTag& t) { t = THtmlTag(QStringLiteral("br"), false); },
         "<br />", 0},
    };
    for (const TRenderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THtmlTag tag;
        c.Fill(tag);
        // The offset is preset to 99, so every case proves that Render writes it; cases with
        // content expect 0.
        tag.CaretOffset = 99;
        EXPECT_EQ(Show(tag.Render()), Show(QString::fromUtf8(c.Expected)));
        EXPECT_EQ(tag.CaretOffset, c.Caret);
    }
}

TEST(HtmlTag, DefaultValueAndLineSplitting)
{
    // IsDefaultValue accepts an empty string or default in any letter case, without trimming; zero
    // is not a default.
    EXPECT_TRUE(IsDefaultValue(QString()));
    EXPECT_TRUE(IsDefaultValue(QStringLiteral("DeFaulT")));
    EXPECT_FALSE(IsDefaultValue(QStringLiteral(" default")));
    EXPECT_FALSE(IsDefaultValue(QStringLiteral("0")));

    // Empty text gives no lines, and a final line end adds no empty last line, while CR followed
    // by CR+LF counts as two breaks, leaving an empty line between a and b.
    EXPECT_EQ(SplitLines(QString()), QStringList());
    EXPECT_EQ(SplitLines(QStringLiteral("\r\n")), QStringList{QString()});
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\r\nb\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

namespace {
// Got is what a command function returned; its text and caret offset are checked against Expected
// and Caret.
struct TCommandCase
{
    const char* Name;
    TInsertion Got;
    const char* Expected;
    int Caret;
};

void Check(const std::vector<TCommandCase>& cases)
{
    for (const TCommandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Show(c.Got.Text), Show(QString::fromUtf8(c.Expected)));
        EXPECT_EQ(c.Got.CaretOffset, c.Caret);
    }
}

const QString AB = QStringLiteral("a\r\nb");
} // namespace

TEST(HtmlCommands, SimpleTagsListsRemarksAndMacros)
{
    // Two lines with an empty one between them, used for the numbered list with indent 1.
    const QString lines = QStringLiteral("a\r\n\r\nb");
    // Inline tags never indent, so a two-line heading stays one piece. A bulleted List drops empty
    // and blank lines, while a numbered one keeps every line as given; the last argument is put in
    // front, as the CR of the empty list, whose caret 6 falls after CR, <ul> and CR. A block style
    // macro ends each indented line with a lone CR, and with nothing selected leaves the caret on
    // the empty middle line, after <div> and its CR.
    Check({
        {"bold, nothing selected", InlineTag(QStringLiteral("strong"), {}), "<strong></strong>", 8},
        {"bold applied twice nests",
         InlineTag(QStringLiteral("strong"), QStringLiteral("<strong>x</strong>")),
         "<strong><strong>x</strong></strong>", 0},
        {"heading stays inline", InlineTag(QStringLiteral("h2"), AB), "<h2>a\r\nb</h2>", 0},
        {"centred paragraph over two lines", AlignedParagraph(QStringLiteral("center"), AB, 2),
         "<p style=\"text-align: center\">\r  a\r\n  b\r\n</p>", 0},
        {"empty block quote", BlockTag(QStringLiteral("blockquote"), {}, 4), "<blockquote>\r</blockquote>",
         13},
        {"bulleted list skips empty and blank lines",
         List(false, QStringLiteral("a\r\n   \r\n\r\nb"), 2, QStringLiteral("\r")),
         "\r<ul>\r  <li>a</li>\r\n  <li>b</li>\r\n</ul>", 0},
        {"numbered list keeps every line untrimmed", List(true, QStringLiteral("a\r\n \r\nb"), 2, QString()),
         "<ol>\r  <li>a</li>\r\n  <li> </li>\r\n  <li>b</li>\r\n</ol>", 0},
        {"numbered list over a, empty, b gives an empty item", List(true, lines, 1, QString()),
         "<ol>\r <li>a</li>\r\n <li></li>\r\n <li>b</li>\r\n</ol>", 0},
        {"empty list: caret at the start of the closing line", List(false, {}, 2, QStringLiteral("\r")),
         "\r<ul>\r</ul>", 6},
        {"remark, nothing selected", Remark({}), "<!--  -->", 5},
        {"remark around text", Remark(QStringLiteral("x")), "<!-- x -->", 0},
        {"inline macro, nothing selected",
         StyleMacro(QStringLiteral("<span class=\"x\">"), QStringLiteral("</span>"), false, {}, 2),
         "<span class=\"x\"></span>", 16},
        {"block macro, nothing selected: caret on the empty middle line",
         StyleMacro(QStringLiteral("<div>"), QStringLiteral("</div>"), true, {}, 2), "<div>\r\r</div>", 6},
        {"block macro indents the selected lines",
         StyleMacro(QStringLiteral("<div>"), QStringLiteral("</div>"), true, QStringLiteral("a\r\nb\r\n"), 2),
         "<div>\r  a\r  b\r</div>", 0},
    });
}

TEST(HtmlCommands, FontAndRule)
{
    TFontChoice boldItalic;
    boldItalic.Bold = true;
    boldItalic.Italic = true;
    boldItalic.Color = QStringLiteral("#000080");
    TFontChoice everything;
    everything.Color = QStringLiteral("red");
    everything.FontName = QStringLiteral("Arial");
    everything.SizeEm = QStringLiteral("1.3");
    everything.Bold = everything.Underline = everything.Italic = everything.Superscript = true;
    everything.StrikeThrough = true;
    TFontChoice sub;
    sub.Subscript = sub.StrikeThrough = true;

    // A default TRuleChoice gives width 100% and a 2px border width; the full rule adds a
    // lowercased align attribute, the border style, the width with its units, the colour and the
    // thickness in px.
    TRuleChoice rule;
    rule.Align = QStringLiteral("Center");
    rule.BorderStyle = QStringLiteral("Dotted");
    rule.Width = 50;
    rule.WidthUnits = QStringLiteral("px");
    rule.Thickness = 3;
    rule.Color = QStringLiteral("#FF0000");

    // FontSpan writes declarations in a fixed order: colour, family, size with em appended,
    // weight, text-decoration, style, and superscript last; underline and strike-through share one
    // text-decoration, while subscript goes before it. With nothing chosen, the caret sits between
    // the bare span tags, at 6.
    Check({
        {"font left at its defaults", FontSpan(TFontChoice{}, {}), "<span></span>", 6},
        {"bold, italic and a colour", FontSpan(boldItalic, QStringLiteral("x")),
         "<span style=\"color: #000080; font-weight: bold; font-style: italic\">x</span>", 0},
        {"every choice, in order; underline and strike-through in one declaration",
         FontSpan(everything, QStringLiteral("x")),
         "<span style=\"color: red; font-family: Arial; font-size: 1.3em; font-weight: bold; "
         "text-decoration: underline line-through; font-style: italic; vertical-align: super\">x</span>",
         0},
        {"subscript and strike-through", FontSpan(sub, QStringLiteral("x")),
         "<span style=\"vertical-align: sub; text-decoration: line-through\">x</span>", 0},
        {"rule with the dialog's defaults", HorizontalRule(TRuleChoice{}),
         "<hr style=\"width: 100%; border-width: 2px\" />", 0},
        {"rule with every value", HorizontalRule(rule),
         "<hr align=\"center\" style=\"border: dotted; width: 50px; border-color: #FF0000; border-width: "
         "3px\" />",
         0},
    });
}

TEST(HtmlCommands, ImagesAndLinks)
{
    TImageChoice plain;
    plain.Source = QStringLiteral("images/a.png");
    // Align None leaves out the align attribute, while alt is written even when empty and the
    // border defaults to 0.
    plain.Align = QStringLiteral("None");
    TImageChoice full;
    // The source is written as given, braces included; align is lowercased, and the attributes
    // follow a fixed order ending in vspace and hspace.
    full.Source = QStringLiteral("{Photo}");
    full.Align = QStringLiteral("Middle");
    full.Alt = QStringLiteral("A photo");
    full.Border = QStringLiteral("2");
    full.Height = QStringLiteral("200");
    full.Width = QStringLiteral("300");
    full.VSpace = full.HSpace = QStringLiteral("10");

    // A target code of none writes no target, while blank gives target _blank and no-follow adds
    // the rel attribute.
    TLinkChoice link{QStringLiteral("http://www.x.com"), QStringLiteral("X"), QStringLiteral("none"), false};
    TLinkChoice newWindow = link;
    newWindow.TargetCode = QStringLiteral("blank");
    newWindow.NoFollow = true;
    TLinkChoice mail{QStringLiteral("  a@b.com "), QStringLiteral(" Write to us  "), QStringLiteral("none"),
                     false, true};
    TLinkChoice mailPlain = mail;
    mailPlain.Obfuscate = false;
    mailPlain.Address = QStringLiteral("a@b.com");
    mailPlain.Title = QString();
    // A bookmark leaves the caret after its 14-character opening tag.
    TLinkChoice bookmark{QStringLiteral("top"), QString()};

    Check({
        {"image aligned None, empty alt kept", Image(plain),
         "<img src=\"images/a.png\" alt=\"\" border=\"0\" />", 0},
        {"image with every attribute", Image(full),
         "<img src=\"{Photo}\" align=\"middle\" alt=\"A photo\" border=\"2\" height=\"200\" width=\"300\" "
         "vspace=\"10\" hspace=\"10\" />",
         0},
        {"link to the same page has no target", Hyperlink(link), "<a href=\"http://www.x.com\">X</a>", 0},
        {"link to a new window, no follow", Hyperlink(newWindow),
         "<a href=\"http://www.x.com\" target=\"_blank\" rel=\"nofollow\">X</a>", 0},
        {"obfuscated e-mail trims address and title", MailToLink(mail), "[[mailto a@b.com,Write to us]]", 0},
        {"plain e-mail link, empty title: caret inside", MailToLink(mailPlain),
         "<a href=\"mailto:a@b.com\"></a>", 25},
        {"bookmark", Bookmark(bookmark), "<a name=\"top\"></a>", 14},
    });
}

TEST(HtmlCommands, Tables)
{
    TTableChoice plain;
    plain.Rows = 2;
    plain.Columns = 2;
    TTableChoice bordered;
    bordered.Rows = 2;
    bordered.Columns = 2;
    bordered.BorderStyle = QStringLiteral("Solid");
    bordered.BorderColor = QStringLiteral("#000000");
    bordered.BorderWidth = QStringLiteral("1");

    const QString plainText = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">\r"
                                             "  <tr>\r\n    <td></td>\r\n    <td></td>\r\n  </tr>\r\n"
                                             "  <tr>\r\n    <td></td>\r\n    <td></td>\r\n  </tr>\r\n"
                                             "</table>");
    // Rows are indented one step and cells two; cellspacing 0 and cellpadding 2 are always
    // written, and the caret lands inside the first cell.
    const TInsertion got = Table(plain, 2);
    EXPECT_EQ(Show(got.Text), Show(plainText));
    EXPECT_EQ(got.CaretOffset, plainText.indexOf(QLatin1String("<td>")) + 4);

    const QString b = QStringLiteral("solid 1px #000000");
    // Every cell gets left and top borders; the last column adds right and the last row adds
    // bottom, so a shared edge is drawn once.
    const auto cell = [&](bool right, bool bottom) {
        QString styles = QStringLiteral("border-left: ") + b + QStringLiteral("; border-top: ") + b;
        if (right)
            styles += QStringLiteral("; border-right: ") + b;
        if (bottom)
            styles += QStringLiteral("; border-bottom: ") + b;
        return QStringLiteral("<td style=\"") + styles + QStringLiteral("\"></td>");
    };
    const TInsertion framed = Table(bordered, 1);
    const QString expected = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">\r <tr>\r\n  ") +
                             cell(false, false) + QStringLiteral("\r\n  ") + cell(true, false) +
                             QStringLiteral("\r\n </tr>\r\n <tr>\r\n  ") + cell(false, true) +
                             QStringLiteral("\r\n  ") + cell(true, true) +
                             QStringLiteral("\r\n </tr>\r\n</table>");
    EXPECT_EQ(Show(framed.Text), Show(expected));
    // The caret sits inside the first cell, just before its 5-character closing tag.
    EXPECT_EQ(framed.CaretOffset, expected.indexOf(QLatin1String("<td")) + cell(false, false).size() - 5);

    TTableChoice border;
    border.BorderStyle = QStringLiteral("DOTTED");
    border.BorderWidth = QStringLiteral("-3x4");
    border.BorderColor = QStringLiteral("default");
    // TableBorderText lowercases the style, keeps only the digits and the minus of the width and
    // appends px, and leaves out a default colour but keeps the blank before it; an empty width
    // still gives px, and a default style gives nothing at all.
    EXPECT_EQ(TableBorderText(border), QStringLiteral("dotted -34px "));
    border.BorderWidth.clear();
    EXPECT_EQ(TableBorderText(border), QStringLiteral("dotted px "));
    border.BorderStyle = QStringLiteral("Default");
    EXPECT_EQ(TableBorderText(border), QString());
}

TEST(HtmlCommands, Divisions)
{
    TDivChoice full;
    full.Align = QStringLiteral("Center");
    full.Width = 300;
    full.WidthUnits = QStringLiteral("px");
    full.Height = QStringLiteral("50");
    full.HeightUnits = QStringLiteral("%");
    full.BorderStyle = QStringLiteral("Solid");
    full.Thickness = 2;
    full.BorderColor = QStringLiteral("#00FF00");
    full.Background = QStringLiteral("Solid");
    full.BackgroundColor = QStringLiteral("#FFFFFF");
    TDivChoice noBorder;
    noBorder.BorderStyle = QStringLiteral("None");
    noBorder.BorderColor = QStringLiteral("#00FF00");
    noBorder.Background = QStringLiteral("Solid");
    TDivChoice transparent;
    transparent.Background = QStringLiteral("Transparent");
    transparent.BackgroundColor = QStringLiteral("#123456");

    // Division takes the choice, the selection, an indent and a prefix. With nothing selected the
    // caret is at 27: the CR prefix, the 25-character opening tag and its CR. A border style of
    // None drops the border declaration yet keeps the colour; a solid background with no colour
    // gives inherit, transparent ignores the colour, and indent 0 leaves the content unindented.
    Check({
        {"defaults, nothing selected: caret at the start of the closing line",
         Division(TDivChoice{}, {}, 2, QStringLiteral("\r")), "\r<div style=\"width: 100%\">\r</div>", 27},
        {"every value around a selection", Division(full, QStringLiteral("x"), 2, QString()),
         "<div align=\"center\" style=\"width: 300px; height: 50%; border: solid 2px; border-color: #00FF00; "
         "background-color: #FFFFFF\">\r  x\r\n</div>",
         0},
        {"no border style still gives the colour; solid default background inherits",
         Division(noBorder, QStringLiteral("x"), 2, QString()),
         "<div style=\"width: 100%; border-color: #00FF00; background-color: inherit\">\r  x\r\n</div>", 0},
        {"transparent background ignores the colour",
         Division(transparent, QStringLiteral("x"), 0, QString()),
         "<div style=\"width: 100%; background-color: transparent\">\rx\r\n</div>", 0},
    });
}

TEST(HtmlCommands, NumberFieldValue)
{
    // NumberFieldValue reads the digits wherever they stand and ignores other characters; a minus
    // counts only ahead of the digits, so "5-" gives 5, and text without digits gives 0.
    const std::pair<const char*, int> cases[] = {{"", 0},   {"12", 12}, {"1a2", 12}, {"-5", -5},
                                                 {"5-", 5}, {"abc", 0}, {" 7 px", 7}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberFieldValue(QString::fromUtf8(text)), value) << text;
}
