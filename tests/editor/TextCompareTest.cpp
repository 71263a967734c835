// The comparison of two texts: which lines each side marks, which words
// inside the changed lines, and the changes between them.

#include "TTextCompare.h"

#include <gtest/gtest.h>

namespace {

// One side as text: a mark before each line (" " same, "-" deleted, "+"
// inserted, "~" changed), the changed words in brackets, lines joined by "|".
QString Render(const TCompareSide& side)
{
    // Walks the lines and the Words list together, so Words must be in line order; each line's
    // ranges are bracketed and the line is prefixed with its mark.
    QStringList out;
    size_t word = 0;
    for (int i = 0; i < side.Lines.size(); ++i) {
        // Indexed by the mark's integer value: same, deleted, inserted, changed.
        static const char marks[] = {' ', '-', '+', '~'};
        QString line = side.Lines[i];
        std::vector<TMarkedRange> ranges;
        for (; word < side.Words.size() && side.Words[word].Line == i; ++word)
            ranges.push_back(side.Words[word]);
        // From the last range back, so inserting brackets never shifts the Start of a range still
        // to be done.
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
            line.insert(r->Start + r->Length, QLatin1Char(']')).insert(r->Start, QLatin1Char('['));
        out << QLatin1Char(marks[static_cast<int>(side.Marks[i])]) + line;
    }
    // Any range left over lies past the last line or was out of order.
    EXPECT_EQ(word, side.Words.size()) << "words outside the lines, or out of line order";
    return out.join(QLatin1Char('|'));
}

// The changes as "left first,count right first,count", joined by "; ".
QString Render(const std::vector<TTextChange>& changes)
{
    // For example, 1,0 1,1 is one right line inserted at index 1, with no left line.
    QStringList out;
    for (const TTextChange& c : changes)
        out << QStringLiteral("%1,%2 %3,%4")
                   .arg(c.LeftFirst)
                   .arg(c.LeftCount)
                   .arg(c.RightFirst)
                   .arg(c.RightCount);
    return out.join(QStringLiteral("; "));
}

struct TCompareCase
{
    const char* Name;
    const char* Left;
    const char* Right;
    const char* ShownLeft;
    const char* ShownRight;
    const char* Changes;
};

} // namespace

TEST(TextCompare, MarkedRanges)
{
    // In moved block the insertion's left first is 5, just past the last left line, since nothing
    // on the left follows it.
    const TCompareCase cases[] = {
        {"same text", "a\nb", "a\nb", " a| b", " a| b", ""},
        {"line inserted", "a\nb", "a\nx\nb", " a| b", " a|+x| b", "1,0 1,1"},
        {"line deleted", "a\nx\nb", "a\nb", " a|-x| b", " a| b", "1,1 1,0"},
        {"first and last lines", "x\na\ny", "a", "-x| a|-y", " a", "0,1 0,0; 2,1 1,0"},
        {"one word changed", "the quick fox", "the slow fox", "~the [quick] fox", "~the [slow] fox",
         "0,1 0,1"},
        {"neighbouring words make one range", "a quick brown fox", "a slow red fox", "~a [quick brown] fox",
         "~a [slow red] fox", "0,1 0,1"},
        {"word added inside a line", "<p>Hello world</p>", "<p>Hello big world</p>", "~<p>Hello world</p>",
         "~<p>Hello [big ]world</p>", "0,1 0,1"},
        {"markup changed", "<b>x</b>", "<i>x</i>", "~<[b]>x</[b]>", "~<[i]>x</[i]>", "0,1 0,1"},
        {"a line with no word in common is replaced, not changed", "foo bar", "baz qux", "-foo bar",
         "+baz qux", "0,1 0,1"},
        {"changed line followed by an inserted one", "a\nb c\nd", "a\nb x\ny\nd", " a|~b [c]| d",
         " a|~b [x]|+y| d", "1,1 1,2"},
        {"moved block", "m\nn\na\nb\nc", "a\nb\nc\nm\nn", "-m|-n| a| b| c", " a| b| c|+m|+n",
         "0,2 0,0; 5,0 3,2"},
        {"empty left", "", "a\nb", "", "+a|+b", "0,0 0,2"},
        {"empty right", "a", "", "-a", "", "0,1 0,0"},
        {"both empty", "", "", "", "", ""},
        {"CR LF against LF", "a\r\nb\r\n", "a\nb\n", " a| b| ", " a| b| ", ""},
        {"lone CR against CR LF", "a\rb", "a\r\nb", " a| b", " a| b", ""},
        {"line end added at the end", "a", "a\n", " a", " a|+", "1,0 1,1"},
        {"Cyrillic word", "Привет мир", "Привет всем", "~Привет [мир]", "~Привет [всем]", "0,1 0,1"},
        {"Chinese characters one by one", "我爱北京", "我爱上海", "~我爱[北京]", "~我爱[上海]", "0,1 0,1"},
        {"a character outside the basic plane stays whole", "a 😀 b", "a 😃 b", "~a [😀] b", "~a [😃] b",
         "0,1 0,1"},
    };
    for (const TCompareCase& c : cases) {
        // Names the failing case in each message.
        SCOPED_TRACE(c.Name);
        const TTextCompare compare(QString::fromUtf8(c.Left), QString::fromUtf8(c.Right));
        EXPECT_EQ(Render(compare.Left()), QString::fromUtf8(c.ShownLeft));
        EXPECT_EQ(Render(compare.Right()), QString::fromUtf8(c.ShownRight));
        EXPECT_EQ(Render(compare.Changes()), QString::fromUtf8(c.Changes));
        // ChangeCount must agree with the list of changes.
        EXPECT_EQ(compare.ChangeCount(), static_cast<int>(compare.Changes().size()));
    }
}

TEST(TextCompare, LinesBesideEachOther)
{
    // left:  a b c d    right: a x c d e
    const TTextCompare compare(QStringLiteral("a\nb\nc\nd"), QStringLiteral("a\nx\nc\nd\ne"));
    // Each left line lies beside the right line at the same index; b stands beside its replacement
    // x.
    const int rightOfLeft[] = {0, 1, 2, 3};
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(compare.RightLineBeside(l), rightOfLeft[l]) << l;
    // e, which has no left counterpart, is placed beside the last left line, d.
    const int leftOfRight[] = {0, 1, 2, 3, 3};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(compare.LeftLineBeside(r), leftOfRight[r]) << r;
    // Past the ends, and against a side without lines.
    EXPECT_EQ(compare.RightLineBeside(99), 3); // beside the last line, d
    // Indexes before the start clamp to the first line.
    EXPECT_EQ(compare.LeftLineBeside(-1), 0);
    // Against a side with no lines, 0 comes back both ways.
    EXPECT_EQ(TTextCompare(QString(), QStringLiteral("a\nb")).LeftLineBeside(1), 0);
    EXPECT_EQ(TTextCompare(QString(), QStringLiteral("a\nb")).RightLineBeside(0), 0);
}
