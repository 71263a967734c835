// The client over a distant link: the real request objects (TfrmDataWebRqst,
// TCallGroup, the file manager's uploader) against the real brisko-server,
// through TLatencyProxy at 100 ms round trip, two handshake round trips per
// new connection (TCP and TLS) and 20 Mbit/s each way. For each action it
// prints the time, the time in round trips, the requests and the new
// connections, in three ways of calling:
//   before   a new connection for every call and no compression: the client
//            as it was before it kept its connections;
//   kept     kept connections and compressed replies, the calls one after
//            the other: the callers before their independent reads were
//            made together;
//   grouped  as kept, with the independent calls of each step together in a
//            TCallGroup, and the tokens the service tells in its replies
//            not read again: the callers as they are now.
// Each action runs once unmeasured first, so that kept connections exist
// (the steady state of a session); "new conn" counts those made in the
// measured run.
//
// The sequences of calls replicate what the client does, one step per
// TCallGroup the caller makes; update them when the callers change:
//   page change   TPageDocument::LoadSelectedPage: getPageData (its reply
//                 tells the versions' tokens), getPageOptions and
//                 getPageHistory (TPageHistory::FetchHistory); before and
//                 kept: the two readLock of the page's versions first
//   page save     TPageDocument::Save and ValidateAndSavePage: readLock of
//                 the tree and of both page versions; savePageData (its
//                 reply tells the versions' new tokens); then
//                 savePageOptions with getSiteTreeNode
//                 (TframeSiteTree::RefreshNode) and getPageHistory
//                 (TPageHistory::LoadHistory); before and kept: the options
//                 in a step of their own
//   publish       TPageDocument::Publish, the page unchanged: two readLock;
//                 publishPendingPage (its reply tells the tokens); then
//                 getSiteTreeNode and getPageHistory; before and kept: two
//                 readLock after the publish
//   website open  TMainCommands::OpenWebsiteOf: getSiteConfig and readLock
//                 of the tree; then getSiteTree (and getMembersGroupList
//                 only with passwording, not here); then the page change of
//                 the page selected
//   articles page TfrmArts::LoadList (piArticlesGetCount2,
//                 piArticlesGetItems3), then the article shown
//                 (piArticlesGetItem)
//   products next TfrmProducts' read of a page (piShopGetProductCount2,
//                 piShopGetProducts2)
//   upload 5 MB   TfrmSitefiles: TFileUploader posting each message with one
//                 request object (PostRaw, multipart/form-data); grouped:
//                 with messages as large as the service said it takes
// Then the bytes on the wire of large replies with and without compression.
// Run by hand: build/bin/bench_remote (about a minute).

#include "TCallGroup.h"
#include "TFileUploader.h"
#include "THttpPost.h"
#include "TLatencyProxy.h"
#include "TServiceOffers.h"
#include "TServiceSettings.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmDataWebRqst.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

constexpr auto kOneWay = 50ms;
constexpr int kHandshakes = 2;
constexpr double kBitsPerSecond = 20e6;
constexpr double kRttMs = 2 * std::chrono::duration<double, std::milli>(kOneWay).count();
constexpr int kDemoSite = 1;
constexpr int kAreaPage = 1;     // LockArea::Page + 1
constexpr int kAreaSiteTree = 3; // LockArea::SiteTree + 1

enum class TMode { Before, Kept, Grouped };
const char* Name(TMode m)
{
    return m == TMode::Before ? "before" : m == TMode::Kept ? "kept" : "grouped";
}

struct TCall
{
    std::unique_ptr<TfrmDataWebRqst> Rq;
    QString Proc;
};

class TCalls
{
public:
    explicit TCalls(int hostId) : HostId(hostId) {}
    TfrmDataWebRqst& Add(const char* proc)
    {
        List.push_back({std::make_unique<TfrmDataWebRqst>(HostId), QString::fromLatin1(proc)});
        return *List.back().Rq;
    }
    TfrmDataWebRqst& Lock(int area, int record)
    {
        auto& rq = Add("readLock");
        rq.AddIntParam(QStringLiteral("areaId"), area);
        rq.AddIntParam(QStringLiteral("recordId"), record);
        return rq;
    }
    TfrmDataWebRqst& ById(const char* proc, const char* param, int id)
    {
        auto& rq = Add(proc);
        rq.AddIntParam(QString::fromLatin1(param), id);
        return rq;
    }
    std::vector<TCall> List;
    const int HostId;
};

// One action's run: its steps, each of independent calls.
class TRun
{
public:
    explicit TRun(TMode mode) : Mode(mode) {}
    int Requests = 0;

    void Step(TCalls& calls)
    {
        Requests += static_cast<int>(calls.List.size());
        if (Mode == TMode::Grouped && calls.List.size() > 1) {
            TCallGroup group;
            for (auto& c : calls.List)
                group.Add(*c.Rq, c.Proc);
            group.Execute();
            return;
        }
        for (auto& c : calls.List) {
            if (Mode == TMode::Before)
                THttpPost::DropKeptConnections();
            c.Rq->Execute(c.Proc);
        }
    }
    // The callers as they are now take the tokens the replies tell.
    bool Told() const { return Mode == TMode::Grouped; }
    TMode Mode;
};

struct TPage
{
    int PageId = 0;
    int ThreadId = 0;
    int EditedId = 0; // the version edited: the last one saved (TPageDocument::EditedPageId)
};

TPage FirstPage(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getSiteTree"));
    const int id = rq.Results().AsInteger(QStringLiteral("pageId"));
    return {id, rq.Results().AsInteger(QStringLiteral("pageThreadId")), id};
}

void PageChange(TRun& run, int hostId, const TPage& page)
{
    if (!run.Told()) {
        TCalls tokens(hostId);
        tokens.Lock(kAreaPage, page.EditedId);
        tokens.Lock(kAreaPage, page.PageId);
        run.Step(tokens);
    }
    TCalls reads(hostId);
    reads.ById("getPageData", "pageId", page.EditedId);
    reads.ById("getPageOptions", "pageId", page.EditedId);
    reads.ById("getPageHistory", "pageThreadId", page.ThreadId);
    run.Step(reads);
}

TRemoteDataSet PageFields(const QString& content)
{
    const std::pair<const char*, QString> fields[] = {
        {"pageTitle", QStringLiteral("Title")}, {"menuTitle", QStringLiteral("Menu")},
        {"menuTip", QStringLiteral("Tip")}, {"pageSeoTitle", QStringLiteral("Seo")},
        {"pageKeywords", QStringLiteral("keys")}, {"pageDescription", QStringLiteral("Description")},
        {"pageContent", content}, {"showContentLeft", QStringLiteral("1")},
        {"contentLeft", QStringLiteral("Left")}, {"showContentRight", QStringLiteral("0")},
        {"contentRight", QStringLiteral("Right")}, {"breadcrumbsUse", QStringLiteral("0")},
        {"allowCaching", QStringLiteral("1")}, {"showInMenu", QStringLiteral("1")},
        {"showInSitemap", QStringLiteral("1")}, {"showInFooter", QStringLiteral("0")},
        {"pageClass", QString()}, {"groupPermissions", QString()}, {"pageLink", QString()},
        {"pageTarget", QStringLiteral("none")}, {"noFollow", QStringLiteral("0")},
        {"isSecurePage", QStringLiteral("0")}, {"securePageUrl", QString()},
        {"javascriptFile", QString()}, {"templateType", QStringLiteral("0")}, {"templateFile", QString()}};
    TRemoteDataSet set;
    set.AddRow();
    for (const auto& [name, value] : fields)
        set.AddField(QString::fromLatin1(name), value, 1);
    return set;
}

TRemoteDataSet PageOptions()
{
    static const char* names[] = {
        "navOption",        "layoutWide",        "breadcrumbsUse",     "flashbannerUse",  "flashbannerSource",
        "flashbannerWidth", "flashbannerHeight", "flashbannerBgColor", "flashbannerLoop", "bannerSource",
        "snippetLeft",      "snippetLeftUse",    "snippetRight",       "snippetRightUse", "navbar",
        "navbarUse",        "sidebarTop",        "sidebarTopUse",      "sidebarBottom",   "sidebarBottomUse",
        "company",          "contactAddress",    "siteTitle",          "footerTop",       "footerTopUse",
        "footerUse",        "footerText1",       "footerText2",        "footerText3",     "footerBottom",
        "footerBottomUse",  "showEmail"};
    TRemoteDataSet set;
    set.AddRow();
    for (const char* n : names) {
        set.AddField(QString::fromLatin1(n), QString(), 1);
        set.AddField(QString::fromLatin1(n) + QStringLiteral("_sw"), QStringLiteral("0"), 1);
    }
    return set;
}

QString Content(int bytes)
{
    QString content;
    int n = 0;
    while (content.size() < bytes)
        content += QStringLiteral("<p>Paragraph %1 of the garden page with some <b>bold</b> text and a "
                                  "<a href=\"/roses-%1\">link</a>.</p>\n")
                       .arg(n++);
    return content;
}

// Returns the id of the version saved, which is edited from then on.
int PageSave(TRun& run, int hostId, TPage& page, const QString& content)
{
    TCalls locks(hostId);
    locks.Lock(kAreaSiteTree, 0);
    locks.Lock(kAreaPage, page.PageId);
    locks.Lock(kAreaPage, page.EditedId);
    run.Step(locks);
    TCalls save(hostId);
    auto& rq = save.ById("savePageData", "pageId", page.EditedId);
    rq.AddDataSetParam(QStringLiteral("dsPage"), PageFields(content));
    rq.AddStrParam(QStringLiteral("userName"), QStringLiteral("bench"));
    run.Step(save);
    const int saved = rq.Results().AsInteger(QStringLiteral("id"));
    const int master = rq.Results().AsInteger(QStringLiteral("masterPageId"));
    TCalls options(hostId);
    options.ById("savePageOptions", "pageId", saved).AddDataSetParam(QStringLiteral("dsPageOptions"), PageOptions());
    TCalls refresh(hostId);
    if (run.Told())
        refresh.List.swap(options.List);
    else
        run.Step(options);
    refresh.ById("getSiteTreeNode", "pageId", master > 0 ? master : saved);
    refresh.ById("getPageHistory", "pageThreadId", page.ThreadId);
    run.Step(refresh);
    page.EditedId = saved;
    return saved;
}

void Publish(TRun& run, int hostId, const TPage& page, int pendingId)
{
    TCalls check(hostId);
    check.Lock(kAreaPage, page.PageId);
    check.Lock(kAreaPage, pendingId);
    run.Step(check);
    TCalls publish(hostId);
    publish.ById("publishPendingPage", "pageId", pendingId);
    run.Step(publish);
    if (!run.Told()) {
        TCalls tokens(hostId);
        tokens.Lock(kAreaPage, pendingId);
        tokens.Lock(kAreaPage, 0);
        run.Step(tokens);
    }
    TCalls refresh(hostId);
    refresh.ById("getSiteTreeNode", "pageId", page.PageId);
    refresh.ById("getPageHistory", "pageThreadId", page.ThreadId);
    run.Step(refresh);
}

void OpenWebsite(TRun& run, int hostId)
{
    TCalls open(hostId);
    open.Add("getSiteConfig");
    open.Lock(kAreaSiteTree, 0);
    run.Step(open);
    TCalls read(hostId);
    auto& tree = read.Add("getSiteTree");
    run.Step(read);
    const int id = tree.Results().AsInteger(QStringLiteral("pageId"));
    const TPage page{id, tree.Results().AsInteger(QStringLiteral("pageThreadId")), id};
    PageChange(run, hostId, page);
}

void ArticlesPage(TRun& run, int headerId, int page, int rows)
{
    TCalls list(kDemoSite);
    auto& count = list.Add("piArticlesGetCount2");
    count.AddIntParam(QStringLiteral("headerId"), headerId);
    count.AddIntParam(QStringLiteral("maxRows"), rows);
    auto& items = list.Add("piArticlesGetItems3");
    items.AddIntParam(QStringLiteral("headerId"), headerId);
    items.AddIntParam(QStringLiteral("offset"), (page - 1) * rows);
    items.AddIntParam(QStringLiteral("maxRows"), rows);
    run.Step(list);
    TCalls item(kDemoSite);
    item.ById("piArticlesGetItem", "itemId", items.Results().AsInteger(QStringLiteral("itemId")));
    run.Step(item);
}

void ProductsNextPage(TRun& run, int page, int rows)
{
    TCalls read(kDemoSite);
    auto& count = read.Add("piShopGetProductCount2");
    count.AddIntParam(QStringLiteral("maxRows"), rows);
    count.AddStrParam(QStringLiteral("groupBy"), QString());
    count.AddStrParam(QStringLiteral("orderBy"), QString());
    auto& products = read.Add("piShopGetProducts2");
    products.AddIntParam(QStringLiteral("offset"), (page - 1) * rows);
    products.AddIntParam(QStringLiteral("maxRows"), rows);
    products.AddStrParam(QStringLiteral("groupBy"), QString());
    products.AddStrParam(QStringLiteral("orderBy"), QString());
    run.Step(read);
}

struct TFigures
{
    double Ms = 0;
    int Requests = 0;
    long Connections = 0;
    long long BytesDown = 0, BytesUp = 0;
};

// prepare runs before each run of the action, unmeasured.
TFigures Measure(TLatencyProxy& proxy, TMode mode, const std::function<void(TRun&)>& action, bool warm = true,
                 const std::function<void()>& prepare = {})
{
    THttpPost::AcceptCompressed = mode != TMode::Before;
    if (warm) {
        if (prepare)
            prepare();
        TRun first(mode);
        action(first);
    }
    if (prepare)
        prepare();
    proxy.ResetCounts();
    TRun run(mode);
    const auto start = TClock::now();
    action(run);
    TFigures f;
    f.Ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    f.Requests = run.Requests;
    f.Connections = proxy.Connections();
    f.BytesDown = proxy.BytesDown();
    f.BytesUp = proxy.BytesUp();
    THttpPost::AcceptCompressed = true;
    return f;
}

void Print(const char* action, TMode mode, const TFigures& f, const char* goal = "")
{
    std::printf("  %-22s %-8s %8.0f ms %6.1f RTT %5d req %4ld new conn %9.0f KB down  %s\n", action, Name(mode),
                f.Ms, f.Ms / kRttMs, f.Requests, f.Connections, f.BytesDown / 1024.0, goal);
}

std::string WithThousands(long long n)
{
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// Bytes on the wire of one reply, with and without compression.
void ReplyBytes(const char* what, TLatencyProxy& proxy, const std::function<void()>& call)
{
    long long bytes[2];
    for (int compressed = 0; compressed < 2; ++compressed) {
        THttpPost::AcceptCompressed = compressed == 1;
        proxy.ResetCounts();
        call();
        bytes[compressed] = proxy.BytesDown();
    }
    THttpPost::AcceptCompressed = true;
    std::printf("  %-28s %13s bytes plain %13s compressed  %5.1f times fewer  (%.1f s and %.1f s at 20 Mbit/s)\n",
                what, WithThousands(bytes[0]).c_str(), WithThousands(bytes[1]).c_str(),
                static_cast<double>(bytes[0]) / static_cast<double>(std::max(1LL, bytes[1])),
                bytes[0] * 8 / kBitsPerSecond, bytes[1] * 8 / kBitsPerSecond);
}

int LargeSite(int pages)
{
    for (int id = 2; id < 6; ++id) {
        try {
            TfrmDataWebRqst rq(id);
            rq.Execute(QStringLiteral("getSiteTree"));
            if (rq.Results().RecordCount() >= pages)
                return id;
        } catch (const std::exception&) {
        }
    }
    throw std::runtime_error("no website of " + std::to_string(pages) + " pages");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("BRISKO_SERVER", BRISKO_SERVER_PATH);
    TTempSettings settings;
    try {
        TTestServer server({QStringLiteral("--demo-pages"), QStringLiteral("5000")});
        TLatencyProxy::TLink link;
        link.OneWay = kOneWay;
        link.HandshakeRoundTrips = kHandshakes;
        link.BitsPerSecond = kBitsPerSecond;
        TLatencyProxy proxy(server.Port(), link);
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(proxy.Port());
        DataServiceUrl = base + QStringLiteral("/hub/wbqdata-ws.php");
        UploadServiceUrl = base + QStringLiteral("/hub/wbqfile-upload-ws.php");
        std::printf("link: %.0f ms round trip, %d handshake round trips per new connection, %.0f Mbit/s\n", kRttMs,
                    kHandshakes, kBitsPerSecond / 1e6);

        // What the actions need, read beforehand.
        TPage page = FirstPage(kDemoSite);
        const int large = LargeSite(5000);
        int headerId = 0;
        {
            TfrmDataWebRqst rq(kDemoSite);
            rq.Execute(QStringLiteral("piArticlesGetArtsPages"));
            headerId = rq.Results().AsInteger(QStringLiteral("headerId"));
        }
        const QString content = Content(20 * 1024);

        const TMode modes[] = {TMode::Before, TMode::Kept, TMode::Grouped};
        std::printf("\n  %-22s %-8s %11s %10s %9s %13s\n", "action", "calls", "time", "", "requests", "");
        for (const TMode m : modes)
            Print("page change", m, Measure(proxy, m, [&](TRun& r) { PageChange(r, kDemoSite, page); }),
                  m == TMode::Grouped ? "(goal <= 3 RTT)" : "");
        for (const TMode m : modes)
            Print("page save (20 KB)", m, Measure(proxy, m, [&](TRun& r) { PageSave(r, kDemoSite, page, content); }),
                  m == TMode::Grouped ? "(goal <= 4 RTT)" : "");
        // Each publish has a version saved just before to publish.
        int pending = 0;
        const auto saveFirst = [&] {
            TRun quiet(TMode::Kept);
            pending = PageSave(quiet, kDemoSite, page, content);
        };
        for (const TMode m : modes)
            Print("publish", m,
                  Measure(proxy, m, [&](TRun& r) { Publish(r, kDemoSite, page, pending); }, true, saveFirst),
                  m == TMode::Grouped ? "" : "");
        for (const TMode m : modes)
            Print("open 5,000-page site", m, Measure(proxy, m, [&](TRun& r) { OpenWebsite(r, large); }),
                  m == TMode::Grouped ? "(goal <= 4 RTT + transfer)" : "");
        {
            // The same with no link between: the time the two ends spend
            // working, which no round trip saving can take away.
            const QString viaProxy = DataServiceUrl;
            DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(server.Port());
            TRun warm(TMode::Grouped);
            OpenWebsite(warm, large);
            TRun run(TMode::Grouped);
            const auto start = TClock::now();
            OpenWebsite(run, large);
            const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
            DataServiceUrl = viaProxy;
            std::printf("  %-22s %-8s %8.0f ms %6.1f RTT  (no link: the ends' own work)\n", "open 5,000-page site",
                        "local", ms, ms / kRttMs);
        }
        for (const TMode m : modes)
            Print("articles list page", m, Measure(proxy, m, [&](TRun& r) { ArticlesPage(r, headerId, 2, 5); }));
        for (const TMode m : modes)
            Print("products Next Page", m, Measure(proxy, m, [&](TRun& r) { ProductsNextPage(r, 2, 10); }));

        // The upload: its messages go one after the other by the protocol.
        QTemporaryDir local;
        const QString path = local.filePath(QStringLiteral("big.jpg"));
        {
            std::mt19937 random(5);
            QByteArray bytes(5 * 1024 * 1024, '\0');
            for (char& b : bytes)
                b = static_cast<char>(random() & 0xFF);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        // before and kept: messages of the protocol's 499001 bytes each;
        // grouped: messages growing to what the service said it takes.
        for (const TMode m : modes) {
            const TFigures f = Measure(proxy, m, [&](TRun& r) {
                TfrmDataWebRqst request;
                request.ServiceUrl = UploadServiceUrl;
                request.HostId = kDemoSite;
                TFileUploader up(kDemoSite, [&](const QByteArray& message) {
                    ++r.Requests;
                    if (r.Mode == TMode::Before)
                        THttpPost::DropKeptConnections();
                    return request.PostRaw(message);
                });
                if (r.Mode == TMode::Grouped)
                    up.PartLimit = [&] { return TServiceOffers::UploadPartLimit(request.ServiceUrl); };
                if (up.Send({path, QStringLiteral("files/big.jpg"), QStringLiteral("big.jpg")}) !=
                    TFileUploader::Uploaded)
                    throw std::runtime_error("upload failed: " + up.Error().toStdString());
            }, /*warm=*/false);
            const double fileRate = 5 * 1024 * 1024 * 8 / (f.Ms / 1000);
            char note[160];
            std::snprintf(note, sizeof note, "file at %.0f%% of the link's rate, %s KB up (goal >= 80%%)",
                          100 * fileRate / kBitsPerSecond, WithThousands(f.BytesUp / 1024).c_str());
            Print("upload 5 MB", m, f, note);
        }

        // Bytes of large replies, without delay.
        std::printf("\nbytes on the wire (goal: the tree at least 3 times fewer):\n");
        TLatencyProxy plain(server.Port(), {});
        DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(plain.Port());
        {
            TRun quiet(TMode::Kept);
            PageSave(quiet, kDemoSite, page, Content(1024 * 1024));
        }
        ReplyBytes("page of 1 MB (getPageData)", plain, [&] {
            TfrmDataWebRqst rq(kDemoSite);
            rq.AddIntParam(QStringLiteral("pageId"), page.EditedId);
            rq.Execute(QStringLiteral("getPageData"));
        });
        ReplyBytes("tree of 5,000 pages", plain, [&] {
            TfrmDataWebRqst rq(large);
            rq.Execute(QStringLiteral("getSiteTree"));
        });
        THttpPost::DropKeptConnections();
        TTestServer huge({QStringLiteral("--demo-pages"), QStringLiteral("100000")});
        TLatencyProxy hugePlain(huge.Port(), {});
        DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(hugePlain.Port());
        const int hugeSite = LargeSite(100000);
        ReplyBytes("tree of 100,000 pages", hugePlain, [&] {
            TfrmDataWebRqst rq(hugeSite);
            rq.Execute(QStringLiteral("getSiteTree"));
        });
        THttpPost::DropKeptConnections();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_remote: %s\n", e.what());
        return 1;
    }
    return 0;
}
