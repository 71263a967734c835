#pragma once
// The HTML colouring of the source editor: tags green italic, attributes
// green, attribute values teal, keywords (declarations such as DOCTYPE) and
// brackets blue, comments grey italic, character entities fuchsia, script
// blocks teal. Styles a line at a time from the state the previous line
// ended in, so that typing restyles only what is on screen.

#include <Qsci/qscilexercustom.h>

#include <QByteArray>

class THtmlHighlighter : public QsciLexerCustom
{
    Q_OBJECT
public:
    enum TStyle {
        Text = 0,
        Tag = 1,
        Attribute = 2,
        Value = 3,
        Keyword = 4, // also the brackets and "="
        Comment = 5,
        Entity = 6,
        Script = 7,
        StyleCount = 8
    };

    explicit THtmlHighlighter(QObject* parent = nullptr);

    const char* language() const override { return "HTML"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    const char* wordCharacters() const override;
    void styleText(int start, int end) override;

    // Sets the font (keeping each style's italics) and the background of
    // every style.
    void SetEditorFont(const QFont& font);
    void SetBackground(const QColor& color);

    // The styles of text as the highlighter gives them, one per byte of its
    // UTF-8 form, starting from the state of a document start.
    static QByteArray StylesOf(const QByteArray& utf8);
};
