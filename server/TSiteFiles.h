#pragma once
// The websites' own files (images, resources) under the data folder, one
// folder per website: DIR/sites/<website id>/. A client names a file by a
// reference relative to that folder, such as "images/photos/garden.gif";
// only references that stay inside the named top folder are accepted.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class TSiteFiles
{
public:
    explicit TSiteFiles(const std::string& dataDir);

    std::filesystem::path SiteFolder(std::int32_t hostId) const;

    // The file a reference names, which must begin with topFolder and "/".
    // Throws EServiceError for a reference that is empty, absolute, holds a
    // backslash, a "." or ".." folder or an empty name, names another top
    // folder, or passes through a link that leads out of the website's
    // folder or nowhere.
    std::filesystem::path Resolve(std::int32_t hostId, std::string_view reference,
                                  std::string_view topFolder) const;
    // The same for a folder, which may also be topFolder itself.
    std::filesystem::path ResolveFolder(std::int32_t hostId, std::string_view reference,
                                        std::string_view topFolder) const;

    // Throws EServiceError for a reference that is empty, absolute, holds a
    // backslash, a zero byte, a ":", a ".." or "." folder, an empty name or
    // a name too long for a file system.
    static void CheckReference(std::string_view reference);

    // Whether a listed entry is a link that leads out of the website's folder
    // of hostId, or nowhere: its size and contents are not read through it.
    bool LeadsOutside(std::int32_t hostId, const std::filesystem::path& entry) const;

    // The two trees a website keeps its files in.
    static constexpr const char* ImagesFolder = "images";
    static constexpr const char* ResourcesFolder = "files";
    // The top folder a reference names: "images" or "files"; empty for
    // anything else.
    static std::string_view TopFolderOf(std::string_view reference);

private:
    std::filesystem::path Root;

    std::filesystem::path Confine(std::int32_t hostId, std::string_view reference) const;
};
