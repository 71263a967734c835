/*
 * Implements the site tree host over a real frame and records what the commands ask of it.
 * OpenWebsite logs the requested page, resets the change tokens for the host, remembers the site
 * tree token and loads the frame under a TLoading guard. SaveChanges counts each call and clears
 * both change flags only when Save returns true. LoadSelectedPage remembers the page's pending and
 * published tokens.
 */
#include "TTestSiteHost.h"

TTestSiteHost::TTestSiteHost(int hostId) : Host(hostId)
{
    Frame.resize(300, 500);
    OpenWebsite(0);
    // The constructor's own opening is removed from Opened, so tests only see reopenings made by
    // the commands.
    Opened.clear();
}

QStringList TTestSiteHost::PageClasses() const
{
    return {QStringLiteral("Page"), QStringLiteral("Link"), QStringLiteral("Form"),
            QStringLiteral("Articles")};
}

bool TTestSiteHost::SaveChanges()
{
    ++Saves;
    const bool saved = Save();
    if (saved)
        PageChangedFlag = TreeChangedFlag = false;
    return saved;
}

bool TTestSiteHost::OpenWebsite(int pageIdToSelect)
{
    Opened.push_back(pageIdToSelect);
    Locking.Reset(Host);
    Locking.Remember(LockArea::SiteTree, 0);
    TframeSiteTree::TLoading loading(Frame);
    return Frame.Load(Host, 1, pageIdToSelect);
}

void TTestSiteHost::LoadSelectedPage()
{
    ++PagesLoaded;
    if (const TPageProps* page = Frame.SelectedPage()) {
        Locking.Remember(LockArea::Page, page->PendingPageId);
        Locking.Remember(LockArea::Page, page->PageId);
    }
}

void TTestSiteHost::Open(const QString& url)
{
    Frame.SelectByUrl(url);
    LoadSelectedPage();
    // The count is reset after Open's own load, so PagesLoaded counts only the loads that commands
    // ask for later.
    PagesLoaded = 0;
}
