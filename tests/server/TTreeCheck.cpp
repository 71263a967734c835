/*
 * Reads values out of site-tree rows and checks the rules a list of such rows must keep. Int and
 * Path read fields with at and stoi, so a missing field or a non-number throws.
 * ExpectConsistentTree walks the rows once, building sets of seen paths, page ids and thread ids,
 * so each row is checked against the rows before it. FindPath matches rows by the path Path
 * builds.
 */
#include "TTreeCheck.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The 15 fields every row must have before the other checks read them.
const char* const kTreeFields[] = {"pageId",        "pageOrder",  "pageStatus", "publishedPageId",
                                   "pendingPageId", "pageTitle",  "menuTitle",  "pageUrl1",
                                   "pageUrl2",      "pageUrl3",   "pageLevel",  "pageThreadId",
                                   "pageVersion",   "showInMenu", "pageClass"};

} // namespace

int Int(const TRow& row, const char* field)
{
    return std::stoi(row.at(field));
}

std::string Path(const TRow& row)
{
    // Segments "plants", "shrubs" and "" give "plants/shrubs".
    std::string path = row.at("pageUrl1");
    for (const char* f : {"pageUrl2", "pageUrl3"})
        if (!row.at(f).empty())
            path += "/" + row.at(f);
    return path;
}

// What the client relies on to build its tree from the rows as they come:
// the index page first, each page after its parent with its ancestors'
// segments, no path twice, ids and states that agree with each other.
void ExpectConsistentTree(const std::vector<TRow>& rows)
{
    // ASSERT macros here return only from this function, not from the calling test.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].at("pageUrl1"), "index");
    EXPECT_EQ(Int(rows[0], "pageLevel"), 1);
    std::set<std::string> paths, pageIds, threadIds;
    int lastOrder = 0;
    for (const TRow& row : rows) {
        // Stopping at the first missing field keeps the at calls below from throwing.
        for (const char* field : kTreeFields)
            ASSERT_TRUE(row.count(field)) << field << " missing";
        const std::string path = Path(row);
        const int level = Int(row, "pageLevel");
        ASSERT_TRUE(level >= 1 && level <= 3) << path;
        EXPECT_FALSE(row.at("pageUrl1").empty()) << path;
        EXPECT_EQ(row.at("pageUrl2").empty(), level < 2) << path;
        EXPECT_EQ(row.at("pageUrl3").empty(), level < 3) << path;
        // The paths set holds only earlier rows, so a child seen before its parent fails here.
        if (level == 2)
            EXPECT_TRUE(paths.count(row.at("pageUrl1"))) << path << " comes before its parent or has none";
        if (level == 3)
            EXPECT_TRUE(paths.count(row.at("pageUrl1") + "/" + row.at("pageUrl2")))
                << path << " comes before its parent or has none";
        EXPECT_TRUE(paths.insert(path).second) << "two pages at " << path;
        EXPECT_TRUE(pageIds.insert(row.at("pageId")).second) << path;
        EXPECT_TRUE(threadIds.insert(row.at("pageThreadId")).second) << path;
        // Orders must rise strictly from above 0, so the rows come in tree order.
        EXPECT_GT(Int(row, "pageOrder"), lastOrder) << path << ": rows out of tree order";
        lastOrder = Int(row, "pageOrder");
        EXPECT_GE(Int(row, "pageVersion"), 1) << path;

        const int pageId = Int(row, "pageId"), published = Int(row, "publishedPageId"),
                  pending = Int(row, "pendingPageId");
        EXPECT_GT(pageId, 0) << path;
        // Status "1" means no version was ever published, so neither a live nor a pending id may
        // be set; otherwise the status must be "0", the row is its own live version and any
        // pending version has another id.
        if (row.at("pageStatus") == "1") {
            EXPECT_EQ(published, 0) << path << ": never published, yet a live version";
            EXPECT_EQ(pending, 0) << path;
        } else {
            EXPECT_EQ(row.at("pageStatus"), "0") << path;
            EXPECT_EQ(published, pageId) << path;
            EXPECT_NE(pending, pageId) << path;
        }
    }
}

const TRow* FindPath(const std::vector<TRow>& rows, const std::string& path)
{
    // The pointer points into rows and stays valid only while that vector lives unchanged.
    for (const TRow& row : rows)
        if (Path(row) == path)
            return &row;
    return nullptr;
}
