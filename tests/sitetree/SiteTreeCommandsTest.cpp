// The page commands against the reference service: new pages and child
// pages, a new URL carried by the pages below, deletion with its questions,
// the website finder and the checks before a drag; each with its refusals.

#include "../webservice/TCaptureListener.h"
#include "TModalScript.h"
#include "TQtPrinters.h"
#include "TReplyWriter.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSiteTreeCommands.h"
#include "TSiteTreeService.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TTestSiteHost.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmNewPage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The id of the website every test works on, given to the host, the service calls and the
// requests.
constexpr int GardenWebsiteId = 1;

// Each test gets temporary settings, a fresh test server, a host showing website 1 and commands
// working through that host. Responder records each message the commands show and hands back the
// answers queued for them. Members are destroyed in reverse order of declaration, so Commands goes
// before Host and Host before Server.
class SiteTreeCommands : public ::testing::Test
{
protected:
    TTempSettings Settings;
    std::unique_ptr<TTestServer> Server;
    std::unique_ptr<TTestSiteHost> Host;
    std::unique_ptr<TSiteTreeCommands> Commands;
    TScriptedResponder Responder;

    void SetUp() override
    {
        TShowStatus::FinishPauseMs = 0;
        Server = std::make_unique<TTestServer>();
        // Service calls go to the global DataServiceUrl. Pointing it at this test's server here
        // means a test that swaps in a capture listener does so only for the calls made after the
        // swap.
        DataServiceUrl = Server->DataUrl();
        Host = std::make_unique<TTestSiteHost>(GardenWebsiteId);
        Commands = std::make_unique<TSiteTreeCommands>(*Host);
    }

    // The pages as the service has them now, by URL.
    QStringList ServerUrls() const
    {
        // Reads the tree back from the service rather than the frame, so it shows what was stored,
        // not what the host holds.
        const TPageList pages = TSiteTreeService::GetSiteTree(GardenWebsiteId);
        QStringList urls;
        for (int i = 0; i < pages.Count(); ++i)
            urls.append(pages[i].Url());
        return urls;
    }

    // Finds a page in the host frame's own list by URL, taking the first match, or returns
    // nullptr. The pointer points into that list.
    const TPageProps* Page(const char* url) const
    {
        const TPageList& pages = Host->Frame.Pages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages[i].Url() == QLatin1String(url))
                return &pages[i];
        return nullptr;
    }

    // Publishes a pending page by a direct service call, outside the commands and the host, as
    // another user would. The host is not told.
    static void Publish(int pageId)
    {
        TfrmDataWebRqst rq;
        rq.ServiceUrl = DataServiceUrl;
        rq.HostId = GardenWebsiteId;
        rq.AddIntParam(QStringLiteral("pageId"), pageId);
        rq.Execute(QStringLiteral("publishPendingPage"));
    }

    // A step for the new page dialog. setText alone does not emit textEdited, so the signal is
    // raised by hand and the dialog derives from the title what it would from typing: "Garden
    // Blog" gives URL garden-blog and the same menu title. A menu title, when given, is set after
    // that and so wins; then OK is clicked.
    static TModalStep FillNewPage(const QString& title, const QString& menuTitle = QString())
    {
        return TModalScript::Do([=](QDialog& d) {
            auto* page = static_cast<TfrmNewPage*>(&d);
            page->edtPageTitle->setFocus();
            page->edtPageTitle->setText(title);
            emit page->edtPageTitle->textEdited(title); // as if typed
            if (!menuTitle.isEmpty())
                page->edtMenuTitle->setText(menuTitle);
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }
};

} // namespace

// One step answers the dialog. The page must be created at level 1, selected, loaded once, left
// unpublished and stored by the service. It must leave no status bar, no message and no lock
// warning, since the change is the host's own.
TEST_F(SiteTreeCommands, AddNewPageCreatesAFirstLevelPageAndLoadsIt)
{
    TModalScript script;
    script.Then(FillNewPage(QStringLiteral("Garden Blog")));
    Commands->AddNewPage();
    EXPECT_EQ(script.Shown().at(0).Title, QStringLiteral("New Page"));

    const TPageProps* page = Host->Frame.SelectedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Url(), QStringLiteral("garden-blog"));
    EXPECT_EQ(page->PageLevel, 1);
    EXPECT_EQ(page->PageTitle, QStringLiteral("Garden Blog"));
    EXPECT_EQ(page->MenuTitle, QStringLiteral("Garden Blog"));
    EXPECT_EQ(page->PageStatus, 1) << "not published: the user option is off";
    EXPECT_TRUE(ServerUrls().contains(QStringLiteral("garden-blog")));
    EXPECT_EQ(Host->PagesLoaded, 1);
    EXPECT_FALSE(Host->Locking.ChangedByAnotherUser(LockArea::SiteTree, 0)) << "our own change";
    EXPECT_TRUE(Host->Bar.isHidden());
    EXPECT_EQ(Responder.Count(), 0);

    // Cancelled: nothing is created.
    const int count = Host->Frame.Pages().Count();
    // Cancel must create nothing: the service holds as many pages as the frame had before, and
    // nothing is reloaded.
    script.Then(TModalScript::Click(QStringLiteral("btnCancel")));
    Commands->AddNewPage();
    EXPECT_EQ(ServerUrls().size(), count);
    EXPECT_EQ(Host->PagesLoaded, 1);
}

TEST_F(SiteTreeCommands, AddNewChildPageGoesBelowTheSelectedPage)
{
    // The parent is about/team at level 2, so the child is level 3 and its URL comes from its
    // title, "Ann Lee" giving ann-lee.
    Host->Open(QStringLiteral("about/team"));
    TModalScript script;
    script.Then(FillNewPage(QStringLiteral("Ann Lee"), QStringLiteral("Ann")));
    Commands->AddNewChildPage();
    EXPECT_EQ(script.Shown().at(0).Title, QStringLiteral("New Child Page"));
    EXPECT_EQ(Host->Frame.SelectedUrl(), QStringLiteral("about/team/ann-lee"));
    EXPECT_EQ(Host->Frame.SelectedPage()->PageLevel, 3);
    EXPECT_EQ(Host->Frame.SelectedPage()->MenuTitle, QStringLiteral("Ann"));
    EXPECT_EQ(Host->PagesLoaded, 1);

    // A URL the parent's other child has already is refused in the dialog.
    Host->Open(QStringLiteral("about"));
    // The URL is set directly to team, which about already has below it. OK is refused inside the
    // dialog, which stays open, and the reason comes as a message.
    script.Then(TModalScript::Do([](QDialog& d) {
        auto* page = static_cast<TfrmNewPage*>(&d);
        page->edtPageTitle->setText(QStringLiteral("Team"));
        page->edtMenuTitle->setText(QStringLiteral("Team"));
        page->edtPageUrl->setText(QStringLiteral("team"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
    }));
    Commands->AddNewChildPage();
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("A page using this url already exists, please use another url"));
}

// Both refusals come before the dialog: the script has no steps and Shown stays empty. Each row
// clears Responder, so its single message belongs to that row.
TEST_F(SiteTreeCommands, AChildOfAThirdLevelOrTheIndexPageIsRefusedBeforeAnyDialog)
{
    const struct
    {
        const char* Url;
        const char* Error;
    } cases[] = {
        {"about/team/jo", "You cannot create a new child page for third level pages"},
        {"index", "Home is the Index Page the Index Page cannot have child pages"},
    };
    TModalScript script; // no dialog may show
    for (const auto& c : cases) {
        Host->Open(QString::fromUtf8(c.Url));
        Responder.Clear();
        Commands->AddNewChildPage();
        ASSERT_EQ(Responder.Count(), 1);
        EXPECT_EQ(Responder.Last().Kind, TMsgKind::Error);
        EXPECT_EQ(Responder.Last().Text, QString::fromUtf8(c.Error));
    }
    EXPECT_TRUE(script.Shown().empty());
}

// MakeNewPage is pointed at a capture listener whose reply is one row with result 3432. This lets
// both its return value and the exact request it sent be checked.
TEST_F(SiteTreeCommands, MakeNewPageSendsItsParametersInOrder)
{
    TNewPage page = TNewPage::ChildOf(*Page("about"));
    page.Segment = QStringLiteral("staff");
    page.PageTitle = QStringLiteral("Our Staff");
    page.MenuTitle = QStringLiteral("Staff");
    page.ShowInSitemap = false;
    page.Publish = true;
    page.PageClass = QStringLiteral("Form");
    page.PageTarget = QStringLiteral("blank");
    page.LinkUrl = QStringLiteral("https://example.com/"); // not a parameter of the call

    TReplyWriter reply;
    reply.BeginRow();
    reply.Field("result", "3432");
    TCaptureListener listener(TCaptureListener::Answer(reply.Finish()));
    DataServiceUrl = QString::fromStdString(listener.Url());
    EXPECT_EQ(TSiteTreeService::MakeNewPage(GardenWebsiteId, QStringLiteral("demo"), page), 3432);
    const std::string& request = listener.Request();
    // The body starts after the first blank line. Replacing '+' before percent-decoding keeps a
    // literal plus, sent as %2B, from becoming a space too.
    const std::string posted =
        QUrl::fromPercentEncoding(
            QByteArray::fromStdString(request.substr(request.find("\r\n\r\n") + 4)).replace('+', ' '))
            .toStdString();
    const char* const params[][2] = {
        {"int", "level"},         {"str", "url1"},
        {"str", "url2"},          {"str", "url3"},
        {"str", "pageTitle"},     {"str", "menuTitle"},
        {"bool", "showInMenu"},   {"bool", "showInSitemap"},
        {"bool", "allowCaching"}, {"str", "userName"},
        {"bool", "publish"},      {"str", "pageSeoTitle"},
        {"str", "pageKeywords"},  {"str", "pageDescription"},
        {"str", "pageClass"},     {"str", "pageTarget"},
    };
    // Each parameter is searched from where the last one was found, so a missing parameter and one
    // out of order both fail. The posted layout puts a carriage return and six spaces between a
    // type and its name.
    std::size_t at = posted.find("<proc>makeNewPage4</proc>");
    ASSERT_NE(at, std::string::npos) << posted;
    for (const auto& p : params) {
        const std::string param = std::string("<type>") + p[0] + "</type>\r      <name>" + p[1] + "</name>";
        const std::size_t next = posted.find(param, at);
        ASSERT_NE(next, std::string::npos) << p[1] << " missing or out of order in " << posted;
        at = next;
    }
    // LinkUrl must not travel in this call at all.
    EXPECT_EQ(posted.find("example.com"), std::string::npos);
}

// Yes answers the SEO alert. "Our Company" is then typed as the segment and becomes our-company,
// and every page that was below about now starts with it. The host opens the renamed page once, by
// its unchanged id, and the pages are loaded once.
TEST_F(SiteTreeCommands, EditUrlGivesThePageAndEveryPageBelowItTheNewSegment)
{
    Host->Open(QStringLiteral("about"));
    const int aboutId = Page("about")->PageId;
    Responder.Answer(MsgYes);
    TModalScript script;
    script.Then(TModalScript::TypeAndClick(QStringLiteral("edtPageUrl"), QStringLiteral("Our Company"),
                                           QStringLiteral("btnOK")));
    Commands->EditUrl();

    ASSERT_EQ(Responder.Count(), 1);
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Alert);
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral(
                  "Changing the URL of a published page will affect Search Engine Optimisation. It is "
                  "not recommended to change the URLs of pages if it can be avoided.\r\n\r\nAre you sure "
                  "you want to do this?"));
    EXPECT_EQ(Responder.Last().Buttons,
              (QStringList{QStringLiteral("Change the URL"), QStringLiteral("Do Not Change the URL")}));
    const QStringList urls = ServerUrls();
    for (const char* url : {"our-company", "our-company/history", "our-company/team", "our-company/team/jo",
                            "our-company/team/sam", "our-company/careers"})
        EXPECT_TRUE(urls.contains(QLatin1String(url))) << url;
    EXPECT_FALSE(urls.contains(QStringLiteral("about")));
    EXPECT_EQ(Host->Opened, std::vector<int>{aboutId});
    EXPECT_EQ(Host->Frame.SelectedUrl(), QStringLiteral("our-company"));
    EXPECT_EQ(Host->PagesLoaded, 1);
}

// Each stop below must leave the service untouched and open no page. The dialog shows only once in
// all, for the unchanged segment, since every other stop comes before it.
TEST_F(SiteTreeCommands, EditUrlRefusesOrStopsWithoutSendingAnything)
{
    TModalScript script;
    // The index page.
    Host->Open(QStringLiteral("index"));
    Commands->EditUrl();
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("Home is the Index Page. The URL of the Index Page cannot be changed"));

    // The question declined.
    Host->Open(QStringLiteral("about/team"));
    Responder.Answer(MsgNo);
    Commands->EditUrl();

    // The segment unchanged.
    Responder.Answer(MsgYes);
    // Clicking OK with the segment as it was ends the command with nothing to send.
    script.Then(TModalScript::Click(QStringLiteral("btnOK")));
    Commands->EditUrl();

    // Unsaved edits: not saved, or the save left some.
    Host->PageChangedFlag = true;
    // Two answers are queued, and the save question is the last prompt shown, with Yes (button 0)
    // as its default.
    Responder.QueueAnswers({MsgYes, MsgNo});
    Commands->EditUrl();
    EXPECT_EQ(
        Responder.Last().Text,
        QStringLiteral("There are unsaved changes to this Website. All changes must be saved before changing "
                       "a URL\r\n\r\nDo want to save these changes now?"));
    EXPECT_EQ(Responder.Last().DefaultButton, 0);
    // A save that returns false stands for one that left edits. The command stops after it, and
    // Saves shows the save was tried only once across both calls.
    Host->Save = [] { return false; };
    Responder.QueueAnswers({MsgYes, MsgYes});
    Commands->EditUrl();
    EXPECT_EQ(Host->Saves, 1);

    // Another user changed the tree meanwhile.
    Host->PageChangedFlag = false;
    // Saving the tree through the service, outside the host, counts as another user's change, so
    // the next EditUrl is refused with that message.
    TSiteTreeService::SaveSiteTree(GardenWebsiteId, Host->Frame.Pages());
    Commands->EditUrl();
    EXPECT_EQ(
        Responder.Last().Text,
        QStringLiteral("Changes have been made to this Website by another user: \r\nYou cannot edit this URL "
                       "now. You can refresh Brisko Updating (F5) to view those changes"));

    // Across all the stops nothing was opened, and about/team still stands on the server.
    EXPECT_TRUE(Host->Opened.empty());
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_TRUE(ServerUrls().contains(QStringLiteral("about/team")));
}

// TreeChangedFlag asks for the save just as PageChangedFlag does. With both queued answers Yes,
// the edits are saved once, then the rename runs and jo follows to about/staff/jo.
TEST_F(SiteTreeCommands, EditUrlAfterSavingTheUnsavedEdits)
{
    Host->Open(QStringLiteral("about/team"));
    Host->TreeChangedFlag = true;
    Responder.QueueAnswers({MsgYes, MsgYes});
    TModalScript script;
    script.Then(TModalScript::TypeAndClick(QStringLiteral("edtPageUrl"), QStringLiteral("staff"),
                                           QStringLiteral("btnOK")));
    Commands->EditUrl();
    EXPECT_EQ(Host->Saves, 1);
    EXPECT_TRUE(ServerUrls().contains(QStringLiteral("about/staff/jo")));
}

// The listener's answer is not a valid reply, so the save raises EWebServiceException out of
// EditUrl. The URL is switched inside the step, so the checks made before OK still reach the test
// server.
TEST_F(SiteTreeCommands, AFailedTreeSaveKeepsThePathsTheServerHas)
{
    Host->Open(QStringLiteral("about"));
    Responder.Answer(MsgYes);
    TCaptureListener listener(TCaptureListener::Answer("Database is locked"));
    TModalScript script;
    script.Then(TModalScript::Do([&](QDialog& d) {
        FindNamed<QLineEdit>(&d, QStringLiteral("edtPageUrl"))->setText(QStringLiteral("company"));
        DataServiceUrl = QString::fromStdString(listener.Url()); // the save call fails
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    EXPECT_THROW(Commands->EditUrl(), EWebServiceException);
    // The frame must still hold the old paths and not the new one. The status bar and label must
    // be cleared even when the exception is thrown.
    EXPECT_NE(Page("about/team/jo"), nullptr);
    EXPECT_EQ(Page("company"), nullptr);
    EXPECT_TRUE(Host->Opened.empty());
    EXPECT_TRUE(Host->Bar.isHidden()) << "no status left behind";
    EXPECT_TRUE(Host->Label.text().isEmpty());
}

// Sam was never published, so there is one Confirm with Delete as the default. The page is then
// gone from both server and frame, and the first page, index, is selected.
TEST_F(SiteTreeCommands, DeleteAsksOnceForANeverPublishedPage)
{
    Host->Open(QStringLiteral("about/team/sam"));
    Responder.Answer(MsgYes);
    Commands->DeletePage();
    ASSERT_EQ(Responder.Count(), 1);
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Confirm);
    EXPECT_EQ(Responder.Last().Text, QStringLiteral("Delete page: Sam Okafor, Tree Specialist?"));
    EXPECT_EQ(Responder.Last().Buttons,
              (QStringList{QStringLiteral("Delete"), QStringLiteral("Do Not Delete")}));
    EXPECT_EQ(Responder.Last().DefaultButton, 0);
    EXPECT_FALSE(ServerUrls().contains(QStringLiteral("about/team/sam")));
    EXPECT_EQ(Page("about/team/sam"), nullptr);
    EXPECT_EQ(Host->Frame.SelectedUrl(), QStringLiteral("index")) << "the first page";
    EXPECT_EQ(Host->PagesLoaded, 1);
}

// A published page asks an Alert first and then a Confirm. No to the first ends the command
// without the second, and Second 0 queues no second answer. The Confirm defaults to button 1, Do
// Not Delete. Only Yes twice deletes, and the pages below go too; that row is last so the earlier
// rows still find about/team.
TEST_F(SiteTreeCommands, DeleteAsksTwiceForALivePageAndBothAnswersCount)
{
    const struct
    {
        int First, Second;
        bool Deleted;
    } cases[] = {{MsgNo, 0, false}, {MsgYes, MsgNo, false}, {MsgYes, MsgYes, true}};
    for (const auto& c : cases) {
        Host->Open(QStringLiteral("about/team"));
        Responder.Clear();
        Responder.Answer(c.First);
        if (c.Second)
            Responder.Answer(c.Second);
        Commands->DeletePage();
        ASSERT_EQ(Responder.Count(), c.Second ? 2 : 1);
        const TMsgPrompt first = Responder.Prompts()[0];
        EXPECT_EQ(first.Kind, TMsgKind::Alert);
        EXPECT_EQ(first.Text,
                  QStringLiteral(
                      "Meet the Team is a published page. Deleting it will permantly remove it from your "
                      "Website. This will have implications for Search Engine Optimisation and other "
                      "users of Brisko Updating.\r\n\r\nAre you sure you want to delete Meet the Team and "
                      "all it's child pages ?"));
        if (c.Second) {
            const TMsgPrompt second = Responder.Prompts()[1];
            EXPECT_EQ(second.Kind, TMsgKind::Confirm);
            EXPECT_EQ(second.Text, QStringLiteral("Delete page: Meet the Team and all it's child pages ?"));
            EXPECT_EQ(second.DefaultButton, 1);
        }
        const QStringList urls = ServerUrls();
        EXPECT_EQ(!urls.contains(QStringLiteral("about/team")), c.Deleted);
        EXPECT_EQ(!urls.contains(QStringLiteral("about/team/jo")), c.Deleted) << "with the pages below";
    }
}

// Roses has a pending version, and deleting removes only that. The live page stays selected with
// its own id, and PendingPageId drops to 0; one Confirm is enough.
TEST_F(SiteTreeCommands, DeletingAPendingVersionKeepsTheLivePageSelected)
{
    Host->Open(QStringLiteral("plants/shrubs/roses"));
    const TPageProps before = *Page("plants/shrubs/roses");
    ASSERT_GT(before.PendingPageId, 0);
    Responder.Answer(MsgYes);
    Commands->DeletePage();
    EXPECT_EQ(Responder.Count(), 1);
    EXPECT_EQ(Responder.Last().Text, QStringLiteral("Delete page: Roses?"));
    const TPageProps* roses = Page("plants/shrubs/roses");
    ASSERT_NE(roses, nullptr);
    EXPECT_EQ(roses->PendingPageId, 0);
    EXPECT_EQ(Host->Frame.SelectedUrl(), QStringLiteral("plants/shrubs/roses"));
    EXPECT_EQ(Host->Frame.SelectedPage()->PageId, before.PageId);
}

// The module warning comes as an Alert listing the modules. No ends the command with no further
// prompt, and the page is kept.
TEST_F(SiteTreeCommands, DeleteWarnsOfModuleDataFirst)
{
    Host->Open(QStringLiteral("news"));
    Responder.Answer(MsgNo);
    Commands->DeletePage();
    ASSERT_EQ(Responder.Count(), 1);
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Alert);
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral(
                  "News from the Nursery is, or has had, the following modules associated with it: "
                  "\r\n\r\nArticles\r\n\r\nDeleting this page will cause any data in these modules to be "
                  "lost.\r\n\r\nAre you sure you want to delete News from the Nursery and all it's child "
                  "pages ?"));
    EXPECT_TRUE(ServerUrls().contains(QStringLiteral("news")));
}

// The second refusal follows another user publishing roses' pending version. Responder is never
// cleared, so Count 2 shows no confirmation came before either refusal.
TEST_F(SiteTreeCommands, DeleteRefusesTheIndexPageAndAPageChangedByAnotherUser)
{
    Host->Open(QStringLiteral("index"));
    Commands->DeletePage();
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("Home is the Index Page. The Index Page cannot be deleted"));

    Host->Open(QStringLiteral("plants/shrubs/roses"));
    Publish(Page("plants/shrubs/roses")->PendingPageId); // by someone else
    Commands->DeletePage();
    EXPECT_EQ(
        Responder.Last().Text,
        QStringLiteral("Changes have been made to this Page by another user: \r\nYou cannot delete this page "
                       "now. You can refresh Brisko Updating (F5) to view those changes"));
    EXPECT_EQ(Responder.Count(), 2);
    EXPECT_TRUE(ServerUrls().contains(QStringLiteral("plants/shrubs/roses")));
}

// The search text "CAFE" finds harbour-cafe.example, so the match ignores case; its row 0 is
// chosen and the host gets id 2. The second call is cancelled and adds nothing to Chosen.
TEST_F(SiteTreeCommands, FindWebsiteChoosesTheFoundWebsite)
{
    Host->Sites = {{QStringLiteral("demogarden.example (1)"), 1},
                   {QStringLiteral("harbour-cafe.example (2)"), 2}};
    TModalScript script;
    script
        .Then(TModalScript::Do([](QDialog& d) {
            FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"))->setText(QStringLiteral("CAFE"));
            FindNamed<QListWidget>(&d, QStringLiteral("lstResults"))->setCurrentRow(0);
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }))
        .Then(TModalScript::Click(QStringLiteral("btnCancel")));
    Commands->FindWebsite();
    Commands->FindWebsite();
    EXPECT_EQ(Host->Chosen, std::vector<int>{2});
    EXPECT_EQ(script.Shown().at(0).Title, QStringLiteral("Find Website"));
}

// A page with no pending version drops with no question. Roses has one, so each drop asks: Yes
// allows it and No refuses it. With unsaved edits, a drop is refused outright with an Error naming
// the page.
TEST_F(SiteTreeCommands, ADragIsRefusedForAnUnsavedPageAndAskedForAPendingOne)
{
    const TPageProps& roses = *Page("plants/shrubs/roses");
    const TPageProps& jo = *Page("about/team/jo");
    EXPECT_TRUE(Commands->AllowDrop(jo));
    EXPECT_EQ(Responder.Count(), 0);

    Responder.QueueAnswers({MsgYes, MsgNo});
    EXPECT_TRUE(Commands->AllowDrop(roses));
    EXPECT_FALSE(Commands->AllowDrop(roses));
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Confirm);
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral(
                  "Roses has a published page associated with it. Moving it will move the published page "
                  "as well.\r\n\r\nAre you sure you want to move this page?"));
    EXPECT_EQ(Responder.Last().Buttons,
              (QStringList{QStringLiteral("Move This Page"), QStringLiteral("Do Not Move This Page")}));
    EXPECT_EQ(Responder.Last().DefaultButton, 0);

    Host->PageChangedFlag = true;
    EXPECT_FALSE(Commands->AllowDrop(jo));
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(Responder.Last().Text,
              QStringLiteral("Jo Marsh, Head Grower is unsaved. You cannot move an unsaved page"));
}

TEST_F(SiteTreeCommands, AMovedTreeIsSavedAndReadBackTheSame)
{
    TframeSiteTree& frame = Host->Frame;
    // The frame asks before each drop through DropStarting, so wiring it to AllowDrop runs the
    // same checks as a real drag.
    QObject::connect(&frame, &TframeSiteTree::DropStarting,
                     [this](TPageProps* p, bool* allow) { *allow = Commands->AllowDrop(*p); });
    Host->Open(QStringLiteral("plants/trees"));
    // Dropping trees on Our Team makes it a child there, at about/team/trees, and marks the frame
    // changed.
    frame.DropOn(
        frame.Tree()->findItems(QStringLiteral("Our Team"), Qt::MatchExactly | Qt::MatchRecursive)[0]);
    ASSERT_TRUE(frame.Changed());
    ASSERT_EQ(frame.SelectedUrl(), QStringLiteral("about/team/trees"));
    TSiteTreeService::SaveSiteTree(GardenWebsiteId, frame.Pages());

    TframeSiteTree reread;
    // A second frame loads the saved tree from the service, independent of the first.
    reread.Load(GardenWebsiteId, 1, 0);
    QStringList before, after;
    for (int i = 0; i < frame.Pages().Count(); ++i)
        before.append(frame.Pages()[i].Url() + QLatin1Char('#') +
                      QString::number(frame.Pages()[i].PageOrder));
    for (int i = 0; i < reread.Pages().Count(); ++i)
        after.append(reread.Pages()[i].Url() + QLatin1Char('#') +
                     QString::number(reread.Pages()[i].PageOrder));
    // Both sides are sorted, so list order may differ, but every URL must come back with the same
    // PageOrder.
    before.sort();
    after.sort();
    EXPECT_EQ(after, before);
}
