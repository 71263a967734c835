/*
 * Decodes through libjpeg into an RGB888 QImage, reading one scanline at a time straight into the
 * image's rows. Errors come back through setjmp on failure.Jump, where the decoder and the picture
 * are released and the decoder's message is returned.
 */
#include "TJpegPicture.h"

#include "TJpegError.h"

QImage DecodeJpeg(const QByteArray& bytes, QString& error)
{
    jpeg_decompress_struct info;
    TJpegError failure;
    info.err = failure.Install();
    // Filled in before any call that can fail, so nothing needs unwinding.
    QImage* volatile picture = nullptr;
    // A nonzero return means a longjmp came back here. picture is volatile so that its value after
    // the jump can be relied on; it is deleted whether or not it had been made yet.
    if (setjmp(failure.Jump)) {
        jpeg_destroy_decompress(&info);
        delete picture;
        error = QString::fromLatin1(failure.Message);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // RGB output gives three bytes per pixel, the layout of Format_RGB888.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                         QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The pixels are moved out, and only the emptied heap image is deleted.
    QImage result = std::move(*picture);
    delete picture;
    error.clear();
    return result;
}
