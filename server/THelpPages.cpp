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

// Both paths canonical.
bool Inside(const fs::path& folder, const fs::path& file)
{
    const fs::path rest = file.lexically_relative(folder);
    return !rest.empty() && *rest.begin() != "..";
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

std::string THelpPages::DefaultFolder(const std::string& programPath)
{
    std::error_code ec;
    fs::path program = fs::canonical(programPath, ec);
    if (ec)
        program = programPath;
    // The installed data folder lies where the installation puts it relative
    // to the program's folder; the build folder has none.
    const fs::path installed = program.parent_path() / BRISKO_DATA_FROM_BIN / "help";
    if (fs::is_directory(installed, ec))
        return fs::canonical(installed, ec).string();
    return (program.parent_path() / "help").string();
}

std::string THelpPages::RunningProgram(const char* argv0)
{
    // Started through PATH, argv[0] is a bare name that says nothing of the
    // program's folder.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0 ? argv0 : "") : self.string();
}

TWebAnswer THelpPages::Page(const std::string& path) const
{
    fs::path file = Folder;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!PlainName(name))
            return NotFound(path);
        file /= name;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (path.empty() || path.back() == '/')
        file /= "index.html";
    // Whatever links the path passes through, folders or the file itself, it
    // must end at a file inside the help folder.
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec)
        return NotFound(path);
    const fs::path folder = fs::canonical(Folder, ec);
    if (ec || !Inside(folder, real) || !fs::is_regular_file(real, ec))
        return NotFound(path);
    std::ifstream in(real, std::ios::binary);
    if (!in)
        return NotFound(path);
    return {200, ContentTypeOf(file), std::string(std::istreambuf_iterator<char>(in), {})};
}
