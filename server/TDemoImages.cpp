/*
 * Builds the four demo image formats byte by byte into strings, with no image library. Each public
 * function first checks the size. It then asks the caller's picture callback for colours pixel by
 * pixel, or block by block for JPEG. Headers and data are assembled through the helpers above:
 * big-endian writers, chunk and segment framing, Adler-32 with a stored-block zlib wrapper for
 * PNG, two bit packers for GIF and JPEG entropy data, and a canonical Huffman table for JPEG DC
 * values. Little-endian fields go through PutLe16 and PutLe32, and each PNG chunk checksum through
 * Crc32.
 */
#include "TDemoImages.h"

#include "TBinaryWriting.h"

#include <array>
#include <stdexcept>

namespace {

void Be16(std::string& out, unsigned v)
{
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
}

void Be32(std::string& out, std::uint32_t v)
{
    Be16(out, v >> 16);
    Be16(out, v & 0xffff);
}

std::uint32_t Adler32(const std::string& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (const char c : bytes) {
        // The Adler-32 sums are taken modulo 65521; a starts at 1, so an empty input gives 1.
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PngChunk(std::string& out, const char* type, const std::string& data)
{
    Be32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type letters and the data but not the length, which is why type and
    // data are joined first.
    const std::string typed = type + data;
    out += typed;
    Be32(out, Crc32(typed));
}

// A zlib stream of stored deflate blocks: valid, just not smaller.
std::string ZlibStored(const std::string& raw)
{
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        // The do-while emits one final block even for empty input. For example, 70000 bytes give a
        // 65535-byte block, then a last one of 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        PutLe16(out, static_cast<unsigned>(n));
        // NLEN is the one's complement of LEN, both little-endian, as stored blocks require.
        PutLe16(out, static_cast<unsigned>(~n & 0xffff));
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    Be32(out, Adler32(raw));
    return out;
}

void CheckSize(int width, int height, int most)
{
    // Each format passes its own limit: 4096 for PNG, 65535 where the header fields are 16 bits,
    // and 256 for ICO.
    if (width < 1 || height < 1 || width > most || height > most)
        throw std::invalid_argument("image size out of range");
}

// Bits written least significant first, as GIF packs its codes.
class TLsbBits
{
public:
    void Put(unsigned code, int width)
    {
        // Count stays below 8 between calls, so a code of up to 24 bits fits beside it in the
        // 32-bit accumulator; GIF codes here have at most 9 bits.
        Acc |= static_cast<std::uint32_t>(code) << Count;
        Count += width;
        while (Count >= 8) {
            Bytes += static_cast<char>(Acc & 0xff);
            Acc >>= 8;
            Count -= 8;
        }
    }
    std::string Finish()
    {
        if (Count > 0)
            Bytes += static_cast<char>(Acc & 0xff);
        return Bytes;
    }

private:
    std::string Bytes;
    std::uint32_t Acc = 0;
    int Count = 0;
};

// Bits written most significant first with the 0xFF byte stuffing of JPEG
// entropy-coded data.
class TJpegBits
{
public:
    void Put(std::uint32_t bits, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            // Fills bytes from the top bit down: Put(5, 3) appends the bits 1, 0, 1.
            Acc = static_cast<std::uint8_t>((Acc << 1) | ((bits >> i) & 1));
            if (++Count == 8)
                Flush();
        }
    }
    std::string Finish()
    {
        // Pad the last byte with one bits.
        while (Count != 0)
            Put(1, 1);
        return Bytes;
    }

private:
    void Flush()
    {
        Bytes += static_cast<char>(Acc);
        // A 0xFF in entropy data must be followed by a zero byte so that decoders do not read it
        // as a marker.
        if (Acc == 0xff)
            Bytes += '\0';
        Acc = 0;
        Count = 0;
    }
    std::string Bytes;
    std::uint8_t Acc = 0;
    int Count = 0;
};

// The DC table of the usual luminance tables (categories 0 to 11).
constexpr std::array<std::uint8_t, 16> kDcCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};

struct THuffCode
{
    std::uint32_t Bits = 0;
    int Length = 0;
};

// Canonical codes for symbols 0, 1, 2, ... from the count of codes per length.
std::array<THuffCode, 12> DcCodes()
{
    std::array<THuffCode, 12> codes{};
    std::uint32_t code = 0;
    std::size_t symbol = 0;
    // The code shifts left after each length. With these counts, symbol 0 gets 00, symbols 1 to 5
    // get 010 to 110, symbol 6 gets 1110 and symbol 7 gets 11110, and so on to symbol 11.
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < kDcCounts[length - 1]; ++i)
            codes[symbol++] = {code++, length};
        code <<= 1;
    }
    return codes;
}

void JpegSegment(std::string& out, std::uint8_t marker, const std::string& body)
{
    out += '\xff';
    out += static_cast<char>(marker);
    Be16(out, static_cast<unsigned>(body.size() + 2));
    out += body;
}

int Clamp(double v)
{
    // The bounds are the DC values a full 0 to 255 range produces: (0 - 128) * 8 = -1024 and (255
    // - 128) * 8 = 1016. Differences therefore stay within 2040, category 11, the last one in the
    // DC table.
    return v < -1024 ? -1024 : v > 1016 ? 1016 : static_cast<int>(v);
}

} // namespace

std::string TDemoImages::Png(int width, int height, const TPicture& picture)
{
    CheckSize(width, height, 4096);
    std::string ihdr;
    Be32(ihdr, static_cast<std::uint32_t>(width));
    Be32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string raw;
    // Each row is one filter byte plus four per pixel: 120 by 60 gives 60 * 481 = 28860 bytes, a
    // single stored block.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // filter type none
        for (int x = 0; x < width; ++x) {
            const TRgba c = picture(x, y);
            raw += static_cast<char>(c.R);
            raw += static_cast<char>(c.G);
            raw += static_cast<char>(c.B);
            raw += static_cast<char>(c.A);
        }
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    PngChunk(out, "IHDR", ihdr);
    PngChunk(out, "IDAT", ZlibStored(raw));
    PngChunk(out, "IEND", "");
    return out;
}

std::string TDemoImages::Gif(int width, int height, const std::vector<TRgba>& palette,
                             const TIndexedPicture& picture)
{
    CheckSize(width, height, 65535);
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("a GIF palette has 1 to 256 colours");
    int bits = 1; // the table holds 2^bits colours
    // Finds the smallest table that holds the palette: six colours give bits 3, a table of 8.
    while ((1u << bits) < palette.size())
        ++bits;
    // GIF's LZW needs a minimum code size of at least 2, so a two-colour palette still uses 2.
    const int minCodeSize = bits < 2 ? 2 : bits;

    std::string out = "GIF89a";
    PutLe16(out, static_cast<unsigned>(width));
    PutLe16(out, static_cast<unsigned>(height));
    // Sets the global table flag and stores bits - 1 in both the colour resolution and table size
    // fields; bits 3 gives 0xA2.
    out += static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)); // global table of 2^bits entries
    out += '\0';                                                     // background colour index
    out += '\0';                                                     // no aspect ratio
    for (std::size_t i = 0; i < (1u << bits); ++i) {
        // Slots beyond the palette are padded with black so that the table has exactly 2^bits
        // entries.
        const TRgba c = i < palette.size() ? palette[i] : TRgba{};
        out += static_cast<char>(c.R);
        out += static_cast<char>(c.G);
        out += static_cast<char>(c.B);
    }
    out += ',';
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, static_cast<unsigned>(width));
    PutLe16(out, static_cast<unsigned>(height));
    out += '\0'; // no local table, not interlaced
    out += static_cast<char>(minCodeSize);

    // Every pixel goes out as its own literal code. A clear code comes again
    // before the decoder's table would outgrow the code width, so the width
    // stays minCodeSize + 1 throughout.
    const unsigned clear = 1u << minCodeSize;
    const int codeWidth = minCodeSize + 1;
    // With six colours the clear code is 8, the end code 9 and the width 4, and a clear comes
    // before every five literals. After a clear the decoder's next free code is clear + 2, and
    // each literal after the first takes one more. It therefore reaches at most 2 * clear - 2,
    // which is 14 here, never the 16 that would widen the codes.
    const int literalsPerClear = static_cast<int>(clear) - 3;
    TLsbBits codes;
    int sinceClear = literalsPerClear;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (sinceClear == literalsPerClear) {
                codes.Put(clear, codeWidth);
                sinceClear = 0;
            }
            // The modulo keeps an index beyond the palette from producing a code that is not a
            // literal.
            codes.Put(picture(x, y) % palette.size(), codeWidth);
            ++sinceClear;
        }
    codes.Put(clear + 1, codeWidth); // end of information
    const std::string data = codes.Finish();
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        out += static_cast<char>(n);
        out.append(data, at, n);
    }
    out += '\0'; // block terminator
    out += ';';  // trailer
    return out;
}

std::string TDemoImages::Jpeg(int width, int height, const TPicture& picture)
{
    CheckSize(width, height, 65535);
    std::string out = "\xff\xd8";
    JpegSegment(out, 0xe0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    // Quantisation table 0, every step 1.
    JpegSegment(out, 0xdb, std::string(1, '\0') + std::string(64, '\x01'));
    std::string sof = "\x08";
    Be16(sof, static_cast<unsigned>(height));
    Be16(sof, static_cast<unsigned>(width));
    sof += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10); // Y, Cb, Cr, no subsampling
    JpegSegment(out, 0xc0, sof);
    // DC table 0: categories 0 to 11. AC table 0: only end-of-block, code "0".
    std::string dht(1, '\x00');
    dht.append(reinterpret_cast<const char*>(kDcCounts.data()), kDcCounts.size());
    for (char s = 0; s < 12; ++s)
        dht += s;
    dht += '\x10';
    dht += '\x01';
    dht += std::string(15, '\0');
    dht += '\0';
    JpegSegment(out, 0xc4, dht);
    JpegSegment(out, 0xda, std::string("\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00", 10));

    const auto dcCodes = DcCodes();
    TJpegBits bits;
    std::array<int, 3> previous = {0, 0, 0};
    // Partial blocks round up: width 10 gives 2 blocks across, and the clamp samples column 9
    // instead of the centre at 12.
    const int blocksX = (width + 7) / 8;
    const int blocksY = (height + 7) / 8;
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX; ++bx) {
            const TRgba c = picture(std::min(bx * 8 + 4, width - 1), std::min(by * 8 + 4, height - 1));
            const double y = 0.299 * c.R + 0.587 * c.G + 0.114 * c.B;
            const double cb = 128 - 0.168736 * c.R - 0.331264 * c.G + 0.5 * c.B;
            const double cr = 128 + 0.5 * c.R - 0.418688 * c.G - 0.081312 * c.B;
            // With every quantisation step 1 and no AC terms, a flat block's DC coefficient is
            // eight times its level minus 128; luminance 200 gives 576.
            const std::array<int, 3> dc = {Clamp((y - 128) * 8), Clamp((cb - 128) * 8),
                                           Clamp((cr - 128) * 8)};
            for (int k = 0; k < 3; ++k) {
                // Each DC value is coded as the difference from the same component in the previous
                // block, which previous keeps per component.
                const int diff = dc[k] - previous[k];
                previous[k] = dc[k];
                int category = 0;
                // The category is the bit length of the absolute difference: 5 gives 3.
                for (int m = diff < 0 ? -diff : diff; m > 0; m >>= 1)
                    ++category;
                bits.Put(dcCodes[category].Bits, dcCodes[category].Length);
                if (category > 0) {
                    // Negative values are sent as one's complement within their category: -5 in
                    // category 3 gives 2, the bits 010.
                    const int extra = diff < 0 ? diff + (1 << category) - 1 : diff;
                    bits.Put(static_cast<std::uint32_t>(extra), category);
                }
                bits.Put(0, 1); // end of block: no AC coefficients
            }
        }
    out += bits.Finish();
    out += "\xff\xd9";
    return out;
}

std::string TDemoImages::Ico(int width, int height, const TPicture& picture)
{
    CheckSize(width, height, 256);
    // Mask rows hold one bit per pixel, padded to 4 bytes: width 16 gives 4 bytes per row, 64
    // bytes for 16 rows.
    const std::size_t maskRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    std::string bmp;
    PutLe32(bmp, 40);
    PutLe32(bmp, static_cast<std::uint32_t>(width));
    // Icon bitmaps count the AND mask rows in the height, so the height is doubled.
    PutLe32(bmp, static_cast<std::uint32_t>(height * 2)); // colour rows and mask rows
    PutLe16(bmp, 1);
    PutLe16(bmp, 32);
    PutLe32(bmp, 0);
    PutLe32(bmp, 0);
    PutLe32(bmp, 0);
    PutLe32(bmp, 0);
    PutLe32(bmp, 0);
    PutLe32(bmp, 0);
    for (int y = height - 1; y >= 0; --y) // bottom row first
        for (int x = 0; x < width; ++x) {
            const TRgba c = picture(x, y);
            bmp += static_cast<char>(c.B);
            bmp += static_cast<char>(c.G);
            bmp += static_cast<char>(c.R);
            bmp += static_cast<char>(c.A);
        }
    // The alpha channel decides; the AND mask stays clear.
    bmp += std::string(maskRow * static_cast<std::size_t>(height), '\0');

    std::string out;
    PutLe16(out, 0);
    PutLe16(out, 1); // icon
    PutLe16(out, 1); // one image
    out += static_cast<char>(width == 256 ? 0 : width);
    out += static_cast<char>(height == 256 ? 0 : height);
    out += '\0'; // no palette
    out += '\0';
    PutLe16(out, 1);
    PutLe16(out, 32);
    PutLe32(out, static_cast<std::uint32_t>(bmp.size()));
    // The image starts after the 6-byte header and the one 16-byte directory entry.
    PutLe32(out, 6 + 16);
    return out + bmp;
}
