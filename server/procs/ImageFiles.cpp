// The dimensions of a website's image files, read from the files stored for
// it.

#include "Procs.h"
#include "TImageSize.h"
#include "TProcRegistry.h"
#include "TSiteFiles.h"

#include <filesystem>

namespace {

TReplyRow SizeRow(const std::string& result, std::uint32_t height, std::uint32_t width)
{
    return {{"result", result}, {"fheight", std::to_string(height)}, {"fwidth", std::to_string(width)}};
}

// A reference that points outside the images folder is refused with an error
// text; a file that is missing or not an image answers its reason in
// "result", as the client tells the user the file may have gone.
TReplyRows GetImageFileHeightWidth(TProcContext& ctx, const TSiteFiles& files)
{
    const std::filesystem::path path = files.Resolve(ctx.HostId, ctx.Str("file"), "images");
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return {SizeRow("The file is a folder", 0, 0)};
    if (!std::filesystem::is_regular_file(path, ec))
        return {SizeRow("The file does not exist", 0, 0)};
    const TImageSize size = TImageSize::ReadFile(path.string());
    if (!size.Ok())
        return {SizeRow(size.Problem, 0, 0)};
    return {SizeRow("OK", size.Height, size.Width)};
}

} // namespace

void RegisterImageFileProcs(TProcRegistry& procs, const TSiteFiles& files)
{
    procs.Add({"getImageFileHeightWidth",
               {{"file", TParamType::Str}},
               /*NeedsWebsite=*/true,
               [&files](TProcContext& ctx) { return GetImageFileHeightWidth(ctx, files); }});
}
