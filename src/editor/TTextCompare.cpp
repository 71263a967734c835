/*
 * Compares two texts for side-by-side display. Each line becomes an integer id shared by both
 * sides, the lines both texts begin and end with are paired directly, and only the middle goes
 * through dtl's edit script. Each stretch between two common lines becomes one change through
 * AddRun. AddRun marks the stretch Deleted or Inserted, maps every line to a partner on the other
 * side, and hands its first pairs to CompareWords. CompareWords diffs the two lines' tokens and,
 * when they share a word, marks both lines Changed and lets TRangeCollector gather the differing
 * words into ranges.
 */
#include "TTextCompare.h"

#include <QHash>
#include <QStringView>

#include <dtl/dtl.hpp>

#include <algorithm>

namespace {

// Blank and Word characters gather into runs; each Single character is a token of its own.
enum class TCharKind { Blank, Word, Single };

TCharKind KindOf(char32_t c)
{
    if (QChar::isSpace(c))
        return TCharKind::Blank;
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_') {
        // Scripts written without blanks between words: each character is a
        // word of its own, or a changed letter would mark the whole sentence.
        switch (QChar::script(c)) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Thai:
        case QChar::Script_Lao:
        case QChar::Script_Khmer:
        case QChar::Script_Myanmar:
            // A combining mark in these scripts counts as Word, so a run of marks joins into one
            // token, while the letters themselves stay Single.
            return QChar::isMark(c) ? TCharKind::Word : TCharKind::Single;
        default:
            return TCharKind::Word;
        }
    }
    return TCharKind::Single;
}

// Equality looks at the text only, so the diff matches tokens by content whatever their position;
// Start is the UTF-16 offset in the line.
struct TToken
{
    QStringView Text;
    int Start = 0;
    bool Blank = false;

    bool operator==(const TToken& o) const { return Text == o.Text; }
};

// Runs of word characters, runs of blanks, and every other character alone;
// a surrogate pair is never split.
std::vector<TToken> Tokens(const QString& line)
{
    std::vector<TToken> tokens;
    const int n = static_cast<int>(line.size());
    int i = 0;
    TCharKind runKind = TCharKind::Single;
    // Gives the code point at position at and its length in UTF-16 units; a surrogate without its
    // partner is taken alone as one unit.
    auto codePoint = [&](int at, int* length) -> char32_t {
        const QChar c = line[at];
        if (c.isHighSurrogate() && at + 1 < n && line[at + 1].isLowSurrogate()) {
            *length = 2;
            return QChar::surrogateToUcs4(c, line[at + 1]);
        }
        *length = 1;
        return c.unicode();
    };
    while (i < n) {
        int length = 0;
        const char32_t c = codePoint(i, &length);
        const TCharKind kind = KindOf(c);
        // Only Blank and Word runs grow, and only with the same kind. For example "ab c" gives
        // "ab", " ", "c", "a.b" gives "a", ".", "b", and "..." gives three tokens.
        const bool extends = !tokens.empty() && kind != TCharKind::Single && kind == runKind &&
                             tokens.back().Start + tokens.back().Text.size() == i;
        if (extends) {
            TToken& last = tokens.back();
            // The views point into line's own data, so the tokens hold only while that string
            // lives unchanged.
            last.Text = QStringView(line).mid(last.Start, last.Text.size() + length);
        } else {
            tokens.push_back({QStringView(line).mid(i, length), i, kind == TCharKind::Blank});
        }
        runKind = kind;
        i += length;
    }
    return tokens;
}

// Collects the changed tokens of one side into ranges; a changed token
// after nothing but blanks in common continues the range before it.
class TRangeCollector
{
public:
    // Pending holds the range being built and Open points to it, or is null when no range is open;
    // finished ranges go to Out in token order.
    TRangeCollector(int line, std::vector<TMarkedRange>& out) : Line(line), Out(out) {}

    void Changed(const TToken& token)
    {
        const int end = token.Start + static_cast<int>(token.Text.size());
        // The open range grows when this token touches its end or only blank common tokens came
        // between. For example, changed "foo" at 0, common " " at 3 and changed "bar" at 4 give
        // one range with Start 0 and Length 7.
        if (Open && (GapBlank || Open->Start + Open->Length == token.Start)) {
            Open->Length = end - Open->Start;
        } else {
            Close();
            Pending = {Line, token.Start, end - token.Start};
            Open = &Pending;
        }
        GapBlank = false;
    }
    void Common(const TToken& token)
    {
        if (!Open)
            return;
        // A blank common token keeps the range open, in case another changed token follows; any
        // other common token ends it.
        if (token.Blank && (GapBlank || Open->Start + Open->Length == token.Start)) {
            GapBlank = true;
            return;
        }
        Close();
    }
    // Must be called after the last token, or the range still open is lost.
    void Close()
    {
        if (Open)
            Out.push_back(*Open);
        Open = nullptr;
        GapBlank = false;
    }

private:
    int Line;
    std::vector<TMarkedRange>& Out;
    TMarkedRange Pending;
    TMarkedRange* Open = nullptr;
    bool GapBlank = false;
};

} // namespace

// Empty text gives no lines; otherwise n line ends give n + 1 lines, so "a\r\nb\n" gives "a", "b"
// and a final "".
QStringList TTextCompare::SplitLines(const QString& text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    int start = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR followed by LF is one line end; the index skips the LF.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// Every line starts as Same, and the maps are sized before CompareLines writes through their
// indices.
TTextCompare::TTextCompare(const QString& left, const QString& right)
{
    FLeft.Lines = SplitLines(left);
    FRight.Lines = SplitLines(right);
    FLeft.Marks.assign(FLeft.Lines.size(), TLineMark::Same);
    FRight.Marks.assign(FRight.Lines.size(), TLineMark::Same);
    FLeftToRight.assign(FLeft.Lines.size(), 0);
    FRightToLeft.assign(FRight.Lines.size(), 0);
    CompareLines();
}

void TTextCompare::CompareLines()
{
    // Lines become numbers, so that the comparison compares numbers.
    QHash<QString, int> ids;
    // One hash serves both sides, so equal lines get equal ids on both; ids run from 0 in the
    // order lines are first seen.
    auto idsOf = [&](const QStringList& lines) {
        std::vector<int> out;
        out.reserve(lines.size());
        for (const QString& line : lines) {
            auto it = ids.constFind(line);
            if (it == ids.constEnd())
                it = ids.insert(line, static_cast<int>(ids.size()));
            out.push_back(it.value());
        }
        return out;
    };
    const std::vector<int> a = idsOf(FLeft.Lines);
    const std::vector<int> b = idsOf(FRight.Lines);

    // The lines the texts begin and end with in common need no search.
    const int m = static_cast<int>(a.size());
    const int n = static_cast<int>(b.size());
    int head = 0;
    while (head < m && head < n && a[head] == b[head])
        ++head;
    int tail = 0;
    // The tail stops at the head, so no line is counted twice: for left x y x and right x, head is
    // 1 and tail is 0.
    while (tail < m - head && tail < n - head && a[m - 1 - tail] == b[n - 1 - tail])
        ++tail;
    auto same = [&](int l, int r) {
        FLeftToRight[l] = r;
        FRightToLeft[r] = l;
    };
    for (int i = 0; i < head; ++i)
        same(i, i);

    const int leftEnd = m - tail;
    const int rightEnd = n - tail;
    // When one middle is empty, the rest is a single pure insertion or deletion; when both are
    // empty the texts are equal and nothing is added.
    if (head == leftEnd || head == rightEnd) {
        if (head < leftEnd || head < rightEnd)
            AddRun(head, leftEnd - head, head, rightEnd - head);
    } else {
        const std::vector<int> midA(a.begin() + head, a.begin() + leftEnd);
        const std::vector<int> midB(b.begin() + head, b.begin() + rightEnd);
        // The diff runs over the middle only; l and r walk both sides from head, delete steps
        // advancing l and add steps advancing r.
        dtl::Diff<int, std::vector<int>> diff(midA, midB);
        diff.compose();
        int l = head;
        int r = head;
        int runLeft = l;
        int runRight = r;
        for (const auto& [elem, info] : diff.getSes().getSequence()) {
            Q_UNUSED(elem);
            if (info.type == dtl::SES_DELETE) {
                ++l;
            } else if (info.type == dtl::SES_ADD) {
                ++r;
            } else {
                // Each common line closes the deletes and adds gathered since the last common line
                // into one change, then pairs itself.
                if (l > runLeft || r > runRight)
                    AddRun(runLeft, l - runLeft, runRight, r - runRight);
                same(l++, r++);
                runLeft = l;
                runRight = r;
            }
        }
        // The stretch after the last common line, just before the tail.
        if (l > runLeft || r > runRight)
            AddRun(runLeft, l - runLeft, runRight, r - runRight);
    }
    for (int i = 0; i < tail; ++i)
        same(leftEnd + i, rightEnd + i);
}

// Left lines are mapped to the right line at the same offset, capped at the run's last line; with
// no lines there, they go to rightFirst. For example, left 10 to 12 against right 12 alone map to
// 12, 12, 12. Only the first min(leftCount, rightCount) pairs are compared by word, which can turn
// them into Changed.
void TTextCompare::AddRun(int leftFirst, int leftCount, int rightFirst, int rightCount)
{
    FChanges.push_back({leftFirst, leftCount, rightFirst, rightCount});
    const int pairs = std::min(leftCount, rightCount);
    for (int i = 0; i < leftCount; ++i) {
        FLeft.Marks[leftFirst + i] = TLineMark::Deleted;
        FLeftToRight[leftFirst + i] = rightFirst + std::min(i, std::max(rightCount - 1, 0));
    }
    for (int i = 0; i < rightCount; ++i) {
        FRight.Marks[rightFirst + i] = TLineMark::Inserted;
        FRightToLeft[rightFirst + i] = leftFirst + std::min(i, std::max(leftCount - 1, 0));
    }
    for (int i = 0; i < pairs; ++i)
        CompareWords(leftFirst + i, rightFirst + i);
}

void TTextCompare::CompareWords(int leftLine, int rightLine)
{
    const std::vector<TToken> a = Tokens(FLeft.Lines[leftLine]);
    const std::vector<TToken> b = Tokens(FRight.Lines[rightLine]);
    // A line with no tokens (empty) keeps its Deleted or Inserted mark.
    if (a.empty() || b.empty())
        return;
    dtl::Diff<TToken, std::vector<TToken>> diff(a, b);
    diff.compose();
    const auto ses = diff.getSes().getSequence();
    // Two lines that share no word are a line taken out and another put in,
    // not one line changed.
    const bool shareWord = std::any_of(ses.begin(), ses.end(), [](const auto& e) {
        // Common blanks alone do not count as a shared word.
        return e.second.type == dtl::SES_COMMON && !e.first.Blank;
    });
    if (!shareWord)
        return;
    FLeft.Marks[leftLine] = TLineMark::Changed;
    FRight.Marks[rightLine] = TLineMark::Changed;
    TRangeCollector left(leftLine, FLeft.Words);
    TRangeCollector right(rightLine, FRight.Words);
    // The script names tokens by their 1-based index in each sequence; the
    // token itself it holds is one of the two equal ones.
    for (const auto& [token, info] : ses) {
        if (info.type == dtl::SES_DELETE) {
            left.Changed(a[static_cast<size_t>(info.beforeIdx - 1)]);
        } else if (info.type == dtl::SES_ADD) {
            right.Changed(b[static_cast<size_t>(info.afterIdx - 1)]);
        } else {
            left.Common(a[static_cast<size_t>(info.beforeIdx - 1)]);
            right.Common(b[static_cast<size_t>(info.afterIdx - 1)]);
        }
    }
    left.Close();
    right.Close();
}

// Both the argument and the stored partner are clamped: a change at the end of a text maps to
// rightFirst, which can be one past the last right line.
int TTextCompare::RightLineBeside(int leftLine) const
{
    if (FRight.Lines.isEmpty() || FLeftToRight.empty())
        return 0;
    const int l = std::clamp(leftLine, 0, static_cast<int>(FLeftToRight.size()) - 1);
    return std::clamp(FLeftToRight[l], 0, static_cast<int>(FRight.Lines.size()) - 1);
}

int TTextCompare::LeftLineBeside(int rightLine) const
{
    if (FLeft.Lines.isEmpty() || FRightToLeft.empty())
        return 0;
    // Same clamping as RightLineBeside, the other way round.
    const int r = std::clamp(rightLine, 0, static_cast<int>(FRightToLeft.size()) - 1);
    return std::clamp(FRightToLeft[r], 0, static_cast<int>(FLeft.Lines.size()) - 1);
}
