#pragma once
// What a picture dropped or pasted into an editor becomes on the website:
// its server name and folder, whether a smaller copy is offered, the size
// it is shown at and the tag that shows it. Plain rules, no windows.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// The folder pictures go to: the last one used for the website, else
// "images".
QString PictureFolder(const QString& lastUsed);

// Whether a local file is a picture that can go on a page: JPEG, PNG, GIF,
// and WebP where this build reads it (by its extension, any case).
bool IsPictureFile(const QString& path);

// The name a picture file goes to the website under: the legal server name,
// with ".jpg" for ".jpeg" and ".png" for WebP, which the website's image
// types do not include (that file goes as a PNG copy).
QString WebsitePictureName(const QString& localName);
// Whether the file must go as a converted copy rather than itself.
bool NeedsConvertedCopy(const QString& path);

// A pasted picture's name: the page's name made legal (or "picture"), the
// time, and ".jpg" for camera data (JPEG on the clipboard, no transparency)
// or ".png" for drawings and screenshots.
bool PastedAsPhoto(const QStringList& clipboardFormats, const QImage& image);
QString PastedPictureName(const QString& pageName, const QDateTime& when, bool photo);

struct TPictureSize
{
    QSize Stored; // as the file's pixels lie
    QSize Shown;  // as its EXIF orientation turns it upright
    bool Valid() const { return Shown.isValid() && !Shown.isEmpty(); }
};

// The size of a local picture file; invalid when it cannot be read.
TPictureSize ReadPictureSize(const QString& path);

// A limit of 0 means never: a picture wider than the limit is offered a
// smaller copy of exactly that width, its height in proportion (at least 1).
bool OffersSmallerCopy(const QSize& shown, int widthLimit);
QSize SmallerCopySize(const QSize& shown, int widthLimit);

// Writes the upright picture at size into folder under name; the file's
// path, or empty when it could not be read or written. The original file
// is only read.
QString WriteSmallerCopy(const QString& path, const QSize& size, const QString& folder, const QString& name);

// <img src="folder/name" width="w" height="h" alt="">
QString PictureTag(const QString& folder, const QString& name, const QSize& size);
