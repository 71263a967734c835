/*
 * Implements the typed parameter reads that handlers use and the table of procedures by name, with
 * its up-front parameter check. The reads look parameters up in the parsed query. When a parameter
 * was not sent they fall back to empty, zero, false, the empty date or no rows. CheckParams lets
 * only optional parameters reach those fallbacks.
 */
#include "TProcRegistry.h"

#include "EServiceError.h"

#include <stdexcept>

namespace {

// A lasting empty vector, so DataSet can return a reference for a missing parameter.
const std::vector<TDataSetRow> kNoRows;

} // namespace

std::string TProcContext::Str(std::string_view name) const
{
    const TQueryParam* p = Query.Find(name);
    return p ? p->Value : std::string();
}

std::int32_t TProcContext::Int(std::string_view name) const
{
    const TQueryParam* p = Query.Find(name);
    return p ? p->Int : 0;
}

bool TProcContext::Bool(std::string_view name) const
{
    const TQueryParam* p = Query.Find(name);
    return p && p->Bool;
}

std::string TProcContext::DateTime(std::string_view name) const
{
    const TQueryParam* p = Query.Find(name);
    return p ? p->Value : std::string("0000-00-00 00:00:00");
}

const std::vector<TDataSetRow>& TProcContext::DataSet(std::string_view name) const
{
    const TQueryParam* p = Query.Find(name);
    return p ? p->Rows : kNoRows;
}

void TProcRegistry::Add(TProcDef def)
{
    if (!def.Handler)
        throw std::logic_error("procedure " + def.Name + " has no handler");
    const std::string name = def.Name;
    // The name is copied first because def is moved into emplace; emplace keeps the existing entry
    // when the name is taken.
    if (!Procs.emplace(name, std::move(def)).second)
        throw std::logic_error("procedure " + name + " is registered twice");
}

const TProcDef* TProcRegistry::Find(const std::string& name) const
{
    const auto it = Procs.find(name);
    return it == Procs.end() ? nullptr : &it->second;
}

void TProcRegistry::CheckParams(const TProcDef& def, const TQuery& query)
{
    for (const TParamDecl& declared : def.Params) {
        const TQueryParam* sent = query.Find(declared.Name);
        if (!sent) {
            if (declared.Required)
                throw EServiceError("Missing parameter \"" + declared.Name + "\" for \"" + def.Name + "\"");
            continue;
        }
        // Only the type words are compared; the value was already checked against its word when
        // the query was parsed.
        if (sent->Type != declared.Type)
            throw EServiceError("Parameter \"" + declared.Name + "\" for \"" + def.Name +
                                "\" must be of type " + ParamTypeWord(declared.Type) + ", not " +
                                ParamTypeWord(sent->Type));
    }
}
