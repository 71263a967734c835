/*
 * Runs one call of the data web service. Handle wraps Run and turns each kind of exception into an
 * error reply. Run checks the form fields, parses the query and checks the named procedure with
 * its parameters. It then runs the procedure under the database mutex in a single transaction and
 * writes the resulting rows as XML.
 */
#include "TDataService.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TFormFields.h"
#include "TProcRegistry.h"
#include "TReplyWriter.h"

#include <cstdint>

namespace {

std::string& RequiredField(TFormFields& form, const char* name)
{
    std::string* value = form.Find(name);
    if (!value)
        throw EServiceError(std::string("Missing form field \"") + name + "\"");
    return *value;
}

bool WebsiteExists(TDatabase& db, std::int32_t hostId)
{
    TStatement st = db.Prepare("SELECT 1 FROM websites WHERE id = ?1");
    st.Bind(1, hostId);
    return st.Step();
}

std::string WriteRows(const TReplyRows& rows)
{
    TReplyWriter writer;
    for (const TReplyRow& row : rows) {
        writer.BeginRow();
        for (const auto& [name, value] : row)
            writer.Field(name, value);
        writer.EndRow();
    }
    return writer.Finish();
}

} // namespace

TServiceReply TDataService::Handle(TFormFields& form, const std::string& clientAddress)
{
    try {
        return Run(form, clientAddress);
    } catch (const EServiceError& e) {
        return TServiceReply::Error(e.what());
    } catch (const EDatabaseError& e) {
        return TServiceReply::Error(std::string("Database error: ") + e.what());
    } catch (const std::exception& e) {
        return TServiceReply::Error(std::string("Internal error of the data web service: ") + e.what());
    } catch (...) {
        return TServiceReply::Error("Internal error of the data web service");
    }
}

TServiceReply TDataService::Run(TFormFields& form, const std::string& clientAddress)
{
    std::string& queryText = RequiredField(form, "qryXml");
    const std::string& hostText = RequiredField(form, "hostId");
    const auto hostId = ParseInt32(hostText);
    if (!hostId)
        throw EServiceError("The website id " + QuoteForError(hostText) + " is not a 32-bit integer");

    // The query is parsed out of the form's own string, which is why the field is taken by
    // non-const reference and the form is left changed.
    const TQuery query = TQuery::ParseInPlace(queryText);
    const TProcDef* proc = Procs.Find(query.Proc);
    if (!proc)
        throw EServiceError("Unknown procedure " + QuoteForError(query.Proc));
    TProcRegistry::CheckParams(*proc, query);

    TReplyRows rows;
    TProcContext context(Db, *hostId, query);
    context.ClientAddress = clientAddress;
    {
        // The mutex makes calls on the shared database run one at a time; the website check and
        // the handler share one transaction, and a throw skips Commit.
        std::lock_guard<std::mutex> guard(Db.Mutex());
        TTransaction tx(Db);
        if (proc->NeedsWebsite && !WebsiteExists(Db, *hostId))
            throw EServiceError("Unknown website id " + std::to_string(*hostId));
        rows = proc->Handler(context);
        tx.Commit();
    }
    // When the handler set Unlocked, it runs after the mutex is released and its rows replace the
    // handler's.
    if (context.Unlocked)
        rows = context.Unlocked();
    TServiceReply reply = TServiceReply::Xml(WriteRows(rows));
    // The procedure may ask that its answer be sent no sooner than a given time; that time travels
    // with the reply.
    reply.NotBefore = context.AnswerNotBefore;
    return reply;
}
