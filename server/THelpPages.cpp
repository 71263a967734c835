#include "THelpPages.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

TWebAnswer NotFound(const std::string& path)
{
    return {404, "text/plain; charset=utf-8", "There is no help page " + path + "\n"};
}

// Names of help files: letters, digits, "-", "_" and ".", not starting with
// a dot, so nothing outside the folder or hidden in it can be named.
bool PlainName(const std::string& name)
{
    if (name.empty() || name.front() == '.' || name.size() > 100)
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

const char* ContentTypeOf(const fs::path& file)
{
    const std::string ext = file.extension().string();
    if (ext == ".html")
        return "text/html; charset=utf-8";
    if (ext == ".css")
        return "text/css; charset=utf-8";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg")
        return "image/jpeg";
    return "application/octet-stream";
}

} // namespace

THelpPages::THelpPages(std::string folder) : Folder(std::move(folder)) {}

std::string THelpPages::BesideProgram(const std::string& programPath)
{
    std::error_code ec;
    fs::path program = fs::canonical(programPath, ec);
    if (ec)
        program = programPath;
    return (program.parent_path() / "help").string();
}

TWebAnswer THelpPages::Page(const std::string& path) const
{
    fs::path file = Folder;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!PlainName(name))
            return NotFound(path);
        file /= name;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (path.empty() || path.back() == '/')
        file /= "index.html";
    // Links inside the folder only: a help file that is a link to elsewhere
    // is not served.
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)))
        return NotFound(path);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return NotFound(path);
    return {200, ContentTypeOf(file), std::string(std::istreambuf_iterator<char>(in), {})};
}
