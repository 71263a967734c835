/*
 * Decides how a local or pasted picture goes to the website: which files count as pictures, the
 * server name and extension it is stored under, the size it shows at once its EXIF orientation is
 * applied, and whether and how a narrower copy is written. ReadPictureSize feeds OffersSmallerCopy
 * and SmallerCopySize. WriteSmallerCopy writes the size they give, and PictureTag quotes it in the
 * page. The name functions rely on TNameRules for legal server names.
 */
#include "TPictureRules.h"

#include "TNameRules.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

QString PictureFolder(const QString& lastUsed)
{
    return lastUsed.isEmpty() ? QStringLiteral("images") : lastUsed;
}

bool IsPictureFile(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("png") ||
        ext == QLatin1String("gif"))
        return true;
    // WebP counts only when QImageReader in this build lists it, since only then can the file be
    // opened for its size and its converted copy.
    return ext == QLatin1String("webp") && QImageReader::supportedImageFormats().contains("webp");
}

QString WebsitePictureName(const QString& localName)
{
    const QFileInfo info(localName);
    // completeBaseName keeps every dot but the last, so "My.Photo.JPEG" becomes "My.Photo.jpg"
    // before LegalFileName runs.
    QString ext = info.suffix().toLower();
    if (ext == QLatin1String("jpeg"))
        ext = QStringLiteral("jpg");
    else if (ext == QLatin1String("webp"))
        ext = QStringLiteral("png");
    return LegalFileName(info.completeBaseName() + QLatin1Char('.') + ext);
}

bool NeedsConvertedCopy(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("webp");
}

bool PastedAsPhoto(const QStringList& clipboardFormats, const QImage& image)
{
    return clipboardFormats.contains(QStringLiteral("image/jpeg")) && !image.hasAlphaChannel();
}

QString PastedPictureName(const QString& pageName, const QDateTime& when, bool photo)
{
    // Hyphen runs are collapsed and then stripped from both ends, so the hyphen joined before the
    // time stamp is never doubled. A name with nothing left becomes "picture", giving a name
    // shaped like picture-yyyyMMdd-HHmmss.png.
    QString base = CollapseHyphens(LegalDirName(pageName));
    while (base.startsWith(QLatin1Char('-')))
        base.remove(0, 1);
    while (base.endsWith(QLatin1Char('-')))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("picture");
    return base + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           (photo ? QStringLiteral(".jpg") : QStringLiteral(".png"));
}

TPictureSize ReadPictureSize(const QString& path)
{
    TPictureSize result;
    QImageReader reader(path);
    // Auto-transform makes transformation() report the EXIF turn and makes read() return the
    // upright image.
    reader.setAutoTransform(true);
    result.Stored = reader.size();
    if (!result.Stored.isValid()) {
        // Some formats tell their size only once read.
        const QImage image = reader.read();
        // An unreadable file gives a default TPictureSize, whose invalid Shown makes Valid()
        // false.
        if (image.isNull())
            return {};
        // Both sizes come from the decoded, already upright image, so on this path they never
        // differ.
        result.Shown = image.size();
        result.Stored = image.size();
        return result;
    }
    // A turn of 90 or 270 degrees swaps width and height. For example, a photo stored as 4000x3000
    // with that flag shows as 3000x4000.
    result.Shown = reader.transformation() & QImageIOHandler::TransformationRotate90
                       ? result.Stored.transposed()
                       : result.Stored;
    return result;
}

bool OffersSmallerCopy(const QSize& shown, int widthLimit)
{
    // A limit of zero or below never offers a copy. A picture exactly at the limit is not offered
    // one either.
    return widthLimit > 0 && shown.width() > widthLimit;
}

QSize SmallerCopySize(const QSize& shown, int widthLimit)
{
    if (!OffersSmallerCopy(shown, widthLimit))
        return shown;
    // The height is rounded to nearest by adding half the width before dividing, in 64 bits so
    // that height times limit cannot overflow int. For example, 3000x2000 at limit 800 gives
    // (2000*800+1500)/3000 = 533.
    const qint64 h = (qint64(shown.height()) * widthLimit + shown.width() / 2) / shown.width();
    // A very flat picture could round to 0 rows, so the height is kept at 1 or more.
    return QSize(widthLimit, int(std::max<qint64>(1, h)));
}

QString WriteSmallerCopy(const QString& path, const QSize& size, const QString& folder, const QString& name)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // mkpath creates the folder and any missing parents, and an existing folder also counts as
    // success.
    if (image.isNull() || !QDir().mkpath(folder))
        return {};
    const QString target = QDir(folder).filePath(name);
    // A target that is the same file as the source gives up rather than writing over the file
    // being read.
    if (QFileInfo(target) == QFileInfo(path))
        return {};
    // The format comes from the new name's extension, so a copy named .png is written as PNG
    // whatever the source was. Quality 90 applies to formats that use it, such as JPEG.
    QImageWriter writer(target, QFileInfo(name).suffix().toLower().toLatin1());
    writer.setQuality(90);
    // The size is used exactly here, because SmallerCopySize already kept the proportion. Smooth
    // scaling filters pixels rather than dropping them.
    if (!writer.write(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)))
        return {};
    return target;
}

QString PictureTag(const QString& folder, const QString& name, const QSize& size)
{
    // An empty folder leaves the bare name. The source is HTML-escaped so that a quote or
    // ampersand in the name cannot end the attribute.
    const QString src = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"\">")
        .arg(src.toHtmlEscaped())
        .arg(size.width())
        .arg(size.height());
}
