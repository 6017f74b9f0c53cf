// kestrova_webservice: our web service alone on this machine, for its tests
// and for trying the account pages without the game server.
//   kestrova_webservice [--port N] [--folder DIR] [--demo] [--plain] [--fault KIND:PATH[:VALUE]]
// SIGINT or SIGTERM ends it with status 0.

#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "peer/open_files.hpp"
#include "peer/server.hpp"
#include "webservice/command_line.hpp"

namespace ws = kestrova::webservice;

// Reads the options, prepares the service, opens a server for it and then sleeps until a signal
// ends the program. Each stage needs the one before it, and a failure prints its reason to stderr
// and stops there: status 2 for a bad argument, 1 for a service, file limit or port that could not
// be had.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ws::ServiceArgs options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << "uso: kestrova_webservice [opções]   serve o serviço web em https://localhost:7878/api/\n"
                      << ws::service_options_usage();
            return 0;
        }
        auto taken = ws::take_service_option(args, i, options);
        // Two refusals meet here: an error is an option that went wrong, a plain false one that
        // nobody knows.
        if (!taken || !*taken) {
            std::cerr << "kestrova_webservice: " << (taken ? "argumento desconhecido: " + args[i] : taken.error())
                      << "\n";
            return 2;
        }
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the server exists, because new threads inherit the mask; a thread without it
    // could take the signal and end the process before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    auto setup = ws::prepare_service(options);
    if (!setup) {
        std::cerr << "kestrova_webservice: " << setup.error() << "\n";
        return 1;
    }
    // On this computer only (the server's default bind), over TLS unless
    // --plain.
    kestrova::peer::ServerOptions so;
    so.tls = setup->tls;
    so.port = options.port;
    so.http_workers = ws::kServiceWorkers;
    so.link_threads = kestrova::peer::kProgramLinkThreads;
    if (auto files = kestrova::peer::raise_open_files(kestrova::peer::files_needed(so)); !files) {
        std::cerr << "kestrova_webservice: " << files.error() << "\n";
        return 1;
    }
    // Declared after setup, so it is destroyed first, while the service mounted on it still
    // exists.
    std::unique_ptr<kestrova::peer::Server> server;
    try {
        server = std::make_unique<kestrova::peer::Server>(std::move(so));
    } catch (const std::exception& e) {
        std::cerr << "kestrova_webservice: não abriu a porta " << options.port << ": " << e.what() << "\n";
        return 1;
    }
    ws::mount_web_service(*server, *setup->service);
    const std::string scheme = setup->tls ? "https" : "http";
    // The port comes from the server itself, and endl flushes the line before the long wait.
    std::cout << "serviço web em " << scheme << "://localhost:" << server->port() << "/api/" << std::endl;
    if (setup->ca_file) std::cout << "autoridade de teste: " << setup->ca_file->string() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    kestrova::log::info("sinal {}: desligando", received);
    return 0;
}
