#pragma once
// The fixed vocabularies of articles templates and searches: the standard
// fields, the list components, the searchable columns, and the tokens a
// template writes them as ("{Title}", "{if_Title_start}").

#include <QString>
#include <QStringList>

#include <array>

namespace TArticlesTokens {

// TArticlesStandardFields: "Item Date Time", "Title", ... "Articles Header".
const QStringList& StandardFields();
// TArticlesStandardListComponents: "page_number", ... "grid_end"; the first
// three are the pagination components.
const QStringList& ListComponents();
constexpr int PaginationComponents = 3;
// The components the detail view offers.
const QStringList& DetailComponents();
// TArticlesDbSearchFields: "itemDateTime", "title", ... "customField4".
const QStringList& DbSearchFields();

// The standard fields, then each non-empty custom field name in order.
QStringList FieldNames(const std::array<QString, 4>& customFieldNames);

// "{" + name + "}".
QString Token(const QString& name);
// "if_start" and "if_end" stand for a conditional on a field.
bool IsConditional(const QString& component);
// "if_" + field + "_start" or "_end" for the conditional component.
QString ConditionalName(const QString& component, const QString& field);
// Whether the template holds {page_number}, {prev_page_link} or
// {next_page_link}: a list shown in a widget cannot be paged.
bool HasPaginationToken(const QString& templateText);

} // namespace TArticlesTokens
