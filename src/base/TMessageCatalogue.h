#pragma once
// The table of user message texts keyed by seven-character codes, read once
// from the table compiled into the program.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class TMessageCatalogue
{
public:
    // The catalogue compiled into the program, parsed on first use.
    static const TMessageCatalogue& Compiled();

    // Reads lines of code, TAB, text (UTF-8). The text is kept exactly as
    // written, blanks at either end included; a line end of CR LF is accepted.
    // Lines without a TAB are not entries.
    static TMessageCatalogue Parse(const QByteArray& table);

    // Exact, case-sensitive lookup; the empty text for an unknown code.
    QString Text(const QString& code) const;
    bool Contains(const QString& code) const { return m_texts.contains(code); }
    // Every code in table order, repeats included, so that a duplicated line
    // can be found.
    const QStringList& Codes() const { return m_codes; }

private:
    QHash<QString, QString> m_texts;
    QStringList m_codes;
};
