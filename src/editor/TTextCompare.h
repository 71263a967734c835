#pragma once
// Compares two texts line by line, and word by word inside the lines that
// changed, for showing them side by side: which lines of each side were
// deleted, inserted or changed, which words inside a changed line differ,
// the list of changes (runs of lines that differ) and, for scrolling the two
// sides in step, the line of one side beside a line of the other.
//
// Line ends are CR+LF, LF or a lone CR, all alike, so that the same text
// with other line ends compares equal. Columns count UTF-16 units within a
// line.

#include <QString>
#include <QStringList>

#include <vector>

enum class TLineMark : unsigned char {
    Same,     // in both texts
    Deleted,  // left only
    Inserted, // right only
    Changed   // paired with a line of the other side that differs from it
};

// Words that differ inside one changed line.
struct TMarkedRange
{
    int Line = 0;
    int Start = 0;
    int Length = 0;

    bool operator==(const TMarkedRange& o) const
    {
        return Line == o.Line && Start == o.Start && Length == o.Length;
    }
};

struct TCompareSide
{
    QStringList Lines;               // without their line ends; none for the empty text
    std::vector<TLineMark> Marks;    // one per line
    std::vector<TMarkedRange> Words; // in line order, within Changed lines only
};

// One change: lines First .. First + Count - 1 of each side (Count 0 on a
// side where nothing stands: the change sits before line First there).
struct TTextChange
{
    int LeftFirst = 0;
    int LeftCount = 0;
    int RightFirst = 0;
    int RightCount = 0;
};

class TTextCompare
{
public:
    TTextCompare() = default;
    TTextCompare(const QString& left, const QString& right);

    const TCompareSide& Left() const { return FLeft; }
    const TCompareSide& Right() const { return FRight; }
    const std::vector<TTextChange>& Changes() const { return FChanges; }
    int ChangeCount() const { return static_cast<int>(FChanges.size()); }

    // The line of the other side that stands beside a line (the nearest one
    // where the line has no partner); 0 for a side without lines.
    int RightLineBeside(int leftLine) const;
    int LeftLineBeside(int rightLine) const;

    static QStringList SplitLines(const QString& text);

private:
    void CompareLines();
    void AddRun(int leftFirst, int leftCount, int rightFirst, int rightCount);
    void CompareWords(int leftLine, int rightLine);

    TCompareSide FLeft;
    TCompareSide FRight;
    std::vector<TTextChange> FChanges;
    std::vector<int> FLeftToRight;
    std::vector<int> FRightToLeft;
};
