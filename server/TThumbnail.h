#pragma once
// A small JPEG picture of a stored image, for the file manager's view. A JPEG
// is decoded at the smallest of libjpeg's DCT scales that still covers the
// thumbnail, so a large photograph costs a fraction of a full decode; the
// other kinds the file manager lists (PNG, GIF, ICO) are read with Qt's image
// readers. Either is averaged down to fit and encoded as JPEG by libjpeg.

#include <string>

struct TThumbnail
{
    std::string Jpeg;    // the encoded picture; empty when Problem is set
    std::string Problem; // why there is none, in a few words

    bool Ok() const { return Problem.empty(); }

    // Pictures above this many pixels are refused before decoding: a header
    // can claim 65500 x 65500 in a few hundred bytes. A 100-megapixel camera's
    // photographs still pass.
    static constexpr unsigned long long MostPixels = 100'000'000ULL;

    // Fits the picture inside maxSide x maxSide pixels, keeping its shape;
    // a smaller picture keeps its size.
    static TThumbnail FromJpegFile(const std::string& path, int maxSide = 150);
    // Any picture kind, told by its first bytes rather than its name.
    static TThumbnail FromImageFile(const std::string& path, int maxSide = 150);
};
