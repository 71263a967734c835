// Image dimensions read from headers, and the demo image encoders checked
// against Qt's decoders.

#include "TDemoImages.h"
#include "TImageSize.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Feeds the bytes to TImageSize::Read through a stream, as a file would be.
TImageSize SizeOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    return TImageSize::Read(in);
}

// Builds a JPEG segment: 0xff, the marker, then a big-endian length counting its own two bytes.
// For a 60000-byte body the length is 60002 = 0xEA62, written as 0xEA then 0x62.
std::string Segment(unsigned char marker, const std::string& body)
{
    std::string s = {'\xff', static_cast<char>(marker), static_cast<char>((body.size() + 2) >> 8),
                     static_cast<char>((body.size() + 2) & 0xff)};
    return s + body;
}

// Precision, height 0x0102 (258), width 0x0304 (772), one component.
const std::string kFrame("\x08\x01\x02\x03\x04\x01\x01\x11\x00", 9);

struct THeaderCase
{
    // Problem is empty when the header was read successfully; otherwise it names the fault and the
    // sizes stay 0.
    const char* Case;
    std::string Bytes;
    std::uint32_t Width, Height;
    std::string Problem;
};

TEST(ImageSize, ReadsHeadersAndNamesWhatIsWrong)
{
    const std::string soi = "\xff\xd8";
    const std::string png = "\x89PNG\r\n\x1a\n";
    // The JPEG cases check that the reader skips segments by their length, ignores fill bytes and
    // tables that are not frames, and stops at a scan or at the end of the data.
    const THeaderCase cases[] = {
        {"JpegFrameAfterLargeSegments",
         soi + Segment(0xe1, std::string(60000, 'x')) + Segment(0xdb, std::string(67, '\1')) +
             Segment(0xc0, kFrame),
         772, 258, ""},
        {"JpegProgressiveFrame", soi + Segment(0xc2, kFrame), 772, 258, ""},
        {"JpegFillBytesBeforeMarker", soi + "\xff\xff\xff" + Segment(0xc1, kFrame).substr(1), 772, 258, ""},
        {"JpegHuffmanTableIsNoFrame",
         soi + Segment(0xc4, std::string("\x00\x01\x02\x03\x04\x05", 6)) + Segment(0xc0, kFrame), 772, 258,
         ""},
        {"JpegScanBeforeFrame", soi + Segment(0xda, "abc") + Segment(0xc0, kFrame), 0, 0,
         "The JPEG file has no frame header"},
        {"JpegCutInFrame", soi + Segment(0xc0, kFrame).substr(0, 7), 0, 0, "The JPEG file is damaged"},
        {"JpegSegmentLongerThanFile", soi + "\xff\xe1\xff\xff" + "abc", 0, 0, "The JPEG file is damaged"},
        {"JpegEndsAfterSegment", soi + Segment(0xe0, "JFIF"), 0, 0, "The JPEG file is damaged"},
        {"JpegGarbageBetweenSegments", soi + "abc", 0, 0, "The JPEG file is damaged"},
        {"PngHeader", png + std::string("\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x02", 16), 256, 2, ""},
        {"PngWithoutHeaderChunk", png + std::string("\0\0\0\x0dIDAT\0\0\x01\x00\0\0\0\x02", 16), 0, 0,
         "The PNG file is damaged"},
        {"PngZeroWidth", png + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x02", 16), 0, 0,
         "The image has no pixels"},
        {"Gif87", std::string("GIF87a\x2c\x01\x05\x00", 10), 300, 5, ""},
        {"GifCut", "GIF89a\x2c", 0, 0, "The GIF file is damaged"},
        {"IconLargestImage",
         std::string("\0\0\1\0\2\0", 6) + std::string("\x10\x10\0\0\1\0\x20\0\0\0\0\0\0\0\0\0", 16) +
             std::string("\0\0\0\0\1\0\x20\0\0\0\0\0\0\0\0\0", 16),
         256, 256, ""},
        {"IconWithoutImages", std::string("\0\0\1\0\0\0", 6), 0, 0, "The icon file holds no image"},
        {"IconCutDirectory", std::string("\0\0\1\0\2\0\x10\x10", 8), 0, 0, "The icon file is damaged"},
        {"Bitmap", "BM\x36\x00\x00\x00", 0, 0, "The file is not a PNG, GIF, JPEG or ICO image"},
        {"Empty", "", 0, 0, "The file is empty"},
    };
    for (const THeaderCase& c : cases) {
        const TImageSize size = SizeOf(c.Bytes);
        EXPECT_EQ(size.Problem, c.Problem) << c.Case;
        EXPECT_EQ(size.Width, c.Width) << c.Case;
        EXPECT_EQ(size.Height, c.Height) << c.Case;
    }
}

// The format is given explicitly, so Qt decodes with that reader instead of guessing.
QImage Decode(const std::string& bytes, const char* format)
{
    return QImage::fromData(QByteArray(bytes.data(), static_cast<int>(bytes.size())), format);
}

// Compares only red, green and blue, each within tolerance; alpha is ignored. It is used for the
// lossy JPEG.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Odd sizes, and a GIF long enough that its codes would outgrow their width
// if the encoder's clear codes came too late.
TEST(DemoImages, DecodeToTheirSizeAndColours)
{
    // Four solid blocks split at x = 10 and y = 6. On 21 by 13 the blocks are unequal, which
    // exercises odd sizes.
    const auto quarters = [](int x, int y) -> TRgba {
        return x < 10 ? (y < 6 ? TRgba{200, 30, 40, 255} : TRgba{20, 160, 40, 255})
                      : (y < 6 ? TRgba{30, 60, 220, 255} : TRgba{240, 240, 240, 255});
    };
    const QImage png = Decode(TDemoImages::Png(21, 13, quarters), "PNG");
    ASSERT_EQ(png.size(), QSize(21, 13));
    // (2,2) lies in the top-left block, and (20,12) is the last pixel, in the bottom-right block.
    EXPECT_EQ(png.pixel(2, 2), qRgb(200, 30, 40));
    EXPECT_EQ(png.pixel(20, 12), qRgb(240, 240, 240));

    // Palette entry i is (i, 255 - i, 7), so each index maps to a distinct colour.
    std::vector<TRgba> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7, 255});
    const QImage gif =
        Decode(TDemoImages::Gif(301, 97, palette,
                                [](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y) % 256); }),
               "GIF");
    ASSERT_EQ(gif.size(), QSize(301, 97));
    for (const QPoint p : {QPoint(0, 0), QPoint(150, 40), QPoint(300, 96)}) {
        // Example: at (300,96), 300*7 + 96 = 2196, and 2196 mod 256 = 148, so the expected colour
        // is (148, 107, 7).
        const int i = (p.x() * 7 + p.y()) % 256;
        EXPECT_EQ(gif.pixel(p), qRgb(i, 255 - i, 7)) << p.x() << "," << p.y();
    }

    const QImage jpeg = Decode(TDemoImages::Jpeg(21, 13, quarters), "JPEG");
    ASSERT_EQ(jpeg.size(), QSize(21, 13));
    // Samples sit away from block edges, where JPEG blurs colours, and allow 12 levels of error.
    EXPECT_TRUE(Near(jpeg.pixel(3, 3), qRgb(200, 30, 40), 12));
    EXPECT_TRUE(Near(jpeg.pixel(20, 12), qRgb(240, 240, 240), 12));

    // The left half is fully transparent, to check that the icon keeps alpha.
    const QImage ico =
        Decode(TDemoImages::Ico(16, 16,
                                [](int x, int) -> TRgba {
                                    return x < 8 ? TRgba{0, 0, 0, 0} : TRgba{10, 120, 200, 255};
                                }),
               "ICO");
    ASSERT_EQ(ico.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(ico.pixel(2, 5)), 0);
    EXPECT_EQ(ico.pixel(12, 5), qRgb(10, 120, 200));

    // The header reader agrees with the encoders.
    for (const auto& [bytes, w, h] : {std::tuple{TDemoImages::Png(21, 13, quarters), 21u, 13u},
                                      std::tuple{TDemoImages::Jpeg(300, 200, quarters), 300u, 200u},
                                      std::tuple{TDemoImages::Ico(32, 32, quarters), 32u, 32u}}) {
        const TImageSize size = SizeOf(bytes);
        // Ok must be true whenever Problem is empty; the message shows the problem when it fails.
        EXPECT_TRUE(size.Ok()) << size.Problem;
        EXPECT_EQ(size.Width, w);
        EXPECT_EQ(size.Height, h);
    }
}

} // namespace
