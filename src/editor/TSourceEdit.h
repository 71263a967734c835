#pragma once
// The source-editing memo under every text editor of the page editor: a
// QScintilla control with line ends CR+LF, the editor's word separators, a
// change notification for user edits only (coalesced over compound edits),
// and "typed" insertion that never overwrites, whatever the Insert key did.

#include <Qsci/qsciscintilla.h>

#include <QString>

#include <functional>

class QMimeData;

class TSourceEdit : public QsciScintilla
{
    Q_OBJECT
public:
    explicit TSourceEdit(QWidget* parent = nullptr);

    // The whole text, lines ended by CR+LF.
    QString Text() const;
    // Puts a stored text into the editor: line ends made CR+LF, caret at the
    // start, undo history cleared. Not a user edit: no TextEdited.
    void LoadText(const QString& text);
    // Replaces the whole text as one user edit (undoable, caret at the start).
    void ReplaceWholeText(const QString& text);

    // Blanks typed for one Tab; with TabAsBlanks off Tab inserts a tab.
    int TabSize() const { return FTabSize; }
    void SetTabSize(int tabSize);
    bool TabAsBlanks = false;
    // Enter without Shift and Ctrl types "<br />" before the line break.
    bool BreakTagOnEnter = false;

    // Puts text in place of the selection as if typed: line feeds dropped,
    // each carriage return a line break, each tab the Tab key's text. One
    // undo step and one TextEdited. With caretOffset above 0 the caret then
    // goes that many characters of text past the start (counted in text as
    // given); otherwise it stays after the inserted text.
    void TypeText(const QString& text, int caretOffset = 0);

    // Searches from the caret to the end (no wrap-around). Found: the match
    // is selected with the caret at its end and scrolled into view.
    bool FindForward(const QString& text, bool matchCase, bool wholeWords);

    // Replaces every match from the caret to the end with text typed as by
    // TypeText, as one undo step and one TextEdited; the last replacement
    // ends selected. Returns the number of replacements.
    int ReplaceAllForward(const QString& text, bool matchCase, bool wholeWords, const QString& replacement);

    // Character offsets (not bytes) of the selection.
    int SelectionStartChar() const;
    int CaretChar() const;
    void SetCaretChar(int position);
    // Column (in characters) of the selection's start within its line.
    int SelectionStartColumn() const;

    // The word separators of the HTML editor: tab, line feed, carriage
    // return, blank and $ % & , . / : ; < = >. Every other byte is a word
    // character (bytes of multi-byte characters too).
    static const char* WordCharacters();

    // Holds back TextEdited while it lives; one TextEdited follows at the end
    // when anything changed meanwhile. Nests.
    class TBatch
    {
    public:
        explicit TBatch(TSourceEdit& editor);
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

    private:
        TSourceEdit& Editor;
    };

    // Pictures dropped or pasted: when PicturesIn says the data holds some,
    // they go to PicturesArrived with the character position they were
    // dropped at (or the selection's start for a paste) instead of being
    // typed; the text stays as it was.
    std::function<bool(const QMimeData& data)> PicturesIn;
    std::function<void(const QMimeData& data, int position)> PicturesArrived;
    // Hands the clipboard's pictures to PicturesArrived; whether it held any.
    bool PastePictures();
    // The character position under a point of the viewport.
    int CharAt(const QPoint& point) const;

signals:
    // The text changed by the user or a command (not by LoadText).
    void TextEdited();
    // The editor got the keyboard focus, or lost it to another control of
    // its window. Switching to another window or a dialog is neither.
    void FocusEntered();
    void FocusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnTextChanged();
    QString TypedForm(const QString& text, int caretOffset, int* caretInTyped) const;
    QString LineBreak() const;
    void SetSearchFlags(bool matchCase, bool wholeWords);
    bool HoldsPictures(const QMimeData* data) const;

    int FTabSize = 2;
    int BatchDepth = 0;
    bool BatchChanged = false;
    bool Loading = false;
};
