/*
 * Wraps each service procedure the product windows use. A call sets named parameters on a
 * TfrmDataWebRqst, executes the procedure by name and reads the reply's fields into small result
 * structs. Most calls build their own request from the host id. GetCount, GetPage and
 * GetPageProducts take the caller's request instead, so one list read gathers parameters across
 * calls, and the caller reads the rows GetPage and GetPageProducts leave. Save and delete answers
 * are passed back as the service's result text, or a flag derived from it, for the windows and
 * TProductChecks to act on.
 */
#include "TProductCalls.h"

#include "TTextUtils.h"
#include "TfrmDataWebRqst.h"

#include <algorithm>

int TProductTable::PageFor(int showId, int page) const
{
    // A product the table does not hold leaves the list where it is.
    const int of = showId ? Info.PageOf(showId) : -1;
    // Takes the product's page when the table holds it, else the requested page, then keeps it
    // within 1 and PageCount. With 4 pages, a product on page 3 gives 3, and an unknown product
    // with page 9 gives 4. An empty table (PageCount 0) gives 1. A showId of 0 never searches the
    // table.
    return std::max(1, std::min(of > 0 ? of : page, PageCount));
}

namespace TProductCalls {

TProductTable GetCount(TfrmDataWebRqst& rq, int rowsPerPage, const QString& groupBy, const QString& orderBy)
{
    rq.AddIntParam(QStringLiteral("maxRows"), rowsPerPage);
    rq.AddStrParam(QStringLiteral("groupBy"), groupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), orderBy);
    rq.Execute(QStringLiteral("piShopGetProductCount2"));
    TProductTable table;
    table.Info.Fill(rq.Results(), QStringLiteral("productId"));
    // The page count is computed here from the number of pairs returned, at the same rowsPerPage
    // sent as maxRows: 60 pairs at 25 rows give 3 pages.
    table.PageCount = TPageInfo::PageCount(table.Info.Count(), rowsPerPage);
    return table;
}

void GetPage(TfrmDataWebRqst& rq, int page, int rowsPerPage, const QString& groupBy, const QString& orderBy)
{
    // Page 1 starts at offset 0, and a page of 0 or below is treated as page 1. Page 3 at 25 rows
    // asks for rows from offset 50.
    rq.AddIntParam(QStringLiteral("offset"), std::max(0, page - 1) * rowsPerPage);
    rq.AddIntParam(QStringLiteral("maxRows"), rowsPerPage);
    rq.AddStrParam(QStringLiteral("groupBy"), groupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), orderBy);
    rq.Execute(QStringLiteral("piShopGetProducts2"));
}

TProductRecord GetProduct(int hostId, int id, const QList<TProductField>& fields)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("productId"), id);
    rq.Execute(QStringLiteral("piShopGetProduct"));
    return TProductRecord::FromReply(rq.Results(), id, fields);
}

TProductSaved SaveProduct(int hostId, const TProductRecord& product, const QList<TProductField>& fields)
{
    TfrmDataWebRqst rq(hostId);
    // The product travels as one data-set parameter; the id and result are then read from the
    // reply.
    rq.AddDataSetParam(QStringLiteral("dsProduct"), product.ToDataSet(fields));
    rq.Execute(QStringLiteral("piShopSaveProduct"));
    return {rq.Results().AsInteger(QStringLiteral("id")), rq.Results().AsString(QStringLiteral("result"))};
}

bool DeleteProduct(int hostId, int id)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("productId"), id);
    rq.Execute(QStringLiteral("piShopDeleteProduct"));
    // Only the exact result "INUSE" counts as refused; any other answer, an empty one included, is
    // reported as deleted.
    return rq.Results().AsString(QStringLiteral("result")) != QLatin1String("INUSE");
}

QList<TProductTexts::TFound> Find(int hostId, const QString& word, bool byCode, const QString& groupBy,
                                  const QString& orderBy)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("findWord"), word);
    // "C" searches codes, "N" searches names.
    rq.AddStrParam(QStringLiteral("findType"), byCode ? QStringLiteral("C") : QStringLiteral("N"));
    rq.AddStrParam(QStringLiteral("groupBy"), groupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), orderBy);
    rq.Execute(QStringLiteral("piShopFindProduct"));
    // The field searched is always there; the other one only when the
    // service sends it too.
    const QString field = byCode ? QStringLiteral("productCode") : QStringLiteral("productName");
    QList<TProductTexts::TFound> found;
    TRemoteDataSet& r = rq.Results();
    // row advances in step with Next, so Row(row) reads the same record whose fields AsString and
    // AsInteger see.
    for (int row = 0; !r.Eof(); r.Next(), ++row) {
        TProductTexts::TFound f;
        r.AsString(field); // a reply without it is an error
        // A field the row lacks leaves its string empty; both texts go through LineText, as the
        // editor's single-line boxes do.
        for (const TRemoteFieldSet& value : r.Row(row)) {
            if (value.Name == QLatin1String("productName"))
                f.Name = LineText(value.Value);
            else if (value.Name == QLatin1String("productCode"))
                f.Code = LineText(value.Value);
        }
        f.Id = r.AsInteger(QStringLiteral("productId"));
        found.append(f);
    }
    // Sorting happens after reading, so the service's row order does not decide the dialog's
    // order.
    TProductTexts::SortFound(found);
    return found;
}

QList<TShopTemplateLine> TemplateList(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piShopGetTemplateList"));
    QList<TShopTemplateLine> lines;
    // Each row gives the template's id, name and view type, in reply order.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        lines.append({r.AsInteger(QStringLiteral("templateId")), r.AsString(QStringLiteral("name")),
                      r.AsString(QStringLiteral("viewType"))});
    return lines;
}

std::pair<QString, QString> GetTemplate(int hostId, int templateId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("templateId"), templateId);
    rq.Execute(QStringLiteral("piShopGetTemplate"));
    return {rq.Results().AsString(QStringLiteral("name")), rq.Results().AsString(QStringLiteral("template"))};
}

TProductSaved SaveTemplate(int hostId, int templateId, const QString& viewType, const QString& name,
                           const QString& text)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("templateId"), templateId);
    rq.AddStrParam(QStringLiteral("viewType"), viewType);
    rq.AddStrParam(QStringLiteral("name"), name);
    rq.AddStrParam(QStringLiteral("template"), text);
    rq.Execute(QStringLiteral("piShopSaveTemplate"));
    return {rq.Results().AsInteger(QStringLiteral("id")), rq.Results().AsString(QStringLiteral("result"))};
}

QString DeleteTemplate(int hostId, int templateId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("templateId"), templateId);
    rq.Execute(QStringLiteral("piShopDeleteTemplate"));
    return rq.Results().AsString(QStringLiteral("result"));
}

TPageTemplateIds GetPageTemplates(int hostId, int pageThreadId)
{
    TfrmDataWebRqst rq(hostId);
    // Page 0 stands for the website's defaults, which are read by another procedure under other
    // field names.
    if (pageThreadId) {
        rq.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
        rq.Execute(QStringLiteral("piShopGetPageTemplateId"));
        return {rq.Results().AsInteger(QStringLiteral("listTemplateId")),
                rq.Results().AsInteger(QStringLiteral("detailTemplateId"))};
    }
    rq.Execute(QStringLiteral("piShopGetDefaultTemplateId"));
    return {rq.Results().AsInteger(QStringLiteral("dfltListViewTemplateId")),
            rq.Results().AsInteger(QStringLiteral("dfltDetailViewTemplateId"))};
}

void SetPageTemplates(int hostId, int pageThreadId, const TPageTemplateIds& ids)
{
    TfrmDataWebRqst rq(hostId);
    // For the defaults no page parameter is sent, only the two ids.
    if (pageThreadId)
        rq.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
    rq.AddIntParam(QStringLiteral("listTemplateId"), ids.ListId);
    rq.AddIntParam(QStringLiteral("detailTemplateId"), ids.DetailId);
    rq.Execute(pageThreadId ? QStringLiteral("piShopSetPageTemplateId")
                            : QStringLiteral("piShopSetDefaultTemplateId"));
}

void GetPageProducts(TfrmDataWebRqst& rq, int pageThreadId)
{
    rq.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
    rq.Execute(QStringLiteral("piShopGetPageProducts"));
}

void SavePageProducts(int hostId, int pageThreadId, const QList<int>& productIds)
{
    TRemoteDataSet ds;
    // One row per product, with sortOrder its 1-based place in the list: ids {7, 3} become rows
    // (7, 1) and (3, 2). An empty list sends an empty data set.
    for (int i = 0; i < productIds.size(); ++i) {
        ds.AddRow();
        ds.AddField(QStringLiteral("productId"), QString::number(productIds[i]), 2);
        ds.AddField(QStringLiteral("sortOrder"), QString::number(i + 1), 2);
    }
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
    rq.AddDataSetParam(QStringLiteral("dsProductPages"), ds);
    rq.Execute(QStringLiteral("piShopSavePageProducts"));
}

QString InsertProducts(int hostId, const TRemoteDataSet& products)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddDataSetParam(QStringLiteral("dsProducts"), products);
    rq.Execute(QStringLiteral("piShopInsertProducts"));
    return rq.Results().AsString(QStringLiteral("result"));
}

QString ClearDatabase(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piShopClearDatabase"));
    return rq.Results().AsString(QStringLiteral("result"));
}

} // namespace TProductCalls
