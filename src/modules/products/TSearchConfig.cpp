#include "TSearchConfig.h"

#include "TMessageText.h"
#include "TRemoteDataSet.h"

TSearchConfig TSearchConfig::NewSearch()
{
    TSearchConfig s;
    s.searchName = QStringLiteral("New Search");
    return s;
}

TSearchConfig TSearchConfig::FromReply(TRemoteDataSet& r)
{
    TSearchConfig s;
    s.searchName = r.AsString(QStringLiteral("searchName"));
    s.formId = r.AsInteger(QStringLiteral("formId"));
    s.listPageThreadId = r.AsInteger(QStringLiteral("listPageThreadId"));
    s.searchQuery = r.AsString(QStringLiteral("searchQuery"));
    s.isSticky = r.AsBoolean(QStringLiteral("isSticky"));
    s.formDesc = r.AsString(QStringLiteral("formDesc"));
    s.listPage = r.AsString(QStringLiteral("listPage"));
    return s;
}

std::optional<TSearchFailure> TSearchChecks::Check(const QList<TSearchConfig>& searches)
{
    QStringList names;
    for (int i = 0; i < searches.size(); ++i) {
        const TSearchConfig& s = searches[i];
        const QString name = s.searchName.trimmed();
        if (name.isEmpty())
            return TSearchFailure{i, MessageText(QStringLiteral("000260a")), TSearchFailure::Name};
        if (names.contains(name, Qt::CaseInsensitive))
            return TSearchFailure{
                i, MessageText(QStringLiteral("000692a")) + name + MessageText(QStringLiteral("000692b")),
                TSearchFailure::Name};
        if (s.formId == 0)
            return TSearchFailure{i, MessageText(QStringLiteral("000261a")), TSearchFailure::Form};
        if (s.listPageThreadId == 0)
            return TSearchFailure{i, MessageText(QStringLiteral("000262a")), TSearchFailure::ListPage};
        names << name;
    }
    return std::nullopt;
}

TRemoteDataSet TSearchChecks::DataSet(const QList<TSearchConfig>& searches)
{
    TRemoteDataSet set;
    for (const TSearchConfig& s : searches) {
        set.AddRow();
        set.AddField(QStringLiteral("searchName"), s.searchName, 1);
        set.AddField(QStringLiteral("formId"), QString::number(s.formId), 2);
        set.AddField(QStringLiteral("listPageThreadId"), QString::number(s.listPageThreadId), 2);
        set.AddField(QStringLiteral("searchQuery"), s.searchQuery, 1);
        set.AddField(QStringLiteral("isSticky"), BoolToWsText(s.isSticky), 2);
    }
    return set;
}

QString FormulaInsertion(const QString& choice)
{
    const int bracket = choice.indexOf(QLatin1Char('('));
    return bracket < 0 ? choice : choice.left(bracket).trimmed();
}
