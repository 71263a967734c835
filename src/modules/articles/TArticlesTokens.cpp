/*
 * Holds the articles module's fixed name lists and builds template tokens from them. Each list is
 * a function-local static built on first call and returned by reference, so callers share one
 * instance; FieldNames copies the standard fields before adding custom names. HasPaginationToken
 * depends on the order of ListComponents.
 */
#include "TArticlesTokens.h"

namespace TArticlesTokens {

const QStringList& StandardFields()
{
    static const QStringList fields = {
        QStringLiteral("Item Date Time"), QStringLiteral("Title"),           QStringLiteral("Slug"),
        QStringLiteral("Author"),         QStringLiteral("Summary"),         QStringLiteral("Full Content"),
        QStringLiteral("Tagwords"),       QStringLiteral("Articles Header"),
    };
    return fields;
}

const QStringList& ListComponents()
{
    // The first PaginationComponents entries must stay the pagination components, as
    // HasPaginationToken checks only those.
    static const QStringList components = {
        QStringLiteral("page_number"),
        QStringLiteral("prev_page_link"),
        QStringLiteral("next_page_link"),
        QStringLiteral("detail_view_link"),
        QStringLiteral("if_start"),
        QStringLiteral("if_end"),
        QStringLiteral("if_more exists_start"),
        QStringLiteral("if_more exists_end"),
        QStringLiteral("if_pagination exists_start"),
        QStringLiteral("if_pagination exists_end"),
        QStringLiteral("grid_start"),
        QStringLiteral("grid_end"),
    };
    return components;
}

const QStringList& DetailComponents()
{
    static const QStringList components = {QStringLiteral("if_start"), QStringLiteral("if_end")};
    return components;
}

const QStringList& DbSearchFields()
{
    static const QStringList fields = {
        QStringLiteral("itemDateTime"), QStringLiteral("title"),        QStringLiteral("author"),
        QStringLiteral("summary"),      QStringLiteral("content"),      QStringLiteral("customField1"),
        QStringLiteral("customField2"), QStringLiteral("customField3"), QStringLiteral("customField4"),
    };
    return fields;
}

QStringList FieldNames(const std::array<QString, 4>& customFieldNames)
{
    QStringList names = StandardFields();
    // Example: custom names "Price", "", "Colour", "" add Price and Colour after the eight
    // standard fields.
    for (const QString& name : customFieldNames)
        if (!name.isEmpty())
            names << name;
    return names;
}

QString Token(const QString& name)
{
    return QLatin1Char('{') + name + QLatin1Char('}');
}

bool IsConditional(const QString& component)
{
    // Only the two generic conditionals count; field-specific ones such as "if_more exists_start"
    // do not.
    return component == QLatin1String("if_start") || component == QLatin1String("if_end");
}

QString ConditionalName(const QString& component, const QString& field)
{
    // Any component other than "if_end" yields "_start": ("if_end", "Title") gives "if_Title_end",
    // ("if_start", "Title") gives "if_Title_start".
    return QStringLiteral("if_") + field +
           (component == QLatin1String("if_end") ? QStringLiteral("_end") : QStringLiteral("_start"));
}

bool HasPaginationToken(const QString& templateText)
{
    for (int i = 0; i < PaginationComponents; ++i)
        if (templateText.contains(Token(ListComponents()[i])))
            return true;
    return false;
}

} // namespace TArticlesTokens
