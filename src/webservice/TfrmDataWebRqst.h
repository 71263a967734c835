#pragma once
// One call of the data web service: ordered parameters, the XML query built
// from them, the HTTP POST that carries it, and the reply rows in Results.
//
// Usage: set ServiceUrl and HostId, add the parameters in the order the
// procedure expects, Execute(procedure), read Results, destroy the object.

#include "TRemoteDataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The service answered with something other than XML: its error text, which
// reaches the user unchanged.
class EWebServiceException : public std::runtime_error
{
public:
    explicit EWebServiceException(const QString& replyText);
    QString Message() const { return Text; }

private:
    QString Text;
};

// The call never got an answer: no connection, an unknown host, a refusing
// proxy, or an HTTP status other than success. The message names the address.
class EHttpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a user is told first when the service cannot be reached at all: in
// words a website owner understands; the technical detail follows it.
constexpr const char* kUnreachable = "Could not reach your website's server. Check your internet connection "
                                     "and try again; nothing you typed has been lost.";

// The user cancelled the wait for an answer (or closed a window meanwhile):
// the command stops where it was.
class ECallCancelled : public EHttpError
{
public:
    using EHttpError::EHttpError;
};

struct TRemoteQueryParam
{
    QString Name;
    QString ParamType; // "str", "int", "bool", "dt" or "dataset"
    std::string Value; // already in its wire form
};

class TCallCancel;
class TCallGroup;

struct TProxySettings
{
    bool UseProxy = false;
    QString Server;
    int Port = 0;
    QString UserName;
    QString Password;
};

class TfrmDataWebRqst
{
public:
    // Reads the proxy settings from the user options.
    TfrmDataWebRqst();
    // A call of the data web service (DataServiceUrl) for the website hostId.
    explicit TfrmDataWebRqst(int hostId);

    QString ServiceUrl;
    int HostId = 0;
    std::vector<TRemoteQueryParam> Params;

    TRemoteDataSet& Results() { return FResults; }
    const TProxySettings& Proxy() const { return FProxy; }

    void AddStrParam(const QString& name, const QString& text);
    void AddIntParam(const QString& name, int n);
    void AddBoolParam(const QString& name, bool b);
    void AddDateTimeParam(const QString& name, const QDateTime& t);
    void AddDataSetParam(const QString& name, const TRemoteDataSet& set);
    void ClearParams() { Params.clear(); }

    // Performs the call; Results then holds the reply rows with the cursor on
    // the first. Raises EWebServiceException, EHttpError (ECallCancelled) or
    // EReplyError; on any failure Results keeps its previous rows. The wait
    // is that of TServiceWait: windows keep painting, nothing else starts.
    void Execute(const QString& procName);

    // Posts the single form field "qryStr" and returns the reply body as it
    // came: every byte value travels unchanged both ways. The field goes as
    // multipart/form-data, which carries the bytes as they are (the
    // urlencoded form would send most bytes of a picture as three).
    QByteArray PostRaw(const QByteArray& text);

    // The query text Execute sends for procName.
    std::string QueryText(const QString& procName) const;

    // The largest reply taken: far above any real one (a 100,000-page site
    // tree is about 53 MB, a 1 MB page about 2 MB), so that a broken or
    // hostile server cannot fill the memory. A longer reply fails the call.
    static std::size_t MaxReplyBytes;
    // How long a connection may take to be made; answers are waited for
    // without limit (the user can cancel the wait).
    static long ConnectTimeoutMs;

private:
    friend class TCallGroup;

    TRemoteDataSet FResults;
    TProxySettings FProxy;

    // The form Execute posts for procName.
    std::string FormBody(const QString& procName) const;
    // A contentType other than the urlencoded form's is PostRaw's.
    std::string Post(const std::string& formBody, const std::string& contentType = {});
    // The transfer with the test fault already taken for it. Within a group
    // (cancel set) it runs right here, stopped by the group's cancel;
    // otherwise in the wait of TServiceWait.
    // A contentType other than the urlencoded form's is PostRaw's.
    std::string Transfer(const std::string& formBody, std::optional<int> fault, TCallCancel* group,
                         const std::string& contentType = {});
    // Checks the reply of Execute and reads its rows into Results.
    void TakeReply(std::string reply);
};
