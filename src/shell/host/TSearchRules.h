#pragma once
// The named searches of a website, edited and saved as one set: each ties a
// search form, whose fields feed a query formula, to the page that lists
// what it finds. The checks the set passes before it is saved.

#include <QList>
#include <QString>

#include <optional>

struct TSearchEntry
{
    QString SearchName;
    int FormId = 0;       // 0: none chosen
    int PageThreadId = 0; // the list page; 0: none chosen
    QString SearchQuery;
    bool IsSticky = false;
    QString FormDesc; // shown only
    QString ListPage; // shown only
};

// The first search that cannot be saved, and the control to put right.
struct TSearchFailure
{
    enum TField { Name, Form, Page };
    int Index = -1;
    QString Message;
    TField Field = Name;
};

// The message codes of the checks; a module's searches have their own.
struct TSearchTexts
{
    const char* NoName = "";
    const char* NameInUse = ""; // before the name
    const char* NameInUseEnd = "";
    const char* NoForm = "";
    const char* NoPage = "";
    // The name in "already exists" as the user typed it, or trimmed.
    bool NameAsTyped = true;
};

class TSearchRules
{
public:
    // In list order: a name (trimmed), not the name of an earlier search
    // (trimmed, any letter case), a form, a list page. Ids come from the
    // service's own rows and are positive; anything else is "none chosen",
    // which the service would refuse.
    static std::optional<TSearchFailure> Check(const QList<TSearchEntry>& searches,
                                               const TSearchTexts& texts);

    // What a chosen column or form field puts into the formula: the text
    // before its first "(", trimmed, when it has one.
    static QString FormulaText(const QString& choice);
};
