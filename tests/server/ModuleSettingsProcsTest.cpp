// The custom PHP hooks, backups and site-search index through the data web
// service, and the search page beside the previews.

#include "TSettingsService.h"
#include "TWireCharacters.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

// Reads an unsigned little-endian integer of `bytes` bytes (1 to 4 fit) starting at offset `at`.
// It walks from the highest byte down so that each shift moves the earlier bytes up. For example,
// the bytes 50 4B 05 06 read with 4 give 0x06054b50. Because `b.at` is used, a span past the end
// of the string throws std::out_of_range rather than reading beyond it.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
    return v;
}

// Bit by bit, independent of the service's table.
std::uint32_t Crc32(const std::string& bytes)
{
    // This is the reflected CRC-32 used by zip: the register starts at all ones and is inverted at
    // the end. `0u - (crc & 1u)` is all ones when the bit shifted out is 1 and zero otherwise, so
    // the polynomial is XORed in only for a 1 bit, without a branch.
    std::uint32_t crc = ~0u;
    for (const char b : bytes) {
        crc ^= static_cast<unsigned char>(b);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The entries of a zip archive of stored files by name, each checked against
// its CRC; a test failure for anything an unzip tool would refuse.
std::map<std::string, std::string> Unzip(const std::string& zip)
{
    std::map<std::string, std::string> entries;
    // The end-of-central-directory record is taken to be exactly the last 22 bytes, so an archive
    // with a trailing comment is reported as broken. The subtraction may wrap for short input, but
    // the size test below runs before `end` is used.
    const std::size_t end = zip.size() - 22;
    if (zip.size() < 22 || Le(zip, end, 4) != 0x06054b50) {
        ADD_FAILURE() << "no end of central directory";
        return entries;
    }
    // In the end record, offset 16 holds where the central directory starts and offset 10 holds
    // how many entries it lists. The loop reads one central header per entry from that start.
    std::size_t at = Le(zip, end + 16, 4);
    for (std::uint32_t n = Le(zip, end + 10, 2); n > 0; --n) {
        EXPECT_EQ(Le(zip, at, 4), 0x02014b50u);
        // In a central header, offset 16 is the CRC, 24 the uncompressed size and 42 the local
        // header's offset. Only the uncompressed size is used, so a compressed entry would fail
        // the CRC check below, as intended for stored-only archives.
        const std::uint32_t crc = Le(zip, at + 16, 4), size = Le(zip, at + 24, 4),
                            local = Le(zip, at + 42, 4);
        const std::uint32_t nameLength = Le(zip, at + 28, 2);
        const std::string name = zip.substr(at + 46, nameLength);
        EXPECT_EQ(Le(zip, local, 4), 0x04034b50u) << name;
        // The data starts after the 30-byte local header plus that header's own name and
        // extra-field lengths (offsets 26 and 28). These may differ from the central header's,
        // which is why they are read again here.
        const std::string data =
            zip.substr(local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2), size);
        EXPECT_EQ(Crc32(data), crc) << name;
        // Entries are keyed by name, so a duplicate name keeps only the later data.
        entries[name] = data;
        // Steps to the next central header: 46 fixed bytes plus the name, extra-field (offset 30)
        // and comment (offset 32) lengths.
        at += 46 + nameLength + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
    }
    return entries;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The fixture adds hook, outbox and search helpers to TSettingsService, whose Client, Server,
// Page, Row and LockUid the tests here use.
class ModuleSettingsProcs : public TSettingsService
{
protected:
    // A configId of 0 tells the service the caller knows of no hook row for the thread. The thread
    // id arrives as text and goes through std::stoi, which throws on text that is not a number.
    // Host "1" is the garden site and "2" the cafe site.
    TReply SaveHook(int configId, const std::string& thread, const std::string& hook,
                    const std::string& host = "1")
    {
        return Client.Call("piCustPhpSaveConfig",
                           {IntParam("custPhpConfigId", configId),
                            IntParam("pageThreadId", std::stoi(thread)), StrParam("hookFile", hook)},
                           host);
    }
    TReply GetHook(const std::string& thread, const std::string& host = "1")
    {
        return Client.Call("piCustPhpGetConfig", {IntParam("pageThreadId", std::stoi(thread))}, host);
    }
    QStringList Outbox()
    {
        // Only file names are returned, sorted by name. A missing outbox folder yields an empty
        // list, which the refusal tests rely on.
        return QDir(Server.DataDir() + QStringLiteral("/outbox")).entryList(QDir::Files, QDir::Name);
    }
    std::string Search(const std::string& words)
    {
        // The words go into the query unencoded, so callers write spaces as '+'. Even a search
        // with no hits must answer 200.
        const TReply page = Client.Get("/sites/demo-garden.example/~search/?q=" + words);
        EXPECT_EQ(page.Status, 200) << page.Body;
        return page.Body;
    }
};

// A thread keeps at most one hook row. A save with id 0 on a thread that already has a row updates
// that row in place, keeps its id and renews the thread's token in area 13.
TEST_F(ModuleSettingsProcs, OneHookPerPageThread)
{
    const std::string quote = Page("quote")["pageThreadId"];
    TReply reply = GetHook(quote);
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    EXPECT_EQ(reply.Rows[0].at("hookFile"), "quote_calculator.php");
    const int quoteConfig = std::stoi(reply.Rows[0].at("custPhpConfigId"));

    const std::string privacy = Page("privacy")["pageThreadId"];
    EXPECT_TRUE(GetHook(privacy).Rows.empty()) << "a page without a hook has no row";
    ASSERT_TRUE(SaveHook(0, privacy, "privacy.php").IsXml());
    reply = GetHook(privacy);
    ASSERT_EQ(reply.Rows.size(), 1u);
    const int privacyConfig = std::stoi(reply.Rows[0].at("custPhpConfigId"));
    EXPECT_NE(privacyConfig, quoteConfig);
    // The token is taken after the first save so that the later check can show that both further
    // saves renewed it.
    const std::string token = LockUid(13, std::stoi(privacy));
    EXPECT_NE(token, "00000000000000000000");

    ASSERT_TRUE(SaveHook(privacyConfig, privacy, "privacy_v2.php").IsXml());
    ASSERT_TRUE(SaveHook(0, privacy, "privacy_v3.php").IsXml()) << "a second client that found none";
    reply = GetHook(privacy);
    ASSERT_EQ(reply.Rows.size(), 1u);
    EXPECT_EQ(reply.Rows[0].at("hookFile"), "privacy_v3.php");
    EXPECT_EQ(std::stoi(reply.Rows[0].at("custPhpConfigId")), privacyConfig);
    EXPECT_NE(LockUid(13, std::stoi(privacy)), token);
    // quoteConfig belongs to the quote page's thread, so using it with the privacy thread is
    // refused, and the reason is in the body.
    EXPECT_TRUE(Has(SaveHook(quoteConfig, privacy, "x.php").Body, "is not the one of page thread"));
}

TEST_F(ModuleSettingsProcs, AHookIsAPlainFileNameOfTheWebsitesPage)
{
    const std::string quote = Page("quote")["pageThreadId"];
    // The name stands in the pages' PHP code: nothing that would change it.
    for (const std::string& hook : std::vector<std::string>{
             std::string("../config.php"), std::string("dir/hook.php"), std::string("dir\\hook.php"),
             std::string("a..php"), std::string("a\0b.php", 7), std::string(""), std::string(256, 'h'),
             std::string("hook.php'; system('ls'); '"), std::string("hook\".php"), std::string("hook.php;"),
             std::string("my hook.php"), std::string("hook$x.php"), std::string(".htaccess"),
             std::string("h&#x4E2D;.php"), std::string("hook.php\xe9")}) {
        const TReply reply = SaveHook(0, quote, hook);
        EXPECT_FALSE(reply.IsXml()) << hook;
        EXPECT_TRUE(Has(reply.Body, "The main hook file")) << hook << ": " << reply.Body;
    }
    // The refusals leave the stored hook untouched, while letters, digits, '_', '-' and single
    // dots between parts are accepted.
    EXPECT_EQ(GetHook(quote).Rows.at(0).at("hookFile"), "quote_calculator.php");
    ASSERT_TRUE(SaveHook(0, quote, "Quote_Calculator-2.v3.php").IsXml());
    EXPECT_EQ(GetHook(quote).Rows.at(0).at("hookFile"), "Quote_Calculator-2.v3.php");
    // Thread ids are scoped to their site: the cafe's thread is unknown on host 1, and the
    // garden's is unknown on host 2.
    const std::string cafeThread = Page("index", "2")["pageThreadId"];
    EXPECT_TRUE(Has(SaveHook(0, cafeThread, "x.php").Body, "no page thread with the id"));
    EXPECT_TRUE(Has(GetHook(quote, "2").Body, "no page thread with the id"));
}

TEST_F(ModuleSettingsProcs, ABackupZipsPagesOptionsAndSheetsIntoTheOutbox)
{
    const auto reply = Row("piBackupsTriggerBackup", {StrParam("email", "owner@example.org")});
    EXPECT_EQ(reply.at("result"), "OK");
    const QStringList files = Outbox();
    // A backup leaves exactly two files: the archive and a .txt note with the same base name that
    // carries the address line.
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    const QString zip =
        Server.DataDir() + QStringLiteral("/outbox/") + files.filter(QStringLiteral(".zip")).at(0);
    QFile note(QString(zip).replace(QStringLiteral(".zip"), QStringLiteral(".txt")));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_TRUE(note.readAll().contains("To: owner@example.org"));

    QFile archive(zip);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    // QByteArray::toStdString keeps the embedded zero bytes of the binary archive, because it
    // copies by size.
    std::map<std::string, std::string> entries = Unzip(archive.readAll().toStdString());
    for (const char* entry : {"pages/index.html", "pages/plants/perennials/lavender.html", "site-options.txt",
                              "css/style.css", "css/ie6.css"})
        EXPECT_EQ(entries.count(entry), 1u) << entry;
    for (const auto& [name, data] : entries)
        EXPECT_NE(name.rfind("images/", 0), 0u) << "images are left out: " << name;
    EXPECT_TRUE(Has(entries["pages/plants/perennials/lavender.html"], "loved by bees"));
    // The options file uses CRLF line ends, with a section header line followed by its value.
    EXPECT_TRUE(Has(entries["site-options.txt"], "[company]\r\nDemo Garden Centre"));
}

TEST_F(ModuleSettingsProcs, ARefusedBackupSaysWhyAndSendsNothing)
{
    // Each case pairs an address and host with a fragment of the reason expected in the result
    // field, since refusals come back as a row rather than as an error body.
    const struct
    {
        std::string Address;
        std::string Host;
        const char* Says;
    } cases[] = {
        {"", "1", "must not be empty"},
        {"owner.example.org", "1", "not a valid e-mail address"},
        {"owner@example", "1", "not a valid e-mail address"},
        {"owner@example.org\r\nBcc: all@example.org", "1", "line break"},
        {"owner@example.org", "2", "no backups module"}, // the cafe's backups plugin is the second kind
        {CharactersOf(WideAlphabets()[2], 250, "o@x.org"), "1", "at most 255 characters, not 257"},
    };
    for (const auto& c : cases) {
        const auto reply = Row("piBackupsTriggerBackup", {StrParam("email", c.Address)}, c.Host);
        EXPECT_TRUE(Has(reply.at("result"), c.Says)) << c.Address << ": " << reply.at("result");
    }
    // None of the refused requests may leave a file or create anything listable in the outbox.
    EXPECT_TRUE(Outbox().isEmpty());
}

// An address of 255 characters in any alphabet is taken.
TEST_F(ModuleSettingsProcs, ABackupAddressMayHave255CharactersInAnyAlphabet)
{
    for (const TAlphabet& alphabet : WideAlphabets()) {
        const std::string address = CharactersOf(alphabet, 248, "o@x.org");
        EXPECT_EQ(Row("piBackupsTriggerBackup", {StrParam("email", address)}).at("result"), "OK")
            << alphabet.Name;
    }
    // Each accepted backup leaves two files, so 8 holds only while WideAlphabets yields four
    // alphabets.
    EXPECT_EQ(Outbox().size(), 8);
}

// The disk or the folder refuses the archive: the client hears why in the
// result, as with any refused backup, and the outbox holds nothing of it.
TEST_F(ModuleSettingsProcs, ABackupThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    // A plain file at the outbox path stops the service from creating the folder there.
    QFile blocker(Server.DataDir() + QStringLiteral("/outbox"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("a file where the outbox folder belongs");
    blocker.close();
    const auto reply = Row("piBackupsTriggerBackup", {StrParam("email", "owner@example.org")});
    EXPECT_EQ(reply.at("result").rfind("The backup cannot be written to the outbox: ", 0), 0u)
        << reply.at("result");
    // The blocking file must come back unchanged: the failed backup neither overwrote nor removed
    // it.
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), "a file where the outbox folder belongs");
    blocker.close();

    // Once the folder can be made, the next backup goes through.
    ASSERT_TRUE(blocker.remove());
    EXPECT_EQ(Row("piBackupsTriggerBackup", {StrParam("email", "owner@example.org")}).at("result"), "OK");
    // Once the blocker is removed, the folder is created on demand and holds just this backup's
    // two files.
    EXPECT_EQ(Outbox().size(), 2);
}

TEST_F(ModuleSettingsProcs, PublishedPagesAreIndexedByTheirAddress)
{
    const auto roses = Page("plants/shrubs/roses");
    // Page ids map to absolute https addresses whose path ends with a slash, and the index page
    // maps to the site root.
    EXPECT_EQ(
        Row("piSiteSearchGetPageUrl", {IntParam("pageId", std::stoi(roses.at("pageId")))}).at("pageUrl"),
        "https://www.demo-garden.example/plants/shrubs/roses/");
    EXPECT_EQ(Row("piSiteSearchGetPageUrl", {IntParam("pageId", std::stoi(Page("index").at("pageId")))})
                  .at("pageUrl"),
              "https://www.demo-garden.example/");

    EXPECT_FALSE(Has(Search("coming+soon"), "Roses")) << "the pending text is not live yet";
    ASSERT_TRUE(Client.Call("publishPendingPage", {IntParam("pageId", std::stoi(roses.at("pendingPageId")))})
                    .IsXml());
    // Publishing alone does not index: the text becomes searchable only after
    // piSiteSearchBuildIndex is called with the page's address.
    EXPECT_FALSE(Has(Search("coming+soon"), "Roses")) << "indexed before the client asked";
    // The address is asked for by the pending id, which is the live version after the publish.
    const std::string url =
        Row("piSiteSearchGetPageUrl", {IntParam("pageId", std::stoi(roses.at("pendingPageId")))})
            .at("pageUrl");
    ASSERT_TRUE(
        Client.Call("piSiteSearchBuildIndex", {StrParam("url", url), StrParam("params", "")}).IsXml());
    // The query is upper case while the page text is not, so the search is case-insensitive.
    const std::string found = Search("COMING+soon");
    EXPECT_TRUE(Has(found, ">Roses</a>")) << found;
    EXPECT_TRUE(Has(found, "~preview-page-id/" + roses.at("pendingPageId") + "/"))
        << "links the live version";
    EXPECT_TRUE(Has(Search("lavender"), ">Lavender</a>")) << "the demo pages are indexed from the start";
    EXPECT_TRUE(Has(Search("no+such+words"), "Nothing found"));
}

TEST_F(ModuleSettingsProcs, OnlyALivePagesAddressIsIndexed)
{
    const std::string base = "https://www.demo-garden.example/";
    // Refused are another site's host, plain http, a page that is not live, a query string,
    // unknown or too deep paths, double slashes and dot segments.
    for (const std::string& url : std::vector<std::string>{
             "https://www.harbour-cafe.example/menu/", "http://www.demo-garden.example/about/",
             base + "plants/perennials/salvia/", base + "about?x=1", base + "nowhere/", base + "a/b/c/d/",
             base + "about//team/", base + "about/../index/"}) {
        const TReply reply =
            Client.Call("piSiteSearchBuildIndex", {StrParam("url", url), StrParam("params", "")});
        EXPECT_FALSE(reply.IsXml()) << url;
        EXPECT_TRUE(Has(reply.Body, "The address")) << url << ": " << reply.Body;
    }
    // The live page's path without its trailing slash is accepted.
    EXPECT_TRUE(
        Client.Call("piSiteSearchBuildIndex", {StrParam("url", base + "about"), StrParam("params", "")})
            .IsXml());
    // Site 2 has no site search: its URL lookup is refused, and its search page answers 404.
    EXPECT_TRUE(
        Has(Client.Call("piSiteSearchGetPageUrl", {IntParam("pageId", 1001)}, "2").Body, "no site search"));
    EXPECT_EQ(Client.Get("/sites/harbour-cafe.example/~search/?q=menu").Status, 404);
}

} // namespace
