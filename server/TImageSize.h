#pragma once
// The width and height of an image file, read from its header alone: PNG,
// GIF, JPEG (from its start-of-frame segment, past any others) and ICO (its
// largest image). Nothing but the few header bytes is read, so a large file
// costs no more than a small one.

#include <cstdint>
#include <istream>
#include <string>

struct TImageSize
{
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    // Empty when the size was read; otherwise why not, in a few words.
    std::string Problem;

    bool Ok() const { return Problem.empty(); }

    static TImageSize Read(std::istream& in);
    static TImageSize ReadFile(const std::string& path);
};
