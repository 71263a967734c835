#pragma once
// What deleting a page means and what the user is told and asked first. A
// published page with pending changes loses only the pending version (the
// live page stays and is selected again); otherwise the page goes, with the
// pages below it.

#include "TMessageText.h"
#include "TPageProps.h"

#include <QString>
#include <QStringList>

class TPageDeletion
{
public:
    // The page is copied: the page list is read again after the deletion.
    TPageDeletion(const TPageProps& page, bool hasChildren);

    const TPageProps& Page() const { return FPage; }
    // The version record that "deletePage" removes.
    int RecordId() const;
    // Published, with a pending version: only that version goes.
    bool DeletesPendingOnly() const { return FPage.HasPendingVersion(); }
    // Published and nothing pending: the live page goes.
    bool IsLivePage() const { return FPage.PageStatus == 0 && !FPage.HasPendingVersion(); }
    // The page to select afterwards; 0 for the first page of the tree.
    int PageIdToSelect() const { return DeletesPendingOnly() ? FPage.PageId : 0; }
    // The page title, naming the child pages that go with it.
    QString Name() const;

    QString IndexPageError() const;
    QString ChangedByAnotherUserError() const;

    // The module classes among the classes the page has had (every class
    // but "page" and "link", in any letter case), joined with ", ".
    static QString ModuleList(const QStringList& classes);
    TBrMsgYn ModulesQuestion(const QString& modules) const;
    // Asked first for a live page.
    TBrMsgYn LivePageQuestion() const;
    // Asked last, always: "Delete page: <name>?".
    TBrMsgYn DeleteQuestion() const;

private:
    TPageProps FPage;
    bool HasChildren;
};
