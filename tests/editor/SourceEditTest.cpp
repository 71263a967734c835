// The source-editing memo: the HTML colouring, and the shared editor
// commands working on it in characters rather than bytes.

#include "THtmlHighlighter.h"
#include "TSourceEdit.h"
#include "TSourceEditAccess.h"

#include <gtest/gtest.h>

// Each expected string has one letter per byte of the HTML, so a wrong length fails the case as
// surely as a wrong style.
TEST(HtmlHighlighter, StylesOfEachPart)
{
    // T text, g tag name, a attribute, v value, k keyword or bracket, c comment,
    // e entity, s script.
    const struct
    {
        const char* Html;
        const char* Styles;
    } cases[] = {
        {"<p class=\"x\">", "kgTaaaaakvvvk"},
        {"</p>a &amp; b", "kkgkTTeeeeeTT"},
        {"<br />", "kggTkk"},
        {"<!-- c -->x", "ccccccccccT"},
        {"<!DOCTYPE html>", "kkkkkkkkkkkkkkk"},
        {"<img src='a' alt=b>", "kgggTaaakvvvTaaakvk"},
        {"<script>a<b</script>", "kggggggkssskkggggggk"},
        {"a & b &x y", "TTTTTTTTTT"},
        {"<p\r\nid=1>", "kgTTaakvk"},
    };
    // StylesOf gives one ASCII digit per byte, '0' to '7' in the order of the legend above, so a
    // digit minus '0' indexes this map.
    const char map[] = "Tgavkces";
    for (const auto& c : cases) {
        const QByteArray styles = THtmlHighlighter::StylesOf(QByteArray(c.Html));
        std::string shown;
        for (const char s : styles)
            shown += map[s - '0'];
        // Streaming the HTML names the failing case.
        EXPECT_EQ(shown, c.Styles) << c.Html;
    }
}

// Tag and Attribute share one green and differ only by italic; Value and Script share one teal.
TEST(HtmlHighlighter, Colours)
{
    THtmlHighlighter colours;
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Tag), QColor(0, 128, 0));
    EXPECT_TRUE(colours.defaultFont(THtmlHighlighter::Tag).italic());
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Attribute), QColor(0, 128, 0));
    EXPECT_FALSE(colours.defaultFont(THtmlHighlighter::Attribute).italic());
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Value), QColor(0, 128, 128));
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Keyword), QColor(0, 0, 255));
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Comment), QColor(128, 128, 128));
    EXPECT_TRUE(colours.defaultFont(THtmlHighlighter::Comment).italic());
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Entity), QColor(255, 0, 255));
    EXPECT_EQ(colours.defaultColor(THtmlHighlighter::Script), QColor(0, 128, 128));
}

TEST(SourceEditAccess, TemplateFunctionsCountCharacters)
{
    TSourceEdit editor;
    TSourceEditAccess access(editor);
    // été is four characters but six UTF-8 bytes, so a caret at 4 sits after the space only when
    // counting characters.
    editor.LoadText(QStringLiteral("\u00e9t\u00e9 "));
    editor.SetCaretChar(4);
    // Without a selection the call inserts {upper()} and leaves the caret at 4 + 7 = 11; counting
    // bytes would give 13.
    InsertTemplateFunction(access, QStringLiteral("upper"));
    EXPECT_EQ(editor.Text(), QStringLiteral("\u00e9t\u00e9 {upper()}"));
    EXPECT_EQ(access.CaretPosition(), 11); // between the parentheses

    editor.LoadText(QStringLiteral("a\r\nb"));
    editor.selectAll();
    // With a selection the text is wrapped, and the caret ends after the closing brace: 7 + 4 + 2
    // = 13, with CR LF counting as two characters.
    InsertTemplateFunction(access, QStringLiteral("lower"));
    EXPECT_EQ(editor.Text(), QStringLiteral("{lower(a\r\nb)}"));
    EXPECT_EQ(access.CaretPosition(), 13);
}
