#pragma once
// Talks to a running brisko-server the way the desktop client does: builds
// the query text with carriage-return lines, posts it as a form and reads
// the reply rows. Kept independent of the client's own request code so that
// the two are checked against each other, not against themselves.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TWireParam
{
    std::string Type;
    std::string Name;
    std::string Value; // as it travels: hex for "str", markup for "dataset"
};

TWireParam StrParam(const std::string& name, const std::string& bytes);
TWireParam IntParam(const std::string& name, std::int64_t n);
TWireParam BoolParam(const std::string& name, bool b);

// A data set parameter: rows of named text columns, written as the client
// writes them.
using TWireRow = std::vector<std::pair<std::string, std::string>>;
TWireParam DataSetParam(const std::string& name, const std::vector<TWireRow>& rows);

// The query text of one call.
std::string QueryText(const std::string& proc, const std::vector<TWireParam>& params);

struct TReply
{
    int Status = 0;
    std::string Body;
    std::vector<std::map<std::string, std::string>> Rows; // decoded values
    std::vector<std::pair<std::string, std::string>> Headers;

    // A header's value (its name in any letter case); empty when none.
    std::string Header(const std::string& name) const;

    bool IsXml() const { return Body.rfind("<?xml", 0) == 0; }
};

class TServiceClient
{
public:
    explicit TServiceClient(int port) : Port(port) {}

    // A call as the client makes it, url-encoded.
    TReply Call(const std::string& proc, const std::vector<TWireParam>& params,
                const std::string& hostId = "1");
    // Posts form fields url-encoded, or as multipart/form-data.
    TReply PostForm(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
                    bool multipart = false);
    // Posts any body with any content type.
    TReply PostRaw(const std::string& path, const std::string& body, const std::string& contentType);
    // A plain GET.
    TReply Get(const std::string& path);

    // The one value of a call that must answer exactly one row; fails the
    // test otherwise.
    std::string Value(const std::string& proc, const std::vector<TWireParam>& params,
                      const std::string& field);

private:
    int Port;
};

inline const char* kDataPath = "/hub/wbqdata-ws.php";
inline const char* kUploadPath = "/hub/wbqfile-upload-ws.php";
