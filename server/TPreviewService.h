#pragma once
// Previews of page versions as a visitor would see them, at the address the
// client opens: /sites/<domain>/~preview-page-id/<page id>/, and the
// website's files those pages refer to, at /sites/<domain>/images/... and
// /sites/<domain>/resources/....

#include <string>

class TDatabase;
class TSiteFiles;

struct TWebAnswer
{
    int Status = 200;
    std::string ContentType;
    std::string Body;
};

class TPreviewService
{
public:
    TPreviewService(TDatabase& db, const TSiteFiles& files) : Db(db), Files(files) {}

    // Any version of a page of the website with that domain, live or not.
    TWebAnswer Page(const std::string& domain, const std::string& pageId);
    // reference: "images/..." or "resources/...".
    TWebAnswer File(const std::string& domain, const std::string& reference);

private:
    TDatabase& Db;
    const TSiteFiles& Files;
};
