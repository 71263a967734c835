#pragma once
// A stand-in for the main window behind the site tree commands: a real
// tree, change tokens and status, and records of what the commands asked
// of the window.

#include "TLocking.h"
#include "TShowStatus.h"
#include "TSiteTreeHost.h"
#include "TframeSiteTree.h"

#include <QLabel>
#include <QProgressBar>

#include <functional>
#include <vector>

class TTestSiteHost : public TSiteTreeHost
{
public:
    // Opens the website as the main window does, selecting the first page.
    explicit TTestSiteHost(int hostId);

    int Host;
    mutable TframeSiteTree Frame;
    TLocking Locking;
    QProgressBar Bar;
    QLabel Label;
    TShowStatus Status{&Bar, &Label};
    std::vector<TWebsiteChoice> Sites;
    bool PageChangedFlag = false;
    bool TreeChangedFlag = false;
    std::function<bool()> Save = [] { return true; };

    std::vector<int> Opened; // pages asked to select on reopening
    int PagesLoaded = 0;
    std::vector<int> Chosen;
    int Saves = 0;

    int HostId() const override { return Host; }
    QString LoginName() const override { return QStringLiteral("demo"); }
    TframeSiteTree& SiteTree() const override { return Frame; }
    TLocking& ChangeTokens() override { return Locking; }
    TShowStatus& StatusReporter() override { return Status; }
    QStringList PageClasses() const override;
    std::vector<TWebsiteChoice> WebsiteChoices() const override { return Sites; }
    bool PageChanged() const override { return PageChangedFlag; }
    bool HasUnsavedChanges() const override { return PageChangedFlag || TreeChangedFlag; }
    bool SaveChanges() override;
    bool OpenWebsite(int pageIdToSelect) override;
    // Remembers the page's change tokens, as loading a page does.
    void LoadSelectedPage() override;
    // Selects the page with this URL and loads it, as a click does.
    void Open(const QString& url);
    void ChooseWebsite(int websiteId) override { Chosen.push_back(websiteId); }
};
