#pragma once
// The image types the website's server accepts, in the order they are
// offered: "jpg", "gif", "png", "ico" (without dots).

#include <QStringList>

class TLegalImageFileExts
{
public:
    const QStringList& Extensions() const { return List; }

    // ext as taken from a file name: from the last "." on, empty without a dot.
    // The empty text when it is allowed (exact match, case matters), else the
    // message to show.
    QString CheckExtension(const QString& ext) const;
    // The local file-list mask: "*.jpg;*.gif;*.png;*.ico".
    QString FileMask() const;

private:
    QStringList List{QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("png"),
                     QStringLiteral("ico")};
};
