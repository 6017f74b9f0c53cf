// kestrova-pad-relay: our pad relay alone on this machine, at
// ws://127.0.0.1:7879/ws/pad unless its options say otherwise (--help).
// The game server (./server.sh) serves the same relay beside the game.
// SIGINT or SIGTERM closes every link and ends with status 0.

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "base/log.hpp"
#include "pad_relay/command_line.hpp"
#include "pad_relay/pad_relay.hpp"
#include "peer/open_files.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"

namespace pr = kestrova::pad_relay;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto command = pr::parse_relay_command(args);
    if (!command) {
        std::cerr << "kestrova-pad-relay: " << command.error() << "\n" << pr::relay_usage();
        return 2;
    }
    if (command->help) {
        std::cout << pr::relay_usage();
        return 0;
    }
    // Every thread started from here on leaves the two signals to sigwait.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const pr::PadRelayOptions relay_options;
    kestrova::peer::ServerOptions o;
    o.port = command->port;
    o.bind = command->bind;
    o.max_message = 65536;
    o.max_body = 65536;
    // The relay's own cap on links answers first; the server's, above it,
    // also counts links still closing. A pad's messages are small: a link
    // with a megabyte waiting for it has stopped reading.
    o.max_links = relay_options.max_links + relay_options.max_links / 8;
    o.max_links_per_address = relay_options.max_links / 8;
    o.max_unsent = std::size_t{1} << 20;
    o.link_threads = kestrova::peer::kProgramLinkThreads;
    if (auto files = kestrova::peer::raise_open_files(kestrova::peer::files_needed(o)); !files) {
        std::cerr << "kestrova-pad-relay: " << files.error() << "\n";
        return 1;
    }
    std::unique_ptr<kestrova::peer::TestCa> ca;
    std::string ca_file;
    if (command->tls_dir) {
        ca = std::make_unique<kestrova::peer::TestCa>("Kestrova Pad Relay CA");
        std::vector<std::string> names{"localhost", "127.0.0.1", "::1"};
        if (o.bind != "127.0.0.1" && o.bind != "0.0.0.0" && o.bind != "::") names.push_back(o.bind);
        o.tls = ca->issue(names);
        std::error_code ec;
        std::filesystem::create_directories(*command->tls_dir, ec);
        ca_file = (std::filesystem::absolute(*command->tls_dir) / "ca.pem").string();
        std::ofstream out(ca_file);
        out << ca->cert_pem();
        if (!out.flush()) {
            std::cerr << "kestrova-pad-relay: não escrevi " << ca_file << "\n";
            return 1;
        }
    }
    std::unique_ptr<kestrova::peer::Server> server;
    try {
        server = std::make_unique<kestrova::peer::Server>(std::move(o));
    } catch (const std::exception& e) {
        std::cerr << "kestrova-pad-relay: não abriu " << command->bind << ":" << command->port << ": " << e.what()
                  << "\n";
        return 1;
    }
    // After the server, so that it goes first.
    auto relay = std::make_unique<pr::PadRelay>(relay_options);
    pr::mount_pad_relay(*server, *relay);

    const bool tls = command->tls_dir.has_value();
    const std::string base = server->url(tls ? "wss" : "ws", "");
    std::cout << "relay de almofadas em " << server->url(tls ? "wss" : "ws", "/ws/pad") << std::endl;
    std::cout << "endereço de uma sala: " << server->url(tls ? "https" : "http", "/c/") << "CÓDIGO" << std::endl;
    std::cout << "para jogar com ele: " << (tls ? "KESTROVA_CA_FILE=" + ca_file + " " : std::string())
              << "KESTROVA_SERVER=" << base << " ./run.sh" << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    kestrova::log::info("sinal {}: desligando o relay", received);
    relay.reset();
    server.reset();
    return 0;
}
