#pragma once
// How the product windows write and read the values of a product and the
// lines of their lists. Prices are written with "." whatever the locale, as
// the service writes them, so that what the user types is what is saved.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TProductTexts
{
public:
    // "0.00": two decimals, no thousands separators.
    static QString Price(double value);
    // A price box's text as it may stand: an optional leading "-", digits
    // and the first "."; "0" when nothing is left.
    static QString CleanPrice(const QString& text);
    // The price box's text as a number again (the box is left in "0.00").
    static QString TidyPrice(const QString& text);
    // Whether a typed character may go into a price box: digits, one "."
    // (when the text has none outside the selection) and backspace.
    static bool PriceKey(QChar key, const QString& text, const QString& selected);

    // A freight factor: the shortest general form, empty for 0.
    static QString Freight(double value);

    // A stored date "yyyy-mm-dd hh:mm:ss" read by position. None for the
    // empty text and for the zero date (the editor then shows blank); an
    // invalid QDate for a text that names no real day.
    static std::optional<QDate> StoredDate(const QString& text);
    // A date as it is saved: the day at 00:00:00; the zero date for none.
    static QString DateToStore(const QDate& date);

    // A line of a product list: code + " - " + name, or the name alone.
    static QString Line(const QString& code, const QString& name, bool useCodes);
    // A text longer than n: its first n - 3 characters and "...".
    static QString Shorten(const QString& text, int n);
    // A line of the page-products list: the group value (shortened to 60)
    // and " - " when grouping, the code and " - " when codes are used, the
    // name, then " - " and the order value (shortened to 25) unless the list
    // is ordered by what names products.
    struct TPageLine
    {
        QString Group, Code, Name, Order;
        bool Grouping = false;
        bool UseCodes = false;
        bool OrderNames = false; // ordered by the code (with codes) or the name
    };
    static QString PageLine(const TPageLine& line);

    // A product a find returned; the service sends the name, the code or
    // both.
    struct TFound
    {
        QString Name, Code;
        int Id = 0;
    };
    // Its result line: name + " - " + code, or whichever of them there is.
    static QString FoundLine(const TFound& found);
    // The results as a person looks for one: by name, then code, letter
    // case aside (then exactly, then by id, so that equal lines keep one
    // order).
    static void SortFound(QList<TFound>& found);
};
