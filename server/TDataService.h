#pragma once
// The data web service: takes the posted form fields "qryXml" and "hostId",
// runs the named procedure and answers its rows, or an error text for any
// failure. Calls are run one at a time on the shared database.

#include "TServiceReply.h"

#include <string>

class TDatabase;
class TFormFields;
class TProcRegistry;

class TDataService
{
public:
    TDataService(TDatabase& db, const TProcRegistry& procs) : Db(db), Procs(procs) {}

    // Never throws: every failure becomes an error reply. clientAddress is
    // where the call came from. The query is read where it stands in the
    // form, which is left changed.
    TServiceReply Handle(TFormFields& form, const std::string& clientAddress = {});

private:
    TServiceReply Run(TFormFields& form, const std::string& clientAddress);

    TDatabase& Db;
    const TProcRegistry& Procs;
};
