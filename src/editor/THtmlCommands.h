#pragma once
// The HTML that the editor frame's commands insert, built from the selection
// and the values of their dialogs. No command looks at the text around the
// selection: applying one twice nests a second element in the first.

#include <QString>

// Text to insert and where the caret goes in it (0: after it).
struct TInsertion
{
    QString Text;
    int CaretOffset = 0;
};

// A paired inline element around the selection ("strong", "em", "h1", ...).
TInsertion InlineTag(const QString& tagName, const QString& selection);
// A paragraph aligned "left", "center" or "right".
TInsertion AlignedParagraph(const QString& alignment, const QString& selection, int tabSize);
// A paired block element ("blockquote", "pre").
TInsertion BlockTag(const QString& tagName, const QString& selection, int tabSize);
// An HTML comment around the selection.
TInsertion Remark(const QString& selection);
// A bulleted ("ul") or numbered ("ol") list, one item per selected line;
// prefix is the line-start prefix.
TInsertion List(bool ordered, const QString& selection, int tabSize, const QString& prefix);
// A style macro around the selection.
TInsertion StyleMacro(const QString& openText, const QString& closeText, bool multiLine,
                      const QString& selection, int tabSize);

struct TFontChoice
{
    QString FontName = QStringLiteral("Default");
    QString SizeEm; // empty for no size
    QString Color = QStringLiteral("Default");
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Superscript = false;
    bool Subscript = false;
    bool StrikeThrough = false;
};
TInsertion FontSpan(const TFontChoice& font, const QString& selection);

struct TRuleChoice
{
    QString Align = QStringLiteral("Default");
    QString BorderStyle = QStringLiteral("Default");
    int Width = 100;
    QString WidthUnits = QStringLiteral("%"); // "px" or "%"
    int Thickness = 2;
    QString Color;
};
TInsertion HorizontalRule(const TRuleChoice& rule);

struct TImageChoice
{
    QString Source;
    QString Align = QStringLiteral("Right");
    QString Alt;
    QString Border = QStringLiteral("0");
    QString Height;
    QString Width;
    QString VSpace;
    QString HSpace;
};
TInsertion Image(const TImageChoice& image);

struct TLinkChoice
{
    QString Address; // URL or file name, e-mail address, or bookmark name
    QString Title;
    QString TargetCode = QStringLiteral("none");
    bool NoFollow = false;
    bool Obfuscate = true;
};
TInsertion Hyperlink(const TLinkChoice& link);
TInsertion MailToLink(const TLinkChoice& link);
TInsertion Bookmark(const TLinkChoice& link);

struct TTableChoice
{
    int Rows = 1;
    int Columns = 1;
    QString BorderStyle = QStringLiteral("Default");
    QString BorderColor;
    QString BorderWidth = QStringLiteral("1");
};
// The border that each cell carries: style + " " + width + "px " + colour,
// or empty for the "default" style.
QString TableBorderText(const TTableChoice& table);
TInsertion Table(const TTableChoice& table, int tabSize);

struct TDivChoice
{
    QString Align = QStringLiteral("Default");
    int Width = 100;
    QString WidthUnits = QStringLiteral("%");
    QString Height = QStringLiteral("Default");
    QString HeightUnits = QStringLiteral("px");
    QString BorderStyle = QStringLiteral("Default");
    int Thickness = 1;
    QString BorderColor = QStringLiteral("Default");
    QString Background = QStringLiteral("Default"); // "Default", "Solid" or "Transparent"
    QString BackgroundColor = QStringLiteral("Default");
};
TInsertion Division(const TDivChoice& div, const QString& selection, int tabSize, const QString& prefix);

// What a number field holds: the digits (and a minus sign in first place)
// of its text; 0 when none are left.
int NumberFieldValue(const QString& text);
