#include "TSiteBackup.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TPageOptions.h"
#include "TPageStore.h"
#include "TSiteFiles.h"
#include "TSiteOptionsStore.h"
#include "TStyleSheets.h"
#include "TZipWriter.h"

#include <ctime>
#include <fstream>

namespace {

std::string DomainOf(TDatabase& db, std::int32_t hostId)
{
    TStatement st = db.Prepare("SELECT domain FROM websites WHERE id = ?1");
    st.Bind(1, hostId);
    return st.Step() ? st.Bytes(0) : std::to_string(hostId);
}

std::string PagePath(const std::string& url1, const std::string& url2, const std::string& url3)
{
    std::string path = url1;
    for (const std::string* s : {&url2, &url3})
        if (!s->empty())
            path += "/" + *s;
    return path;
}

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

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw EServiceError("The backup cannot be written to the outbox");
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
        for (const auto& [name, value] : f.ToWire())
            if (name != "pageContent")
                page += "<meta name=\"" + name + "\" content=\"" + Attribute(value) + "\">\r\n";
        page += "</head>\r\n<body>\r\n" + f.Content + "\r\n</body>\r\n</html>\r\n";
        zip.Add("pages/" + PagePath(st.Bytes(0), st.Bytes(1), st.Bytes(2)) + ".html", page);
    }
    const TSiteOptionsStore::TValues options = TSiteOptionsStore::Read(db, hostId);
    std::string text;
    for (const char* name : TPageOptions::Names())
        text += std::string("[") + name + "]\r\n" + TSiteOptionsStore::Value(options, name) + "\r\n";
    zip.Add("site-options.txt", text);
    const TStyleSheets sheets(files);
    for (const char* name : {"css/style.css", "css/ie6.css", "css/ie7.css"})
        if (const auto sheet = sheets.Read(hostId, name))
            zip.Add(name, *sheet);
    return zip.Finish();
}

std::filesystem::path TSiteBackup::Outbox(const TSiteFiles& files)
{
    // The data folder holds "sites", whose folders are the websites'.
    return files.SiteFolder(0).parent_path().parent_path() / "outbox";
}

std::filesystem::path TSiteBackup::Send(TDatabase& db, const TSiteFiles& files, std::int32_t hostId,
                                        const std::string& address)
{
    const std::string archive = Zip(db, files, hostId);
    const std::filesystem::path outbox = Outbox(files);
    std::error_code ec;
    std::filesystem::create_directories(outbox, ec);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(stamp) + "-" + DomainOf(db, hostId);
    std::filesystem::path zip;
    for (int n = 1;; ++n) {
        zip = outbox / (base + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".zip");
        if (!std::filesystem::exists(zip, ec))
            break;
    }
    WriteFile(zip, archive);
    std::filesystem::path note = zip;
    note.replace_extension(".txt");
    WriteFile(note, "To: " + address + "\r\nSubject: Backup of " + DomainOf(db, hostId) +
                        "\r\nAttachment: " + zip.filename().string() + "\r\n");
    return zip;
}
