// Procedures that show how the service understood a call, for checking a
// client's transport against it.

#include "Procs.h"
#include "TProcRegistry.h"

namespace {

// One row per parameter, in the order sent: its name, type word and decoded
// value; a data set comes back as the markup a client writes for it.
TReplyRows EchoParams(TProcContext& ctx)
{
    TReplyRows rows;
    for (const TQueryParam& p : ctx.Query.Params)
        rows.push_back({{"name", p.Name},
                        {"type", ParamTypeWord(p.Type)},
                        {"value", p.Type == TParamType::DataSet ? DataSetToXml(p.Rows) : p.Value}});
    return rows;
}

} // namespace

void RegisterDiagnosticProcs(TProcRegistry& procs)
{
    procs.Add({"echoParams", {}, /*NeedsWebsite=*/false, EchoParams});
}
