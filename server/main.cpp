// brisko-server: the reference data and file-upload web services.

#include "TBriskoServer.h"
#include "THelpPages.h"
#include "TServerOptions.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv)
{
    TServerOptions options;
    std::string error;
    if (!TServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "brisko-server: " << error << "\n" << TServerOptions::Usage();
        return 2;
    }
    if (options.ShowHelp || options.ShowVersion) {
        std::cout << (options.ShowHelp ? std::string(TServerOptions::Usage())
                                       : TServerOptions::VersionLine() + "\n");
        return 0;
    }
    if (options.HelpDir.empty())
        options.HelpDir = THelpPages::DefaultFolder(THelpPages::RunningProgram(argv[0]));

    // SIGTERM and SIGINT are taken by one waiting thread rather than a signal
    // handler, so stopping runs as ordinary code. Blocked before any thread
    // starts, so that every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        TBriskoServer server(options);
        const int port = server.Bind(options.Host, options.Port);
        if (port < 0) {
            std::cerr << "brisko-server: cannot listen on " << options.Host << ":" << options.Port << "\n";
            return 1;
        }
        std::thread stopper([&server, &stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        if (!options.LoopbackOnly())
            std::cerr << TServerOptions::ExposureWarning() << std::flush;
        const bool ipv6 = options.Host.find(':') != std::string::npos;
        std::cout << "listening on http://" << (ipv6 ? "[" + options.Host + "]" : options.Host) << ":" << port
                  << std::endl;
        const bool served = server.Run();
        // Wake the waiting thread if serving ended for another reason.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "brisko-server: " << e.what() << "\n";
        return 1;
    }
}
