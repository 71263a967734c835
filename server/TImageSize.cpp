/*
 * Reads an image's pixel size from the first bytes of a stream. Read matches the leading
 * signature, positions the stream just past it and hands over to one format reader, which reads
 * only the few fields it needs. Every path ends in Size or Fail, so a result has either both
 * dimensions nonzero and an empty Problem, or zero dimensions and a reason.
 */
#include "TImageSize.h"

#include <array>
#include <fstream>

namespace {

TImageSize Fail(const char* problem)
{
    TImageSize size;
    size.Problem = problem;
    return size;
}

TImageSize Size(std::uint32_t width, std::uint32_t height)
{
    // A zero dimension is refused here for every format, so a GIF screen of 0×10 or a JPEG frame
    // of height 0 is reported as having no pixels rather than returned as a size.
    if (width == 0 || height == 0)
        return Fail("The image has no pixels");
    TImageSize size;
    size.Width = width;
    size.Height = height;
    return size;
}

// Reads exactly n bytes or fails.
bool ReadBytes(std::istream& in, unsigned char* to, std::size_t n)
{
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

std::uint32_t Be16(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 8) | p[1];
}

std::uint32_t Be32(const unsigned char* p)
{
    return (Be16(p) << 16) | Be16(p + 2);
}

std::uint32_t Le16(const unsigned char* p)
{
    return (std::uint32_t(p[1]) << 8) | p[0];
}

TImageSize ReadPng(std::istream& in)
{
    // After the signature: the IHDR chunk's length (4) and type (4), then
    // width and height.
    std::array<unsigned char, 16> ihdr{};
    // No seek is needed: the 8 bytes Read consumed were exactly the signature. A file whose first
    // chunk is not IHDR counts as damaged.
    if (!ReadBytes(in, ihdr.data(), ihdr.size()) || std::string(ihdr.begin() + 4, ihdr.begin() + 8) != "IHDR")
        return Fail("The PNG file is damaged");
    return Size(Be32(ihdr.data() + 8), Be32(ihdr.data() + 12));
}

TImageSize ReadGif(std::istream& in)
{
    std::array<unsigned char, 4> screen{};
    if (!ReadBytes(in, screen.data(), screen.size()))
        return Fail("The GIF file is damaged");
    // The two little-endian words after the 6-byte header are the screen's width and height; bytes
    // 0x40 0x01 give 320.
    return Size(Le16(screen.data()), Le16(screen.data() + 2));
}

bool IsFrameMarker(unsigned char m)
{
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

TImageSize ReadJpeg(std::istream& in)
{
    for (;;) {
        // A file that ends before its scan or end marker was cut short.
        unsigned char byte = 0;
        if (!ReadBytes(in, &byte, 1) || byte != 0xff)
            return Fail("The JPEG file is damaged");
        // Markers may be padded with any number of 0xFF bytes.
        unsigned char marker = 0xff;
        // Example: FF FF FF C0 leaves marker C0 once the padding is skipped.
        while (marker == 0xff)
            if (!ReadBytes(in, &marker, 1))
                return Fail("The JPEG file is damaged");
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;
        if (marker == 0xd9 || marker == 0xda)
            return Fail("The JPEG file has no frame header");
        std::array<unsigned char, 2> length{};
        if (!ReadBytes(in, length.data(), 2) || Be16(length.data()) < 2)
            return Fail("The JPEG file is damaged");
        if (IsFrameMarker(marker)) {
            // Precision (1), height (2), width (2).
            std::array<unsigned char, 5> frame{};
            if (Be16(length.data()) < 7 || !ReadBytes(in, frame.data(), frame.size()))
                return Fail("The JPEG file is damaged");
            // The frame stores height before width, hence the swapped offsets: 00 10 00 20 after
            // the precision byte give height 16 and width 32.
            return Size(Be16(frame.data() + 3), Be16(frame.data() + 1));
        }
        // The length counts its own two bytes, so a length of 16 skips 14 payload bytes to the
        // next marker. A seek past the end, or a segment ending exactly at the end, fails the
        // check below.
        in.seekg(Be16(length.data()) - 2, std::ios::cur);
        if (!in || in.peek() == std::char_traits<char>::eof())
            return Fail("The JPEG file is damaged");
    }
}

TImageSize ReadIco(std::istream& in)
{
    std::array<unsigned char, 2> count{};
    if (!ReadBytes(in, count.data(), 2) || Le16(count.data()) == 0)
        return Fail("The icon file holds no image");
    // The icon's size is that of its largest image; 0 in a directory entry
    // stands for 256.
    std::uint32_t width = 0, height = 0;
    for (std::uint32_t i = 0; i < Le16(count.data()); ++i) {
        std::array<unsigned char, 16> entry{};
        if (!ReadBytes(in, entry.data(), entry.size()))
            return Fail("The icon file is damaged");
        const std::uint32_t w = entry[0] == 0 ? 256 : entry[0];
        const std::uint32_t h = entry[1] == 0 ? 256 : entry[1];
        // Largest by area, and on a tie the earlier entry stays: entries 32×32 and 0×0 give 1024
        // and 65536, so the icon is 256×256.
        if (w * h > width * height) {
            width = w;
            height = h;
        }
    }
    return Size(width, height);
}

} // namespace

TImageSize TImageSize::Read(std::istream& in)
{
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    // A file shorter than 8 bytes set eof and fail on the read above; without clearing, the seeks
    // below would do nothing. got still records how many bytes arrived.
    in.clear();
    const auto startsWith = [&](const char* magic, std::size_t n) {
        // The signatures are char, which may be signed, so each byte is cast before comparing;
        // otherwise bytes like 0x89 or 0xFF would never match.
        return got >= n && std::equal(magic, magic + n, head.begin(), [](char a, unsigned char b) {
                   return static_cast<unsigned char>(a) == b;
               });
    };
    if (startsWith("\x89PNG\r\n\x1a\n", 8))
        return ReadPng(in);
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) {
        // Read consumed 8 bytes, two more than the GIF header, so the stream moves back to offset
        // 6, counted from the stream's start.
        in.seekg(6);
        return ReadGif(in);
    }
    if (startsWith("\xff\xd8", 2)) {
        in.seekg(2);
        return ReadJpeg(in);
    }
    // Reserved 0, then type 1 for an icon.
    if (startsWith("\0\0\1\0", 4)) {
        in.seekg(4);
        return ReadIco(in);
    }
    if (got == 0)
        return Fail("The file is empty");
    return Fail("The file is not a PNG, GIF, JPEG or ICO image");
}

TImageSize TImageSize::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail("The file does not exist");
    return Read(in);
}
