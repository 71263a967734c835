#pragma once
// The website's three style sheets, kept as files beside its images and
// resources: DIR/sites/<website id>/css/. Only these three names are files
// the style-sheet procedures may touch.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TSiteFiles;

class TStyleSheets
{
public:
    explicit TStyleSheets(const TSiteFiles& files) : Files(files) {}

    // True for "css/style.css", "css/ie6.css" and "css/ie7.css".
    static bool IsSheet(std::string_view name);
    // Throws EServiceError for any other name.
    static void RequireSheet(std::string_view name);

    // The sheet's text; nothing when the website has no such sheet yet.
    // Throws EServiceError when it is there but cannot be read.
    std::optional<std::string> Read(std::int32_t hostId, std::string_view name) const;
    // Replaces the sheet whole: the text goes to a new file that then takes
    // the old one's place, so a failed write leaves the old sheet as it was.
    void Write(std::int32_t hostId, std::string_view name, const std::string& text) const;
    // Writes the sheet only when the website has none (demo data).
    void WriteIfMissing(std::int32_t hostId, std::string_view name, const std::string& text) const;

private:
    std::filesystem::path PathOf(std::int32_t hostId, std::string_view name) const;

    const TSiteFiles& Files;
};
