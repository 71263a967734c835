#include "TSearchConfigs.h"

#include "TMessageText.h"
#include "TRemoteDataSet.h"
#include "TfrmDataWebRqst.h"

#include <QSet>

std::optional<TSearchConfigs::TFailure> TSearchConfigs::Check(const QList<TArticleSearch>& searches)
{
    QSet<QString> names;
    for (int i = 0; i < searches.size(); ++i) {
        const TArticleSearch& s = searches[i];
        const QString name = s.SearchName.trimmed();
        if (name.isEmpty())
            return TFailure{i, TFailure::Name, MessageText(QStringLiteral("000690a"))};
        if (names.contains(name.toLower()))
            return TFailure{i, TFailure::Name,
                            MessageText(QStringLiteral("000691a")) + s.SearchName +
                                MessageText(QStringLiteral("000691b"))};
        names.insert(name.toLower());
        if (s.FormId <= 0)
            return TFailure{i, TFailure::Form, MessageText(QStringLiteral("000261a"))};
        if (s.PageThreadId <= 0)
            return TFailure{i, TFailure::Page, MessageText(QStringLiteral("000680a"))};
    }
    return std::nullopt;
}

TRemoteDataSet TSearchConfigs::ToDataSet(const QList<TArticleSearch>& searches)
{
    TRemoteDataSet ds;
    for (const TArticleSearch& s : searches) {
        ds.AddRow();
        ds.AddField(QStringLiteral("searchName"), s.SearchName, 1);
        ds.AddField(QStringLiteral("formId"), QString::number(s.FormId), 2);
        ds.AddField(QStringLiteral("pageThreadId"), QString::number(s.PageThreadId), 2);
        ds.AddField(QStringLiteral("searchQuery"), s.SearchQuery, 1);
        ds.AddField(QStringLiteral("isSticky"), BoolToWsText(s.IsSticky), 2);
    }
    return ds;
}

QList<TArticleSearch> TSearchConfigs::Load(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piArticlesGetSearchConfig"));
    QList<TArticleSearch> searches;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        searches.append({r.AsString(QStringLiteral("searchName")), r.AsInteger(QStringLiteral("formId")),
                         r.AsInteger(QStringLiteral("pageThreadId")),
                         r.AsString(QStringLiteral("searchQuery")), r.AsBoolean(QStringLiteral("isSticky")),
                         r.AsString(QStringLiteral("formDesc")), r.AsString(QStringLiteral("listPage"))});
    return searches;
}

void TSearchConfigs::Save(int hostId, const QList<TArticleSearch>& searches)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddDataSetParam(QStringLiteral("dsSearchConfig"), ToDataSet(searches));
    rq.Execute(QStringLiteral("piArticlesSaveSearchConfig"));
}

QString TSearchConfigs::FormulaText(const QString& choice)
{
    const int paren = choice.indexOf(QLatin1Char('('));
    return paren < 0 ? choice : choice.left(paren).trimmed();
}
