#pragma once
// The client-side table of one web-service exchange: the rows of a reply,
// read by field name, or rows a caller builds and sends as one "dataset"
// parameter (ToXml).

#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <string>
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
    int RecordCount() const { return static_cast<int>(Rows.size()); }

    // Past the last row every read gives the empty text (so numbers read 0).
    QString AsString(const QString& name) const;
    int AsInteger(const QString& name) const;
    double AsFloat(const QString& name) const;
    bool AsBoolean(const QString& name) const;
    // The zero date-time is the null QDateTime.
    QDateTime AsDateTime(const QString& name) const;

    // Row/col markup with hex-coded values, lines ending in a carriage return.
    std::string ToXml() const;

    // Used by the reply parser to fill a set in one go.
    std::vector<std::vector<TRemoteFieldSet>>& RowsForFilling() { return Rows; }
    void Swap(TRemoteDataSet& other) noexcept;

private:
    std::vector<std::vector<TRemoteFieldSet>> Rows;
    int Current = -1;
    bool FEof = true;

    void RecomputeEof();
};

// "yyyy-mm-dd hh:mm:ss"; the null date-time gives "0000-00-00 00:00:00".
QString DateTimeToWsText(const QDateTime& t);
QString BoolToWsText(bool b);

// The conversions behind the typed reads, shared with the other readers of
// service texts. Each throws EDataSetError naming the text it could not read.
int WsTextToInt(const QString& text);
double WsTextToFloat(const QString& text);
QDateTime WsTextToDateTime(const QString& text);
