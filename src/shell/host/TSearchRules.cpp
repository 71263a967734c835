/*
 * Checks a set of searches before saving and reports only the first problem it finds. It also
 * turns a chooser line into the text that goes into a query formula.
 */
#include "TSearchRules.h"

#include "TMessageText.h"

#include <QSet>

std::optional<TSearchFailure> TSearchRules::Check(const QList<TSearchEntry>& searches,
                                                  const TSearchTexts& texts)
{
    // Holds the trimmed names of earlier searches in lower case, so "Shop" and " shop " clash. In
    // that case the message shows " shop " as typed, or "shop" when NameAsTyped is false.
    QSet<QString> names;
    for (int i = 0; i < searches.size(); ++i) {
        const TSearchEntry& s = searches[i];
        const QString name = s.SearchName.trimmed();
        // Within one search the name is checked first, then the form, then the list page, so only
        // the first failing control is reported.
        if (name.isEmpty())
            return TSearchFailure{i, Msg(texts.NoName), TSearchFailure::Name};
        if (names.contains(name.toLower()))
            return TSearchFailure{
                i, Msg(texts.NameInUse) + (texts.NameAsTyped ? s.SearchName : name) + Msg(texts.NameInUseEnd),
                TSearchFailure::Name};
        names.insert(name.toLower());
        if (s.FormId <= 0)
            return TSearchFailure{i, Msg(texts.NoForm), TSearchFailure::Form};
        if (s.PageThreadId <= 0)
            return TSearchFailure{i, Msg(texts.NoPage), TSearchFailure::Page};
    }
    return std::nullopt;
}

// For example, "price (Number)" gives "price", and "(x)" gives an empty text. A choice without "("
// comes back untouched, not even trimmed.
QString TSearchRules::FormulaText(const QString& choice)
{
    const int paren = choice.indexOf(QLatin1Char('('));
    return paren < 0 ? choice : choice.left(paren).trimmed();
}
