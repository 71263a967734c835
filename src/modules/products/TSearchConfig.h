#pragma once
// One product search of a website: its name, the form visitors search with,
// the page that lists what they find, the query formula and the sticky flag,
// with the form's and page's texts for display. The checks a list of them
// must pass before it is saved.

#include <QList>
#include <QString>

#include <optional>

class TRemoteDataSet;

struct TSearchConfig
{
    QString searchName;
    int formId = 0;
    int listPageThreadId = 0;
    QString searchQuery;
    bool isSticky = false;
    QString formDesc; // for display only
    QString listPage; // for display only

    static TSearchConfig NewSearch();
    // The current row of "piShopGetSearchConfig".
    static TSearchConfig FromReply(TRemoteDataSet& reply);
};

// The first search that fails a check and what it fails.
struct TSearchFailure
{
    enum TField { Name, Form, ListPage };
    int Index = -1;
    QString Message;
    TField Focus = Name;
};

class TSearchChecks
{
public:
    // In list order: a name (trimmed), not the name of an earlier search
    // (trimmed, any letter case), a form, a list page.
    static std::optional<TSearchFailure> Check(const QList<TSearchConfig>& searches);
    // "dsSearchConfig": the searches in order, names as typed.
    static TRemoteDataSet DataSet(const QList<TSearchConfig>& searches);
};

// What "Insert Form Field" and "Insert Database Field" put into the
// formula: the text before the first "(" without its blanks, or the whole
// text when there is none.
QString FormulaInsertion(const QString& choice);
