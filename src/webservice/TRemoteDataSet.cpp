/*
 * Holds the rows of a service reply as flat arrays: Fields holds every field of every row in
 * order, and RowStart gives the index of each row's first field. A field is either a text in Texts
 * (Length equal to kText) or a hex slice of the shared Reply or of Gathered (picked by the
 * kGathered bit of Length); hex is decoded only when a value is asked for. TReplyRowsBuilder fills
 * a set from a reply and AddField fills one from code. First, Next and Eof move a cursor, and the
 * As* readers look a name up in the current row. The conversion functions read and write the
 * service's text forms.
 */
#include "TRemoteDataSet.h"

#include "TDataSetMarkup.h"
#include "TMime.h"
#include "TVectorClones.h"
#include "TWireText.h"

#include <QLocale>

#include <cstring>

// ---- hex text ----

namespace {

// Widens bytes to characters; true when one of them is in 0x80 to 0x9F, the
// only range where Windows-1252 differs from Latin-1.
BRISKO_VECTOR_CLONES
bool WidenLatin1(const unsigned char* b, std::size_t n, char16_t* d)
{
    // Each flag is OR'ed in, with no branch. Subtracting 0x80 in unsigned char maps 0x80 to 0x9F
    // onto 0 to 0x1F: 0x85 gives 0x05 and is flagged, while 0x41 gives 0xC1 and is not.
    unsigned char special = 0;
    for (std::size_t i = 0; i < n; ++i) {
        d[i] = b[i];
        special |= static_cast<unsigned char>(static_cast<unsigned char>(b[i] - 0x80) < 0x20);
    }
    return special != 0;
}

} // namespace

bool AllHexDigits(const char* text, std::size_t length)
{
    return TMime::IsHex(text, length);
}

bool DecodeHexText(const char* hex, std::size_t length, QString& out)
{
    // An empty input gives a null string and succeeds; an odd length, such as 3, fails.
    if (length == 0) {
        out = QString();
        return true;
    }
    if (length % 2)
        return false;
    const std::size_t chars = length / 2;
    // The buffer is reused by every call on the same thread, so decoding allocates only when a
    // longer text comes.
    thread_local std::string bytes;
    bytes.resize(chars);
    auto* b = reinterpret_cast<unsigned char*>(bytes.data());
    if (!TMime::DecodeTo(hex, length, b))
        return false;
    out = QString(static_cast<qsizetype>(chars), Qt::Uninitialized);
    auto* d = reinterpret_cast<char16_t*>(out.data());
    // When any byte falls in that range, every character is redone through Cp1252Table, indexed by
    // its byte.
    if (WidenLatin1(b, chars, d)) {
        const char16_t* table = Cp1252Table();
        for (std::size_t i = 0; i < chars; ++i)
            d[i] = table[b[i]];
    }
    if (out.contains(u'&'))
        RestoreCharacterReferences(out);
    return true;
}

// ---- the set ----

void TRemoteDataSet::Clear()
{
    Reply.reset();
    Gathered.clear();
    Names.clear();
    Texts.clear();
    Fields.clear();
    RowStart.clear();
    // Current -1 and FEof true: the next AddField starts a new row.
    Current = -1;
    FEof = true;
}

void TRemoteDataSet::AddRow()
{
    RowStart.push_back(Fields.size());
    // The new row becomes the current one.
    Current = RecordCount() - 1;
}

std::uint32_t TRemoteDataSet::NameIndex(const QString& name)
{
    // Searches from the newest name; a name not found is appended and gets the next index.
    for (std::size_t i = Names.size(); i-- > 0;)
        if (Names[i] == name)
            return static_cast<std::uint32_t>(i);
    Names.push_back(name);
    return static_cast<std::uint32_t>(Names.size() - 1);
}

void TRemoteDataSet::AddField(const QString& name, const QString& value, int fieldType)
{
    // Starts a row when there is no current one, as after Clear.
    if (Current < 0 || Current >= RecordCount())
        AddRow();
    Texts.push_back(value);
    const TField f{NameIndex(name), static_cast<std::uint32_t>(fieldType), Texts.size() - 1, kText};
    const std::size_t row = static_cast<std::size_t>(Current);
    const std::size_t at = RowEnd(row);
    // The field goes at the end of the current row. With RowStart [0, 2] and row 0 current, it
    // goes in at index 2 and RowStart becomes [0, 3].
    Fields.insert(Fields.begin() + static_cast<std::ptrdiff_t>(at), f);
    // Only when a caller went back to an earlier row do later rows move.
    for (std::size_t r = row + 1; r < RowStart.size(); ++r)
        ++RowStart[r];
}

std::size_t TRemoteDataSet::RowEnd(std::size_t row) const
{
    return row + 1 < RowStart.size() ? RowStart[row + 1] : Fields.size();
}

void TRemoteDataSet::First()
{
    // On an empty set Current stays as it was, and Eof comes out true.
    if (!RowStart.empty())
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
    FEof = RowStart.empty() || Current < 0 || Current >= RecordCount();
}

void TRemoteDataSet::Swap(TRemoteDataSet& other) noexcept
{
    Reply.swap(other.Reply);
    Gathered.swap(other.Gathered);
    Names.swap(other.Names);
    Texts.swap(other.Texts);
    Fields.swap(other.Fields);
    RowStart.swap(other.RowStart);
    std::swap(Current, other.Current);
    std::swap(FEof, other.FEof);
}

const char* TRemoteDataSet::HexOf(const TField& f, std::size_t& length) const
{
    // Only hex fields come here; a text field's kText would read as a length.
    length = static_cast<std::size_t>(f.Length & ~kGathered);
    return ((f.Length & kGathered) ? Gathered.data() : Reply->data()) + f.At;
}

QString TRemoteDataSet::ValueOf(const TField& f) const
{
    if (f.Length == kText)
        return Texts[f.At];
    std::size_t length = 0;
    const char* hex = HexOf(f, length);
    QString value;
    DecodeHexText(hex, length, value); // checked when the reply was read
    return value;
}

const TRemoteDataSet::TField* TRemoteDataSet::FindField(const QString& name) const
{
    // Null only at Eof. Inside a row, a missing name throws instead.
    if (FEof)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(Current);
    // The last field of the name wins.
    for (std::size_t i = RowEnd(row); i-- > RowStart[row];)
        if (Names[Fields[i].Name] == name)
            return &Fields[i];
    throw EDataSetError("Field: " + name.toStdString() + " does not exist in this recordset");
}

QString TRemoteDataSet::AsString(const QString& name) const
{
    const TField* f = FindField(name);
    return f ? ValueOf(*f) : QString();
}

QByteArray TRemoteDataSet::AsBytes(const QString& name) const
{
    const TField* f = FindField(name);
    if (!f)
        return QByteArray();
    // A text field gives its wire bytes, as ToWire makes them.
    if (f->Length == kText) {
        const std::string bytes = ToWire(Texts[f->At]);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    std::size_t length = 0;
    const char* hex = HexOf(*f, length);
    QByteArray out(static_cast<qsizetype>(length / 2), Qt::Uninitialized);
    TMime::DecodeTo(hex, length, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::vector<TRemoteFieldSet> TRemoteDataSet::Row(int index) const
{
    std::vector<TRemoteFieldSet> out;
    const std::size_t row = static_cast<std::size_t>(index);
    // at() throws std::out_of_range for an index past the rows; a negative index converts to a
    // huge size and throws too.
    for (std::size_t i = RowStart.at(row); i < RowEnd(row); ++i)
        out.push_back({Names[Fields[i].Name], ValueOf(Fields[i]), static_cast<int>(Fields[i].FieldType)});
    return out;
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
    // Only "1", after trimming, is true; "true" or "2" is false.
    return AsString(name).trimmed() == QLatin1String("1");
}

QDateTime TRemoteDataSet::AsDateTime(const QString& name) const
{
    return WsTextToDateTime(AsString(name));
}

std::string TRemoteDataSet::ToXml() const
{
    TDataSetMarkup out;
    // Walks every row, not just the cursor's.
    for (std::size_t row = 0; row < RowStart.size(); ++row) {
        out.BeginRow();
        for (std::size_t i = RowStart[row]; i < RowEnd(row); ++i) {
            const TField& f = Fields[i];
            out.Field(Names[f.Name].toStdString(), FieldTypeName(static_cast<int>(f.FieldType)), ToWire(ValueOf(f)));
        }
        out.EndRow();
    }
    return out.Finish();
}

// ---- filling from a reply ----

TReplyRowsBuilder::TReplyRowsBuilder(TRemoteDataSet& set, std::shared_ptr<const std::string> reply) : Set(set)
{
    // The set is emptied first, so the builder always starts from nothing.
    Set.Clear();
    Set.Reply = std::move(reply);
}

void TReplyRowsBuilder::BeginRow()
{
    Set.RowStart.push_back(Set.Fields.size());
}

std::size_t TReplyRowsBuilder::FieldsInRow() const
{
    // Needs BeginRow to have run first, since back() on an empty RowStart is undefined.
    return Set.Fields.size() - Set.RowStart.back();
}

std::uint32_t TReplyRowsBuilder::Name(std::size_t column, std::string_view raw)
{
    // Rows of one reply repeat their names in the same order: the name of
    // the same column is the usual answer, and costs one comparison.
    if (column < Raw.size() && Raw[column] == raw)
        return static_cast<std::uint32_t>(column);
    // Rows that differ: a hash look-up, so that a reply of many distinct
    // names costs no more per name than one of few.
    const auto index = static_cast<std::uint32_t>(Raw.size());
    const auto [it, added] = Lookup.emplace(raw, index);
    if (!added)
        return it->second;
    Raw.push_back(raw);
    Set.Names.push_back(QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size())));
    return index;
}

void TReplyRowsBuilder::HexField(std::uint32_t name, std::size_t offset, std::size_t length)
{
    Set.Fields.push_back({name, 0, offset, length});
}

void TReplyRowsBuilder::GatheredHexField(std::uint32_t name, std::string_view hex)
{
    // The offset is Gathered's size before the append, and the length is tagged with kGathered.
    Set.Fields.push_back({name, 0, Set.Gathered.size(), hex.size() | TRemoteDataSet::kGathered});
    Set.Gathered.append(hex);
}

// ---- conversions ----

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
    // Empty text reads as 0; any other text that is not a base-10 int throws.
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
    // "1.5" is read by the C locale. "1,5" fails there and is then tried with the system locale.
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
        // Positions are 1-based: the year is characters 1 to 4, the month 6 to 7, and so on. A
        // text shorter than 19 characters gives an empty part, which fails toInt and throws.
        const int n = text.mid(from - 1, length).toInt(&ok, 10);
        if (!ok || n < 0 || n > 65535)
            throw EDataSetError("'" + text.toStdString() + "' is not a valid date and time");
        return n;
    };
    const int year = part(1, 4), month = part(6, 2), day = part(9, 2);
    const int hour = part(12, 2), minute = part(15, 2), second = part(18, 2);
    // An all-zero date part means no date, whatever the time part says.
    if (year + month + day == 0)
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        throw EDataSetError("'" + text.toStdString() + "' is not a valid date and time");
    return QDateTime(date, time);
}
