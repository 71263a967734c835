#pragma once
// The whole reference service over one data folder: the database (created or
// upgraded, seeded when new), the procedures, both web services, the page
// previews and the HTTP listener.

#include "TDataFolderLock.h"
#include "TDataService.h"
#include "TDatabase.h"
#include "THelpPages.h"
#include "THttpFront.h"
#include "TLoginThrottle.h"
#include "TPreviewService.h"
#include "TProcRegistry.h"
#include "TServerOptions.h"
#include "TSiteFiles.h"
#include "TUploadService.h"

#include <string>

class TBriskoServer
{
public:
    static constexpr const char* DatabaseFileName = "brisko.sqlite3";

    // Creates the data folder if missing and locks it (throws when another
    // service has it), stores the client versions the
    // options name and adds the demo data to a new database. Throws when the
    // database cannot be opened or brought up to date, or when the stored
    // versions would accept a client older than the lowest one.
    explicit TBriskoServer(const TServerOptions& options);
    // With default options for that folder.
    explicit TBriskoServer(const std::string& dataDir);

    TDataService& DataService() { return Data; }
    TUploadService& UploadService() { return Upload; }
    TLoginThrottle& LoginThrottle() { return Throttle; }

    // See THttpFront.
    int Bind(const std::string& host, int port) { return Front.Bind(host, port); }
    bool Run() { return Front.Run(); }
    void Stop() { Front.Stop(); }

private:
    TDataFolderLock FolderLock; // first: nothing touches the folder before it is ours
    TSiteFiles Files;
    TDatabase Db;
    TLoginThrottle Throttle;
    TProcRegistry Procs;
    TDataService Data;
    TUploadService Upload;
    TPreviewService Preview;
    THelpPages Help;
    THttpFront Front;
};
