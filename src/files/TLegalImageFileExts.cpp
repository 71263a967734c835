#include "TLegalImageFileExts.h"

// ext must match an entry exactly, case included, with a dot before it. ".jpg" passes, while
// ".JPG" and an empty ext do not. A refusal lists every entry, as " .jpg .gif .png .ico".
QString TLegalImageFileExts::CheckExtension(const QString& ext) const
{
    for (const QString& entry : List)
        if (ext == QLatin1Char('.') + entry)
            return QString();
    QString listed;
    for (const QString& entry : List)
        listed += QStringLiteral(" .") + entry;
    return QLatin1Char('"') + ext + QStringLiteral("\" is not a valid file extension. ") +
           QStringLiteral("Brisko Updating") + QStringLiteral(" can accept only following ") +
           QStringLiteral("image") + QStringLiteral(" file extensions: \r") + listed;
}

QString TLegalImageFileExts::FileMask() const
{
    QStringList masks;
    for (const QString& entry : List)
        masks.append(QStringLiteral("*.") + entry);
    return masks.join(QLatin1Char(';'));
}
