// The file manager's procedures: listing a website's image and resource
// folders, renaming, deleting, new folders and thumbnails. Every reference
// stays inside the website's "images" or "files" folder.

#include "EServiceError.h"
#include "Procs.h"
#include "TImageSize.h"
#include "TProcRegistry.h"
#include "TSiteFiles.h"
#include "TSystemFiles.h"
#include "TThumbnail.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs TSiteFiles::CheckReference on the reference first, then takes its top folder. An empty
// answer from TopFolderOf is refused here, so callers only ever resolve against a non-empty top
// folder.
std::string_view TopFolder(std::string_view reference)
{
    TSiteFiles::CheckReference(reference);
    const std::string_view top = TSiteFiles::TopFolderOf(reference);
    if (top.empty())
        throw EServiceError("The file reference " + QuoteForError(reference) +
                            " is refused: it does not name the folder \"images\" or \"files\"");
    return top;
}

// One folder entry, gathered in full before sorting. Dimensions is filled only for files listed
// under the images folder.
struct TEntry
{
    std::string Name;
    bool IsDir = false;
    std::uintmax_t Size = 0;
    TImageSize Dimensions;
};

// Folders first, then files, each by name, so the tree reads the same on
// every file system.
TReplyRows ListFolder(TProcContext& ctx, const TSiteFiles& files, std::string_view top)
{
    const std::string subDir = ctx.Str("subDir");
    const fs::path folder = files.ResolveFolder(ctx.HostId, subDir, top);
    std::error_code ec;
    // A missing folder is an empty list only when subDir is the top folder itself. For example,
    // "images" on a new website gives no rows, while a missing "images/old" is an error.
    if (!fs::exists(folder, ec)) {
        if (subDir == top)
            return {}; // a website without files yet
        throw EServiceError("The folder " + QuoteForError(subDir) + " does not exist");
    }
    if (!fs::is_directory(folder, ec))
        throw EServiceError(QuoteForError(subDir) + " is a file, not a folder");

    std::vector<TEntry> entries;
    // Iteration stops at the first error the iterator reports in ec, and that error is thrown
    // after the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        TEntry e;
        e.Name = it->path().filename().string();
        // A link that leads out of the website is listed as a file of its
        // own, never read through.
        if (files.LeadsOutside(ctx.HostId, it->path())) {
            entries.push_back(std::move(e));
            continue;
        }
        e.IsDir = it->is_directory(ec);
        if (!e.IsDir) {
            e.Size = it->file_size(ec);
            // file_size reports an error by returning the largest uintmax_t, so the size is reset
            // to 0 rather than shown as a huge number.
            if (ec)
                e.Size = 0;
            if (top == TSiteFiles::ImagesFolder)
                e.Dimensions = TImageSize::ReadFile(it->path().string());
        }
        entries.push_back(std::move(e));
    }
    if (ec)
        throw EServiceError("The folder " + QuoteForError(subDir) + " cannot be read: " + ec.message());
    // Folders come before files, and names within each group compare bytewise, so "Zeta" sorts
    // before "alpha".
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.IsDir != b.IsDir ? a.IsDir : a.Name < b.Name;
    });

    TReplyRows rows;
    for (const TEntry& e : entries) {
        // The system-file lookup uses the folder-relative reference, such as "images/logo.png" for
        // logo.png listed in subDir "images".
        const bool system = TSystemFiles::IsSystem(ctx.Db, ctx.HostId, subDir + "/" + e.Name);
        // Width and height are 0 for folders and for files whose size could not be read as an
        // image.
        const bool sized = e.Dimensions.Ok() && !e.IsDir;
        rows.push_back({{"fname", e.Name},
                        {"ftype", e.IsDir ? "dir" : "file"},
                        {"fsize", std::to_string(e.Size)},
                        {"fwidth", std::to_string(sized ? e.Dimensions.Width : 0)},
                        {"fheight", std::to_string(sized ? e.Dimensions.Height : 0)},
                        {"issys", system ? "1" : "0"}});
    }
    return rows;
}

// Both names are resolved against the top folder of the old name.
TReplyRows RenameFile(TProcContext& ctx, const TSiteFiles& files)
{
    const std::string oldName = ctx.Str("oldFileName");
    const std::string newName = ctx.Str("newFileName");
    const std::string_view top = TopFolder(oldName);
    const fs::path from = files.Resolve(ctx.HostId, oldName, top);
    const fs::path to = files.Resolve(ctx.HostId, newName, top);
    std::error_code ec;
    // symlink_status tests the link itself, not its target, so a link with a missing target can
    // still be renamed. The same applies to the existing-name check below.
    if (!fs::exists(fs::symlink_status(from, ec)))
        throw EServiceError(QuoteForError(oldName) + " does not exist");
    if (fs::exists(fs::symlink_status(to, ec)))
        throw EServiceError("A file or folder named " + QuoteForError(newName) + " already exists");
    // Moving "images/a" to "images/a/b" is refused. "images/ab" passes, because the comparison
    // includes the trailing slash.
    if (newName.size() > oldName.size() && newName.compare(0, oldName.size() + 1, oldName + "/") == 0)
        throw EServiceError("A folder cannot be moved into itself");
    fs::rename(from, to, ec);
    if (ec)
        throw EServiceError("Renaming " + QuoteForError(oldName) + " failed: " + ec.message());
    // The database is updated only after the rename on disk has worked; a failed rename throws
    // first and leaves the records alone.
    TSystemFiles::Moved(ctx.Db, ctx.HostId, oldName, newName);
    return {};
}

// "folder/@name": the client separates the folder from the entry this way.
TReplyRows DeleteFile(TProcContext& ctx, const TSiteFiles& files)
{
    const std::string given = ctx.Str("fileName");
    // The last "/@" is used, so "images/pics/@logo.png" becomes the reference
    // "images/pics/logo.png". A given name that ends in "/@" has no entry name and is refused.
    const std::size_t at = given.rfind("/@");
    if (at == std::string::npos || at + 2 == given.size())
        throw EServiceError("The file to delete " + QuoteForError(given) +
                            " is not a folder, \"/@\" and a name");
    const std::string reference = given.substr(0, at) + "/" + given.substr(at + 2);
    const fs::path path = files.Resolve(ctx.HostId, reference, TopFolder(reference));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        throw EServiceError(QuoteForError(reference) + " does not exist");
    // remove_all deletes a folder together with its contents. It removes a link itself without
    // following it.
    fs::remove_all(path, ec);
    if (ec)
        throw EServiceError("Deleting " + QuoteForError(reference) + " failed: " + ec.message());
    TSystemFiles::Deleted(ctx.Db, ctx.HostId, reference);
    return {};
}

TReplyRows MakeDir(TProcContext& ctx, const TSiteFiles& files)
{
    const std::string name = ctx.Str("dirName");
    // create_directories also makes any missing parents, so "files/a/b/c" can be made in one call.
    const fs::path path = files.Resolve(ctx.HostId, name, TopFolder(name));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec)))
        throw EServiceError("A file or folder named " + QuoteForError(name) + " already exists");
    fs::create_directories(path, ec);
    if (ec)
        throw EServiceError("Making the folder " + QuoteForError(name) + " failed: " + ec.message());
    return {};
}

// A missing or undecodable image answers its reason in "result", so the
// client can show its placeholder; only a refused reference is an error.
// Decoded outside the database lock: a large picture takes a while.
TReplyRows GetThumbnail(TProcContext& ctx, const TSiteFiles& files)
{
    // The reference is resolved here, in the handler, so a refused one throws as an error. Only
    // the check for the file and its decoding are deferred.
    const fs::path path = files.Resolve(ctx.HostId, ctx.Str("imgFile"), TSiteFiles::ImagesFolder);
    ctx.Later([path] {
        std::error_code ec;
        TThumbnail thumbnail;
        if (!fs::is_regular_file(path, ec))
            thumbnail.Problem = "The file does not exist";
        else
            thumbnail = TThumbnail::FromImageFile(path.string());
        return TReplyRows{
            {{"result", thumbnail.Ok() ? std::string("OK") : thumbnail.Problem}, {"image", thumbnail.Jpeg}}};
    });
    return {};
}

// Adapts a handler that also takes the site files into the registry's one-argument form. files is
// captured by reference, which is why it must outlive the registry.
TProcDef Proc(const char* name, std::vector<TParamDecl> params, const TSiteFiles& files,
              TReplyRows (*handler)(TProcContext&, const TSiteFiles&))
{
    return {name, std::move(params), /*NeedsWebsite=*/true,
            [&files, handler](TProcContext& ctx) { return handler(ctx, files); }};
}

} // namespace

void RegisterSiteFileProcs(TProcRegistry& procs, const TSiteFiles& files)
{
    // Both listings share ListFolder and differ only in the top folder they pass.
    procs.Add({"getImageFiles2", {{"subDir", TParamType::Str}}, true, [&files](TProcContext& ctx) {
                   return ListFolder(ctx, files, TSiteFiles::ImagesFolder);
               }});
    procs.Add({"getResourceFiles", {{"subDir", TParamType::Str}}, true, [&files](TProcContext& ctx) {
                   return ListFolder(ctx, files, TSiteFiles::ResourcesFolder);
               }});
    procs.Add(Proc("renameFile", {{"oldFileName", TParamType::Str}, {"newFileName", TParamType::Str}}, files,
                   &RenameFile));
    procs.Add(Proc("deleteFile", {{"fileName", TParamType::Str}}, files, &DeleteFile));
    procs.Add(Proc("makeDir", {{"dirName", TParamType::Str}}, files, &MakeDir));
    procs.Add(Proc("getThumbnail", {{"imgFile", TParamType::Str}}, files, &GetThumbnail));
}
