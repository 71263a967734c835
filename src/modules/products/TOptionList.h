#pragma once
// The options of an option field as the set-up keeps them: one line each,
// "1" (in use) or "0" (withdrawn) followed by the text. An option is known
// by its 1-based line, withdrawn lines included, which is what products
// store; options are therefore only ever withdrawn, never removed.

#include <QList>
#include <QString>

struct TOption
{
    bool InUse = true;
    QString Text;
};

class TOptionList
{
public:
    // The lines of the text (CR LF, LF or CR ends; the end after the last
    // line does not start another), each option's text at most 255
    // characters.
    static QList<TOption> Parse(const QString& text);
    // The list text: state and text trimmed of blanks, CR LF after each.
    static QString Text(const QList<TOption>& options);
    // The options in use with their numbers, in list order.
    static QList<QPair<int, QString>> InUse(const QString& text);
    // The index of the last option whose text is blank; -1 when none is.
    static int LastBlank(const QList<TOption>& options);
};

// The lines of a text, ended by CR LF, LF or CR; the end after the last line
// starts no further empty line.
QStringList TextLines(const QString& text);
