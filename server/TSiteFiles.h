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
    // backslash or a ".." folder, names another top folder, or leads out of
    // the website's folder through a link.
    std::filesystem::path Resolve(std::int32_t hostId, std::string_view reference,
                                  std::string_view topFolder) const;

private:
    std::filesystem::path Root;
};
