// What a dropped or pasted picture becomes: names, folder, the smaller copy
// (turned upright by its EXIF orientation, the original untouched) and the
// tag.

#include "TPictureRules.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Converts UTF-8 literals so that names such as "Über" and "Straße" reach the rules intact.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// A JPEG of size whose EXIF data says to turn it by orientation (6: 90°
// clockwise, 1: as stored).
QByteArray JpegWithOrientation(const QSize& size, int orientation)
{
    // A plain single-colour picture is enough, because only its size and its orientation tag are
    // checked.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    {
        // The buffer lives in its own block, so writing is finished before jpeg is spliced below.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
    }
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0*\0\0\0\x08", 8);
    exif += QByteArray("\0\x01", 2);                               // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);              // orientation, SHORT, 1
    // The orientation is stored as a two-byte value whose high byte is zero, followed by two zero
    // bytes that fill the entry's value field.
    exif += char(0), exif += char(orientation), exif += QByteArray(2, 0);
    exif += QByteArray(4, 0);                                      // no next IFD
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes: the payload is 6+8+2+8+4+4 = 32 bytes, so the
    // length is 34, written high byte first.
    const int length = exif.size() + 2;
    segment += char(length >> 8), segment += char(length & 0xFF);
    // The new segment goes right after the two-byte start-of-image marker, ahead of every segment
    // the encoder wrote.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// Returns the path even when the open fails; the failure is only recorded, and the file closes
// when f goes out of scope.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

} // namespace

// A name is the cleaned page name, a hyphen, the yyyyMMdd-hhmmss stamp, then .jpg for a photo or
// .png otherwise. A page name that cleans to nothing, including one that leaves only hyphens,
// becomes "picture".
TEST(PictureRules, NamesFolderAndTag)
{
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 2));
    struct Case { const char* page; bool photo; const char* name; };
    const Case cases[] = {
        {"Home", false, "home-20260307-090502.png"},
        {"Über uns & Kontakt!", true, "ber-uns-kontakt-20260307-090502.jpg"},
        {"  --  ", false, "picture-20260307-090502.png"},
        {"", true, "picture-20260307-090502.jpg"},
        {"<script>", false, "script-20260307-090502.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PastedPictureName(S(c.page), when, c.photo), S(c.name)) << c.page;

    // RGB32 has no alpha channel and ARGB32 has one. These cases show a paste counting as a photo
    // only when image/jpeg is offered and the image has no alpha channel.
    QImage opaque(4, 4, QImage::Format_RGB32), clear(4, 4, QImage::Format_ARGB32);
    EXPECT_TRUE(PastedAsPhoto({S("image/jpeg"), S("image/png")}, opaque));
    EXPECT_FALSE(PastedAsPhoto({S("image/jpeg")}, clear)); // transparency stays
    EXPECT_FALSE(PastedAsPhoto({S("image/png"), S("application/x-qt-image")}, opaque));

    EXPECT_EQ(PictureFolder({}), S("images"));
    EXPECT_EQ(PictureFolder(S("images/holiday")), S("images/holiday"));

    // The check ignores case and looks only at the last extension, so "a.jpg.exe" is refused. Bare
    // "jpg" has no extension, and .svg and .ico are not taken.
    for (const char* yes : {"a.jpg", "B.JPEG", "c.Png", "/x/d.gif"})
        EXPECT_TRUE(IsPictureFile(S(yes))) << yes;
    for (const char* no : {"a.txt", "jpg", "a.jpg.exe", "a.svg", "a.ico"})
        EXPECT_FALSE(IsPictureFile(S(no))) << no;

    // .jpeg is renamed to .jpg without converting, while .webp becomes .png and needs a converted
    // copy. Non-ASCII letters such as ß are dropped.
    struct Named { const char* local; const char* website; bool converted; };
    const Named named[] = {
        {"Holiday Photo.JPG", "holiday-photo.jpg", false},
        {"scan.jpeg", "scan.jpg", false},
        {"Logo.webp", "logo.png", true},
        {"a.b.PNG", "a.b.png", false},
        {"Straße.gif", "strae.gif", false},
    };
    for (const Named& n : named) {
        EXPECT_EQ(WebsitePictureName(S(n.local)), S(n.website)) << n.local;
        EXPECT_EQ(NeedsConvertedCopy(S(n.local)), n.converted) << n.local;
    }

    // Only the & in the src is escaped, the space stays as it is, and the width and height come
    // from the size given.
    EXPECT_EQ(PictureTag(S("images"), S("a b&c.jpg"), QSize(640, 480)),
              S("<img src=\"images/a b&amp;c.jpg\" width=\"640\" height=\"480\" alt=\"\">"));
}

// The limit applies to the width only, and the height scales in proportion, truncated and never
// below 1. For example, 1601x1200 gives 1200*1600/1601 ≈ 1199, 3000x4000 gives 2133, and 8000x2
// gives 1. A width at the limit, or a limit of 0, leaves the size as it is and offers no copy.
TEST(PictureRules, SmallerCopyDecision)
{
    struct Case { QSize shown; int limit; bool offered; QSize copy; };
    const Case cases[] = {
        {{1600, 1200}, 1600, false, {1600, 1200}}, // at the limit: as it is
        {{1601, 1200}, 1600, true, {1600, 1199}},
        {{4000, 3000}, 1600, true, {1600, 1200}},
        {{3000, 4000}, 1600, true, {1600, 2133}},
        {{8000, 2}, 1600, true, {1600, 1}}, // never 0 high
        {{9000, 6000}, 0, false, {9000, 6000}}, // "never"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OffersSmallerCopy(c.shown, c.limit), c.offered) << c.shown.width();
        EXPECT_EQ(SmallerCopySize(c.shown, c.limit), c.copy) << c.shown.width();
    }
}

TEST(PictureRules, OrientationAndCopyLeaveTheOriginal)
{
    QTemporaryDir dir;
    const QString turned = Write(dir, S("turned.jpg"), JpegWithOrientation({40, 20}, 6));
    const QString upright = Write(dir, S("upright.jpg"), JpegWithOrientation({40, 20}, 1));
    // Stored is the size of the pixels as encoded, while Shown swaps width and height for
    // orientation 6.
    EXPECT_EQ(ReadPictureSize(turned).Stored, QSize(40, 20));
    EXPECT_EQ(ReadPictureSize(turned).Shown, QSize(20, 40));
    EXPECT_EQ(ReadPictureSize(upright).Shown, QSize(40, 20));
    EXPECT_FALSE(ReadPictureSize(Write(dir, S("bad.jpg"), "not a picture")).Valid());
    EXPECT_FALSE(ReadPictureSize(dir.filePath(S("missing.png"))).Valid());

    // The original's bytes are kept so they can be compared after the copy is written.
    QFile original(turned);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // SmallerCopySize({20, 40}, 10) is 10x20 by the width rule. The copy goes into a "temp" folder
    // beneath dir and is returned by its path.
    const QString copy = WriteSmallerCopy(turned, SmallerCopySize({20, 40}, 10), dir.filePath(S("temp")), S("turned.jpg"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, turned);
    EXPECT_EQ(QImageReader(copy).size(), QSize(10, 20)); // upright in its pixels
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Writing the copy leaves the original's bytes exactly as they were.
    EXPECT_EQ(original.readAll(), before);
    original.close();
    // Never written over the original itself.
    EXPECT_TRUE(WriteSmallerCopy(turned, {10, 20}, dir.path(), S("turned.jpg")).isEmpty());
}
