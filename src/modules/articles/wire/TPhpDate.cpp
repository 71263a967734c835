/*
 * Implements TPhpDate's arithmetic and text conversion. DayOfWeek computes the weekday from Year,
 * Month and Day without a calendar library. Format walks the code one character at a time and
 * appends each recognised field. Parse reads the fixed 19-character form into a fresh value and
 * writes out only on success.
 */
#include "TPhpDate.h"

#include <cstdio>

namespace {

// Starts on Monday, so DayOfWeek() - 1 indexes it directly: Monday 1 gives 0, Sunday 7 gives 6.
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Pads one digit with a zero: 5 gives "05", and 12 stays "12".
std::string Two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

int TPhpDate::DayOfWeek() const
{
    // Sakamoto's method: 0 is Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year. For 2000-01-01, y = 1999, and
    // 1999 + 499 - 19 + 4 + 0 + 1 = 2484. Since 2484 % 7 = 6, the day is Saturday.
    const int y = Month < 3 ? Year - 1 : Year;
    const int sunday0 = (y + y / 4 - y / 100 + y / 400 + offsets[(Month - 1) % 12] + Day) % 7;
    // Turns Sunday's 0 into 7, and leaves Monday 1 to Saturday 6 unchanged.
    return sunday0 == 0 ? 7 : sunday0;
}

std::string TPhpDate::Format(std::string_view code) const
{
    const std::string day = kDays[DayOfWeek() - 1];
    const std::string month = kMonths[(Month - 1) % 12];
    // Maps 0 to 12, 13 to 1 and 12 to 12, so 'g' and 'h' never show 0.
    const int hour12 = Hour % 12 == 0 ? 12 : Hour % 12;
    std::string out;
    for (const char c : code) {
        switch (c) {
        case 'D':
            out += day.substr(0, 3);
            break;
        case 'l':
            out += day;
            break;
        case 'j':
            out += std::to_string(Day);
            break;
        case 'd':
            out += Two(Day);
            break;
        case 'n':
            out += std::to_string(Month);
            break;
        case 'm':
            out += Two(Month);
            break;
        case 'M':
            out += month.substr(0, 3);
            break;
        case 'F':
            out += month;
            break;
        case 'y':
            // Keeps the last two digits padded: 2024 gives "24" and 2005 gives "05".
            out += Two(Year % 100);
            break;
        case 'Y':
            out += std::to_string(Year);
            break;
        case 'g':
            out += std::to_string(hour12);
            break;
        case 'h':
            out += Two(hour12);
            break;
        case 'G':
            out += std::to_string(Hour);
            break;
        case 'H':
            out += Two(Hour);
            break;
        case 'i':
            out += Two(Minute);
            break;
        case 's':
            out += Two(Second);
            break;
        case 'a':
            out += Hour < 12 ? "am" : "pm";
            break;
        case 'A':
            out += Hour < 12 ? "AM" : "PM";
            break;
        case ' ':
        case '-':
        case '/':
        case ':':
            out += c;
            break;
        default:
            break; // "x", or a character without a meaning
        }
    }
    return out;
}

bool TPhpDate::Parse(std::string_view text, TPhpDate& out)
{
    // "2024-03-05 14:07:09" is exactly 19 characters, so any other length fails before scanning.
    if (text.size() != 19)
        return false;
    TPhpDate d;
    char tail = 0;
    const std::string s(text);
    // The trailing %c reads whatever is left after the seconds. With a short field such as
    // "2024-3-05 14:07:09x", it picks up the "x", so the count is 7 and the text fails. Only the
    // month, 1 to 12, and the day, 1 to 31, are range-checked.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &d.Year, &d.Month, &d.Day, &d.Hour, &d.Minute,
                    &d.Second, &tail) != 6 ||
        d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 31)
        return false;
    // out is assigned only here, so on failure it keeps its previous value.
    out = d;
    return true;
}
