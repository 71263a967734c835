#pragma once
// The calls the product windows make: the page table and one page of the
// product list, one product, saving and deleting it, the find; the
// templates, a page's templates and products; the importer's insert and the
// clearing of the database. (The set-up is TShopConfig's, the searches the
// shared search set-up's.)

#include "TPageInfo.h"
#include "TProductRecord.h"
#include "TProductTexts.h"

#include <QList>
#include <QString>

#include <utility>

class TfrmDataWebRqst;

// The page table of a product list and its number of pages.
struct TProductTable
{
    TPageInfo Info;
    int PageCount = 0;
    // The page to show: that of showId when the table holds it, else page;
    // within 1 and the page count.
    int PageFor(int showId, int page) const;
};

class TRemoteDataSet;

// What the service answered to a save: the record's id (new or not) and its
// result ("DUPNAME", "DUPURL", "DUPCODE" when refused).
struct TProductSaved
{
    int Id = 0;
    QString Result;
};

// A line of "piShopGetTemplateList".
struct TShopTemplateLine
{
    int Id = 0;
    QString Name;
    QString ViewType; // "L", "D", "C"
};

// A page's list and detail templates, or the website's defaults.
struct TPageTemplateIds
{
    int ListId = 0;
    int DetailId = 0;
};

namespace TProductCalls {

// The list calls take the caller's request: a list read is one request whose
// calls add their parameters to the ones before, and the service takes those
// it needs by name.
// "piShopGetProductCount2": the page table.
TProductTable GetCount(TfrmDataWebRqst& rq, int rowsPerPage, const QString& groupBy, const QString& orderBy);
// "piShopGetProducts2" for the page; the caller reads the rows.
void GetPage(TfrmDataWebRqst& rq, int page, int rowsPerPage, const QString& groupBy, const QString& orderBy);

// "piShopGetProduct".
TProductRecord GetProduct(int hostId, int id, const QList<TProductField>& fields);
// "piShopSaveProduct".
TProductSaved SaveProduct(int hostId, const TProductRecord& product, const QList<TProductField>& fields);
// "piShopDeleteProduct": false when the service refused because the product
// is in use.
bool DeleteProduct(int hostId, int id);
// "piShopFindProduct": by code or by name, sorted for the find dialog.
QList<TProductTexts::TFound> Find(int hostId, const QString& word, bool byCode, const QString& groupBy,
                                  const QString& orderBy);

// "piShopGetTemplateList".
QList<TShopTemplateLine> TemplateList(int hostId);
// "piShopGetTemplate": its name and text.
std::pair<QString, QString> GetTemplate(int hostId, int templateId);
// "piShopSaveTemplate" (0 for a new template).
TProductSaved SaveTemplate(int hostId, int templateId, const QString& viewType, const QString& name,
                           const QString& text);
// "piShopDeleteTemplate": its result, "OK" when deleted.
QString DeleteTemplate(int hostId, int templateId);

// "piShopGetPageTemplateId", or "piShopGetDefaultTemplateId" for page 0.
TPageTemplateIds GetPageTemplates(int hostId, int pageThreadId);
// "piShopSetPageTemplateId", or "piShopSetDefaultTemplateId" for page 0.
void SetPageTemplates(int hostId, int pageThreadId, const TPageTemplateIds& ids);

// "piShopGetPageProducts" on the caller's request (see the list calls); the
// caller reads the rows.
void GetPageProducts(TfrmDataWebRqst& rq, int pageThreadId);
// "piShopSavePageProducts": the page's products in their order.
void SavePageProducts(int hostId, int pageThreadId, const QList<int>& productIds);

// "piShopInsertProducts": its result, "OK" when inserted.
QString InsertProducts(int hostId, const TRemoteDataSet& products);
// "piShopClearDatabase": its result, "OK" when cleared.
QString ClearDatabase(int hostId);

} // namespace TProductCalls
