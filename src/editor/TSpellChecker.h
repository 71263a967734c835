#pragma once
// Spelling for the HTML editors: the Hunspell dictionaries installed on the
// system, one shared checker per language, the user's own word list (a file
// in the user's data folder, the same for every website) and the words
// ignored until the program ends. Every editor asks the one TSpelling.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <unordered_map>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

// One language's dictionary. Words go in and out as UTF-8 whatever the
// dictionary's own encoding; answers are remembered, so a page's many
// repeated words cost one look-up each.
class TSpellChecker
{
public:
    TSpellChecker(const QString& affFile, const QString& dicFile);
    ~TSpellChecker();
    TSpellChecker(const TSpellChecker&) = delete;
    TSpellChecker& operator=(const TSpellChecker&) = delete;

    bool IsCorrect(const std::string& word);
    // At most max suggestions, best first.
    QStringList Suggestions(const QString& word, int max = 8);
    // Makes the dictionary take the word from now on.
    void Add(const QString& word);

private:
    // The word in the dictionary's encoding; false when it cannot be
    // written in it (then no spelling of that dictionary can be right).
    bool Encode(const QString& word, std::string& out) const;
    QString Decode(const std::string& word) const;

    std::unique_ptr<Hunspell> Dictionary;
    bool Utf8 = true;
    std::unique_ptr<QStringEncoder> Encoder;
    std::unique_ptr<QStringDecoder> Decoder;
    std::unordered_map<std::string, bool> Known;
};

class TSpelling : public QObject
{
    Q_OBJECT
public:
    static TSpelling& Instance();

    // The value of a website's setting that turns checking off.
    static QString Off() { return QStringLiteral("off"); }

    // Where dictionaries (.aff with .dic) are looked for; tests point it
    // elsewhere. Changing it forgets the loaded checkers.
    void SetFolders(const QStringList& folders);
    QStringList Folders() const { return FFolders; }
    // The languages with a dictionary, as names like en_US, sorted.
    QStringList Languages() const;
    // The system's language when it has a dictionary, else English (US)
    // when that has one, else the first there is; empty with none.
    QString DefaultLanguage() const;
    // The language a website's setting asks for: empty (the default), a
    // language, or Off(). A language whose dictionary has gone since it
    // was chosen falls back to the default. Empty means no checking.
    QString Resolve(const QString& setting) const;
    // "English (United States)" for en_US; the name itself when unknown.
    static QString DisplayName(const QString& language);

    // The language's checker, loaded on first use; nullptr without one.
    TSpellChecker* Checker(const QString& language);

    // The user's own word list, kept in a file; read when first needed.
    QString PersonalFile() const;
    void SetPersonalFile(const QString& path);
    // Adds the word to the list (and its file) for every language. False
    // when the file could not be written: the word is then taken only
    // until the program ends.
    bool AddToDictionary(const QString& word);
    // Takes the word until the program ends.
    void IgnoreAll(const QString& word);

signals:
    // A word became right (added or ignored): marks may have to go.
    void WordsChanged();

private:
    TSpelling();
    void LoadPersonal();

    QStringList FFolders;
    QString FPersonalFile;
    bool PersonalLoaded = false;
    // Both are given to every checker, also to one loaded later.
    QStringList Personal;
    QStringList Ignored;
    std::unordered_map<std::string, std::unique_ptr<TSpellChecker>> Checkers;
};
