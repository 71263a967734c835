#pragma once
// What the page commands of the site tree (TSiteTreeCommands) need of the
// window that shows the tree. The main window's commands (TMainCommands)
// implement it: they hold the open website, its change tokens and its page
// document.

#include "TWebsiteChoice.h"

#include <QString>
#include <QStringList>

#include <vector>

class TLocking;
class TShowStatus;
class TframeSiteTree;

class TSiteTreeHost
{
public:
    virtual ~TSiteTreeHost() = default;

    // The open website.
    virtual int HostId() const = 0;
    // The login name new pages are stamped with.
    virtual QString LoginName() const = 0;
    // The tree of the open website; its pages, selection and reloads.
    virtual TframeSiteTree& SiteTree() const = 0;
    // The change tokens of the open website (another user's changes).
    virtual TLocking& ChangeTokens() = 0;
    // The status text and progress bar of commands that make several calls.
    virtual TShowStatus& StatusReporter() = 0;
    // The page classes of the open website, "Page" first, for new pages.
    virtual QStringList PageClasses() const = 0;
    // The websites of the login, for the website finder.
    virtual std::vector<TWebsiteChoice> WebsiteChoices() const = 0;

    // The loaded page has unsaved edits.
    virtual bool PageChanged() const = 0;
    // The page or the tree has unsaved edits.
    virtual bool HasUnsavedChanges() const = 0;
    // File, Save Changes with its questions and checks; true when nothing is
    // left unsaved afterwards.
    virtual bool SaveChanges() = 0;

    // Opens the website afresh (configuration and tree), selecting the page
    // with this id (else the first page); true when it was found. The page
    // itself is not loaded.
    virtual bool OpenWebsite(int pageIdToSelect) = 0;
    // Loads the tree's selected page into the page tabs.
    virtual void LoadSelectedPage() = 0;
    // Closes the child windows (stopping when one refuses), makes the
    // website with this id the open one, opens it and loads its page.
    virtual void ChooseWebsite(int websiteId) = 0;
};
