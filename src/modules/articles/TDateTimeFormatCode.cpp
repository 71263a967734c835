/*
 * Maps the fifteen-character date format code to and from the indexes of its choice boxes, and
 * renders a code as a sample. Both choice tables are built once, on first use, and shared.
 * ChoicesAt gives the part table for even positions and the delimiter table for odd ones. ToBoxes
 * and FromBoxes walk the same fifteen positions with the same tables, so a code read in and
 * written back keeps each character that has a choice at its position.
 */
#include "TDateTimeFormatCode.h"

#include "TPhpDate.h"

const QList<TPhpDateTime>& TDateTimeFormatCode::PartChoices()
{
    // 'x' is index 0 here, as it is in the delimiter table, so "None" reads and writes as 'x' at
    // every position.
    static const QList<TPhpDateTime> choices = {
        {QStringLiteral("None"), QLatin1Char('x')},
        {QStringLiteral("Day (Mon)"), QLatin1Char('D')},
        {QStringLiteral("Day (Monday)"), QLatin1Char('l')},
        {QStringLiteral("Day (1)"), QLatin1Char('j')},
        {QStringLiteral("Day (01)"), QLatin1Char('d')},
        {QStringLiteral("Month (1)"), QLatin1Char('n')},
        {QStringLiteral("Month (01)"), QLatin1Char('m')},
        {QStringLiteral("Month (Jan)"), QLatin1Char('M')},
        {QStringLiteral("Month (January)"), QLatin1Char('F')},
        {QStringLiteral("Year (08)"), QLatin1Char('y')},
        {QStringLiteral("Year (2008)"), QLatin1Char('Y')},
        {QStringLiteral("Hour (1 - 12 hour)"), QLatin1Char('g')},
        {QStringLiteral("Hour (01 - 12 hour)"), QLatin1Char('h')},
        {QStringLiteral("Hour (1 - 24 hour)"), QLatin1Char('G')},
        {QStringLiteral("Hour (01 - 24 hour)"), QLatin1Char('H')},
        {QStringLiteral("Minute"), QLatin1Char('i')},
        {QStringLiteral("Second"), QLatin1Char('s')},
        {QStringLiteral("am/pm"), QLatin1Char('a')},
        {QStringLiteral("AM/PM"), QLatin1Char('A')},
    };
    return choices;
}

const QList<TPhpDateTime>& TDateTimeFormatCode::DelimiterChoices()
{
    static const QList<TPhpDateTime> choices = {
        {QStringLiteral("None"), QLatin1Char('x')},      {QStringLiteral("Space"), QLatin1Char(' ')},
        {QStringLiteral("Dash (-)"), QLatin1Char('-')},  {QStringLiteral("Slash (/)"), QLatin1Char('/')},
        {QStringLiteral("Colon (:)"), QLatin1Char(':')},
    };
    return choices;
}

const QList<TPhpDateTime>& TDateTimeFormatCode::ChoicesAt(int position)
{
    return IsPartPosition(position) ? PartChoices() : DelimiterChoices();
}

QVector<int> TDateTimeFormatCode::ToBoxes(const QString& code)
{
    // Every position starts empty, and only a match below overwrites its -1. For "d-m-Y": 'd' is
    // part index 4, '-' is delimiter index 2, 'm' is 6, '-' is 2 and 'Y' is 10. Positions 5 to 14
    // stay -1 because the code ends there.
    QVector<int> boxes(Length, -1);
    for (int p = 0; p < Length && p < code.size(); ++p) {
        const QList<TPhpDateTime>& choices = ChoicesAt(p);
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].Char == code[p]) {
                boxes[p] = i;
                break;
            }
    }
    return boxes;
}

QString TDateTimeFormatCode::FromBoxes(const QVector<int>& boxes)
{
    QString code;
    for (int p = 0; p < Length; ++p) {
        const QList<TPhpDateTime>& choices = ChoicesAt(p);
        // Positions beyond the vector's end count as empty boxes, so the result is always fifteen
        // characters: boxes {4, 2, 6} give "d-m" followed by twelve 'x'.
        const int i = p < boxes.size() ? boxes[p] : -1;
        code += i >= 0 && i < choices.size() ? choices[i].Char : QLatin1Char('x');
    }
    return code;
}

QString TDateTimeFormatCode::Sample(const QString& code, const QDateTime& at)
{
    // Only the calendar fields and whole seconds are copied; the milliseconds and time zone of at
    // play no part.
    TPhpDate date;
    date.Year = at.date().year();
    date.Month = at.date().month();
    date.Day = at.date().day();
    date.Hour = at.time().hour();
    date.Minute = at.time().minute();
    date.Second = at.time().second();
    // Characters beyond Latin-1 have no meaning in the code.
    return QString::fromLatin1(date.Format(code.toLatin1().toStdString()));
}
