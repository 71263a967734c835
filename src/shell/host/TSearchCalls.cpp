/*
 * Wraps the service procedures behind a module's search set-up: loading and saving the whole list
 * of searches, and the choices its dialogs offer. Each call opens its own TfrmDataWebRqst for the
 * website, runs one procedure and maps the result rows into plain values. Forms and list pages
 * share one row-to-choice helper, and the list page's column name comes from the caller's TProcs,
 * so the same code serves modules whose procedures name it differently.
 */
#include "TSearchCalls.h"

#include "TRemoteDataSet.h"
#include "TfrmDataWebRqst.h"

namespace {

// Runs a procedure that takes no parameters and turns each result row into an id and text, read
// from the two named columns, in reply order.
QList<TSearchCalls::TChoice> Choices(int hostId, const QString& proc, const QString& idField,
                                     const QString& textField)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(proc);
    QList<TSearchCalls::TChoice> lines;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        lines.append({r.AsInteger(idField), r.AsString(textField)});
    return lines;
}

} // namespace

// Only the five saved columns are written; FormDesc and ListPage come back from Load and are never
// sent. The page column takes the module's own name, and the sticky flag goes through
// BoolToWsText.
TRemoteDataSet TSearchCalls::ToDataSet(const QList<TSearchEntry>& searches, const QString& pageField)
{
    TRemoteDataSet ds;
    for (const TSearchEntry& s : searches) {
        ds.AddRow();
        ds.AddField(QStringLiteral("searchName"), s.SearchName, 1);
        ds.AddField(QStringLiteral("formId"), QString::number(s.FormId), 2);
        ds.AddField(pageField, QString::number(s.PageThreadId), 2);
        ds.AddField(QStringLiteral("searchQuery"), s.SearchQuery, 1);
        ds.AddField(QStringLiteral("isSticky"), BoolToWsText(s.IsSticky), 2);
    }
    return ds;
}

// Each row fills a TSearchEntry in its member order, with the list page id read from the module's
// PageField column and the two display texts from "formDesc" and "listPage".
QList<TSearchEntry> TSearchCalls::Load(int hostId, const TProcs& procs)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(procs.Load);
    QList<TSearchEntry> searches;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        searches.append({r.AsString(QStringLiteral("searchName")), r.AsInteger(QStringLiteral("formId")),
                         r.AsInteger(procs.PageField), r.AsString(QStringLiteral("searchQuery")),
                         r.AsBoolean(QStringLiteral("isSticky")), r.AsString(QStringLiteral("formDesc")),
                         r.AsString(QStringLiteral("listPage"))});
    return searches;
}

// The whole list goes in one data set, so the procedure gets every search at once, in list order.
void TSearchCalls::Save(int hostId, const TProcs& procs, const QList<TSearchEntry>& searches)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddDataSetParam(QStringLiteral("dsSearchConfig"), ToDataSet(searches, procs.PageField));
    rq.Execute(procs.Save);
}

QList<TSearchCalls::TChoice> TSearchCalls::Forms(int hostId)
{
    return Choices(hostId, QStringLiteral("piShopSearchGetForms"), QStringLiteral("formId"),
                   QStringLiteral("formDesc"));
}

QList<TSearchCalls::TChoice> TSearchCalls::ListPages(int hostId, const TProcs& procs)
{
    return Choices(hostId, procs.ListPages, QStringLiteral("pageThreadId"), QStringLiteral("pageUrl"));
}

// For example, a row whose varName is "city" yields "&city". A form id of 0 or below returns an
// empty list without calling the service.
QStringList TSearchCalls::FormFields(int hostId, int formId)
{
    QStringList fields;
    if (formId <= 0)
        return fields;
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("formId"), formId);
    rq.Execute(QStringLiteral("formBuilderGetDataDefs"));
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        fields << QLatin1Char('&') + r.AsString(QStringLiteral("varName"));
    return fields;
}
