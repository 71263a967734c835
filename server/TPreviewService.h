#pragma once
// Previews of page versions as a visitor would see them, at the address the
// client opens: /sites/<domain>/~preview-page-id/<page id>/, laid out by the
// website's options and styled by its style sheet; the website's files those
// pages refer to, at /sites/<domain>/images/..., /sites/<domain>/files/...
// and /sites/<domain>/css/...; and the website's search page beside them,
// /sites/<domain>/~search/?q=words.

#include "TSiteLook.h"

#include <cstdint>
#include <string>

class TDatabase;
class TSiteFiles;

struct TWebAnswer
{
    int Status = 200;
    std::string ContentType;
    std::string Body;
};

// The text with &, <, > and " written as entities, for element content and
// quoted attribute values alike.
std::string HtmlEscape(const std::string& text);

class TPreviewService
{
public:
    TPreviewService(TDatabase& db, const TSiteFiles& files) : Db(db), Files(files) {}

    // Any version of a page of the website with that domain, live or not.
    TWebAnswer Page(const std::string& domain, const std::string& pageId);
    // reference: "images/...", "files/..." or one of the style sheets
    // "css/style.css", "css/ie6.css", "css/ie7.css".
    TWebAnswer File(const std::string& domain, const std::string& reference);
    // The live pages whose indexed text holds every word of the query.
    TWebAnswer Search(const std::string& domain, const std::string& query);

    // What a module adds under a page's content (the articles an articles
    // page lists); the empty text for pages that are not its own.
    using TContentHook = std::string (*)(TDatabase& db, std::int32_t websiteId, std::int64_t threadId);
    // Installs the hook for every later preview; a hook installed again is
    // kept once.
    static void AddContentHook(TContentHook hook);
    // What the site settings show of a website; the last one set is used.
    static void SetSiteLook(const TSiteLook& look);

private:
    TDatabase& Db;
    const TSiteFiles& Files;
};
