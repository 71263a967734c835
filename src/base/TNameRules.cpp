/*
 * Builds names the server accepts by lowering ASCII capitals, turning spaces into hyphens and
 * dropping every character outside an allowed set, and words the errors for names that break these
 * rules. The file and folder variants differ only in their set: files also keep "_" and ".".
 */
#include "TNameRules.h"

#include "TUrlSlug.h"

namespace {
const QString FileNameChars = QStringLiteral("abcdefghijklmnopqrstuvwxyz-_0123456789.");
const QString UrlNameChars = QStringLiteral("abcdefghijklmnopqrstuvwxyz-0123456789");

// Only ASCII A to Z are lowered, so an accented capital stays here and KeepChars drops it
// afterwards.
QString LowerAndHyphenate(const QString& s)
{
    QString result = s;
    for (QChar& c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
        else if (c == QLatin1Char(' '))
            c = QLatin1Char('-');
    }
    return result;
}

QString IllegalCharsTail()
{
    // Finishes both error sentences; the "\r" breaks the line before the list of characters.
    return QStringLiteral("server should not contain any spaces, upper case letters, "
                          "or any of the following characters: \r"
                          "`~!@#$%^&*()+=:;\"'?/\\,<>");
}
} // namespace

QString KeepChars(const QString& allowed, const QString& s)
{
    QString result;
    result.reserve(s.size());
    for (const QChar c : s)
        if (allowed.contains(c))
            result += c;
    return result;
}

QString CollapseHyphens(const QString& s)
{
    QString result;
    result.reserve(s.size());
    for (const QChar c : s)
        if (c != QLatin1Char('-') || !result.endsWith(QLatin1Char('-')))
            result += c;
    return result;
}

QString LegalFileName(const QString& s)
{
    // "My Photo (1).JPG" gives "my-photo-1.jpg"; LegalDirName of the same gives "my-photo-1jpg".
    return KeepChars(FileNameChars, LowerAndHyphenate(s));
}

QString LegalDirName(const QString& s)
{
    return KeepChars(UrlNameChars, LowerAndHyphenate(s));
}

QString CleanFileName(const QString& s)
{
    return CollapseHyphens(LegalFileName(s));
}

QString CleanUrlName(const QString& s)
{
    return QString::fromLatin1(UrlSlug(s.toUtf8().toStdString()));
}

QString IllegalFileNameMessage(const QString& name)
{
    return QLatin1Char('"') + name +
           QStringLiteral("\" is not a legal file name for storing on the Orvane Web Server. "
                          "Files for storing on the Orvane ") +
           IllegalCharsTail();
}

QString IllegalDirNameMessage(const QString& name)
{
    return QLatin1Char('"') + name +
           QStringLiteral("\" is not a legal directory name for storing on the Orvane Web Server. "
                          "Directories for storing on the Orvane ") +
           IllegalCharsTail();
}

QString FileExtension(const QString& name)
{
    // "site.tar.gz" gives ".gz", and ".htaccess" is all extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}
