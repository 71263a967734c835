// The page list from the data web service: "getSiteTree" and
// "getSiteTreeNode" against the reference service, and the replies it never
// sends (a bad number, no row) from a listener that answers what it is told.

#include "../webservice/TCaptureListener.h"
#include "ESiteTreeError.h"
#include "TReplyWriter.h"
#include "TServiceSettings.h"
#include "TSiteTreeImages.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"

#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int GardenWebsiteId = 1; // the demo website of about 25 pages
constexpr int LargeWebsiteId = 3;  // seeded by --demo-pages

// One TTestServer serves every test in this suite, while each test gets its own TTempSettings and
// TframeSiteTree. The suite asks for 600 demo pages, which LoadsALargeWebsite counts on website 3.
class SiteTreeService : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The server starts once per suite, not per test. "--demo-pages" "600" makes it seed the
        // large website, whose page count LoadsALargeWebsite asserts is exactly 600.
        Server =
            std::make_unique<TTestServer>(QStringList{QStringLiteral("--demo-pages"), QStringLiteral("600")});
    }
    static void TearDownTestSuite() { Server.reset(); }
    // DataServiceUrl is set again before every test, because the SiteTreeReplies tests point it at
    // their own short-lived listeners.
    void SetUp() override { DataServiceUrl = Server->DataUrl(); }

    static std::unique_ptr<TTestServer> Server;
    // Settings is declared before Frame, so the temporary settings are built before the frame and
    // destroyed after it.
    TTempSettings Settings;
    TframeSiteTree Frame;

    // Searches the frame's pages in list order by Url(). If nothing matches, it records a
    // non-fatal failure and returns nullptr, so callers that go on to use the page first check it
    // with ASSERT_NE.
    TPageProps* PageByUrl(const QString& url) const
    {
        for (int i = 0; i < Frame.Pages().Count(); ++i)
            if (Frame.PageByListIndex(i)->Url() == url)
                return Frame.PageByListIndex(i);
        ADD_FAILURE() << "no page " << url.toStdString();
        return nullptr;
    }
};
std::unique_ptr<TTestServer> SiteTreeService::Server;

// Gathers column 0 of each top-level item in tree order, which makes a whole level comparable in
// one EXPECT_EQ.
QStringList TopLevelCaptions(const QTreeWidget* tree)
{
    QStringList captions;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        captions.append(tree->topLevelItem(i)->text(0));
    return captions;
}

} // namespace

TEST_F(SiteTreeService, LoadsTheDemoWebsiteIntoATree)
{
    // Load still fills the list and the tree when the page id to select is not found. It only
    // returns false, and then the first node is selected, which is checked below.
    EXPECT_FALSE(Frame.Load(GardenWebsiteId, 1, -5)) << "no page has that id";
    EXPECT_EQ(Frame.HostId(), GardenWebsiteId);
    EXPECT_EQ(Frame.UserId(), 1);
    // A lower bound only: this checks that the demo website loaded, not its exact size.
    ASSERT_GE(Frame.Pages().Count(), 20);
    EXPECT_EQ(TopLevelCaptions(Frame.Tree()),
              (QStringList{QStringLiteral("Home"), QStringLiteral("About Us"), QStringLiteral("Plants"),
                           QStringLiteral("Shop"), QStringLiteral("News"), QStringLiteral("Growing Advice"),
                           QStringLiteral("Members' Area"), QStringLiteral("Contact Us"),
                           QStringLiteral("(Quote Calculator)"), QStringLiteral("(Privacy Policy)"),
                           QStringLiteral("Garden Club")}));
    EXPECT_EQ(Frame.SelectedUrl(), QStringLiteral("index")) << "the first node when the id is not found";

    // Every field of a row, read by its name.
    const TPageProps* jo = PageByUrl(QStringLiteral("about/team/jo"));
    ASSERT_NE(jo, nullptr);
    EXPECT_EQ(jo->MenuTitle, QStringLiteral("Jo Marsh"));
    EXPECT_EQ(jo->PageTitle, QStringLiteral("Jo Marsh, Head Grower"));
    EXPECT_EQ(jo->PageLevel, 3);
    EXPECT_EQ(jo->PageUrl1, QStringLiteral("about"));
    EXPECT_EQ(jo->PageUrl2, QStringLiteral("team"));
    EXPECT_EQ(jo->PageUrl3, QStringLiteral("jo"));
    EXPECT_EQ(jo->PageStatus, 0);
    // A published page with no pending version has PublishedPageId equal to its own PageId and
    // PendingPageId 0.
    EXPECT_EQ(jo->PublishedPageId, jo->PageId);
    EXPECT_EQ(jo->PendingPageId, 0);
    EXPECT_GT(jo->PageThreadId, 0);
    EXPECT_GE(jo->PageVersion, 1);
    EXPECT_TRUE(jo->ShowInMenu);
    EXPECT_EQ(jo->PageClass, QStringLiteral("Page"));
    EXPECT_EQ(PageByUrl(QStringLiteral("news"))->PageClass, QStringLiteral("Articles"));
    EXPECT_FALSE(PageByUrl(QStringLiteral("about/careers"))->ShowInMenu);
    // NeedsPublishing is true both for a page never published and for one with a pending version,
    // as the roses page is.
    EXPECT_TRUE(PageByUrl(QStringLiteral("about/team/sam"))->NeedsPublishing());      // never published
    EXPECT_TRUE(PageByUrl(QStringLiteral("plants/shrubs/roses"))->NeedsPublishing()); // pending
    EXPECT_GT(PageByUrl(QStringLiteral("plants/shrubs/roses"))->PendingPageId, 0);

    // After a load, ListIndex equals each page's position in the list, and every page has a
    // positive PageOrder.
    for (int i = 0; i < Frame.Pages().Count(); ++i) {
        EXPECT_EQ(Frame.Pages()[i].ListIndex, i);
        EXPECT_GT(Frame.Pages()[i].PageOrder, 0) << "every demo page has a node";
    }

    // Selecting by page id, URL and thread id.
    EXPECT_TRUE(Frame.Load(GardenWebsiteId, 1, jo->PageId));
    EXPECT_EQ(Frame.SelectedUrl(), QStringLiteral("about/team/jo"));
    EXPECT_TRUE(Frame.SelectByUrl(QStringLiteral("plants/perennials/lavender")));
    EXPECT_EQ(Frame.SelectedPage()->MenuTitle, QStringLiteral("Lavender"));
    const int teamThread = PageByUrl(QStringLiteral("about/team"))->PageThreadId;
    EXPECT_TRUE(Frame.SelectByThreadId(teamThread));
    EXPECT_EQ(Frame.SelectedThreadId(), teamThread);
}

// RefreshNode rewrites the selected page's props in place, so the roses pointer stays valid and
// shows the new values. MenuTitle is set to "stale" first so that only the refresh can restore it.
TEST_F(SiteTreeService, RefreshesTheSelectedNodeByAnyVersionId)
{
    Frame.Load(GardenWebsiteId, 1, 0);
    ASSERT_TRUE(Frame.SelectByUrl(QStringLiteral("plants/shrubs/roses")));
    TPageProps* roses = Frame.SelectedPage();
    const TPageProps before = *roses;
    roses->MenuTitle = QStringLiteral("stale");

    // After a save the page is asked for by the id of the version just saved.
    Frame.RefreshNode(before.PendingPageId);
    EXPECT_EQ(roses->PageId, before.PendingPageId);
    EXPECT_EQ(roses->MenuTitle, before.MenuTitle);
    EXPECT_EQ(roses->PendingPageId, before.PendingPageId);
    // The URL segments and PageOrder stay as they were before the refresh, and the tree node's
    // caption follows the new menu title.
    EXPECT_EQ(roses->PageUrl3, before.PageUrl3) << "the path is not the node's to change";
    EXPECT_EQ(roses->PageOrder, before.PageOrder);
    EXPECT_EQ(Frame.SelectedNode()->text(0), before.MenuTitle);
}

TEST_F(SiteTreeService, AFailedLoadKeepsThePagesAndTheTree)
{
    Frame.Load(GardenWebsiteId, 1, 0);
    const TPageProps* first = Frame.PageByListIndex(0);
    const int count = Frame.Pages().Count();

    // Website 999 makes Load throw EWebServiceException. The host id, the same page objects
    // (compared by address) and the 11 top-level nodes all survive the failed call.
    EXPECT_THROW(Frame.Load(999, 1, 0), EWebServiceException); // no such website
    EXPECT_EQ(Frame.HostId(), GardenWebsiteId);
    EXPECT_EQ(Frame.Pages().Count(), count);
    EXPECT_EQ(Frame.PageByListIndex(0), first);
    EXPECT_EQ(Frame.Tree()->topLevelItemCount(), 11);

    // The overload that takes a node and an id also throws on an unknown id. The selected page
    // stays "Home", which is the first node that Load(…, 0) selected.
    EXPECT_THROW(Frame.RefreshNode(Frame.SelectedNode(), 987654), EWebServiceException);
    EXPECT_EQ(Frame.SelectedPage()->MenuTitle, QStringLiteral("Home"));
}

TEST_F(SiteTreeService, LoadsALargeWebsite)
{
    // QTreeWidgetItemIterator visits collapsed children too, so the count of 600 means exactly one
    // tree item per page.
    Frame.OpenAll();
    Frame.Load(LargeWebsiteId, 1, 0);
    ASSERT_EQ(Frame.Pages().Count(), 600);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(Frame.Tree()); *it; ++it)
        ++nodes;
    EXPECT_EQ(nodes, 600);
    // Every PageOrder is even. The tree-save test in TreeMoveTest shows orders stepping by 2 (2,
    // 4, 6, 8, 10).
    for (int i = 0; i < Frame.Pages().Count(); ++i)
        EXPECT_EQ(Frame.Pages()[i].PageOrder % 2, 0);
}

// ---- replies the reference service does not give ----

namespace {

// One page's row; changes replace fields by name.
std::string Row(const std::map<std::string, std::string>& changes)
{
    // The default single row: page 11, published as itself, level 1 with URL "a", thread 7,
    // version 3, shown in the menu.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"pageId", "11"},       {"pageOrder", "2"},     {"pageStatus", "0"},  {"publishedPageId", "11"},
        {"pendingPageId", "0"}, {"pageTitle", "Title"}, {"menuTitle", "One"}, {"pageUrl1", "a"},
        {"pageUrl2", ""},       {"pageUrl3", ""},       {"pageLevel", "1"},   {"pageThreadId", "7"},
        {"pageVersion", "3"},   {"showInMenu", "1"},    {"pageClass", "Page"}};
    TReplyWriter w;
    w.BeginRow();
    for (auto& [name, value] : fields) {
        const auto change = changes.find(name);
        // Each field keeps its default unless changes names it. Names in changes that are not in
        // this list are ignored, and fields are always written in this order.
        w.Field(name, change == changes.end() ? value : change->second);
    }
    return w.Finish();
}

// Returns the decoded form body of the captured request, taken from after the first blank line
// (CRLF CRLF). Each '+' becomes a space before percent-decoding, as form encoding writes spaces.
std::string Posted(TCaptureListener& listener)
{
    const std::string& request = listener.Request();
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(body).replace('+', ' ')).toStdString();
}

} // namespace

// These tests use no server. Each reply is given verbatim by a TCaptureListener, which answers any
// request, so the ids sent here only matter where the posted request is checked.
class SiteTreeReplies : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TframeSiteTree Frame;

    // The listener exists only for the duration of this call, so DataServiceUrl is left pointing
    // at a closed listener once it returns. Load always uses user 2 and asks for page 0.
    void LoadFrom(const std::string& reply, int hostId = 5)
    {
        TCaptureListener listener(TCaptureListener::Answer(reply));
        DataServiceUrl = QString::fromStdString(listener.Url());
        Frame.Load(hostId, 2, 0);
    }
};

TEST_F(SiteTreeReplies, AskForTheWebsitesPagesAndOnePageById)
{
    {
        // This block ends the first listener before the second one is created for the refresh.
        TCaptureListener listener(TCaptureListener::Answer(Row({})));
        DataServiceUrl = QString::fromStdString(listener.Url());
        // Load returns true because the default row's pageId is 11, the id asked for.
        EXPECT_TRUE(Frame.Load(5, 2, 11));
        const std::string posted = Posted(listener);
        EXPECT_NE(posted.find("<proc>getSiteTree</proc>"), std::string::npos) << posted;
        EXPECT_NE(posted.find("hostId=5"), std::string::npos) << posted;
    }
    TCaptureListener listener(TCaptureListener::Answer(Row({{"pageId", "12"}, {"menuTitle", "Renamed"}})));
    DataServiceUrl = QString::fromStdString(listener.Url());
    Frame.RefreshNode(12);
    const std::string posted = Posted(listener);
    EXPECT_NE(posted.find("<proc>getSiteTreeNode</proc>"), std::string::npos) << posted;
    // This matches the parameter as the request writes it: type, name and value separated by "\r"
    // and indentation.
    EXPECT_NE(posted.find("<type>int</type>\r      <name>pageId</name>\r      <value>12</value>"),
              std::string::npos)
        << posted;
    EXPECT_EQ(Frame.SelectedPage()->PageId, 12);
    EXPECT_EQ(Frame.SelectedNode()->text(0), QStringLiteral("Renamed"));
}

TEST_F(SiteTreeReplies, AListThatCannotBeReadReplacesNothing)
{
    LoadFrom(Row({}));
    TPageProps* page = Frame.PageByListIndex(0);

    // "one" is not a number, so reading the list throws EDataSetError. Host id 5, the single page
    // object, its title and the tree node all stay as the first load left them.
    EXPECT_THROW(LoadFrom(Row({{"menuTitle", "Two"}, {"pageLevel", "one"}}), 6), EDataSetError);
    EXPECT_EQ(Frame.HostId(), 5);
    ASSERT_EQ(Frame.Pages().Count(), 1);
    EXPECT_EQ(Frame.PageByListIndex(0), page);
    EXPECT_EQ(page->MenuTitle, QStringLiteral("One"));
    EXPECT_EQ(Frame.Tree()->topLevelItem(0)->text(0), QStringLiteral("One"));
}

// Two node replies that cannot be used: a version of "4a" throws EDataSetError, and a reply with
// no row returns without throwing. Neither changes the selected page or its caption.
TEST_F(SiteTreeReplies, ANodeReplyThatCannotBeReadOrHasNoRowChangesNothing)
{
    LoadFrom(Row({}));
    const TPageProps before = *Frame.SelectedPage();
    const struct
    {
        std::string Reply;
        bool Throws;
    } cases[] = {
        {Row({{"menuTitle", "Two"}, {"pageVersion", "4a"}}), true},
        {TReplyWriter().Finish(), false},
    };
    for (const auto& c : cases) {
        TCaptureListener listener(TCaptureListener::Answer(c.Reply));
        DataServiceUrl = QString::fromStdString(listener.Url());
        if (c.Throws)
            EXPECT_THROW(Frame.RefreshNode(40), EDataSetError);
        else
            EXPECT_NO_THROW(Frame.RefreshNode(40));
        const TPageProps* page = Frame.SelectedPage();
        EXPECT_EQ(page->PageId, before.PageId);
        EXPECT_EQ(page->MenuTitle, before.MenuTitle);
        EXPECT_EQ(page->PageVersion, before.PageVersion);
        EXPECT_EQ(Frame.SelectedNode()->text(0), QStringLiteral("One"));
    }
}
