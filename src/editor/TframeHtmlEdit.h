#pragma once
// The HTML source editor placed on every window that edits HTML: a toolbar of
// tag commands, the style-macro drop-down and the editor memHtml with HTML
// colouring. Every command builds HTML text and puts it at the caret,
// wrapping the selection; the frame never renders HTML and knows nothing of
// pages. Its host reads and writes the text and listens to its signals.

#include "THotKeysConfig.h"

#include <QFrame>
#include <QImage>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QToolButton;
class QWidget;
class THtmlHighlighter;
class TSourceEdit;
class TSpellMarker;
class TStyleMacros;
struct TInsertion;
class TframeHtmlEdit;

// Pictures dropped on or pasted into a frame's editor.
struct TPictureArrival
{
    QStringList Files;   // local files dropped, or on the clipboard as file URLs
    QImage Image;        // the clipboard's picture when it holds no files
    QStringList Formats; // the formats the data came in
    int Position = 0;    // the character position to put the pictures at
    bool Shift = false;  // Shift was held
};

// What becomes of pictures dropped or pasted into any frame: set once by the
// program, so that the frame itself knows nothing of where they go.
class TPictureHandler
{
public:
    virtual ~TPictureHandler() = default;
    // Whether these files or a clipboard picture are for the handler; when
    // not, the data is text as before.
    virtual bool Takes(const QStringList& files, bool hasImage) const = 0;
    // Called from the event loop after the drop or paste has ended.
    virtual void Arrived(TframeHtmlEdit& frame, const TPictureArrival& arrival) = 0;
};

class TframeHtmlEdit : public QFrame
{
    Q_OBJECT
public:
    explicit TframeHtmlEdit(QWidget* parent = nullptr);
    ~TframeHtmlEdit() override;

    // Prepares the frame for the next text: host id and style macros (not
    // owned, may be nullptr), the drop-down filled with the macro names and
    // the first chosen, the text emptied, the plug-in button shown or hidden,
    // then the user options applied.
    void Init(int hostId, const TStyleMacros* styleMacros, bool showPluginButton = false);
    // Tab size, font, background colour and word wrap from the user options.
    void ApplyUserOptions();

    // The whole text, lines ended by CR+LF.
    QString Text() const;
    // Loads a text: not a user change (no Changed), undo history cleared.
    void SetText(const QString& text);

    // Puts text in place of the selection as if typed (line feeds dropped,
    // each carriage return a new line, tabs as TabSize blanks). With
    // caretOffset above 0 the caret goes that many characters of text past
    // the start of the insertion; otherwise it stays after it.
    void InsertText(const QString& text, int caretOffset);

    // Puts text at a character position (the end when past it) as if typed
    // there; the caret ends after it.
    void InsertTextAt(int position, const QString& text);

    // The handler of every frame's dropped and pasted pictures (not owned;
    // nullptr: they are not taken).
    static void SetPictureHandler(TPictureHandler* handler);
    static TPictureHandler* PictureHandler();
    // The name pasted pictures are named after: the page's.
    QString PictureNameBase;

    // Clicks the toolbar button of a matching hot key; whether one matched.
    bool HandleHotKey(bool shift, bool ctrl, int keyCode);

    int TabSize() const;
    void SetTabSize(int tabSize);
    int HostId() const { return FHostId; }
    void SetHostId(int hostId) { FHostId = hostId; }
    const TStyleMacros* StyleMacros() const { return FStyleMacros; }

    // Offered as the image's alternative text when nothing is selected.
    QString DefaultImageAlt;
    // A template field that the next image or link command refers to instead
    // of a file; set by a host just before it clicks the button, cleared
    // just after.
    QString PresetImageField;
    QString PresetLinkField;

    const THotKeysConfig& HotKeys() const { return FHotKeys; }
    TSourceEdit* Editor() const { return memHtml; }
    // The spelling marks; their language follows the website's setting.
    TSpellMarker* Spelling() const { return FSpelling; }
    QToolButton* Button(const QString& name) const;

    // The Div button and its hot key stop inserting anything (the layout
    // snippets of the website options have no room for divisions).
    void DisableDivCommand();

    // A carriage return when what a list or division inserts would otherwise
    // start in the middle of a line: always with nothing selected, and with a
    // selection unless it starts at the beginning of a line.
    QString LineStartPrefix() const;

signals:
    // The text changed by the user or a command (not by SetText).
    void Changed();
    // memHtml got the focus (with this frame) or lost it (with nullptr).
    void EditorFocus(TframeHtmlEdit* frame);
    void PluginCustomClick(QAbstractButton* button);

private:
    void BuildToolbar();
    void FillHotKeys();
    QToolButton* AddButton(QWidget* row, const QString& name);
    void Connect(const QString& name, void (TframeHtmlEdit::*command)());
    void Insert(const TInsertion& insertion);
    QString Selection() const;

    void CmdBold();
    void CmdItalic();
    void CmdSuper();
    void CmdSub();
    void CmdStrike();
    void CmdHeading(int level);
    void CmdAlign(const QString& alignment);
    void CmdBlockQuote();
    void CmdPre();
    void CmdList(bool ordered);
    void CmdRemark();
    void CmdNbsp();
    void CmdSymbols();
    void CmdFont();
    void CmdRule();
    void CmdImage();
    void CmdLink(int kind);
    void CmdTable();
    void CmdDiv();
    void CmdStyleMacro(int index);

    QWidget* pnlTop = nullptr;
    QComboBox* cboStyle = nullptr;
    QToolButton* btnPluginCustom = nullptr;
    QToolButton* btnDiv = nullptr;
    TSourceEdit* memHtml = nullptr;
    THtmlHighlighter* hlHtml = nullptr;
    TSpellMarker* FSpelling = nullptr;

    int FHostId = 0;
    const TStyleMacros* FStyleMacros = nullptr;
    THotKeysConfig FHotKeys;
    bool FillingStyles = false;
};
