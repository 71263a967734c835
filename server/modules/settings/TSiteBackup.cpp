/*
 * Builds a website's backup and drops it into the outbox. Send calls Zip, which collects each
 * page's current editor version as an HTML file, the site options as text and whichever style
 * sheets exist. Send then forms a base name from the local time and the domain. Post finds a free
 * name, writes the archive and its mail note under ".part" names and renames them in order.
 * WriteNewFile is the default writer: it creates each file exclusively and syncs it before
 * reporting success.
 */
#include "TSiteBackup.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TPageOptions.h"
#include "TPageStore.h"
#include "TSiteFiles.h"
#include "TSiteOptionsStore.h"
#include "TStyleSheets.h"
#include "TZipWriter.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Falls back to the decimal host id when the websites row is missing, so a base name can still be
// formed; host 7 without a row gives "7".
std::string DomainOf(TDatabase& db, std::int32_t hostId)
{
    TStatement st = db.Prepare("SELECT domain FROM websites WHERE id = ?1");
    st.Bind(1, hostId);
    return st.Step() ? st.Bytes(0) : std::to_string(hostId);
}

// Joins the non-empty levels with "/": ("shop", "roses", "") gives "shop/roses".
std::string PagePath(const std::string& url1, const std::string& url2, const std::string& url3)
{
    std::string path = url1;
    for (const std::string* s : {&url2, &url3})
        if (!s->empty())
            path += "/" + *s;
    return path;
}

// Escapes only the double quote, the ampersand and the less-than sign, which is enough inside a
// quoted attribute and the title; 'a "b" & c' becomes 'a &quot;b&quot; &amp; c'.
std::string Attribute(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '"'   ? std::string("&quot;")
               : c == '&' ? std::string("&amp;")
               : c == '<' ? std::string("&lt;")
                          : std::string(1, c);
    return out;
}

[[noreturn]] void RefuseWriting(const std::string& why)
{
    throw EServiceError("The backup cannot be written to the outbox: " + why);
}

// Appends to the whole name rather than replacing the extension, so "x.zip" becomes "x.zip.part".
std::filesystem::path PartOf(const std::filesystem::path& path)
{
    return std::filesystem::path(path).concat(".part");
}

} // namespace

std::string TSiteBackup::Zip(TDatabase& db, const TSiteFiles& files, std::int32_t hostId)
{
    TZipWriter zip;
    // Each page as it now stands in the editor: the saved version waiting to
    // be published, else the live one.
    TStatement st = db.Prepare("SELECT page_url1, page_url2, page_url3, COALESCE(pending_id, published_id) "
                               "FROM page_threads WHERE host_id = ?1 ORDER BY page_order, id");
    st.Bind(1, hostId);
    TPageStore store(db);
    while (st.Step()) {
        const TPageFields f = store.ReadFields(st.Int(3));
        std::string page =
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>" + Attribute(f.PageTitle) + "</title>\r\n";
        // Every wire field except the page content becomes a meta tag. The content itself goes
        // into the body as stored markup, unescaped.
        for (const auto& [name, value] : f.ToWire())
            if (name != "pageContent")
                page += "<meta name=\"" + name + "\" content=\"" + Attribute(value) + "\">\r\n";
        page += "</head>\r\n<body>\r\n" + f.Content + "\r\n</body>\r\n</html>\r\n";
        zip.Add("pages/" + PagePath(st.Bytes(0), st.Bytes(1), st.Bytes(2)) + ".html", page);
    }
    // Options are written in the order of TPageOptions::Names(), one "[name]" line followed by its
    // value; an option missing or empty in the store gives an empty line.
    const TSiteOptionsStore::TValues options = TSiteOptionsStore::Read(db, hostId);
    std::string text;
    for (const char* name : TPageOptions::Names())
        text += std::string("[") + name + "]\r\n" + TSiteOptionsStore::Value(options, name) + "\r\n";
    zip.Add("site-options.txt", text);
    const TStyleSheets sheets(files);
    // Read returns nothing for a sheet file that does not exist, and such a sheet is left out of
    // the archive.
    for (const char* name : {"css/style.css", "css/ie6.css", "css/ie7.css"})
        if (const auto sheet = sheets.Read(hostId, name))
            zip.Add(name, *sheet);
    return zip.Finish();
}

// For example, DIR/sites/0 goes up twice to DIR, giving DIR/outbox.
std::filesystem::path TSiteBackup::Outbox(const TSiteFiles& files)
{
    // The data folder holds "sites", whose folders are the websites'.
    return files.SiteFolder(0).parent_path().parent_path() / "outbox";
}

void TSiteBackup::WriteNewFile(const std::filesystem::path& path, const std::string& bytes)
{
    // O_EXCL makes the open fail when the name already exists, so an existing file is never
    // overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        RefuseWriting(std::strerror(errno));
    std::size_t done = 0;
    // Loops over partial writes, retries on EINTR and treats a write of zero bytes as ENOSPC, so
    // the loop cannot spin forever.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            RefuseWriting(std::strerror(error));
        }
        done += static_cast<std::size_t>(n);
    }
    // A full disk may tell only when the bytes reach it.
    const bool synced = ::fsync(fd) == 0;
    // Saved before close, since close may change errno.
    const int syncError = errno;
    // A close failure is reported with close's own errno; otherwise the reason is the saved fsync
    // error.
    if (::close(fd) != 0 || !synced)
        RefuseWriting(std::strerror(synced ? errno : syncError));
}

std::filesystem::path TSiteBackup::Post(const std::filesystem::path& outbox, const std::string& baseName,
                                        const std::string& archive,
                                        const std::function<std::string(const std::string&)>& note,
                                        const TFileWriter& write)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(outbox, ec);
    if (ec)
        RefuseWriting(ec.message());
    fs::path zip, text;
    // Tries base, base-2, base-3 and so on, until none of the four names (zip, txt and their
    // ".part" forms) exists.
    for (int n = 1;; ++n) {
        zip = outbox / (baseName + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".zip");
        text = fs::path(zip).replace_extension(".txt");
        if (!fs::exists(zip, ec) && !fs::exists(text, ec) && !fs::exists(PartOf(zip), ec) &&
            !fs::exists(PartOf(text), ec))
            break;
    }
    const auto rename = [](const fs::path& from, const fs::path& to) {
        std::error_code failed;
        fs::rename(from, to, failed);
        if (failed)
            RefuseWriting(failed.message());
    };
    // Both files are fully written before either is renamed. The archive is renamed first, so a
    // visible note always names an archive that is already complete.
    try {
        write(PartOf(zip), archive);
        write(PartOf(text), note(zip.filename().string()));
        rename(PartOf(zip), zip);
        // The note names the archive: it comes last.
        rename(PartOf(text), text);
    } catch (...) {
        // Removes both part files and the renamed archive. The note's rename is the last step, so
        // a failure leaves no final note behind.
        for (const fs::path& left : {PartOf(zip), PartOf(text), zip})
            fs::remove(left, ec);
        throw;
    }
    return zip;
}

// The stamp format "%Y%m%d-%H%M%S" yields 15 characters, which fits the 32-byte buffer. The base
// name is "<stamp>-<domain>".
std::filesystem::path TSiteBackup::Send(TDatabase& db, const TSiteFiles& files, std::int32_t hostId,
                                        const std::string& address)
{
    const std::string archive = Zip(db, files, hostId);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string domain = DomainOf(db, hostId);
    const std::string base = std::string(stamp) + "-" + domain;
    // The note names the archive by the name Post gives it.
    const auto note = [&](const std::string& zipName) {
        return "To: " + address + "\r\nSubject: Backup of " + domain + "\r\nAttachment: " + zipName + "\r\n";
    };
    return Post(Outbox(files), base, archive, note);
}
