/*
 * Draws red squiggles under misspelt words of a TSourceEdit and puts spelling commands into its
 * context menu. Each text line has an entry with the HTML scan state it starts in and whether it
 * needs checking; SCN_MODIFIED edits keep the entries in step with the lines and mark the edited
 * line dirty. A zero-delay single-shot timer then checks dirty lines in slices, visible ones
 * first, each line's end state becoming the next line's start.
 */
#include "TSpellMarker.h"

#include "TMessages.h"
#include "TSourceEdit.h"
#include "TSpellChecker.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

namespace {
// Bytes of text one idle slice reads: a few milliseconds of checking even
// when every word is new, so that a key pressed meanwhile waits no longer.
constexpr int SliceBytes = 8 * 1024;

// Wraps SendScintilla for the const members; the positions sent and returned are Scintilla's byte
// offsets.
long Send(const TSourceEdit& editor, unsigned int msg, unsigned long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(msg, wParam, lParam);
}
} // namespace

TSpellMarker::TSpellMarker(TSourceEdit& editor) : QObject(&editor), Editor(editor)
{
    // An indicator number of its own keeps these squiggles apart from other indicators when set
    // and cleared.
    FIndicator = Editor.indicatorDefine(QsciScintilla::SquiggleIndicator);
    Editor.setIndicatorForegroundColor(QColor(Qt::red), FIndicator);
    // Zero interval with single shot: a slice runs once pending events, keystrokes included, have
    // been handled.
    Idle.setSingleShot(true);
    Idle.setInterval(0);
    connect(&Idle, &QTimer::timeout, this, &TSpellMarker::RunSlice);
    connect(&Editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int linesAdded, int, int, int, int, int) {
                OnModified(position, type, text, length, linesAdded);
            });
    // An added or ignored word can clear marks anywhere, so every line is checked again.
    connect(&TSpelling::Instance(), &TSpelling::WordsChanged, this, [this] {
        if (!FLanguage.isEmpty()) {
            MarkAllDirty();
            Schedule();
        }
    });
    // A right click reaches the editor's viewport; the menu key, the editor.
    Editor.viewport()->installEventFilter(this);
    Editor.installEventFilter(this);
}

void TSpellMarker::SetLanguage(const QString& language)
{
    if (language == FLanguage)
        return;
    FLanguage = language;
    FChecker = nullptr;
    CheckerLoaded = false;
    Send(Editor, QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(FIndicator));
    Send(Editor, QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, Send(Editor, QsciScintillaBase::SCI_GETLENGTH));
    Lines.clear();
    if (FLanguage.isEmpty()) {
        Idle.stop();
        return;
    }
    MarkAllDirty();
    Schedule();
}

TSpellChecker* TSpellMarker::Checker()
{
    // Loading a dictionary takes a moment: only once it is needed.
    if (!CheckerLoaded) {
        // Set even when no checker is found, so a missing dictionary is sought once per language,
        // not at every slice.
        CheckerLoaded = true;
        FChecker = TSpelling::Instance().Checker(FLanguage);
    }
    return FChecker;
}

bool TSpellMarker::Active()
{
    return !FLanguage.isEmpty() && Checker();
}

void TSpellMarker::MarkAllDirty()
{
    const auto count = static_cast<std::size_t>(Send(Editor, QsciScintillaBase::SCI_GETLINECOUNT));
    if (Lines.size() != count) {
        Lines.assign(count, TLine());
        if (!Lines.empty())
            Lines[0].Known = true;
    }
    for (TLine& line : Lines)
        line.Dirty = true;
    FirstDirty = 0;
}

void TSpellMarker::SyncLineCount()
{
    // Every insertion and deletion keeps the lines in step; should one have
    // slipped by, start over rather than mark the wrong places.
    if (Lines.size() != static_cast<std::size_t>(Send(Editor, QsciScintillaBase::SCI_GETLINECOUNT))) {
        // Cleared first so MarkAllDirty always builds fresh entries instead of keeping stale start
        // states.
        Lines.clear();
        MarkAllDirty();
    }
}

void TSpellMarker::OnModified(int position, int type, const char*, int, int linesAdded)
{
    // Only insertions and deletions move text; other modifications leave the marks alone.
    if (FLanguage.isEmpty() ||
        !(type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const auto first = static_cast<std::size_t>(
        Send(Editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    if (first >= Lines.size()) {
        SyncLineCount();
    } else {
        if (linesAdded > 0) {
            // New lines get fresh entries after the edited line; checking that line hands its end
            // state on, which then reaches them line by line.
            Lines.insert(Lines.begin() + static_cast<long>(first) + 1, static_cast<std::size_t>(linesAdded),
                         TLine());
        } else if (linesAdded < 0) {
            // The removed lines are those after the edited line; the count is capped so the erase
            // stays inside the entries.
            const std::size_t from = first + 1;
            const std::size_t to = std::min(Lines.size(), from + static_cast<std::size_t>(-linesAdded));
            Lines.erase(Lines.begin() + static_cast<long>(from), Lines.begin() + static_cast<long>(to));
        }
        // Every dirty line lies at or after FirstDirty, which lets Pending and the in-order pass
        // skip the lines above it.
        Lines[first].Dirty = true;
        FirstDirty = std::min(FirstDirty, first);
    }
    Schedule();
}

void TSpellMarker::Schedule()
{
    if (!Idle.isActive())
        Idle.start();
}

bool TSpellMarker::Pending() const
{
    return std::any_of(Lines.begin() + static_cast<long>(std::min(FirstDirty, Lines.size())), Lines.end(),
                       [](const TLine& line) { return line.Dirty; });
}

int TSpellMarker::CheckLine(int line)
{
    // A line's bytes run from its start to the next line's start, line ends included; the length
    // is clamped at zero.
    const long start = Send(Editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = Send(Editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    const long length = std::max(0L, end - start);
    const auto* text = reinterpret_cast<const char*>(
        Send(Editor, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    // The scan begins in the state stored for the line and leaves state holding the state at its
    // end.
    THtmlScanState state = Lines[static_cast<std::size_t>(line)].Start;
    std::vector<THtmlWord> words;
    if (text)
        ScanHtmlWords(text, static_cast<int>(length), state, static_cast<int>(start), words);

    Send(Editor, QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(FIndicator));
    // The line's old marks go before wrong words are marked anew, so a corrected word loses its
    // squiggle.
    Send(Editor, QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), length);
    if (TSpellChecker* checker = Checker())
        for (const THtmlWord& word : words)
            if (!checker->IsCorrect(word.Text))
                Send(Editor, QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(word.Start),
                     word.End - word.Start);

    Lines[static_cast<std::size_t>(line)].Dirty = false;
    const auto next = static_cast<std::size_t>(line) + 1;
    if (next < Lines.size() && (!Lines[next].Known || Lines[next].Start != state)) {
        Lines[next].Start = state;
        Lines[next].Known = true;
        Lines[next].Dirty = true;
    }
    // The cost is the line's bytes plus one, so an empty line still costs something and the loop
    // ends; a 100-byte line uses 101 of the 8192.
    return static_cast<int>(length) + 1;
}

void TSpellMarker::RunSlice()
{
    if (FLanguage.isEmpty() || !Checker())
        return;
    SyncLineCount();
    int budget = SliceBytes;
    // The lines on screen first, as far as their start is known.
    const long top = Send(Editor, QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                          static_cast<unsigned long>(Send(Editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)));
    // One more than the full lines on screen covers a partly shown last line; mapping display
    // lines to document lines skips folded ones.
    const long shown = Send(Editor, QsciScintillaBase::SCI_LINESONSCREEN) + 1;
    const long bottom = Send(Editor, QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                             static_cast<unsigned long>(Send(Editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) + shown));
    for (long line = top; line <= bottom && line < static_cast<long>(Lines.size()); ++line) {
        const TLine& info = Lines[static_cast<std::size_t>(line)];
        if (info.Dirty && info.Known)
            budget -= CheckLine(static_cast<int>(line));
    }
    // Then in order from the top: the first dirty line's start is always
    // known, since a line's start is lost only with the line above it dirty.
    while (budget > 0) {
        while (FirstDirty < Lines.size() && !Lines[FirstDirty].Dirty)
            ++FirstDirty;
        if (FirstDirty >= Lines.size())
            break;
        // The budget may drop below zero on the last line: a long line is still checked whole.
        budget -= CheckLine(static_cast<int>(FirstDirty));
    }
    if (Pending())
        Schedule();
    else
        emit Checked();
}

void TSpellMarker::CheckAll()
{
    if (FLanguage.isEmpty() || !Checker())
        return;
    SyncLineCount();
    // Ignores the budget and checks everything now; a line dirtied by its upper neighbour lies
    // below it, so one forward sweep reaches it.
    for (; FirstDirty < Lines.size(); ++FirstDirty)
        if (Lines[FirstDirty].Dirty)
            CheckLine(static_cast<int>(FirstDirty));
    Idle.stop();
}

bool TSpellMarker::MarkedWordAt(int position, int& start, int& end) const
{
    const auto indicator = static_cast<unsigned long>(FIndicator);
    // A negative position finds no mark; otherwise the indicator's run around position gives the
    // word's bounds.
    if (position < 0 || !Send(Editor, QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position))
        return false;
    start = static_cast<int>(Send(Editor, QsciScintillaBase::SCI_INDICATORSTART, indicator, position));
    end = static_cast<int>(Send(Editor, QsciScintillaBase::SCI_INDICATOREND, indicator, position));
    return end > start;
}

bool TSpellMarker::NextMarked(int from, int& start, int& end) const
{
    // Walks from run to run of the indicator: INDICATOREND at a position is the end of the marked
    // or unmarked run holding it.
    const auto length = static_cast<int>(Send(Editor, QsciScintillaBase::SCI_GETLENGTH));
    int position = std::max(0, from);
    while (position < length) {
        // A mark that starts before from but reaches past it counts, so a caret inside a word
        // finds that word.
        if (MarkedWordAt(position, start, end) && end > from)
            return true;
        const auto next = static_cast<int>(
            Send(Editor, QsciScintillaBase::SCI_INDICATOREND, static_cast<unsigned long>(FIndicator), position));
        if (next <= position)
            return false;
        position = next;
    }
    return false;
}

QString TSpellMarker::WordAt(int start)
{
    SyncLineCount();
    const auto line = static_cast<std::size_t>(
        Send(Editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    if (line >= Lines.size())
        return {};
    const long from = Send(Editor, QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long to = Send(Editor, QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
    const auto* text = reinterpret_cast<const char*>(
        Send(Editor, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    // The line is scanned again from its stored start to find the word beginning exactly at start;
    // its text comes back from the scanner as UTF-8.
    THtmlScanState state = Lines[line].Start;
    std::vector<THtmlWord> words;
    if (text)
        ScanHtmlWords(text, static_cast<int>(to - from), state, static_cast<int>(from), words);
    for (const THtmlWord& word : words)
        if (word.Start == start)
            return QString::fromStdString(word.Text);
    return {};
}

QStringList TSpellMarker::Suggestions(const QString& word)
{
    TSpellChecker* checker = Checker();
    return checker ? checker->Suggestions(word, 8) : QStringList();
}

void TSpellMarker::Replace(int start, int end, const QString& replacement)
{
    // Scintilla's target is in bytes, so the length and the caret's new place use the UTF-8 size
    // of the replacement.
    const QByteArray bytes = replacement.toUtf8();
    // One edit for the page: one undo step, one change notification.
    const TSourceEdit::TBatch batch(Editor);
    // The batch is declared first and so ends last, after the undo action is closed and the caret
    // moved, sending the one TextEdited then.
    Editor.beginUndoAction();
    Send(Editor, QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    Editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()),
                         bytes.constData());
    Editor.endUndoAction();
    Send(Editor, QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(start + bytes.size()));
}

std::unique_ptr<QMenu> TSpellMarker::ContextMenu(int position)
{
    // The spelling items go on top of the editor's own menu; an empty menu is made when none comes
    // back.
    std::unique_ptr<QMenu> menu(Editor.createStandardContextMenu());
    if (!menu)
        menu = std::make_unique<QMenu>();
    int start = 0;
    int end = 0;
    if (FLanguage.isEmpty() || !MarkedWordAt(position, start, end))
        return menu;
    const QString word = WordAt(start);
    if (word.isEmpty())
        return menu;
    // Items go before the first existing action; with none, before is null and insertAction
    // appends them.
    QAction* before = menu->actions().value(0);
    const auto add = [&](const QString& caption, const QString& name, std::function<void()> command) {
        auto* action = new QAction(caption, menu.get());
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [command] { RunSafely(command); });
        menu->insertAction(before, action);
        return action;
    };
    const QStringList suggestions = Suggestions(word);
    for (const QString& suggestion : suggestions) {
        QAction* action = add(suggestion, QStringLiteral("mnuSpellSuggestion"),
                              [this, start, end, suggestion] { Replace(start, end, suggestion); });
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    if (suggestions.isEmpty())
        add(QStringLiteral("(no suggestions)"), QStringLiteral("mnuSpellNoSuggestions"), [] {})->setEnabled(false);
    menu->insertSeparator(before);
    // The word is captured by value, as these commands run after ContextMenu has returned.
    add(QStringLiteral("Add to Dictionary"), QStringLiteral("mnuSpellAdd"), [word] {
        if (!TSpelling::Instance().AddToDictionary(word))
            ShowError(MessageText(QStringLiteral("000827a")) + TSpelling::Instance().PersonalFile());
    });
    add(QStringLiteral("Ignore All"), QStringLiteral("mnuSpellIgnoreAll"),
        [word] { TSpelling::Instance().IgnoreAll(word); });
    if (before)
        menu->insertSeparator(before);
    return menu;
}

bool TSpellMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || FLanguage.isEmpty())
        return QObject::eventFilter(watched, event);
    auto* e = static_cast<QContextMenuEvent*>(event);
    int position;
    if (e->reason() == QContextMenuEvent::Mouse) {
        // A mouse menu uses the text nearest the click; away from text POSITIONFROMPOINTCLOSE
        // gives -1, which MarkedWordAt rejects, leaving the plain menu.
        const QPoint at = Editor.viewport()->mapFromGlobal(e->globalPos());
        position = static_cast<int>(Send(Editor, QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                         static_cast<unsigned long>(at.x()), at.y()));
    } else {
        position = static_cast<int>(Send(Editor, QsciScintillaBase::SCI_GETCURRENTPOS));
    }
    std::unique_ptr<QMenu> menu = ContextMenu(position);
    menu->exec(e->globalPos());
    // Consumed, so the editor does not show its own menu as well; the menu is deleted once exec
    // returns.
    return true;
}
