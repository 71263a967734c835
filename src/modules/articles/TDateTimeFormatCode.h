#pragma once
// The date/time format code of the articles options: fifteen characters of
// PHP's date() function, eight parts at the odd positions (1, 3, ... 15) and
// seven delimiters between them, "x" standing for an empty part or
// delimiter. The options window offers a choice box per position; each
// choice carries its character in a TPhpDateTime.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

struct TPhpDateTime
{
    QString Caption; // "Day (01)"
    QChar Char;      // 'd'
};

class TDateTimeFormatCode
{
public:
    static constexpr int Length = 15;
    static constexpr int Parts = 8;

    // The choices of a part box ("None" first) and of a delimiter box.
    static const QList<TPhpDateTime>& PartChoices();
    static const QList<TPhpDateTime>& DelimiterChoices();
    // Position 0, 2, ... 14 holds a part; the others a delimiter.
    static bool IsPartPosition(int position) { return position % 2 == 0; }
    static const QList<TPhpDateTime>& ChoicesAt(int position);

    // The choice index for each of the fifteen positions: -1 where the code
    // has a character without a choice there, or is too short to reach it.
    static QVector<int> ToBoxes(const QString& code);
    // The code of fifteen choice indexes; an empty box (-1, or any index
    // without a choice) gives "x".
    static QString FromBoxes(const QVector<int>& boxes);

    // The code rendered for a moment, as the website renders it (TPhpDate).
    static QString Sample(const QString& code, const QDateTime& at);
};
