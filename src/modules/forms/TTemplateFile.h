#pragma once
// A local form template (".bft"): lines of key=value, the key a section and
// a value name joined by "-" ("Var2-VarLabel"), matched regardless of letter
// case. Templates and option lists are hex-coded as on the wire; other
// texts stand as they are, and one holding a line break gets a coded copy
// under the value name + "Coded" so that it survives the round trip while
// the plain line still reads as one line.

#include <QByteArray>
#include <QString>

class TFormDocument;

class TTemplateFile
{
public:
    // The file's text for the form: the variable count, each variable's
    // thirteen values, the four templates, the three mail settings.
    static QByteArray ToBytes(const TFormDocument& form);
    // Replaces the variables, the four templates and the mail settings of
    // the form with the file's; a missing or damaged value takes its
    // default. Never fails: whatever the text, something sensible loads.
    static void FromBytes(const QByteArray& bytes, TFormDocument& form);

    // Reads the whole file once; false with the reason in error when it
    // cannot be read (the form is then unchanged).
    static bool Read(const QString& path, TFormDocument& form, QString& error);
    // Writes the whole file once, beside the old one, and only then puts it
    // in the old one's place; false with the reason in error.
    static bool Write(const QString& path, const TFormDocument& form, QString& error);

    // Larger files are not templates this program wrote.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
};
