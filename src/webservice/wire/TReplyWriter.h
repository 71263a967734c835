#pragma once
// Writes a data web-service reply: the XML declaration, then "data" holding
// "rows" with one "row" per record and one element per field whose text is
// the hex-coded value. Field names must be XML names (the callers' own
// lower camel case identifiers).

#include <string>
#include <string_view>

class TReplyWriter
{
public:
    TReplyWriter();
    void BeginRow();
    void Field(std::string_view name, std::string_view bytes);
    void EndRow();
    // The finished reply; the writer is spent afterwards.
    std::string Finish();

private:
    std::string Text;
    bool InRow = false;
};
