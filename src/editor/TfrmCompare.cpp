/*
 * Shows two versions of a set of fields side by side, with the field list on the left and a
 * read-only HTML pane for each version. Setup takes the fields and fills the list, then flattens
 * every field's changes into one sequence, FChanges, so that Next and Previous run across field
 * boundaries. GoToChange calls ShowField when the change belongs to another field, and ShowField
 * reloads both panes through FillPane. GoToChange then scrolls both panes to the change's lines
 * and, for a change inside lines, sideways to its first changed word. The FScrolling flag is
 * shared by the scroll handlers and GoToChange, so that moving one pane from code does not set off
 * the handler that would move the other back.
 */
#include "TfrmCompare.h"

#include "TEditorFont.h"
#include "THtmlHighlighter.h"
#include "TSourceEdit.h"
#include "TUserOptions.h"
#include "TWindowGeometry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The first three colour whole lines by their mark. The last two colour changed words: deleted in
// the left pane, inserted in the right.
const QColor DeletedLine(255, 228, 228);
const QColor InsertedLine(226, 250, 226);
const QColor ChangedLine(255, 246, 204);
const QColor DeletedWords(240, 120, 120);
const QColor InsertedWords(100, 200, 100);

// Both panes get the same marker and indicator numbers, so FillPane can add marks by number on
// either side.
TSourceEdit* MakePane(QWidget* parent, const char* name, const TUserOptions& options)
{
    auto* pane = new TSourceEdit(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setReadOnly(true);
    pane->setLexer(new THtmlHighlighter(pane));

    // The cast holds because the lexer is the highlighter set just above.
    auto* colouring = static_cast<THtmlHighlighter*>(pane->lexer());
    colouring->SetEditorFont(EditorFont(options.HtmlEditFontName, options.HtmlEditFontSize));
    colouring->SetBackground(options.HtmlEditBkgColor);
    pane->setPaper(options.HtmlEditBkgColor);
    // Lines side by side are compared line for line: no wrapping.
    pane->setWrapMode(QsciScintilla::WrapNone);
    pane->setMarginLineNumbers(0, true);
    // The margin is measured from a six-digit sample, so line numbers up to 999999 fit without
    // widening it.
    pane->setMarginWidth(0, QStringLiteral("000000"));

    pane->markerDefine(QsciScintilla::Background, TfrmCompare::MarkerDeleted);
    pane->setMarkerBackgroundColor(DeletedLine, TfrmCompare::MarkerDeleted);
    pane->markerDefine(QsciScintilla::Background, TfrmCompare::MarkerInserted);
    pane->setMarkerBackgroundColor(InsertedLine, TfrmCompare::MarkerInserted);
    pane->markerDefine(QsciScintilla::Background, TfrmCompare::MarkerChanged);
    pane->setMarkerBackgroundColor(ChangedLine, TfrmCompare::MarkerChanged);
    // Changed words are drawn as boxes under the text; each pane's box colour is set afterwards by
    // the constructor.
    pane->indicatorDefine(QsciScintilla::StraightBoxIndicator, TfrmCompare::IndicatorWords);
    pane->setIndicatorDrawUnder(true, TfrmCompare::IndicatorWords);
    return pane;
}

// For example "Body (3 changes)", "Body (1 change)" or "Body (same)".
QString FieldItemText(const TCompareField& field)
{
    const int n = field.Result.ChangeCount();
    if (n == 0)
        return field.Caption + QStringLiteral(" (same)");
    return field.Caption + (n == 1 ? QStringLiteral(" (1 change)") : QStringLiteral(" (%1 changes)").arg(n));
}

} // namespace

TfrmCompare::TfrmCompare(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare Versions"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuMain"));
    layout->setMenuBar(bar);

    lstFields = new QListWidget;
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lblLeft = new QLabel;
    lblLeft->setObjectName(QStringLiteral("lblLeft"));
    lblLeft->setTextFormat(Qt::PlainText);
    lblRight = new QLabel;
    lblRight->setObjectName(QStringLiteral("lblRight"));
    lblRight->setTextFormat(Qt::PlainText);
    // A long caption wraps rather than widening its pane beyond the other.
    lblLeft->setWordWrap(true);
    lblRight->setWordWrap(true);
    // The user options are loaded once here and shared by both panes.
    TUserOptions options;
    options.Load();
    memLeft = MakePane(this, "memLeft", options);
    memRight = MakePane(this, "memRight", options);
    memRight->setIndicatorForegroundColor(InsertedWords, IndicatorWords);
    memLeft->setIndicatorForegroundColor(DeletedWords, IndicatorWords);

    auto side = [](QLabel* caption, TSourceEdit* pane) {
        auto* box = new QWidget;
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(caption);
        v->addWidget(pane, 1);
        return box;
    };
    splCompare = new QSplitter(Qt::Horizontal);
    splCompare->setObjectName(QStringLiteral("splCompare"));
    splCompare->addWidget(lstFields);
    splCompare->addWidget(side(lblLeft, memLeft));
    splCompare->addWidget(side(lblRight, memRight));
    splCompare->setStretchFactor(0, 0);
    splCompare->setStretchFactor(1, 1);
    splCompare->setStretchFactor(2, 1);
    splCompare->setSizes({170, 400, 400});
    layout->addWidget(splCompare, 1);

    auto* buttons = new QHBoxLayout;
    btnPrevChange = new QPushButton(QStringLiteral("Previous Change"));
    btnPrevChange->setObjectName(QStringLiteral("btnPrevChange"));
    btnNextChange = new QPushButton(QStringLiteral("Next Change"));
    btnNextChange->setObjectName(QStringLiteral("btnNextChange"));
    lblChanges = new QLabel;
    lblChanges->setObjectName(QStringLiteral("lblChanges"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("btnClose"));
    // None of the buttons becomes the default when focused, so Enter in the dialog does not press
    // them.
    for (QPushButton* b : {btnPrevChange, btnNextChange, close})
        b->setAutoDefault(false);
    buttons->addWidget(btnPrevChange);
    buttons->addWidget(btnNextChange);
    buttons->addWidget(lblChanges);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    BuildMenus(*bar);

    connect(btnPrevChange, &QPushButton::clicked, this, &TfrmCompare::PreviousChange);
    connect(btnNextChange, &QPushButton::clicked, this, &TfrmCompare::NextChange);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Picking a field shows it and jumps to its first change; a field with no changes is shown
    // with no current change. Rows equal to the shown field are ignored, so choosing it again does
    // not reset the position.
    connect(lstFields, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row == FField)
            return;
        ShowField(row);
        const int first = FFirstChangeOfField[row];
        if (first >= 0)
            GoToChange(first);
    });
    // The panes' lines do not match one to one, so vertical scrolling is mapped through the
    // compare result rather than copied.
    connect(memLeft->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ScrollInStep(true); });
    connect(memRight->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ScrollInStep(false); });
    // Sideways by the panes' own offset: a scroll bar only reaches as far
    // as the widest line its pane has drawn so far.
    auto sideways = [this](TSourceEdit* from, TSourceEdit* to) {
        // Setting the other pane's offset fires that pane's own handler; FScrolling stops it from
        // echoing the offset back.
        connect(from->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, from, to] {
            if (FScrolling)
                return;
            FScrolling = true;
            to->SendScintilla(
                QsciScintillaBase::SCI_SETXOFFSET,
                static_cast<unsigned long>(from->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET)));
            FScrolling = false;
        });
    };
    sideways(memLeft, memRight);
    sideways(memRight, memLeft);
    // The panes take Esc for themselves; here it closes the window.
    memLeft->installEventFilter(this);
    memRight->installEventFilter(this);
    resize(1000, 640);
}

bool TfrmCompare::eventFilter(QObject* watched, QEvent* event)
{
    // Only a plain Esc closes the window; Esc with a modifier goes on to the pane.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCompare::BuildMenus(QMenuBar& bar)
{
    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // As in the editors, the key names are part of the captions and the keys
    // themselves are the panes' own.
    QAction* copy = edit->addAction(QStringLiteral("Copy          Ctrl+C"));
    copy->setObjectName(QStringLiteral("mnuEditCopy"));
    // With neither pane focused, for example after a button click, FocusedPane answers the left
    // one.
    connect(copy, &QAction::triggered, this, [this] { FocusedPane()->copy(); });
    QAction* all = edit->addAction(QStringLiteral("Select All    Ctrl+A"));
    all->setObjectName(QStringLiteral("mnuEditSelectAll"));
    connect(all, &QAction::triggered, this, [this] {
        TSourceEdit* pane = FocusedPane();
        pane->setFocus();
        pane->selectAll();
    });

    QMenu* view = bar.addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("mnuView"));
    QAction* next = view->addAction(QStringLiteral("Next Change"));
    next->setObjectName(QStringLiteral("mnuNextChange"));
    // Unlike Copy and Select All, these keys are real shortcuts, because the panes have no
    // commands of their own for them.
    next->setShortcut(QKeySequence(Qt::Key_F8));
    connect(next, &QAction::triggered, this, &TfrmCompare::NextChange);
    QAction* previous = view->addAction(QStringLiteral("Previous Change"));
    previous->setObjectName(QStringLiteral("mnuPrevChange"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    connect(previous, &QAction::triggered, this, &TfrmCompare::PreviousChange);
}

TSourceEdit* TfrmCompare::FocusedPane() const
{
    // The right pane only when it has the focus; in every other case the left pane.
    return memRight->hasFocus() ? memRight : memLeft;
}

// For example, fields with 2, 0 and 1 changes give FChanges (0,0), (0,1), (2,0) and
// FFirstChangeOfField {0, -1, 2}.
void TfrmCompare::Setup(const QString& leftCaption, const QString& rightCaption,
                        std::vector<TCompareField> fields)
{
    lblLeft->setText(leftCaption);
    lblRight->setText(rightCaption);
    FFields = std::move(fields);
    FChanges.clear();
    FFirstChangeOfField.assign(FFields.size(), -1);
    FField = -1;
    FCurrent = -1;
    {
        // The list's signals stay blocked while it is filled, so currentRowChanged does not run
        // ShowField against half-built change tables.
        const QSignalBlocker quiet(lstFields);
        lstFields->clear();
        for (size_t f = 0; f < FFields.size(); ++f) {
            lstFields->addItem(FieldItemText(FFields[f]));
            for (int c = 0; c < FFields[f].Result.ChangeCount(); ++c) {
                if (c == 0)
                    FFirstChangeOfField[f] = static_cast<int>(FChanges.size());
                FChanges.push_back({static_cast<int>(f), c});
            }
        }
    }
    FitFieldList();
    // Opens at the first change overall, otherwise on the first field; with no fields both panes
    // stay as they were.
    if (!FChanges.empty())
        GoToChange(0);
    else if (!FFields.empty())
        ShowField(0);
    UpdateCount();
}

void TfrmCompare::FitFieldList()
{
    // The list as wide as its longest entry, so that no field's name or
    // count is cut; the panes share the rest.
    int widest = 0;
    for (int row = 0; row < lstFields->count(); ++row)
        widest = std::max(widest, lstFields->fontMetrics().horizontalAdvance(lstFields->item(row)->text()));
    // The list's width is its text plus the frame, a scroll bar and focus margins, with 8 pixels
    // to spare.
    const int width =
        widest + 2 * lstFields->frameWidth() + lstFields->verticalScrollBar()->sizeHint().width() +
        4 * lstFields->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstFields) + 8;
    QList<int> sizes = splCompare->sizes();
    int total = 0;
    for (int s : sizes)
        total += s;
    // A splitter that has not been laid out may report no size; a total is then assumed so that
    // the panes still get a share.
    if (total <= 0)
        total = width + 800;
    // What is left is split between the panes, with the odd pixel going to the right one: 801
    // gives 400 and 401.
    const int rest = std::max(0, total - width);
    splCompare->setSizes({width, rest / 2, rest - rest / 2});
}

void TfrmCompare::ShowField(int field)
{
    if (field < 0 || field >= static_cast<int>(FFields.size()))
        return;
    FField = field;
    {
        const QSignalBlocker quiet(lstFields);
        lstFields->setCurrentRow(field);
    }
    // Reloading the text moves the scroll bars; blocking them keeps ScrollInStep from aligning the
    // panes halfway through the reload.
    const QSignalBlocker quietLeft(memLeft->verticalScrollBar());
    const QSignalBlocker quietRight(memRight->verticalScrollBar());
    FillPane(*memLeft, FFields[field].Result.Left(), true);
    FillPane(*memRight, FFields[field].Result.Right(), false);
    // No change is current after a plain field switch; GoToChange sets FCurrent after it calls
    // this.
    FCurrent = -1;
    UpdateCount();
}

void TfrmCompare::FillPane(TSourceEdit& pane, const TCompareSide& side, bool left)
{
    // The pane is made writable only for the load. The undo history is emptied afterwards, so undo
    // cannot take the pane back to its earlier text.
    pane.setReadOnly(false);
    // Joined line by line, so the indexes in Marks and Words are the pane's line numbers.
    pane.setText(side.Lines.join(QStringLiteral("\r\n")));
    pane.setReadOnly(true);
    pane.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);

    // One pass over the lines for the markers and one over the words: a
    // large page with many changes builds in time proportional to its size.
    const int lines = static_cast<int>(side.Marks.size());
    for (int line = 0; line < lines; ++line) {
        switch (side.Marks[line]) {
        case TLineMark::Same:
            break;
        case TLineMark::Deleted:
        case TLineMark::Inserted:
            // On the left, a line that exists only on that side takes the deleted colour and on
            // the right the inserted colour, whichever mark it has.
            pane.markerAdd(line, left ? MarkerDeleted : MarkerInserted);
            break;
        case TLineMark::Changed:
            pane.markerAdd(line, MarkerChanged);
            break;
        }
    }
    pane.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT,
                       static_cast<unsigned long>(IndicatorWords));
    // Scintilla positions are UTF-8 byte offsets, but the ranges count UTF-16 columns. Within a
    // line, the column and byte offset carry over from word to word, so only the text between
    // words is converted. This needs the words sorted by line and start, without overlaps. For
    // example, in "é ab" a word at Start 2 of Length 2 fills 2 bytes from lineStart + 3, since "é
    // " takes 3 bytes.
    int line = -1;
    long lineStart = 0;
    int column = 0;  // UTF-16 column reached in the line
    long byteAt = 0; // its byte offset in the line
    for (const TMarkedRange& range : side.Words) {
        if (range.Line != line) {
            line = range.Line;
            lineStart =
                pane.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            column = 0;
            byteAt = 0;
        }
        const QStringView text(side.Lines[line]);
        byteAt += text.mid(column, range.Start - column).toUtf8().size();
        const long length = text.mid(range.Start, range.Length).toUtf8().size();
        pane.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                           static_cast<unsigned long>(lineStart + byteAt), length);
        column = range.Start + range.Length;
        byteAt += length;
    }
}

void TfrmCompare::GoToChange(int index)
{
    // Indexes outside the changes are ignored; showEvent passes -1, and Next past the last change
    // passes the count.
    if (index < 0 || index >= ChangeCount())
        return;
    const TChangeRef ref = FChanges[index];
    if (ref.Field != FField)
        ShowField(ref.Field);
    FCurrent = index;
    const TTextChange& change = FFields[ref.Field].Result.Changes()[ref.Change];
    // A few lines of what comes before stay in view above the change.
    constexpr int Above = 3;
    // Each pane is placed at its own change line; FScrolling keeps the scroll handlers from
    // aligning one pane to the other meanwhile.
    FScrolling = true;
    memLeft->setCursorPosition(change.LeftFirst, 0);
    memRight->setCursorPosition(change.RightFirst, 0);
    memLeft->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                           static_cast<unsigned long>(qMax(0, change.LeftFirst - Above)));
    memRight->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                            static_cast<unsigned long>(qMax(0, change.RightFirst - Above)));
    // The line's start in view: an added or deleted line shows from its
    // beginning, whatever an earlier change scrolled to.
    memLeft->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0UL);
    memRight->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0UL);
    FScrolling = false;
    // A changed word far along a long line is brought into view (the other
    // pane follows sideways), unless the change adds or removes whole lines:
    // those are read from their start.
    const TTextCompare& result = FFields[ref.Field].Result;
    // If either side of the change adds or removes lines, both panes stay at their left edge.
    if (WholeLines(result.Left(), change.LeftFirst, change.LeftCount) ||
        WholeLines(result.Right(), change.RightFirst, change.RightCount)) {
        UpdateCount();
        return;
    }
    // The left pane is tried first and the right only when the left needs no move. The pane not
    // moved then copies the moved pane's offset; when neither moved, both offsets are already 0.
    const bool onLeft = ShowFirstWord(*memLeft, result.Left(), change.LeftFirst, change.LeftCount);
    if (!onLeft)
        ShowFirstWord(*memRight, result.Right(), change.RightFirst, change.RightCount);
    TSourceEdit& moved = onLeft ? *memLeft : *memRight;
    (onLeft ? memRight : memLeft)
        ->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET,
                        static_cast<unsigned long>(moved.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET)));
    UpdateCount();
}

// Finds the change's first changed word by binary search over its lines. When that word's end plus
// Room would pass the pane's width, it scrolls the pane sideways and answers true; otherwise it
// answers false, as it also does when the change's lines hold no changed word.
bool TfrmCompare::ShowFirstWord(TSourceEdit& pane, const TCompareSide& side, int first, int count)
{
    // The words are in line order.
    const auto word = std::lower_bound(side.Words.begin(), side.Words.end(), first,
                                       [](const TMarkedRange& r, int line) { return r.Line < line; });
    if (word == side.Words.end() || word->Line >= first + count)
        return false;
    const long pos =
        pane.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(word->Line)) +
        QStringView(side.Lines[word->Line]).left(word->Start).toUtf8().size();
    const long end = pos + QStringView(side.Lines[word->Line]).mid(word->Start, word->Length).toUtf8().size();
    // Called with the pane at its left edge: a word in view with the line's
    // start leaves it there; otherwise the pane moves no further than brings
    // the word's end in (its start, when the word is wider than the pane).
    const long textLeft = pane.SendScintilla(
        QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
        pane.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(word->Line)));
    const long left = pane.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos);
    const long right = pane.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, end);
    constexpr long Room = 24; // a little of what follows the word
    const long width = pane.viewport()->width();
    if (right + Room <= width)
        return false;
    // With width 500, textLeft 10, left 650 and right 700, the offset is min(224, 640) = 224,
    // which puts the word's end plus Room at the right edge. With left 300 and right 1000 the word
    // is wider than the pane, and the offset is min(524, 290) = 290, which puts the word's start
    // at the left edge.
    const long offset = std::min(right + Room - width, left - textLeft);
    pane.SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, static_cast<unsigned long>(std::max(0L, offset)));
    return true;
}

// True when any line in the range is wholly inserted or deleted. Lines past the side's end are not
// read, and a count of 0 gives false.
bool TfrmCompare::WholeLines(const TCompareSide& side, int first, int count)
{
    for (int line = first; line < first + count && line < static_cast<int>(side.Marks.size()); ++line)
        if (side.Marks[line] == TLineMark::Inserted || side.Marks[line] == TLineMark::Deleted)
            return true;
    return false;
}

void TfrmCompare::NextChange()
{
    // With no current change this goes to the first; past the last it does nothing.
    GoToChange(FCurrent + 1);
}

void TfrmCompare::PreviousChange()
{
    // With no current change this goes to the last; before the first it does nothing.
    GoToChange(FCurrent < 0 ? ChangeCount() - 1 : FCurrent - 1);
}

void TfrmCompare::ScrollInStep(bool fromLeft)
{
    if (FScrolling || FField < 0)
        return;
    FScrolling = true;
    const TTextCompare& result = FFields[FField].Result;
    TSourceEdit& from = fromLeft ? *memLeft : *memRight;
    TSourceEdit& to = fromLeft ? *memRight : *memLeft;
    // The other pane's top line is the one beside this pane's top line, as the compare result maps
    // it.
    const int top = static_cast<int>(from.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    const int beside = fromLeft ? result.RightLineBeside(top) : result.LeftLineBeside(top);
    to.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(beside));
    FScrolling = false;
}

void TfrmCompare::UpdateCount()
{
    const int n = ChangeCount();
    if (n == 0)
        lblChanges->setText(QStringLiteral("No changes"));
    else if (FCurrent >= 0)
        lblChanges->setText(QStringLiteral("Change %1 of %2").arg(FCurrent + 1).arg(n));
    else
        lblChanges->setText(n == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(n));
    // With no current change both buttons stay enabled, since Previous then goes to the last
    // change and Next to the first. For example, with 3 changes at the third, the label reads
    // "Change 3 of 3" and only Previous is enabled.
    btnPrevChange->setEnabled(n > 0 && FCurrent != 0);
    btnNextChange->setEnabled(n > 0 && FCurrent < n - 1);
}

void TfrmCompare::showEvent(QShowEvent* event)
{
    // The stored place is restored only on the first show, so a later show keeps wherever the user
    // has moved the window.
    if (!FPlaced) {
        FPlaced = true;
        if (HasStoredPlace(*this))
            RestoreWindow(*this);
    }
    QDialog::showEvent(event);
    // Only now do the panes have their width to bring a changed word into.
    GoToChange(FCurrent);
}

void TfrmCompare::done(int result)
{
    // Every way of closing ends here, whether by Close, Esc or the title bar, so the window's
    // place is always saved.
    SaveWindow(*this);
    QDialog::done(result);
}
