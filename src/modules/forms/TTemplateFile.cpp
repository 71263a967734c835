/*
 * Converts a TFormDocument to and from the ".bft" text, and reads or writes it as one file.
 * TWriter appends "key=value" lines in a fixed order. TReader splits the bytes once into a map of
 * lower-cased keys and answers typed lookups with defaults, so FromBytes can ask for keys in any
 * order and a missing line costs only its default. Plain texts go through ToWire and FromWire,
 * coded ones through TMime on top of that. Each reader method mirrors the writer method of the
 * same name.
 */
#include "TTemplateFile.h"

#include "TFormDocument.h"
#include "TMime.h"
#include "TWireText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Lines end in CR LF. The reader also accepts a bare LF, because it splits on '\n' and drops one
// trailing '\r'.
const char* const kLineEnd = "\r\n";

class TWriter
{
public:
    QByteArray Out;

    void Plain(const QString& key, const QString& value)
    {
        // A text without a line break takes one line and gets no coded copy.
        if (!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'))) {
            Line(key, ToWire(value));
            return;
        }
        // Every break is flattened to one blank, so "a\r\nb" becomes "a b". CR LF is replaced
        // first so that it yields one blank rather than two.
        QString flat = value;
        flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
        flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
        Line(key, ToWire(flat));
        // The coded copy carries the exact text, and TReader::Plain prefers it whenever it
        // decodes.
        Coded(key + QStringLiteral("Coded"), value);
    }
    void Coded(const QString& key, const QString& value) { Line(key, TMime::Encode(ToWire(value))); }
    void Number(const QString& key, int n) { Line(key, std::to_string(n)); }
    // Flags are the single letters T and F. The reader treats anything other than exactly "T",
    // including a missing line, as false.
    void Flag(const QString& key, bool b) { Line(key, b ? "T" : "F"); }

private:
    void Line(const QString& key, const std::string& value)
    {
        Out += key.toLatin1();
        Out += '=';
        Out += QByteArray::fromStdString(value);
        Out += kLineEnd;
    }
};

// VarKey(2, "VarLabel") gives "Var2-VarLabel".
QString VarKey(int i, const char* name)
{
    return QStringLiteral("Var") + QString::number(i) + QLatin1Char('-') + QLatin1String(name);
}

QString Key(const char* section, const char* name)
{
    return QLatin1String(section) + QLatin1Char('-') + QLatin1String(name);
}

// The file's keys, lower-cased, with their values as bytes; the first line
// of a key counts.
class TReader
{
public:
    explicit TReader(const QByteArray& bytes)
    {
        // In each line, the text before the first '=' is the key and the rest is the value, left
        // untrimmed. A line with no '=', or one starting with '=', is skipped.
        for (const QByteArray& raw : bytes.split('\n')) {
            QByteArray line = raw.endsWith('\r') ? raw.left(raw.size() - 1) : raw;
            const int eq = line.indexOf('=');
            if (eq <= 0)
                continue;
            const QByteArray name = line.left(eq);
            const int dash = name.indexOf('-');
            // Blanks around the key and on both sides of its first dash are dropped, so " Var2 -
            // VarLabel =x" is stored under "var2-varlabel".
            QString key = dash < 0 ? QString::fromLatin1(name.trimmed())
                                   : QString::fromLatin1(name.left(dash).trimmed()) + QLatin1Char('-') +
                                         QString::fromLatin1(name.mid(dash + 1).trimmed());
            key = key.toLower();
            // A repeated key keeps its first value, so a later duplicate line cannot override it.
            if (!Values.contains(key))
                Values.insert(key, line.mid(eq + 1));
        }
    }

    bool Has(const QString& key) const { return Values.contains(key.toLower()); }

    QString Plain(const QString& key) const
    {
        bool ok = false;
        // A decodable "<key>Coded" line wins. If it is missing or fails to decode, the plain line
        // is used, and with neither the result is the empty text.
        const QString coded = Decoded(key + QStringLiteral("Coded"), &ok);
        if (ok)
            return coded;
        const auto it = Values.constFind(key.toLower());
        return it == Values.cend() ? QString() : FromWire(std::string_view(it->constData(), it->size()));
    }
    QString Coded(const QString& key) const { return Decoded(key, nullptr); }
    int Number(const QString& key, int fallback) const
    {
        bool ok = false;
        // The value is trimmed before toInt, so " 12 " reads as 12. Anything that is not a number,
        // or a missing key, takes the fallback.
        const int n = Values.value(key.toLower()).trimmed().toInt(&ok);
        return ok ? n : fallback;
    }
    bool Flag(const QString& key) const { return Values.value(key.toLower()) == "T"; }

    // The highest n of the "VarN-" keys in the file.
    int HighestVar() const
    {
        // Keys are stored lower case, hence "var". Nine digits at most keep the captured number
        // within an int.
        static const QRegularExpression var(QStringLiteral("^var(\\d{1,9})-"));
        int highest = 0;
        for (auto it = Values.cbegin(); it != Values.cend(); ++it) {
            const auto m = var.match(it.key());
            if (m.hasMatch())
                highest = std::max(highest, m.captured(1).toInt());
        }
        return highest;
    }

private:
    QHash<QString, QByteArray> Values;

    // found is set only after a successful decode and is never reset to false, so callers must
    // start it at false.
    QString Decoded(const QString& key, bool* found) const
    {
        const auto it = Values.constFind(key.toLower());
        if (it == Values.cend())
            return {};
        try {
            const std::string bytes = TMime::Decode(std::string_view(it->constData(), it->size()));
            if (found)
                *found = true;
            return FromWire(bytes);
        } catch (const EMimeError&) {
            // A badly coded value reads as empty instead of letting the exception escape
            // FromBytes.
            return {}; // badly coded: the default
        }
    }
};

} // namespace

QByteArray TTemplateFile::ToBytes(const TFormDocument& form)
{
    TWriter w;
    // This only sizes the buffer up front, with the four templates dominating and growing when
    // hex-coded. A wrong guess costs reallocations and nothing more.
    w.Out.reserve(1024 + 2 * (form.Record.FormTemplate.size() + form.Record.VendEmailTemplate.size() +
                              form.Record.RspEmailTemplate.size() + form.Record.RspPageTemplate.size()));
    // The count is written first and variables are numbered from 1, so the n-th def is written
    // under "VarN-".
    w.Number(Key("Header", "NoOfVars"), static_cast<int>(form.Defs.size()));
    for (int n = 1; n <= form.Defs.size(); ++n) {
        const TDataDef& d = form.Defs[n - 1];
        w.Plain(VarKey(n, "VarName"), d.VarName);
        w.Plain(VarKey(n, "VarLabel"), d.VarLabel);
        w.Flag(VarKey(n, "VarRequired"), d.VarIsRequired);
        w.Plain(VarKey(n, "VarRequiredPrompt"), d.VarIsRequiredPrompt);
        w.Plain(VarKey(n, "PleaseSelectPrompt"), d.PleaseSelectPrompt);
        w.Plain(VarKey(n, "DefaultValue"), d.DefaultValue);
        w.Number(VarKey(n, "ControlTypeId"), d.ControlTypeId);
        w.Plain(VarKey(n, "ControlClass"), d.ControlClass);
        w.Number(VarKey(n, "ControlRows"), d.ControlRows);
        w.Number(VarKey(n, "ControlCols"), d.ControlCols);
        w.Number(VarKey(n, "ControlMaxLen"), d.ControlMaxLen);
        w.Number(VarKey(n, "ControlSize"), d.ControlSize);
        w.Coded(VarKey(n, "ControlOptions"), d.ControlOptions);
    }
    w.Coded(Key("Template", "FormDesign"), form.Record.FormTemplate);
    w.Coded(Key("Template", "VendEmailDesign"), form.Record.VendEmailTemplate);
    w.Coded(Key("Template", "RspEmailDesign"), form.Record.RspEmailTemplate);
    w.Coded(Key("Template", "RspPageDesign"), form.Record.RspPageTemplate);
    w.Plain(Key("MailConfig", "VendEmailFromNameField"), form.Record.VendEmailFromNameField);
    w.Plain(Key("MailConfig", "VendEmailFromAddrField"), form.Record.VendEmailFromAddrField);
    w.Plain(Key("MailConfig", "VendEmailSubject"), form.Record.VendEmailHeader);
    return w.Out;
}

void TTemplateFile::FromBytes(const QByteArray& bytes, TFormDocument& form)
{
    const TReader r(bytes);
    // A damaged count never makes more variables than the file describes.
    const int count = std::clamp(r.Number(Key("Header", "NoOfVars"), 0), 0, r.HighestVar());
    // The old variables are dropped even when the file has none, so loading always replaces them.
    form.Defs.clear();
    form.Defs.reserve(count);
    for (int n = 1; n <= count; ++n) {
        TDataDef d;
        d.VarName = r.Plain(VarKey(n, "VarName"));
        d.VarLabel = r.Plain(VarKey(n, "VarLabel"));
        d.VarIsRequired = r.Flag(VarKey(n, "VarRequired"));
        d.VarIsRequiredPrompt = r.Plain(VarKey(n, "VarRequiredPrompt"));
        d.PleaseSelectPrompt = r.Plain(VarKey(n, "PleaseSelectPrompt"));
        d.DefaultValue = r.Plain(VarKey(n, "DefaultValue"));
        d.ControlTypeId = r.Number(VarKey(n, "ControlTypeId"), 1);
        // A type id outside 1 to 11 becomes 1, the same as a missing line.
        if (d.ControlTypeId < 1 || d.ControlTypeId > 11)
            d.ControlTypeId = 1;
        d.ControlClass = r.Plain(VarKey(n, "ControlClass"));
        // Sizes below zero become 0, as does a missing or unreadable size.
        d.ControlRows = std::max(0, r.Number(VarKey(n, "ControlRows"), 0));
        d.ControlCols = std::max(0, r.Number(VarKey(n, "ControlCols"), 0));
        d.ControlMaxLen = std::max(0, r.Number(VarKey(n, "ControlMaxLen"), 0));
        d.ControlSize = std::max(0, r.Number(VarKey(n, "ControlSize"), 0));
        d.ControlOptions = r.Coded(VarKey(n, "ControlOptions"));
        form.Defs.append(d);
    }
    // A missing or badly coded template becomes empty.
    form.Record.FormTemplate = r.Coded(Key("Template", "FormDesign"));
    form.Record.VendEmailTemplate = r.Coded(Key("Template", "VendEmailDesign"));
    form.Record.RspEmailTemplate = r.Coded(Key("Template", "RspEmailDesign"));
    form.Record.RspPageTemplate = r.Coded(Key("Template", "RspPageDesign"));
    form.Record.VendEmailFromNameField = r.Plain(Key("MailConfig", "VendEmailFromNameField"));
    form.Record.VendEmailFromAddrField = r.Plain(Key("MailConfig", "VendEmailFromAddrField"));
    form.Record.VendEmailHeader = r.Plain(Key("MailConfig", "VendEmailSubject"));
}

bool TTemplateFile::Read(const QString& path, TFormDocument& form, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            QStringLiteral("Cannot read the template ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // The size is checked before readAll, so a file over MaxFileBytes (64 MiB) is never loaded
    // into memory.
    if (file.size() > MaxFileBytes) {
        error =
            QStringLiteral("The template ") + path + QStringLiteral(" is too large to be a form template");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error =
            QStringLiteral("Cannot read the template ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // FromBytes runs only after the whole file has been read without error, so every failure above
    // leaves the form unchanged.
    FromBytes(bytes, form);
    return true;
}

bool TTemplateFile::Write(const QString& path, const TFormDocument& form, QString& error)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit. If any step fails,
    // the existing file stays as it was and the temporary is discarded.
    QSaveFile file(path);
    // The short-circuit order matters: write runs only after a successful open, and commit only
    // after a successful write.
    if (!file.open(QIODevice::WriteOnly) || file.write(ToBytes(form)) < 0 || !file.commit()) {
        error =
            QStringLiteral("Cannot write the template ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}
