/*
 * Wrappers for the login-stage service calls. Each one builds a TfrmDataWebRqst, adds its
 * parameters, runs the named call and turns the result rows into plain values.
 */
#include "TLoginCalls.h"

#include "TfrmDataWebRqst.h"

#include <stdexcept>

QString TWebsiteEntry::Name() const
{
    // Returns the text up to the first " (": for example, "site (42)" gives "site". Text without "
    // (" is returned whole.
    const qsizetype at = Text.indexOf(QLatin1String(" ("));
    return at < 0 ? Text : Text.left(at);
}

std::optional<TCurrentUser> CallUserLogin(const QString& login, const QString& password)
{
    TfrmDataWebRqst rq(0);
    rq.AddStrParam(QStringLiteral("login"), login);
    rq.AddStrParam(QStringLiteral("password"), password);
    rq.Execute(QStringLiteral("userLogin"));
    const TRemoteDataSet& r = rq.Results();
    // Zero rows and several rows both count as a failed login.
    if (r.RecordCount() != 1)
        return std::nullopt;
    TCurrentUser user;
    user.LoginName = r.AsString(QStringLiteral("login_name"));
    user.FullName = r.AsString(QStringLiteral("full_name"));
    user.UserId = r.AsInteger(QStringLiteral("q7_user_id"));
    user.Rights = TUserRights::FromRow(r);
    return user;
}

TVersionStatus CallCheckVersion(const QString& myVersion)
{
    TfrmDataWebRqst rq(0);
    rq.AddStrParam(QStringLiteral("myVersion"), myVersion);
    rq.Execute(QStringLiteral("checkVersion"));
    const int status = rq.Results().AsInteger(QStringLiteral("versionStatus"));
    // Checked before the cast, so the enum only ever holds one of its three values.
    if (status < 1 || status > 3)
        throw std::runtime_error("An invalid version status was returned from the Web Service");
    return static_cast<TVersionStatus>(status);
}

std::vector<TWebsiteEntry> CallGetWebsites(int userId)
{
    TfrmDataWebRqst rq(0);
    rq.AddIntParam(QStringLiteral("userId"), userId);
    rq.Execute(QStringLiteral("getWebsites"));
    std::vector<TWebsiteEntry> sites;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next()) {
        const int id = r.AsInteger(QStringLiteral("websites_id"));
        // The text is the url followed by the id in brackets; id 42 gives "url (42)", which Name()
        // splits back.
        sites.push_back({r.AsString(QStringLiteral("url")) + QStringLiteral(" (") + QString::number(id) +
                             QLatin1Char(')'),
                         id});
    }
    return sites;
}

QStringList CallGetAboutData()
{
    TfrmDataWebRqst rq(-1);
    rq.Execute(QStringLiteral("getAboutData"));
    QStringList lines;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        lines << r.AsString(QStringLiteral("item"));
    return lines;
}
