#pragma once
// What the window tests of the articles module share: opening the articles
// of a page, saving as the user does, and reading or changing what the
// service holds as another user would. They need only the module host, so
// the tests on a test host and those on the main window share them.

#include "TArticleRecord.h"

#include <QDialog>

#include <functional>

class QDialog;
class TModuleHost;
class TfrmArticlesSetup;
class TfrmArts;

class TArticlesSteps
{
public:
    virtual ~TArticlesSteps() = default;

protected:
    virtual TModuleHost& ModuleHost() = 0;
    // Selects the page with this URL as the fixture selects pages.
    virtual void Select(const QString& url) = 0;

    // Runs a menu command of the main window by the item's objectName.
    void Command(const char* itemName);
    // The thread id of the page with this URL; 0 (and a failure) when none.
    int ThreadOf(const QString& url);
    int HeaderOf(const QString& url);
    // The articles window of the page; nullptr (and a failure) when none.
    TfrmArts* Arts(const QString& url);
    // "Manage Articles Posts..." on the page.
    TfrmArts* ManageArticles(const QString& url);
    // "Articles Setup..." on the page, and the website's own from the
    // Settings menu, made active; nullptr (and a failure) when none shows.
    TfrmArticlesSetup* PageSetup(const QString& url);
    TfrmArticlesSetup* SiteSetup();
    // Makes the window the active one, so that focus and keys go to it.
    static void Activate(QWidget* window);
    // A key pressed in the window's focused control (or the window).
    static void Key(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    // What the service holds: one article record; the list entry of an
    // article (empty when it is not listed); the number of articles of a page.
    TArticleRecord ServerArticle(int recordId);
    struct TEntry
    {
        int ItemId = 0;
        bool HasPending = false;
        int PendingRecordId = 0;
        QString Title;
    };
    TEntry ServerEntry(const QString& url, int itemId);
    int ServerCount(const QString& url);
    // Another user's client saves the article (its list id and the record
    // it edits) with a new title.
    void SaveAsAnotherUser(const QString& url, int itemId, int actualId, const QString& title);

    // A dialog step that sets a line edit's text as typed.
    static void Type(QDialog& dialog, const char* editName, const QString& text);
};
