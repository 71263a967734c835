#include "TRemoteDataSet.h"

#include "TMime.h"
#include "TWireText.h"

#include <QLocale>

void TRemoteDataSet::Clear()
{
    Rows.clear();
    Current = -1;
    FEof = true;
}

void TRemoteDataSet::AddRow()
{
    Rows.emplace_back();
    Current = static_cast<int>(Rows.size()) - 1;
}

void TRemoteDataSet::AddField(const QString& name, const QString& value, int fieldType)
{
    if (Current < 0 || Current >= RecordCount())
        AddRow();
    Rows[static_cast<std::size_t>(Current)].push_back(TRemoteFieldSet{name, value, fieldType});
}

void TRemoteDataSet::First()
{
    if (!Rows.empty())
        Current = 0;
    RecomputeEof();
}

void TRemoteDataSet::Next()
{
    ++Current;
    RecomputeEof();
}

void TRemoteDataSet::RecomputeEof()
{
    FEof = Rows.empty() || Current < 0 || Current >= RecordCount();
}

void TRemoteDataSet::Swap(TRemoteDataSet& other) noexcept
{
    Rows.swap(other.Rows);
    std::swap(Current, other.Current);
    std::swap(FEof, other.FEof);
}

QString TRemoteDataSet::AsString(const QString& name) const
{
    if (FEof)
        return QString();
    const auto& row = Rows[static_cast<std::size_t>(Current)];
    // The last field of the name wins.
    for (auto it = row.rbegin(); it != row.rend(); ++it)
        if (it->Name == name)
            return it->Value;
    throw EDataSetError("Field: " + name.toStdString() + " does not exist in this recordset");
}

int TRemoteDataSet::AsInteger(const QString& name) const
{
    return WsTextToInt(AsString(name));
}

double TRemoteDataSet::AsFloat(const QString& name) const
{
    return WsTextToFloat(AsString(name));
}

bool TRemoteDataSet::AsBoolean(const QString& name) const
{
    return AsString(name).trimmed() == QLatin1String("1");
}

QDateTime TRemoteDataSet::AsDateTime(const QString& name) const
{
    return WsTextToDateTime(AsString(name));
}

std::string TRemoteDataSet::ToXml() const
{
    std::string out;
    for (const auto& row : Rows) {
        out += "<row>\r";
        for (const auto& f : row) {
            out += "<col>\r<name>";
            out += f.Name.toStdString();
            out += "</name>\r<type>";
            out += FieldTypeName(f.FieldType);
            out += "</type>\r<value>";
            TMime::AppendEncoded(out, ToWire(f.Value));
            out += "</value>\r</col>\r";
        }
        out += "</row>\r";
    }
    return out;
}

QString DateTimeToWsText(const QDateTime& t)
{
    if (t.isNull())
        return QStringLiteral("0000-00-00 00:00:00");
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString BoolToWsText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

int WsTextToInt(const QString& text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok)
        throw EDataSetError("'" + text.toStdString() + "' is not a valid integer value");
    return n;
}

double WsTextToFloat(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The service writes a full stop; the user's own separator is accepted
    // too, so that numbers read the same on every locale.
    bool ok = false;
    double x = QLocale::c().toDouble(text, &ok);
    if (!ok)
        x = QLocale::system().toDouble(text, &ok);
    if (!ok)
        throw EDataSetError("'" + text.toStdString() + "' is not a valid floating point value");
    return x;
}

QDateTime WsTextToDateTime(const QString& text)
{
    if (text.isEmpty())
        return QDateTime();
    auto part = [&](int from, int length) {
        bool ok = false;
        const int n = text.mid(from - 1, length).toInt(&ok, 10);
        if (!ok || n < 0 || n > 65535)
            throw EDataSetError("'" + text.toStdString() + "' is not a valid date and time");
        return n;
    };
    const int year = part(1, 4), month = part(6, 2), day = part(9, 2);
    const int hour = part(12, 2), minute = part(15, 2), second = part(18, 2);
    if (year + month + day == 0)
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        throw EDataSetError("'" + text.toStdString() + "' is not a valid date and time");
    return QDateTime(date, time);
}
