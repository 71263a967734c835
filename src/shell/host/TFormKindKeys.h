#pragma once
// The kind keys of the child windows: which window a TFormInstance stands
// for. Per-page and per-record windows combine the record's id with their
// kind (id × 100 + kind), so one window exists per record.

#include <QtGlobal>

namespace TFormKind {
constexpr qint64 WebsiteCss = 1;
constexpr qint64 WebsiteOptions = 2;
constexpr qint64 ShoppingCartTemplate = 6;
constexpr qint64 Products = 7;
constexpr qint64 ProductSetUp = 10;
constexpr qint64 ProductSearchSetUp = 11;
constexpr qint64 ArticlesSetup = 14;
constexpr qint64 ArticlesSearchSetup = 16;

// 64-bit so that large record ids cannot wrap into another window's key.
constexpr qint64 WidgetFormDesigner(qint64 formId)
{
    return formId * 100 + 3;
}
constexpr qint64 ProductListTemplate(qint64 templateId)
{
    return templateId * 100 + 4;
}
constexpr qint64 ProductDetailTemplate(qint64 templateId)
{
    return templateId * 100 + 5;
}
constexpr qint64 PageFormDesigner(qint64 threadId)
{
    return threadId * 100 + 8;
}
constexpr qint64 PageArticles(qint64 threadId)
{
    return threadId * 100 + 9;
}
constexpr qint64 PageArticlesSetup(qint64 threadId)
{
    return threadId * 100 + 13;
}
constexpr qint64 ArticlesListTemplate(qint64 templateId)
{
    return templateId * 100 + 15;
}
} // namespace TFormKind
