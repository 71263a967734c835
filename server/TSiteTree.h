#pragma once
// The places of a website's pages in its tree, loaded whole so that a change
// (moves, renames, a new page) can be checked against every rule before it
// is stored: levels 1 to 3 with one URL segment per level, segments in their
// legal form, every page below an existing parent, no path twice, and the
// index page alone at "index" on the first level, without children.

#include <cstdint>
#include <string>
#include <vector>

class TDatabase;

struct TTreePage
{
    std::int64_t ThreadId = 0;
    std::string Url1, Url2, Url3;
    int Level = 1;
    int Order = 0;
};

class TSiteTree
{
public:
    static TSiteTree Load(TDatabase& db, std::int32_t hostId);

    std::vector<TTreePage>& Pages() { return Items; }
    TTreePage* Find(std::int64_t threadId);
    bool IsIndex(const TTreePage& page) const { return page.ThreadId == IndexThread; }

    // Throws EServiceError naming the first rule a page breaks.
    void Validate() const;
    // The page and every page below it.
    std::vector<std::int64_t> Subtree(const TTreePage& page) const;
    // Stores every page's place.
    void Save(TDatabase& db) const;

    // Numbers the website's pages 2, 4, 6, ... in their present order.
    static void RenumberOrders(TDatabase& db, std::int32_t hostId);
    // Segments joined by "/", empty ones left out.
    static std::string Path(const TTreePage& page);
    // Throws EServiceError unless the segment is in its legal form and not
    // reserved; "index" is left to Validate, which knows the index page.
    static void CheckSegment(const std::string& segment);

private:
    std::vector<TTreePage> Items;
    std::int64_t IndexThread = 0;
};
