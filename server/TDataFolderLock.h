#pragma once
// Keeps a data folder to one running service. A second service on the same
// folder would empty "uploads/" under the first one's unfinished uploads and
// number its staged parts from 1 again, mixing files that were acknowledged.

#include <string>

class TDataFolderLock
{
public:
    // Creates the folder if missing and locks it for the life of the object.
    // Throws std::runtime_error naming the folder (and the process holding
    // it, when known) when another service has it.
    explicit TDataFolderLock(const std::string& dataDir);
    ~TDataFolderLock();
    TDataFolderLock(const TDataFolderLock&) = delete;
    TDataFolderLock& operator=(const TDataFolderLock&) = delete;

    static constexpr const char* FileName = "brisko-server.lock";

private:
    int Fd = -1;
};
