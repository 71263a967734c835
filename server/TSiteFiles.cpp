/*
 * Turns a client's file reference into a path under DIR/sites/<website id>. CheckReference refuses
 * bad shapes, first in the whole text and then name by name. Resolve adds the check that the
 * reference lies below the expected top folder. Confine then walks the part of the path that
 * already exists and refuses any link whose resolved target is missing or falls outside the
 * website's real folder. LeadsOutside applies the same link test to entries found while listing a
 * folder, and every refusal is an EServiceError built by Refuse.
 */
#include "TSiteFiles.h"

#include "EServiceError.h"

namespace {

// Every refusal goes through here, so each error quotes the reference and gives one reason.
[[noreturn]] void Refuse(std::string_view reference, const std::string& why)
{
    throw EServiceError("The file reference " + QuoteForError(reference) + " is refused: " + why);
}

// The longest name a file system takes for one file or folder.
constexpr std::size_t kMostNameBytes = 255;

// Every name between the slashes of a reference, in order.
template <class F> void ForEachName(std::string_view reference, F&& name)
{
    // Splits at every "/", so "a//b" yields "a", "" and "b", and "a/" ends with an empty name,
    // which CheckReference refuses.
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = reference.find('/', from);
        name(reference.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos)
            return;
        from = slash + 1;
    }
}

// Compares whole path elements, not text: with the folder /d/sites/3, the target /d/sites/31/x
// fails at "31", where a string prefix test would pass it. A file equal to the folder counts as
// inside.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == file.end() || *f != *p)
            return false;
    return true;
}

} // namespace

TSiteFiles::TSiteFiles(const std::string& dataDir) : Root(std::filesystem::path(dataDir) / "sites") {}

std::filesystem::path TSiteFiles::SiteFolder(std::int32_t hostId) const
{
    return Root / std::to_string(hostId);
}

void TSiteFiles::CheckReference(std::string_view reference)
{
    if (reference.empty())
        Refuse(reference, "it is empty");
    if (reference.find('\\') != std::string_view::npos)
        Refuse(reference, "it holds a backslash (folders are separated by \"/\")");
    if (reference.find('\0') != std::string_view::npos)
        Refuse(reference, "it holds a zero byte");
    if (reference.front() == '/')
        Refuse(reference, "it is an absolute path");
    if (reference.find(':') != std::string_view::npos)
        Refuse(reference, "it holds a \":\" (a drive or an address)");
    // "." and an empty name both stand for the folder itself: "files/." would
    // make a delete take the whole folder.
    ForEachName(reference, [&](std::string_view name) {
        if (name == "..")
            Refuse(reference, "it holds a \"..\" folder");
        if (name == ".")
            Refuse(reference, "it holds a \".\" where a name belongs");
        if (name.empty())
            Refuse(reference, "it holds an empty name (two slashes together, or a slash at an end)");
        if (name.size() > kMostNameBytes)
            Refuse(reference, "the name " + QuoteForError(name) + " in it is longer than " +
                                  std::to_string(kMostNameBytes) + " bytes");
    });
}

std::filesystem::path TSiteFiles::Resolve(std::int32_t hostId, std::string_view reference,
                                          std::string_view topFolder) const
{
    CheckReference(reference);
    const std::string prefix = std::string(topFolder) + '/';
    // With topFolder "images", "images/a.gif" passes, while "images", "imagesx/a" and "files/a"
    // are refused; a reference that is exactly "images/" names no file and is refused too.
    if (reference.substr(0, prefix.size()) != prefix || reference.size() == prefix.size())
        Refuse(reference, "it does not name a file in the folder \"" + std::string(topFolder) + "\"");
    return Confine(hostId, reference);
}

std::filesystem::path TSiteFiles::ResolveFolder(std::int32_t hostId, std::string_view reference,
                                                std::string_view topFolder) const
{
    // Only the bare top folder skips Resolve, and with it the prefix check; every other folder
    // must lie below the top folder.
    if (reference != topFolder)
        return Resolve(hostId, reference, topFolder);
    return Confine(hostId, reference);
}

std::string_view TSiteFiles::TopFolderOf(std::string_view reference)
{
    // The match must end at the top folder's length or at a "/": "images/x" gives "images", while
    // "imagesx" gives empty.
    for (const std::string_view top : {std::string_view(ImagesFolder), std::string_view(ResourcesFolder)})
        if (reference.substr(0, top.size()) == top &&
            (reference.size() == top.size() || reference[top.size()] == '/'))
            return top;
    return {};
}

std::filesystem::path TSiteFiles::Confine(std::int32_t hostId, std::string_view reference) const
{
    namespace fs = std::filesystem;
    const fs::path folder = SiteFolder(hostId);
    const fs::path file = folder / fs::path(std::string(reference));
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return file; // nothing inside it yet, so no link either
    // Link targets come back from canonical fully resolved, so they are compared with the folder's
    // resolved path rather than the path as written.
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec)
        Refuse(reference, "the website's folder cannot be read: " + ec.message());
    // A link inside the website's folder may lead elsewhere inside it, never
    // out of it; one that leads nowhere is refused too, since writing through
    // it would create its target wherever that is.
    fs::path step = folder;
    // The walk goes one name at a time from the site folder; symlink_status looks at each step
    // itself instead of following it, so a link is caught where it sits.
    for (const fs::path& name : fs::path(std::string(reference))) {
        step /= name;
        const fs::file_status status = fs::symlink_status(step, ec);
        if (ec && ec != std::errc::no_such_file_or_directory)
            Refuse(reference, "it cannot be looked up: " + ec.message());
        if (!fs::exists(status))
            break; // the rest does not exist yet: no link in it
        if (!fs::is_symlink(status))
            continue;
        const fs::path target = fs::canonical(step, ec);
        if (ec == std::errc::no_such_file_or_directory)
            Refuse(reference, "it passes through a link that leads nowhere");
        if (ec)
            Refuse(reference, "a link in it cannot be followed: " + ec.message());
        if (!IsInside(realFolder, target))
            Refuse(reference, "it leads outside the website's folder through a link");
    }
    // The path returned is the unresolved one under the site folder; only the links along it have
    // been checked.
    return file;
}

bool TSiteFiles::LeadsOutside(std::int32_t hostId, const std::filesystem::path& entry) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A plain file or folder never leads outside; a site folder that cannot be resolved, or a link
    // whose target does not resolve, counts as leading outside.
    if (!fs::is_symlink(fs::symlink_status(entry, ec)))
        return false;
    const fs::path realFolder = fs::canonical(SiteFolder(hostId), ec);
    if (ec)
        return true;
    const fs::path target = fs::canonical(entry, ec);
    return ec || !IsInside(realFolder, target);
}
