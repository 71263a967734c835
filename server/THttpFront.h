#pragma once
// The HTTP side of brisko-server: decodes the posted forms of the two web
// service addresses and writes back what the services answer; serves the
// page previews and the websites' files they show. The only part
// that knows the HTTP library, so the services stay testable without sockets.
// Requests are read by a TConnectionGate, within its limits and deadlines,
// and only whole ones reach the library's parser and the services.

#include <atomic>
#include <memory>
#include <string>

#include "TRequestFramer.h"

class TDataService;
class THelpPages;
class TPreviewService;
class TUploadService;

class THttpFront
{
public:
    static constexpr const char* DataPath = "/hub/wbqdata-ws.php";
    static constexpr const char* UploadPath = "/hub/wbqfile-upload-ws.php";

    THttpFront(TDataService& data, TUploadService& upload, TPreviewService& preview, const THelpPages& help,
               const TRequestLimits& limits = {});
    ~THttpFront();

    // Binds the listening socket; port 0 picks a free one. Returns the bound
    // port, or -1 when the address cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop; returns false when serving failed.
    bool Run();
    // Safe from any thread, also before Run has begun serving: it then
    // waits for serving to begin and stops it.
    void Stop();

private:
    class TServer;
    std::unique_ptr<TServer> Server;
    std::atomic<bool> Finished{false};
};
