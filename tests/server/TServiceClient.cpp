#include "TServiceClient.h"

#include "TMime.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>

#include <cctype>

namespace {

// A failed request (no connection, timeout) records a non-fatal failure and returns a reply with
// Status 0 and an empty body, so later checks fail instead of crashing.
TReply Read(const httplib::Result& result)
{
    TReply reply;
    if (!result) {
        ADD_FAILURE() << "no answer from brisko-server: " << httplib::to_string(result.error());
        return reply;
    }
    reply.Status = result->status;
    reply.Body = result->body;
    for (const auto& [name, value] : result->headers)
        reply.Headers.emplace_back(name, value);
    // Refusals and files come back as plain bodies; they keep Rows empty and are compared through
    // Body.
    if (!reply.IsXml())
        return reply;
    pugi::xml_document doc;
    if (!doc.load_string(reply.Body.c_str())) {
        ADD_FAILURE() << "reply is not XML: " << reply.Body;
        return reply;
    }
    // Each child of data/rows becomes one map keyed by element name; a name repeated in one row
    // keeps its last value, and a body without data/rows gives no rows, since pugixml answers a
    // missing child with an empty node.
    for (const pugi::xml_node& row : doc.child("data").child("rows").children()) {
        auto& fields = reply.Rows.emplace_back();
        for (const pugi::xml_node& field : row.children())
            fields[field.name()] = TMime::Decode(field.child_value());
    }
    return reply;
}

} // namespace

TWireParam StrParam(const std::string& name, const std::string& bytes)
{
    // Text is encoded with TMime::Encode, integers travel as decimal and booleans as "1" or "0".
    return {"str", name, TMime::Encode(bytes)};
}

TWireParam IntParam(const std::string& name, std::int64_t n)
{
    return {"int", name, std::to_string(n)};
}

TWireParam BoolParam(const std::string& name, bool b)
{
    return {"bool", name, b ? "1" : "0"};
}

// Every column is typed "str" here; rows and columns keep the given order, and names are pasted
// without escaping.
TWireParam DataSetParam(const std::string& name, const std::vector<TWireRow>& rows)
{
    std::string markup;
    for (const TWireRow& row : rows) {
        markup += "<row>\r";
        for (const auto& [column, value] : row)
            markup += "<col>\r<name>" + column + "</name>\r<type>str</type>\r<value>" + TMime::Encode(value) +
                      "</value>\r</col>\r";
        markup += "</row>\r";
    }
    return {"dataset", name, markup};
}

// proc and names go in unescaped, so they must not hold markup; a parameter like IntParam("n", 5)
// adds a param block ending in <value>5</value>.
std::string QueryText(const std::string& proc, const std::vector<TWireParam>& params)
{
    std::string q =
        "<?xml version='1.0' standalone='yes'?>\r<query>\r  <proc>" + proc + "</proc>\r    <params>\r";
    for (const TWireParam& p : params)
        q += "    <param>\r      <type>" + p.Type + "</type>\r      <name>" + p.Name +
             "</name>\r      <value>" + p.Value + "</value>\r    </param>\r";
    return q + "    </params>\r</query>";
}

TReply TServiceClient::Call(const std::string& proc, const std::vector<TWireParam>& params,
                            const std::string& hostId)
{
    return PostForm(kDataPath, {{"qryXml", QueryText(proc, params)}, {"hostId", hostId}});
}

TReply TServiceClient::PostForm(const std::string& path,
                                const std::vector<std::pair<std::string, std::string>>& fields,
                                bool multipart)
{
    // A new client for each request, so no connection or state is shared between calls.
    httplib::Client client("127.0.0.1", Port);
    if (multipart) {
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields)
            items.push_back({name, value, "", ""});
        return Read(client.Post(path.c_str(), items));
    }
    httplib::Params params;
    // httplib::Params is a multimap, so fields of the same name are all sent.
    for (const auto& [name, value] : fields)
        params.emplace(name, value);
    return Read(client.Post(path.c_str(), params));
}

TReply TServiceClient::PostRaw(const std::string& path, const std::string& body,
                               const std::string& contentType)
{
    httplib::Client client("127.0.0.1", Port);
    return Read(client.Post(path.c_str(), body, contentType.c_str()));
}

std::string TServiceClient::Value(const std::string& proc, const std::vector<TWireParam>& params,
                                  const std::string& field)
{
    const TReply reply = Call(proc, params);
    // Zero rows, several rows or a row without the field all fail the test; the empty string then
    // returned cannot be told from an empty value.
    if (reply.Rows.size() != 1 || !reply.Rows[0].count(field)) {
        ADD_FAILURE() << proc << " did not answer one row with " << field << ": " << reply.Body;
        return {};
    }
    return reply.Rows[0].at(field);
}

TReply TServiceClient::Get(const std::string& path)
{
    httplib::Client client("127.0.0.1", Port);
    return Read(client.Get(path.c_str()));
}

std::string TReply::Header(const std::string& name) const
{
    // Lowercases through unsigned char, because std::tolower on a negative char is undefined.
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // The first header whose name matches in any case wins.
    for (const auto& [n, value] : Headers)
        if (lower(n) == lower(name))
            return value;
    return {};
}
