/*
 * Loads, saves, lists and deletes articles list templates through the web request service, and
 * converts the header ids to and from their one-per-line text. Load and Save go by TemplateId;
 * Save takes the id the service returns, so a new template with id 0 gets its id on its first
 * accepted save. NamedInError rewrites the service's error texts for display.
 */
#include "TArticlesListTemplate.h"

#include "TfrmDataWebRqst.h"

QString TArticlesListTemplate::HeaderIdsText(const QList<int>& ids)
{
    QString text;
    for (const int id : ids)
        text += QString::number(id) + QStringLiteral("\r\n");
    return text;
}

QList<int> TArticlesListTemplate::HeaderIdsOf(const QString& text)
{
    QList<int> ids;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        bool ok = false;
        // Trimming drops the CR of a CR LF line ending; the empty piece after the last line fails
        // toInt and is skipped.
        const int id = line.trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QString TArticlesListTemplate::NamedInError(const QString& text, int templateId, const QString& name)
{
    // Without a name or a saved id there is nothing to name the template by.
    if (name.isEmpty() || templateId <= 0)
        return text;
    const QString number = QStringLiteral("list template ") + QString::number(templateId);
    QString named = text;
    for (int at = named.indexOf(number); at >= 0; at = named.indexOf(number, at)) {
        const int end = at + number.size();
        // A digit after the number means another template: "list template 31" is left alone when
        // the id is 3.
        if (end < named.size() && named.at(end).isDigit()) {
            at = end;
            continue;
        }
        // Example: id 3 named News turns "in use by list template 3." into "in use by list
        // template "News".".
        const QString replacement = QStringLiteral("list template \"") + name + QLatin1Char('"');
        named.replace(at, number.size(), replacement);
        // Scanning resumes after the replacement, so the inserted name is never searched again.
        at += replacement.size();
    }
    return named;
}

void TArticlesListTemplate::Load(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("templateId"), TemplateId);
    rq.Execute(QStringLiteral("piArticlesGetListTemplate"));
    const TRemoteDataSet& r = rq.Results();
    // A fresh object keeps only the id; this object is assigned only once every field was read.
    TArticlesListTemplate read;
    read.TemplateId = TemplateId;
    read.Name = r.AsString(QStringLiteral("listTemplateName"));
    read.Template = r.AsString(QStringLiteral("template"));
    read.HeaderIds = HeaderIdsOf(r.AsString(QStringLiteral("listHeaderIds")));
    read.MaxItemsPerList = r.AsInteger(QStringLiteral("maxItemsPerList"));
    read.MaxItemsPerPage = r.AsInteger(QStringLiteral("maxItemsPerPage"));
    read.GroupOnArts = r.AsBoolean(QStringLiteral("groupOnArts"));
    read.DisplayPageId = r.AsInteger(QStringLiteral("displayPageId"));
    read.IsSearchResults = r.AsBoolean(QStringLiteral("isSearchResults"));
    *this = read;
}

TArticlesListTemplate::TSaved TArticlesListTemplate::Save(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("listTemplateId"), TemplateId);
    rq.AddStrParam(QStringLiteral("listTemplateName"), Name);
    rq.AddStrParam(QStringLiteral("template"), Template);
    rq.AddStrParam(QStringLiteral("listHeaderIds"), HeaderIdsText(HeaderIds));
    rq.AddIntParam(QStringLiteral("maxItemsPerList"), MaxItemsPerList);
    rq.AddIntParam(QStringLiteral("maxItemsPerPage"), MaxItemsPerPage);
    rq.AddBoolParam(QStringLiteral("groupOnArts"), GroupOnArts);
    rq.AddIntParam(QStringLiteral("displayPageId"), DisplayPageId);
    rq.AddBoolParam(QStringLiteral("isSearchResults"), IsSearchResults);
    rq.Execute(QStringLiteral("piArticlesSaveListTemplate"));
    const TRemoteDataSet& r = rq.Results();
    // A taken name leaves the template as it was: a new one stays new.
    if (r.AsString(QStringLiteral("result")) == QLatin1String("DUPNAME"))
        return TSaved::NameTaken;
    TemplateId = r.AsInteger(QStringLiteral("id"));
    return TSaved::Saved;
}

QList<TArticlesListTemplate::TEntry> TArticlesListTemplate::List(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piArticlesGetListTemplates"));
    QList<TEntry> entries;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        entries.append({r.AsString(QStringLiteral("listTemplateName")),
                        r.AsInteger(QStringLiteral("artsListTemplateId"))});
    return entries;
}

void TArticlesListTemplate::Delete(int hostId, int templateId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("listTemplateId"), templateId);
    rq.Execute(QStringLiteral("piArticlesDeleteTemplate"));
}
