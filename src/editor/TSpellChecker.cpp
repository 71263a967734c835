/*
 * Wraps Hunspell dictionaries and manages them for the whole program. TSpellChecker converts words
 * between UTF-8 and a dictionary's own encoding, asks Hunspell, and caches each answer until a
 * word is added. TSpelling finds dictionary pairs in its folders, builds one checker per language
 * on first request, and feeds each new checker the personal and ignored words. Adding or ignoring
 * a word reaches every loaded checker and emits WordsChanged.
 */
#include "TSpellChecker.h"

#include <hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {
// Hunspell names encodings as its dictionaries' SET lines do ("ISO8859-1");
// Qt wants the IANA spelling.
QByteArray IanaName(const std::string& name)
{
    // Trimming drops blanks around the SET value; the dash after "ISO" turns "ISO8859-1" into
    // "ISO-8859-1", and upper-casing first lets "microsoft-cp1251" match too.
    QByteArray n = QByteArray::fromStdString(name).trimmed().toUpper();
    if (n.startsWith("ISO8859"))
        n.insert(3, '-');
    if (n == "MICROSOFT-CP1251")
        n = "windows-1251";
    return n;
}

// The first folder of the list that has language plus ext wins; the result is empty when none has
// it.
QString LanguageFile(const QStringList& folders, const QString& language, const char* ext)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(language + QLatin1String(ext));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}
} // namespace

TSpellChecker::TSpellChecker(const QString& affFile, const QString& dicFile)
    : Dictionary(std::make_unique<Hunspell>(QFile::encodeName(affFile).constData(),
                                            QFile::encodeName(dicFile).constData()))
{
    // A dictionary naming no encoding counts as UTF-8; only other encodings get an encoder and
    // decoder, and Encode and Decode use them only when Utf8 is false.
    const QByteArray encoding = IanaName(Dictionary->get_dict_encoding());
    Utf8 = encoding.isEmpty() || encoding == "UTF-8";
    if (!Utf8) {
        Encoder = std::make_unique<QStringEncoder>(encoding.constData());
        Decoder = std::make_unique<QStringDecoder>(encoding.constData());
    }
}

TSpellChecker::~TSpellChecker() = default;

bool TSpellChecker::Encode(const QString& word, std::string& out) const
{
    if (Utf8) {
        out = word.toStdString();
        return true;
    }
    // An encoding Qt does not know gives an invalid encoder: then every word fails to encode, so
    // IsCorrect takes it as right, Suggestions is empty and Add does nothing.
    if (!Encoder->isValid())
        return false;
    const QByteArray bytes = (*Encoder)(word);
    if (Encoder->hasError()) {
        // The encoder keeps its error state; start clean for the next word.
        *Encoder = QStringEncoder(Encoder->name());
        return false;
    }
    out = bytes.toStdString();
    return true;
}

QString TSpellChecker::Decode(const std::string& word) const
{
    if (Utf8)
        return QString::fromStdString(word);
    return (*Decoder)(QByteArray::fromStdString(word));
}

bool TSpellChecker::IsCorrect(const std::string& word)
{
    // Answers, right and wrong alike, are cached under the UTF-8 text as given, so a word repeated
    // fifty times on a page costs one Hunspell call.
    const auto known = Known.find(word);
    if (known != Known.end())
        return known->second;
    bool correct;
    if (Utf8) {
        correct = Dictionary->spell(word);
    } else {
        std::string encoded;
        // A word the dictionary cannot even write is not its business.
        correct = !Encode(QString::fromStdString(word), encoded) || Dictionary->spell(encoded);
    }
    Known.emplace(word, correct);
    return correct;
}

QStringList TSpellChecker::Suggestions(const QString& word, int max)
{
    std::string encoded;
    if (!Encode(word, encoded))
        return {};
    QStringList result;
    // Hunspell returns its whole list; only the first max are decoded, so with max 8 and twelve
    // suggestions the last four are dropped.
    for (const std::string& suggestion : Dictionary->suggest(encoded)) {
        if (result.size() >= max)
            break;
        result << Decode(suggestion);
    }
    return result;
}

void TSpellChecker::Add(const QString& word)
{
    std::string encoded;
    if (!Encode(word, encoded))
        return;
    Dictionary->add(encoded);
    // The word's other spellings (capitalised, at a sentence's start) may
    // have been answered before.
    Known.clear();
}

TSpelling::TSpelling()
    : FFolders{QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts")}
{
}

TSpelling& TSpelling::Instance()
{
    static TSpelling spelling;
    return spelling;
}

void TSpelling::SetFolders(const QStringList& folders)
{
    FFolders = folders;
    // The checkers are destroyed here, so pointers that Checker returned earlier are no longer
    // valid and must be asked for again.
    Checkers.clear();
}

QStringList TSpelling::Languages() const
{
    QStringList languages;
    for (const QString& folder : FFolders) {
        const QDir dir(folder);
        // A name counts only with its .aff and .dic in the same folder, and only once when several
        // folders hold it.
        for (const QString& aff : dir.entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name)) {
            const QString language = aff.chopped(4);
            if (!languages.contains(language) && QFileInfo::exists(dir.filePath(language + QStringLiteral(".dic"))))
                languages << language;
        }
    }
    languages.sort();
    return languages;
}

QString TSpelling::DefaultLanguage() const
{
    const QStringList languages = Languages();
    // QLocale names have the form de_DE, like the dictionary names, so the match is exact;
    // value(0) is empty when there is no dictionary at all.
    const QString system = QLocale::system().name();
    if (languages.contains(system))
        return system;
    const QString english = QStringLiteral("en_US");
    if (languages.contains(english))
        return english;
    return languages.value(0);
}

QString TSpelling::Resolve(const QString& setting) const
{
    if (setting == Off())
        return {};
    if (!setting.isEmpty() && Languages().contains(setting))
        return setting;
    return DefaultLanguage();
}

QString TSpelling::DisplayName(const QString& language)
{
    const QLocale locale(language);
    // Names Qt does not know map to the C locale and come back unchanged; the territory is added
    // only for a name with an underscore, so de gives "German" and de_AT "German (Austria)".
    if (locale.language() == QLocale::C)
        return language;
    QString name = QLocale::languageToString(locale.language());
    if (language.contains(QLatin1Char('_')))
        name += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
    return name;
}

TSpellChecker* TSpelling::Checker(const QString& language)
{
    // Empty means checking is off. A failed load is not remembered, so the folders are searched
    // again on the next call.
    if (language.isEmpty())
        return nullptr;
    const std::string key = language.toStdString();
    const auto found = Checkers.find(key);
    if (found != Checkers.end())
        return found->second.get();
    const QString aff = LanguageFile(FFolders, language, ".aff");
    const QString dic = LanguageFile(FFolders, language, ".dic");
    if (aff.isEmpty() || dic.isEmpty())
        return nullptr;
    auto checker = std::make_unique<TSpellChecker>(aff, dic);
    // The personal list must be read before the new checker is fed; ignored words go in too, so a
    // checker loaded late accepts the same words as earlier ones.
    LoadPersonal();
    for (const QString& word : Personal + Ignored)
        checker->Add(word);
    return Checkers.emplace(key, std::move(checker)).first->second.get();
}

QString TSpelling::PersonalFile() const
{
    if (!FPersonalFile.isEmpty())
        return FPersonalFile;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("personal-words.txt"));
}

void TSpelling::SetPersonalFile(const QString& path)
{
    // Both word lists and all checkers are forgotten, so the next Checker call reads the new file;
    // words ignored so far are dropped as well.
    FPersonalFile = path;
    PersonalLoaded = false;
    Personal.clear();
    Ignored.clear();
    Checkers.clear();
}

void TSpelling::LoadPersonal()
{
    if (PersonalLoaded)
        return;
    // Set before the file is opened, so a missing or unreadable file is tried only once.
    PersonalLoaded = true;
    QFile file(PersonalFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty() && !Personal.contains(word))
            Personal << word;
    }
}

bool TSpelling::AddToDictionary(const QString& word)
{
    LoadPersonal();
    bool written = true;
    if (!Personal.contains(word)) {
        Personal << word;
        // The whole list again through a temporary file: an interrupted
        // write never leaves half a list.
        QDir().mkpath(QFileInfo(PersonalFile()).absolutePath());
        QSaveFile file(PersonalFile());
        written = file.open(QIODevice::WriteOnly);
        if (written) {
            for (const QString& w : Personal)
                file.write(w.toUtf8() + '\n');
            written = file.commit();
        }
    }
    // Loaded checkers take the word even when the file could not be written, and Personal keeps it
    // for checkers loaded later.
    for (auto& entry : Checkers)
        entry.second->Add(word);
    emit WordsChanged();
    return written;
}

void TSpelling::IgnoreAll(const QString& word)
{
    if (!Ignored.contains(word))
        Ignored << word;
    for (auto& entry : Checkers)
        entry.second->Add(word);
    emit WordsChanged();
}
