#pragma once
// The calls an articles window makes: its page's header, the page table and
// one list page, one article, saving, publishing and deleting, the default
// author, and the website-wide find.

#include "TArticleItem.h"
#include "TArticleRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TPageInfo;

// A page offered by id: a list page's address, an articles page's menu
// title.
struct TArticlePage
{
    int Id = 0;
    QString Text;
};

// One result of the find dialog.
struct TItemDetails
{
    int ItemId = 0;
    QDateTime ItemDateTime;
    QString Title;
    QString Author;
    QString Content;
    // The articles page the hit is on; 0 and empty from a service that does
    // not say.
    int PageThreadId = 0;
    QString MenuTitle;
};

// Where the find dialog searches.
enum class TFindIn { Title = 1, Content = 2, Author = 3, DateRange = 4 };

// What a save sends besides the article's content.
struct TArticleSaveKeys
{
    QString MenuTitle;
    int PageThreadId = 0;
    bool Publish = false;
    int MasterItemId = 0; // 0 for a new article
    int ActualItemId = 0; // the record edited; 0 for a new article
    int HeaderId = 0;
};

namespace TArticleCalls {

// "piArticlesGetHeader": the page's header id, and its description.
int GetHeader(int hostId, int pageThreadId, QString* description = nullptr);
// "piArticlesSaveHeader": the page's header description.
void SaveHeader(int hostId, int pageThreadId, const QString& description);
// "piArticlesGetArtsPages": the articles pages by header id, with their menu
// titles.
QList<TArticlePage> ArtsPages(int hostId);
// "piArticlesSearchGetResultPages": the pages that can list results, by
// page thread id, with their addresses.
QList<TArticlePage> ResultPages(int hostId);
// "piArticlesGetCount2" into the page table.
void GetCount(int hostId, int headerId, int maxRows, TPageInfo& pages);
// "piArticlesGetItems3": one list page, in reply order.
QList<TArticleItem> GetItems(int hostId, int headerId, int offset, int maxRows);
// "piArticlesGetItem" for the record.
TArticleRecord GetItem(int hostId, int itemId);
// "piArticlesGetDefaultAuthor": the default author's name, or empty.
QString GetDefaultAuthor(int hostId);
// "piArticlesSaveItem2": the saved article's list id.
int SaveItem(int hostId, const TArticleSaveKeys& keys, const TArticleRecord& article);
// "piArticlesDeleteItem" for the article's list id.
void DeleteItem(int hostId, int itemId);
// "piArticlesFindItem"; the text and both dates are always sent.
QList<TItemDetails> FindItems(int hostId, const QString& word, TFindIn where, const QDateTime& from,
                              const QDateTime& to);

} // namespace TArticleCalls
