#pragma once
// One articles list template: a list of articles from some articles pages,
// shown in a widget or on a page, with the template its entries are written
// through. Loaded and saved by its id (0 for a new one).

#include <QList>
#include <QString>

class TArticlesListTemplate
{
public:
    int TemplateId = 0;
    QString Name;
    QString Template;
    QList<int> HeaderIds; // the articles pages' headers, in the editor's list order
    int MaxItemsPerList = 0;
    int MaxItemsPerPage = 0;
    bool GroupOnArts = false;
    int DisplayPageId = 0; // 0 shows the list in a widget
    bool IsSearchResults = false;

    // "listHeaderIds": each id in decimal, each followed by CR LF.
    static QString HeaderIdsText(const QList<int>& ids);
    // The ids of the lines of such a text; lines that are not numbers are
    // left out.
    static QList<int> HeaderIdsOf(const QString& text);

    // A service error text with the template's number ("list template 3")
    // named as the user knows it ("list template \"Latest News\""); other
    // texts, and any text when the name is unknown, come back unchanged.
    static QString NamedInError(const QString& text, int templateId, const QString& name);

    // "piArticlesGetListTemplate".
    void Load(int hostId);

    enum class TSaved { Saved, NameTaken };
    // "piArticlesSaveListTemplate"; the returned id becomes TemplateId,
    // except when the name is taken: then the template keeps its id.
    TSaved Save(int hostId);

    struct TEntry
    {
        QString Name;
        int Id = 0;
    };
    // "piArticlesGetListTemplates": the website's templates by name.
    static QList<TEntry> List(int hostId);
    // "piArticlesDeleteTemplate".
    static void Delete(int hostId, int templateId);
};
