#pragma once
// The HTTP side of brisko-server: decodes the posted forms of the two web
// service addresses and writes back what the services answer; serves the
// page previews and the websites' files they show. The only part
// that knows the HTTP library, so the services stay testable without sockets.

#include <atomic>
#include <memory>
#include <string>

class TDataService;
class TPreviewService;
class TUploadService;

namespace httplib {
class Server;
}

class THttpFront
{
public:
    static constexpr const char* DataPath = "/hub/wbqdata-ws.php";
    static constexpr const char* UploadPath = "/hub/wbqfile-upload-ws.php";

    THttpFront(TDataService& data, TUploadService& upload, TPreviewService& preview);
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
    std::unique_ptr<httplib::Server> Server;
    std::atomic<bool> Finished{false};
};
