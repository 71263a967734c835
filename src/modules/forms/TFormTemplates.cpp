/*
 * Keeps a folder of ".bft" form-template files. Local() builds the instance for the program's
 * folder, or for the folder set through SetLocalFolder, and copies in the demo templates from the
 * Qt resources. Names lists the templates by file name, and PathOf and Exists map a name to its
 * file. NameError decides whether a name may become such a file. The folder override lives in a
 * function-local static, so it must be set before Local() is called for it to apply.
 */
#include "TFormTemplates.h"

#include "TMessageText.h"
#include "TProgramFolders.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kExtension = QStringLiteral(".bft");

// A function-local static is initialised on first use, so the override does not depend on the
// order in which statics of different files are initialised.
QString& LocalFolder()
{
    static QString folder;
    return folder;
}

} // namespace

TFormTemplates::TFormTemplates(const QString& folder) : FFolder(folder)
{
    // mkpath also makes every missing parent folder, and does nothing when the folder already
    // exists.
    QDir().mkpath(FFolder);
}

TFormTemplates TFormTemplates::Local()
{
    TFormTemplates templates(LocalFolder().isEmpty() ? BesideProgram(QStringLiteral("formbuilder"), true)
                                                     : LocalFolder());
    // Only the last folder seeded is remembered. Repeated calls for the same folder copy nothing,
    // but after folder A and then folder B, a return to A seeds A again.
    static QString demoChecked;
    if (demoChecked != templates.Folder()) {
        demoChecked = templates.Folder();
        templates.AddDemoTemplates();
    }
    return templates;
}

void TFormTemplates::SetLocalFolder(const QString& folder)
{
    LocalFolder() = folder;
}

QStringList TFormTemplates::Names() const
{
    QStringList names;
    // Names are cut by the extension's length, so "a.BFT" lists as "a".
    const QFileInfoList files =
        QDir(FFolder).entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::Readable);
    for (const QFileInfo& f : files)
        if (f.fileName().endsWith(kExtension, Qt::CaseInsensitive))
            names << f.fileName().left(f.fileName().size() - kExtension.size());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // QCollator used as the comparator gives a locale-aware, case-insensitive order, so "alpha"
    // sorts beside "Alpha" instead of after every upper-case name.
    std::sort(names.begin(), names.end(), collator);
    return names;
}

QString TFormTemplates::PathOf(const QString& name) const
{
    // The name is joined as given. A name holding a separator would point outside the folder, and
    // NameError refuses such names.
    return QDir(FFolder).filePath(name + kExtension);
}

bool TFormTemplates::Exists(const QString& name) const
{
    return QFileInfo::exists(PathOf(name));
}

QString TFormTemplates::NameError(const QString& name)
{
    if (name.trimmed().isEmpty())
        return MessageText(QStringLiteral("000174a"));
    // These are the characters Windows refuses in file names; "/" is refused on every system.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // The name is refused if it holds ".." anywhere, ends in a dot, or has a blank at either end.
    bool bad = name.contains(QStringLiteral("..")) || name.endsWith(QLatin1Char('.')) ||
               name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' '));
    for (const QChar c : name)
        bad = bad || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
              forbidden.contains(c);
    // Device names that no file on Windows may carry.
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    // Only the part before the first dot is compared. So "con.txt" and "Com3.backup" are refused
    // just like "CON", while "COM10" passes because its stem has five characters.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    bad = bad || devices.contains(stem) ||
          ((stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.size() == 4 && stem[3].isDigit());
    if (bad)
        return QStringLiteral(
                   "A template name may not hold / \\ : * ? \" < > |, two dots, control characters or "
                   "blanks at its ends: ") +
               name;
    return {};
}

void TFormTemplates::AddDemoTemplates() const
{
    const QStringList demos =
        QDir(QStringLiteral(":/formbuilder")).entryList({QStringLiteral("*") + kExtension});
    for (const QString& file : demos) {
        const QString target = QDir(FFolder).filePath(file);
        // Only missing files are copied, so a demo the user has edited keeps the user's version.
        // The permission call makes the copy writable, as files copied out of Qt resources come
        // out read-only.
        if (!QFileInfo::exists(target) && QFile::copy(QStringLiteral(":/formbuilder/") + file, target))
            QFile::setPermissions(target,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
