#pragma once
// Small image files made in code for the demo website, in the four formats
// the service reads dimensions from. Each is a complete, decodable file
// written by the simplest valid encoding of its format: PNG with stored
// (uncompressed) deflate blocks, GIF with literal-only LZW codes, baseline
// JPEG with one flat colour per 8x8 block, and ICO holding a 32-bit bitmap.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TRgba
{
    std::uint8_t R = 0, G = 0, B = 0, A = 255;
};

class TDemoImages
{
public:
    using TPicture = std::function<TRgba(int x, int y)>;
    // For GIF: the palette index of a pixel.
    using TIndexedPicture = std::function<std::uint8_t(int x, int y)>;

    static std::string Png(int width, int height, const TPicture& picture);
    // At most 256 palette entries.
    static std::string Gif(int width, int height, const std::vector<TRgba>& palette,
                           const TIndexedPicture& picture);
    // Each 8x8 block takes the colour of its centre pixel.
    static std::string Jpeg(int width, int height, const TPicture& picture);
    // One image of at most 256 by 256 pixels, with transparency.
    static std::string Ico(int width, int height, const TPicture& picture);
};
