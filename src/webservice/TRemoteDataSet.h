#pragma once
// The client-side table of one web-service exchange: the rows of a reply,
// read by field name, or rows a caller builds and sends as one "dataset"
// parameter (ToXml).
//
// Reply rows keep their values as hex spans of the reply text, checked when
// the reply was read and decoded when a caller reads them: reading a large
// reply then costs little more than scanning it.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A failed typed read or a missing field; the message is the user's to read.
class EDataSetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TRemoteFieldSet
{
    QString Name;      // case-sensitive
    QString Value;     // plain text, never coded while in the set
    int FieldType = 0; // 1 string, 2 integer, 3 float, 4 date; 0 in reply rows
};

class TRemoteDataSet
{
public:
    void Clear();
    void AddRow();
    void AddField(const QString& name, const QString& value, int fieldType);

    void First();
    void Next();
    bool Eof() const { return FEof; }
    int RecordCount() const { return static_cast<int>(RowStart.size()); }

    // Past the last row every read gives the empty text (so numbers read 0).
    QString AsString(const QString& name) const;
    int AsInteger(const QString& name) const;
    double AsFloat(const QString& name) const;
    bool AsBoolean(const QString& name) const;
    // The value's bytes exactly as the service sent them (files such as an
    // icon travel this way), without any text conversion.
    QByteArray AsBytes(const QString& name) const;
    // The zero date-time is the null QDateTime.
    QDateTime AsDateTime(const QString& name) const;

    // The fields of a row, in order (for tests and generic views).
    std::vector<TRemoteFieldSet> Row(int index) const;

    // Row/col markup with hex-coded values, lines ending in a carriage return.
    std::string ToXml() const;

    void Swap(TRemoteDataSet& other) noexcept;

private:
    friend class TReplyRowsBuilder;

    struct TField
    {
        std::uint32_t Name;      // index into Names
        std::uint32_t FieldType; // type code
        std::uint64_t At;        // hex span: offset in Reply (or Gathered); text: index into Texts
        std::uint64_t Length;    // hex span length, kGathered set for Gathered; kText for a text
    };
    static constexpr std::uint64_t kText = ~std::uint64_t(0);
    static constexpr std::uint64_t kGathered = std::uint64_t(1) << 63;

    std::shared_ptr<const std::string> Reply; // the text hex spans point into
    // The digits of values the reply spelled in pieces (CDATA, references):
    // kept as digits so that they read exactly as the others do.
    std::string Gathered;
    std::vector<QString> Names;
    std::vector<QString> Texts;
    std::vector<TField> Fields;
    std::vector<std::size_t> RowStart; // first field of each row
    int Current = -1;
    bool FEof = true;

    void RecomputeEof();
    std::size_t RowEnd(std::size_t row) const;
    QString ValueOf(const TField& f) const;
    // The first hex digit and the digit count of a span field.
    const char* HexOf(const TField& f, std::size_t& length) const;
    const TField* FindField(const QString& name) const;
    std::uint32_t NameIndex(const QString& name);
};

// Fills a data set from a reply in one pass; used by the reply parser.
class TReplyRowsBuilder
{
public:
    TReplyRowsBuilder(TRemoteDataSet& set, std::shared_ptr<const std::string> reply);
    void BeginRow();
    // The index of the name of the column-th field of a row; rows of one
    // reply repeat their names, so each is made once.
    std::uint32_t Name(std::size_t column, std::string_view raw);
    // A value whose hex digits were checked, as a span of the reply text.
    void HexField(std::uint32_t name, std::size_t offset, std::size_t length);
    // A value whose checked digits were gathered from several pieces.
    void GatheredHexField(std::uint32_t name, std::string_view hex);
    std::size_t FieldsInRow() const;

private:
    TRemoteDataSet& Set;
    std::vector<std::string_view> Raw;                          // the reply's spelling of each name, by index
    std::unordered_map<std::string_view, std::uint32_t> Lookup; // index by spelling
};

// "yyyy-mm-dd hh:mm:ss"; the null date-time gives "0000-00-00 00:00:00".
QString DateTimeToWsText(const QDateTime& t);
QString BoolToWsText(bool b);

// The conversions behind the typed reads, shared with the other readers of
// service texts. Each throws EDataSetError naming the text it could not read.
int WsTextToInt(const QString& text);
double WsTextToFloat(const QString& text);
QDateTime WsTextToDateTime(const QString& text);

// Decodes hex digits into Windows-1252 text; false for an odd length or a
// character that is not a hex digit.
bool DecodeHexText(const char* hex, std::size_t length, QString& out);
// Whether every character is a hex digit (the length is not checked).
bool AllHexDigits(const char* text, std::size_t length);
