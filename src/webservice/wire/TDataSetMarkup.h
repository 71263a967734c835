#pragma once
// The markup a data set travels in as a query parameter: a "row" per record
// and, in it, a "col" per field with its name, type word and hex-coded
// value; lines end with carriage returns. The client writes it, the service
// writes it back when it reports a query, so both use this one writer.

#include <string>
#include <string_view>

class TDataSetMarkup
{
public:
    void BeginRow() { Text += "<row>\r"; }
    // name and type are written as they are (identifiers and type words);
    // the value is hex-coded.
    void Field(std::string_view name, std::string_view type, std::string_view value);
    void EndRow() { Text += "</row>\r"; }
    // The markup so far; the writer is spent afterwards.
    std::string Finish() { return std::move(Text); }

private:
    std::string Text;
};
