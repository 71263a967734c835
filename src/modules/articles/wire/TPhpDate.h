#pragma once
// A date and time written in the format code of the articles options: one
// character of PHP's date() function each ("d/m/Y H:i" and so on), "x" and
// characters without a meaning writing nothing. Plain C++, shared by the
// client's sample and the reference service's pages. Day and month names
// are English, as the website shows them.

#include <string>
#include <string_view>

struct TPhpDate
{
    int Year = 2000, Month = 1, Day = 1; // Month 1 to 12
    int Hour = 0, Minute = 0, Second = 0;

    // Monday 1 ... Sunday 7 (any year of the Gregorian calendar).
    int DayOfWeek() const;
    std::string Format(std::string_view code) const;

    // "yyyy-mm-dd hh:mm:ss"; false for any other text.
    static bool Parse(std::string_view text, TPhpDate& out);
};
