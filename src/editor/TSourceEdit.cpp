/*
 * Adapts the QScintilla editor to HTML source. It loads and replaces text with CR+LF line ends,
 * types command output with a chosen caret place, and searches and replaces forward from the
 * caret. It also converts the control's byte positions to character counts, and hands pasted or
 * dropped pictures to the PicturesIn and PicturesArrived callbacks instead of typing them. Edits
 * are reported by TextEdited: a TBatch held over several edits folds their textChanged notices
 * into one signal when the outermost batch ends, and loading emits none. Text given to TypeText
 * marks line ends with a lone CR, which TypedForm turns into the editor's line break.
 */
#include "TSourceEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <utility>
#include <vector>

namespace {
// Shorthand for messages whose arguments are plain numbers; messages that take a string call
// SendScintilla directly.
long Send(const QsciScintillaBase& editor, unsigned int msg, unsigned long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(msg, wParam, lParam);
}
} // namespace

TSourceEdit::TSourceEdit(QWidget* parent) : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolWindows);
    setAutoIndent(false);
    setIndentationsUseTabs(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A width of 0 hides margin 1.
    setMarginWidth(1, 0);
    // The word characters decide what word-wise caret moves, double-click selection and whole-word
    // search treat as a word.
    SendScintilla(SCI_SETWORDCHARS, static_cast<unsigned long>(0), WordCharacters());
    // Keep the selection drawn while another control has the focus.
    SendScintilla(SCI_HIDESELECTION, static_cast<unsigned long>(0));
    // The horizontal scroll range grows to the widest line drawn.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, static_cast<unsigned long>(1));
    // Every change reaches OnTextChanged, which decides whether TextEdited is emitted.
    connect(this, &QsciScintilla::textChanged, this, &TSourceEdit::OnTextChanged);
}

const char* TSourceEdit::WordCharacters()
{
    // Built once: every byte from 1 to 255 except tab, CR, LF, space and $%&,./:;<=>. So UTF-8
    // bytes, "-", "#", "!" and quotes are word characters: "index.html" is two words, "data-id"
    // one.
    static const QByteArray chars = [] {
        const QByteArray separators("\t\n\r $%&,./:;<=>");
        QByteArray all;
        for (int c = 1; c < 256; ++c)
            if (!separators.contains(static_cast<char>(c)))
                all.append(static_cast<char>(c));
        return all;
    }();
    return chars.constData();
}

QString TSourceEdit::Text() const
{
    return text();
}

void TSourceEdit::LoadText(const QString& text)
{
    // Loading keeps OnTextChanged from emitting TextEdited for the load.
    Loading = true;
    // Line ends are made CR+LF in the string: converting them inside the
    // editor edits once per line, which takes seconds on a large page.
    QString crlf = text;
    // The order matters: CR+LF becomes LF first so that the lone-CR step does not double it, then
    // every LF becomes CR+LF. Example: "a\rb\r\nc\n" gives "a\r\nb\r\nc\r\n".
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // With word wrap on, the editor wraps every line of a text set whole
    // before it returns (over 100 ms for 200 KB); wrapped afterwards, it
    // wraps the lines on screen and the rest when idle.
    const long wrap = Send(*this, SCI_GETWRAPMODE);
    Send(*this, SCI_SETWRAPMODE, SC_WRAP_NONE);
    setText(crlf);
    Send(*this, SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
    Loading = false;
    // The loaded text is where the undo history starts, so undo cannot go back past it.
    Send(*this, SCI_EMPTYUNDOBUFFER);
    Send(*this, SCI_GOTOPOS, 0);
}

void TSourceEdit::ReplaceWholeText(const QString& text)
{
    // The batch folds the replace and the line-end conversion into one TextEdited, and the undo
    // action makes them one undo step.
    TBatch batch(*this);
    beginUndoAction();
    selectAll();
    replaceSelectedText(text);
    convertEols(EolWindows);
    endUndoAction();
    Send(*this, SCI_GOTOPOS, 0);
}

void TSourceEdit::SetTabSize(int tabSize)
{
    // A size of 0 is kept for typed tabs, so Tab then types nothing when TabAsBlanks is set, while
    // the control's widths stay at least 1.
    FTabSize = qMax(0, tabSize);
    setTabWidth(qMax(1, FTabSize));
    setIndentationWidth(qMax(1, FTabSize));
}

QString TSourceEdit::LineBreak() const
{
    switch (eolMode()) {
    case EolUnix:
        return QStringLiteral("\n");
    case EolMac:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\r\n");
    }
}

// A lone CR marks a line end and LF is dropped, so a "\r\n" from THtmlTag counts once; tabs become
// FTabSize blanks when TabAsBlanks is set. Example: "<p>\r</p>" with caret offset 4 and CR+LF mode
// gives "<p>\r\n</p>" with caretInTyped 5. An offset at or past the end maps to the typed end, and
// a negative one leaves -1.
QString TSourceEdit::TypedForm(const QString& text, int caretOffset, int* caretInTyped) const
{
    const QString lineBreak = LineBreak();
    const QString tab = TabAsBlanks ? QString(FTabSize, QLatin1Char(' ')) : QStringLiteral("\t");
    QString typed;
    typed.reserve(text.size() + text.size() / 16);
    *caretInTyped = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (i == caretOffset)
            *caretInTyped = static_cast<int>(typed.size());
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r'))
            typed += lineBreak;
        else if (c == QLatin1Char('\t'))
            typed += tab;
        else
            typed += c;
    }
    if (caretOffset >= text.size())
        *caretInTyped = static_cast<int>(typed.size());
    return typed;
}

void TSourceEdit::TypeText(const QString& text, int caretOffset)
{
    int caretInTyped = -1;
    const QString typed = TypedForm(text, caretOffset, &caretInTyped);
    TBatch batch(*this);
    beginUndoAction();
    // The selection start is where the typed text begins once it replaces the selection.
    const long start = Send(*this, SCI_GETSELECTIONSTART);
    // Replacing the selection never overwrites the text after it, even in
    // overwrite mode: a command must not eat what follows the caret.
    const QByteArray bytes = typed.toUtf8();
    SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), bytes.constData());
    endUndoAction();
    // An offset of 0 leaves the caret after the inserted text, where replacing the selection puts
    // it.
    if (caretOffset > 0) {
        // Scintilla positions are bytes, so the caret's place is the UTF-8 length of the typed
        // prefix.
        const long position = start + typed.left(caretInTyped).toUtf8().size();
        Send(*this, SCI_GOTOPOS, static_cast<unsigned long>(position));
    }
}

void TSourceEdit::SetSearchFlags(bool matchCase, bool wholeWords)
{
    Send(
        *this, SCI_SETSEARCHFLAGS,
        static_cast<unsigned long>((matchCase ? SCFIND_MATCHCASE : 0) | (wholeWords ? SCFIND_WHOLEWORD : 0)));
}

bool TSourceEdit::FindForward(const QString& text, bool matchCase, bool wholeWords)
{
    if (text.isEmpty())
        return false;
    const QByteArray bytes = text.toUtf8();
    // The search starts at the caret and does not wrap; after a find the caret sits at the match's
    // end, so the next call finds the following match.
    const long from = Send(*this, SCI_GETCURRENTPOS);
    const long to = Send(*this, SCI_GETLENGTH);
    Send(*this, SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    SetSearchFlags(matchCase, wholeWords);
    const long found =
        SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    if (found < 0)
        return false;
    const long end = Send(*this, SCI_GETTARGETEND);
    // Sets the anchor at the match start and the caret at its end.
    Send(*this, SCI_SETSEL, static_cast<unsigned long>(found), end);
    Send(*this, SCI_SCROLLCARET);
    return true;
}

int TSourceEdit::ReplaceAllForward(const QString& text, bool matchCase, bool wholeWords,
                                   const QString& replacement)
{
    if (text.isEmpty())
        return 0;
    int unused = 0;
    const QByteArray find = text.toUtf8();
    // The replacement gets the same line-end and tab treatment as typed text.
    const QByteArray typed = TypedForm(replacement, 0, &unused).toUtf8();

    // The matches are found on the text as it stands, left to right, and
    // replaced in one edit of the stretch from the first to the last: every
    // edit of the control costs a pass over the text before it, too much
    // for thousands of replacements on a large page.
    SetSearchFlags(matchCase, wholeWords);
    const long length = Send(*this, SCI_GETLENGTH);
    long from = Send(*this, SCI_GETCURRENTPOS);
    std::vector<std::pair<long, long>> matches;
    for (;;) {
        Send(*this, SCI_SETTARGETRANGE, static_cast<unsigned long>(from), length);
        const long found =
            SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(find.size()), find.constData());
        if (found < 0)
            break;
        const long end = Send(*this, SCI_GETTARGETEND);
        matches.emplace_back(found, end);
        // An empty match cannot happen with a non-empty search text; guard anyway.
        from = end > found ? end : found + 1;
    }
    if (matches.empty())
        return 0;

    const long first = matches.front().first;
    const long last = matches.back().second;
    // One byte more for the terminating NUL that SCI_GETTEXTRANGE writes; it is chopped off below.
    QByteArray stretch(static_cast<int>(last - first) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, first, last, stretch.data());
    stretch.chop(1);
    QByteArray replaced;
    replaced.reserve(stretch.size() + static_cast<int>(matches.size()) * (typed.size() - find.size()));
    long copied = first;
    for (const auto& [start, end] : matches) {
        // Copies the unchanged bytes from the previous match's end up to this match, then the
        // replacement. Example: matches (10,13) and (20,23) copy nothing, the replacement, the
        // bytes 13 to 20, then the replacement again.
        replaced.append(stretch.constData() + (copied - first), static_cast<int>(start - copied));
        replaced.append(typed);
        copied = end;
    }

    TBatch batch(*this);
    beginUndoAction();
    Send(*this, SCI_SETTARGETRANGE, static_cast<unsigned long>(first), last);
    // A single replace of [first, last) is one edit and one undo step for all the matches.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(replaced.size()), replaced.constData());
    endUndoAction();
    const long lastEnd = first + replaced.size();
    // Selects the last replacement, which ends at first plus the length of the new stretch.
    Send(*this, SCI_SETSEL, static_cast<unsigned long>(lastEnd - typed.size()), lastEnd);
    Send(*this, SCI_SCROLLCARET);
    return static_cast<int>(matches.size());
}

int TSourceEdit::SelectionStartChar() const
{
    const long start = Send(*this, SCI_GETSELECTIONSTART);
    // SCI_COUNTCHARACTERS turns the byte position into a count of characters from the document
    // start.
    return static_cast<int>(Send(*this, SCI_COUNTCHARACTERS, 0, start));
}

int TSourceEdit::CaretChar() const
{
    const long caret = Send(*this, SCI_GETCURRENTPOS);
    return static_cast<int>(Send(*this, SCI_COUNTCHARACTERS, 0, caret));
}

void TSourceEdit::SetCaretChar(int position)
{
    // The reverse conversion: the byte position that lies position characters from the start, with
    // a negative position taken as 0.
    const long bytes = Send(*this, SCI_POSITIONRELATIVE, 0, qMax(0, position));
    Send(*this, SCI_GOTOPOS, static_cast<unsigned long>(bytes));
}

int TSourceEdit::SelectionStartColumn() const
{
    const long start = Send(*this, SCI_GETSELECTIONSTART);
    const long line = Send(*this, SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lineStart = Send(*this, SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // The characters between the line start and the selection start; a tab counts as one.
    return static_cast<int>(Send(*this, SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart), start));
}

void TSourceEdit::OnTextChanged()
{
    if (Loading)
        return;
    // Inside a batch the change is only noted, and ~TBatch emits for it.
    if (BatchDepth > 0)
        BatchChanged = true;
    else
        emit TextEdited();
}

TSourceEdit::TBatch::TBatch(TSourceEdit& editor) : Editor(editor)
{
    ++Editor.BatchDepth;
}

TSourceEdit::TBatch::~TBatch()
{
    // Nested batches only count; the outermost one emits, once, and only when a change happened
    // inside it.
    if (--Editor.BatchDepth == 0 && Editor.BatchChanged) {
        Editor.BatchChanged = false;
        emit Editor.TextEdited();
    }
}

bool TSourceEdit::HoldsPictures(const QMimeData* data) const
{
    // Both callbacks must be set; otherwise pictures are never taken and the data goes to the base
    // class.
    return data && PicturesIn && PicturesArrived && PicturesIn(*data);
}

int TSourceEdit::CharAt(const QPoint& point) const
{
    // Negative coordinates are clamped to 0 before asking for the nearest position.
    const long bytes = Send(*this, SCI_POSITIONFROMPOINT, static_cast<unsigned long>(qMax(0, point.x())),
                            qMax(0, point.y()));
    return static_cast<int>(Send(*this, SCI_COUNTCHARACTERS, 0, bytes));
}

bool TSourceEdit::PastePictures()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!HoldsPictures(data))
        return false;
    // The pictures go in at the selection start, given as a character index.
    PicturesArrived(*data, SelectionStartChar());
    return true;
}

bool TSourceEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Lets picture data be pasted or dropped even where the base class would refuse it.
    return HoldsPictures(source) || QsciScintilla::canInsertFromMimeData(source);
}

QByteArray TSourceEdit::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    // A paste that did not come by the paste keys (the context menu): the
    // pictures are handed on and nothing is typed.
    if (HoldsPictures(source)) {
        rectangular = false;
        PicturesArrived(*source, SelectionStartChar());
        return {};
    }
    return QsciScintilla::fromMimeData(source, rectangular);
}

void TSourceEdit::dropEvent(QDropEvent* event)
{
    if (!HoldsPictures(event->mimeData())) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // The pictures go at the drop point rather than at the selection.
    PicturesArrived(*event->mimeData(), CharAt(event->position().toPoint()));
}

void TSourceEdit::keyPressEvent(QKeyEvent* event)
{
    // A paste keystroke carrying pictures is handled here, before the base class would paste them
    // as text.
    if (event->matches(QKeySequence::Paste) && PastePictures()) {
        event->accept();
        return;
    }
    // Only these four modifiers count, so keypad or other flags do not keep Tab from being taken
    // as unmodified.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shiftOrCtrl = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Tab:
        // Shift+Tab and other combinations go to the base class.
        if (TabAsBlanks && mods == Qt::NoModifier) {
            TypeText(QString(FTabSize, QLatin1Char(' ')));
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods & (Qt::AltModifier | Qt::MetaModifier))
            break;
        // Enter types its line end through TypeText, so it follows the EOL mode and is not
        // auto-indented; with BreakTagOnEnter, plain Enter types "<br />" first while Shift or
        // Ctrl+Enter types only the line end.
        TypeText(BreakTagOnEnter && !shiftOrCtrl ? QStringLiteral("<br />\r") : QStringLiteral("\r"));
        event->accept();
        return;
    default:
        break;
    }
    QsciScintilla::keyPressEvent(event);
}

namespace {
// Focus moving to another window (a dialog, a message box) or a menu is not
// the editor being left: its window comes back to it.
bool WithinWindow(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}
} // namespace

void TSourceEdit::focusInEvent(QFocusEvent* event)
{
    QsciScintilla::focusInEvent(event);
    // Emitted on every focus gain, whatever its reason.
    emit FocusEntered();
}

void TSourceEdit::focusOutEvent(QFocusEvent* event)
{
    QsciScintilla::focusOutEvent(event);
    // FocusLeft is emitted only when WithinWindow holds for the event's reason.
    if (WithinWindow(*event))
        emit FocusLeft();
}
