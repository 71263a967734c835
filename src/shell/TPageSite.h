#pragma once
// What the page document needs of the website its page belongs to: which
// website is open, with what configuration and for which user, and a way to
// read it afresh after a change that may have touched more than one page.

#include <QString>

struct TCurrentUser;
class TSiteConfig;
class TStyleMacros;

class TPageSite
{
public:
    virtual ~TPageSite() = default;

    virtual int HostId() const = 0;
    virtual QString WebsiteName() const = 0;
    virtual const TCurrentUser& User() const = 0;
    virtual const TSiteConfig& SiteConfig() const = 0;
    virtual const TStyleMacros& StyleMacros() const = 0;

    // Opens the website afresh (configuration and tree), selecting the page
    // with this id; true when it was found. The page itself is not loaded.
    virtual bool OpenWebsite(int pageIdToSelect) = 0;
    // The same, selecting the page with this id, else the page of this
    // thread (its id changes with every saved version).
    virtual bool OpenWebsiteAt(int pageId, int threadId) = 0;
};
