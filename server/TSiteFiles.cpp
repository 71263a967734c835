#include "TSiteFiles.h"

#include "EServiceError.h"

namespace {

[[noreturn]] void Refuse(std::string_view reference, const std::string& why)
{
    throw EServiceError("The file reference " + QuoteForError(reference) + " is refused: " + why);
}

bool HasParentStep(std::string_view reference)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = reference.find('/', from);
        if (reference.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from) ==
            "..")
            return true;
        if (slash == std::string_view::npos)
            return false;
        from = slash + 1;
    }
}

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
    if (HasParentStep(reference))
        Refuse(reference, "it holds a \"..\" folder");
}

std::filesystem::path TSiteFiles::Resolve(std::int32_t hostId, std::string_view reference,
                                          std::string_view topFolder) const
{
    CheckReference(reference);
    const std::string prefix = std::string(topFolder) + '/';
    if (reference.substr(0, prefix.size()) != prefix || reference.size() == prefix.size())
        Refuse(reference, "it does not name a file in the folder \"" + std::string(topFolder) + "\"");
    return Confine(hostId, reference);
}

std::filesystem::path TSiteFiles::ResolveFolder(std::int32_t hostId, std::string_view reference,
                                                std::string_view topFolder) const
{
    if (reference != topFolder)
        return Resolve(hostId, reference, topFolder);
    return Confine(hostId, reference);
}

std::string_view TSiteFiles::TopFolderOf(std::string_view reference)
{
    for (const std::string_view top : {std::string_view(ImagesFolder), std::string_view(ResourcesFolder)})
        if (reference.substr(0, top.size()) == top &&
            (reference.size() == top.size() || reference[top.size()] == '/'))
            return top;
    return {};
}

std::filesystem::path TSiteFiles::Confine(std::int32_t hostId, std::string_view reference) const
{
    const std::filesystem::path folder = SiteFolder(hostId);
    const std::filesystem::path file = folder / std::filesystem::path(std::string(reference));
    // A link inside the website's folder must not lead out of it.
    std::error_code ec;
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    const std::filesystem::path realFile = ec ? file : std::filesystem::weakly_canonical(file, ec);
    if (ec || !IsInside(realFolder, realFile))
        Refuse(reference, "it leads outside the website's folder");
    return file;
}
