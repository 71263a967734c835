/*
 * Reads and writes a website's style sheets. Every path goes through PathOf, which accepts only
 * the three names in kSheets, so no other file under the site folder can be reached. Write saves
 * to "<name>.saving" and renames it over the target. WriteIfMissing writes only when the sheet
 * does not exist yet.
 */
#include "TStyleSheets.h"

#include "EServiceError.h"
#include "TSiteFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {
constexpr const char* kSheets[] = {"css/style.css", "css/ie6.css", "css/ie7.css"};
}

// The name must match exactly: "css/Style.css" and "./css/style.css" are both refused.
bool TStyleSheets::IsSheet(std::string_view name)
{
    for (const char* sheet : kSheets)
        if (name == sheet)
            return true;
    return false;
}

void TStyleSheets::RequireSheet(std::string_view name)
{
    if (!IsSheet(name))
        throw EServiceError(
            "The file " + QuoteForError(name) +
            " is not one of the website's style sheets css/style.css, css/ie6.css, css/ie7.css");
}

std::filesystem::path TStyleSheets::PathOf(std::int32_t hostId, std::string_view name) const
{
    RequireSheet(name);
    return Files.SiteFolder(hostId) / std::filesystem::path(std::string(name));
}

// Returns nothing when the file is absent. A name that exists but is not a regular file, or cannot
// be opened, throws instead.
std::optional<std::string> TStyleSheets::Read(std::int32_t hostId, std::string_view name) const
{
    const std::filesystem::path path = PathOf(hostId, name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, ec) || !in)
        throw EServiceError("The style sheet " + std::string(name) + " cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text goes to a ".saving" file first and is renamed over the sheet only after the flush
// succeeds. On failure the temporary file is removed and EServiceError is thrown.
void TStyleSheets::Write(std::int32_t hostId, std::string_view name, const std::string& text) const
{
    const std::filesystem::path path = PathOf(hostId, name);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            std::filesystem::remove(temp, ec);
            throw EServiceError("The style sheet " + std::string(name) + " cannot be written");
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw EServiceError("The style sheet " + std::string(name) + " cannot be written");
    }
}

// An existing sheet is left unchanged, whatever it holds.
void TStyleSheets::WriteIfMissing(std::int32_t hostId, std::string_view name, const std::string& text) const
{
    std::error_code ec;
    if (!std::filesystem::exists(PathOf(hostId, name), ec))
        Write(hostId, name, text);
}
