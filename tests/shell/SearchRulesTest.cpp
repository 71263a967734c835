// The checks of a module's search set before it is saved, with each module's
// own texts, and what a chosen field puts into the formula.

#include "TRemoteDataSet.h"
#include "TSearchCalls.h"
#include "TSearchRules.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry from a name, a form id and a list page id, leaving every other field at its
// default.
TSearchEntry Search(const char* name, int form, int page)
{
    TSearchEntry s;
    s.SearchName = QLatin1String(name);
    s.FormId = form;
    s.PageThreadId = page;
    return s;
}

TEST(SearchRules, TheFirstFailureInListOrder)
{
    // Two sets of message ids. The final flag picks whether the name shown in the duplicate
    // message is kept as typed or trimmed.
    const TSearchTexts typed{"000690a", "000691a", "000691b", "000261a", "000680a", true};
    const TSearchTexts trimmed{"000260a", "000692a", "000692b", "000261a", "000262a", false};
    using F = TSearchFailure;
    // Each case gives the entries, the index of the first failing entry (or -1), the failing field
    // and the expected message.
    const struct
    {
        const char* What;
        const TSearchTexts& Texts;
        QList<TSearchEntry> Searches;
        int Index; // -1: none
        F::TField Field;
        const char* Message;
    } cases[] = {
        {"none at all", typed, {}, -1, F::Name, ""},
        {"all fine", typed, {Search("News", 1, 2), Search("Events", 1, 3)}, -1, F::Name, ""},
        {"a blank name",
         typed,
         {Search("News", 1, 2), Search("  ", 1, 2)},
         1,
         F::Name,
         "Please enter a Search Name"},
        {"a name in use, as typed",
         typed,
         {Search("News", 1, 2), Search(" NEWS ", 1, 2)},
         1,
         F::Name,
         "A Search of Name  NEWS already exists."},
        {"a name in use, trimmed",
         trimmed,
         {Search("News", 1, 2), Search(" NEWS ", 1, 2)},
         1,
         F::Name,
         "A Search of Name NEWSalready exists."},
        {"the name before the form",
         typed,
         {Search("News", 0, 0), Search("news", 0, 0)},
         0,
         F::Form,
         "Please select a Search Form"},
        {"no form", trimmed, {Search("News", 0, 2)}, 0, F::Form, "Please select a Search Form"},
        // Ids are the service's own and positive: anything else is no choice,
        // which the service would refuse.
        {"a form id below 1", typed, {Search("News", -1, 2)}, 0, F::Form, "Please select a Search Form"},
        {"no list page", typed, {Search("News", 1, 0)}, 0, F::Page, "Please select a List Page"},
        {"a page id below 1", trimmed, {Search("News", 1, -3)}, 0, F::Page, "Please select a List Page"},
    };
    // The cases also show that duplicate names match regardless of case and surrounding spaces,
    // and that a later duplicate name does not outrank a missing form on an earlier entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto failure = TSearchRules::Check(c.Searches, c.Texts);
        // A failure is expected exactly when the case gives an index of 0 or more.
        ASSERT_EQ(failure.has_value(), c.Index >= 0);
        if (!failure)
            continue;
        EXPECT_EQ(failure->Index, c.Index);
        EXPECT_EQ(failure->Field, c.Field);
        EXPECT_EQ(failure->Message, QLatin1String(c.Message));
    }
}

TEST(SearchRules, FormulaTextAndTheDataSetsListPageColumn)
{
    // FormulaText trims the text and keeps only what comes before the first space, so " txtField2
    // (Colour) " gives "txtField2"; a leading & is kept.
    EXPECT_EQ(TSearchRules::FormulaText(QStringLiteral("title")), QStringLiteral("title"));
    EXPECT_EQ(TSearchRules::FormulaText(QStringLiteral(" txtField2 (Colour) ")), QStringLiteral("txtField2"));
    EXPECT_EQ(TSearchRules::FormulaText(QStringLiteral("&city")), QStringLiteral("&city"));

    TSearchEntry s = Search(" Sale ", 4, 5);
    s.SearchQuery = QStringLiteral("a = &b");
    s.IsSticky = true;
    s.FormDesc = QStringLiteral("shown only");
    // The caller names the list page column. FormDesc is not written, the name keeps its spaces,
    // and the true sticky flag becomes "1" with type 2.
    const std::vector<TRemoteFieldSet> row =
        TSearchCalls::ToDataSet({s}, QStringLiteral("listPageThreadId")).Row(0);
    QStringList got;
    for (const TRemoteFieldSet& f : row)
        got << f.Name + QLatin1Char('=') + f.Value + QLatin1Char('/') + QString::number(f.FieldType);
    EXPECT_EQ(got, (QStringList{QStringLiteral("searchName= Sale /1"), QStringLiteral("formId=4/2"),
                                QStringLiteral("listPageThreadId=5/2"),
                                QStringLiteral("searchQuery=a = &b/1"), QStringLiteral("isSticky=1/2")}));
}

} // namespace
