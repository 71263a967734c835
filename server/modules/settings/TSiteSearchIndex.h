#pragma once
// The site-search index of a website: the live text of each page, entered
// when the client reports a published page by its public address, and the
// search over it that the website's search page answers.

#include "TSiteLook.h"

#include <cstdint>
#include <string>
#include <vector>

class TDatabase;


class TSiteSearchIndex
{
public:
    TSiteSearchIndex(TDatabase& db, std::int32_t hostId) : Db(db), HostId(hostId) {}

    // "https://www.<domain>/" for the index page, else
    // "https://www.<domain>/<url1>[/<url2>[/<url3>]]/". Throws EServiceError
    // for a page id the website does not have.
    std::string PageAddress(std::int64_t pageId);
    // Indexes the live text of the page at that address. Nothing is fetched:
    // the address only names the page. Throws EServiceError for an address
    // that is not one of this website's live pages.
    void Build(const std::string& address);
    // Pages whose indexed title or text holds every word of the query, in any
    // letter case; at most 50, in tree order.
    std::vector<TSearchHit> Search(const std::string& query);

    // Markup without its tags and with its common entities read, blanks run
    // together.
    static std::string PlainText(const std::string& html);

private:
    std::string AddressPrefix();

    TDatabase& Db;
    std::int32_t HostId;
};
