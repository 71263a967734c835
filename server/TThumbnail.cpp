/*
 * Makes a JPEG thumbnail that fits inside maxSide x maxSide from a picture file. A file that
 * starts with the JPEG signature is decoded by libjpeg at a reduced DCT scale and then
 * box-averaged to the exact size. Any other picture is read by Qt, laid on white and box-averaged
 * the same way. Both paths end in Encode, which writes a JPEG at quality 85 into memory, and every
 * failure leaves Jpeg empty with a sentence in Problem.
 */
#include "TThumbnail.h"

#include "TJpegError.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

TThumbnail Fail(std::string problem)
{
    TThumbnail t;
    t.Problem = std::move(problem);
    return t;
}

struct TPixels
{
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb;
};

// Averages every target pixel over the source pixels it covers.
TPixels BoxScale(const TPixels& from, int width, int height)
{
    TPixels to;
    to.Width = width;
    to.Height = height;
    to.Rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Each target row covers source rows y0 up to y1; the max keeps at least one, so n is
        // never 0 and enlarging repeats pixels. Going from 10 columns to 3 gives the boxes 0-2,
        // 3-5 and 6-9.
        const int y0 = y * from.Height / height;
        const int y1 = std::max(y0 + 1, (y + 1) * from.Height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * from.Width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * from.Width / width);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const unsigned char* p = &from.Rgb[(static_cast<std::size_t>(sy) * from.Width + x0) * 3];
                for (int sx = x0; sx < x1; ++sx, p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            unsigned char* out = &to.Rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>((sum[c] + n / 2) / n);
        }
    }
    return to;
}

struct TFileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Decodes at the smallest DCT scale whose picture is at least width x height.
bool Decode(std::FILE* file, int maxSide, TPixels& pixels, std::string& problem)
{
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = error.Install();
    // Control comes back here through error.Jump when a later libjpeg call fails; the object is
    // destroyed and the message kept.
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        problem = std::string("The JPEG image cannot be read: ") + error.Message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        problem = "The JPEG image is in CMYK colours, which have no thumbnail";
        return false;
    }
    // The size is checked from the header alone, before any pixel is decoded; the product is taken
    // in unsigned long long so it cannot overflow.
    if (static_cast<unsigned long long>(info.image_width) * info.image_height > TThumbnail::MostPixels) {
        problem = "The JPEG image of " + std::to_string(info.image_width) + " x " +
                  std::to_string(info.image_height) + " pixels is larger than the " +
                  std::to_string(TThumbnail::MostPixels) + " pixels a thumbnail is made from";
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int w = static_cast<int>(info.image_width), h = static_cast<int>(info.image_height);
    // fit never exceeds 1, so a small picture is never enlarged; 4000 x 3000 with maxSide 200
    // gives a fit of 0.05 and 200 x 150.
    const double fit = std::min(1.0, std::min(double(maxSide) / w, double(maxSide) / h));
    const int wantW = std::max(1, int(w * fit + 0.5)), wantH = std::max(1, int(h * fit + 0.5));
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = 1;
    // The coarsest scale is tried first, each sized as libjpeg outputs it, rounded up. For 4000 x
    // 3000, 1/8 gives 500 x 375, which is still at least 200 x 150, so it is taken.
    for (const unsigned denom : {8u, 4u, 2u})
        if ((w + denom - 1) / denom >= unsigned(wantW) && (h + denom - 1) / denom >= unsigned(wantH)) {
            info.scale_denom = denom;
            break;
        }
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    pixels.Width = static_cast<int>(info.output_width);
    pixels.Height = static_cast<int>(info.output_height);
    pixels.Rgb.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height * 3);
    // Each scanline is read straight into its own row of pixels, which was sized from output_width
    // and output_height at the chosen scale.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels.Rgb[static_cast<std::size_t>(info.output_scanline) * pixels.Width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // A scaled decode such as 500 x 375 is box-averaged to the wanted 200 x 150; an exact match is
    // kept as it is.
    if (pixels.Width != wantW || pixels.Height != wantH)
        pixels = BoxScale(pixels, wantW, wantH);
    return true;
}

bool Encode(const TPixels& pixels, std::string& out, std::string& problem)
{
    jpeg_compress_struct info;
    TJpegError error;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    info.err = error.Install();
    // buffer may already hold memory from jpeg_mem_dest when a call fails, so it is freed here as
    // well.
    if (setjmp(error.Jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        problem = std::string("The thumbnail cannot be written: ") + error.Message;
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows buffer as it writes; size holds the used length once compression
    // ends.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.Width);
    info.image_height = static_cast<JDIMENSION>(pixels.Height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The cast only fits libjpeg's row type; the pixels are read here, not changed.
        JSAMPROW row = const_cast<unsigned char*>(
            &pixels.Rgb[static_cast<std::size_t>(info.next_scanline) * pixels.Width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return true;
}

} // namespace

TThumbnail TThumbnail::FromJpegFile(const std::string& path, int maxSide)
{
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return Fail("The file cannot be opened");
    unsigned char magic[3] = {0, 0, 0};
    // The first three bytes must be FF D8 FF: the JPEG start-of-image marker and the first byte of
    // the next marker.
    if (std::fread(magic, 1, 3, file.get()) != 3 || magic[0] != 0xFF || magic[1] != 0xD8 || magic[2] != 0xFF)
        return Fail("The file is not a JPEG image");
    // Rewinds so that libjpeg reads the header from byte 0.
    std::rewind(file.get());
    TPixels pixels;
    TThumbnail t;
    // Decode and Encode write their reason into t.Problem; clearing Jpeg keeps a failed result
    // empty.
    if (!Decode(file.get(), maxSide, pixels, t.Problem) || !Encode(pixels, t.Jpeg, t.Problem))
        t.Jpeg.clear();
    return t;
}

namespace {

// The pixels of a picture Qt can read, on white where it is transparent,
// scaled to fit inside maxSide x maxSide.
bool DecodeOther(const std::string& path, int maxSide, TPixels& pixels, std::string& problem)
{
    QImageReader reader(QString::fromStdString(path));
    // The format is decided by the file's bytes, not by its name's extension.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        problem = "The file is not a picture this service can read";
        return false;
    }
    const QSize size = reader.size();
    // The declared size is checked before decoding; a reader that cannot tell the size passes this
    // check and decodes anyway.
    if (size.isValid() &&
        static_cast<unsigned long long>(size.width()) * static_cast<unsigned long long>(size.height()) >
            TThumbnail::MostPixels) {
        problem = "The picture is too large to make a thumbnail of";
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        problem = "The picture cannot be read: " + reader.errorString().toStdString();
        return false;
    }
    // Transparent parts go on white, as a web page would usually show them.
    image = image.convertToFormat(QImage::Format_ARGB32);
    pixels.Width = image.width();
    pixels.Height = image.height();
    pixels.Rgb.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height * 3);
    unsigned char* out = pixels.Rgb.data();
    for (int y = 0; y < pixels.Height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < pixels.Width; ++x) {
            // Computes (c·a + 255·(255−a)) / 255 for each channel: at alpha 128 a channel of 0
            // becomes 127 and one of 255 stays 255, and alpha 255 keeps the colour.
            const unsigned a = static_cast<unsigned>(qAlpha(line[x]));
            for (const int c : {qRed(line[x]), qGreen(line[x]), qBlue(line[x])})
                *out++ = static_cast<unsigned char>((static_cast<unsigned>(c) * a + 255 * (255 - a)) / 255);
        }
    }
    // Only the longer side is compared with maxSide: 1000 x 500 with maxSide 200 becomes 200 x
    // 100, and a picture already inside the box keeps its size.
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(pixels.Width, pixels.Height));
    const int width = std::max(1, static_cast<int>(pixels.Width * scale + 0.5));
    const int height = std::max(1, static_cast<int>(pixels.Height * scale + 0.5));
    if (width != pixels.Width || height != pixels.Height)
        pixels = BoxScale(pixels, width, height);
    return true;
}

} // namespace

TThumbnail TThumbnail::FromImageFile(const std::string& path, int maxSide)
{
    unsigned char magic[3] = {0, 0, 0};
    {
        std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
        if (!file)
            return Fail("The file cannot be opened");
        const std::size_t got = std::fread(magic, 1, 3, file.get());
        if (got == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF)
            return FromJpegFile(path, maxSide);
    }
    TPixels pixels;
    TThumbnail t;
    if (!DecodeOther(path, maxSide, pixels, t.Problem) || !Encode(pixels, t.Jpeg, t.Problem))
        t.Jpeg.clear();
    return t;
}
