// kestrova-server: our game server on this machine.
//   kestrova-server [options]            serves ws://127.0.0.1:7878/ws (see --help)
//   kestrova-server dev-account NICK     adds an account for development and
//                                        prints its token, the only time it shows
// SIGINT or SIGTERM tells every client the server is shutting down, closes
// their links and ends with status 0.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/os/files.hpp"
#include "peer/test_ca.hpp"
#include "server/command_line.hpp"
#include "server/game_server.hpp"

namespace ks = kestrova::server;
namespace log = kestrova::log;

namespace {

int add_account(const ks::DevAccountCommand& c) {
    const auto file = c.accounts.value_or(ks::default_accounts_file());
    auto made = ks::add_dev_account(file, c.nick, std::int64_t(std::time(nullptr)));
    if (!made) {
        std::cerr << "kestrova-server: " << made.error() << "\n";
        return 1;
    }
    // The token alone on standard output, so that a shell can take it; it
    // is kept nowhere else.
    std::cout << made->token << std::endl;
    std::cerr << "conta " << made->account.nick << " (id " << made->account.id << ") em " << file.string()
              << "; o token só aparece agora\n";
    return 0;
}

int serve(const ks::ServeCommand& c) {
    // Every thread started from here on leaves the two signals to sigwait.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ks::GameServerOptions o;
    o.port = c.port;
    o.bind = c.bind;
    o.max_rooms = c.max_rooms;
    o.max_links = c.max_links;
    o.faults = c.faults;
    o.fault_seed = c.fault_seed;
    const auto accounts_file = c.accounts.value_or(ks::default_accounts_file());
    o.accounts = std::make_shared<ks::FileAccounts>(accounts_file);
    if (!o.accounts->available())
        log::info("sem contas ({} não existe): quem entrar fica sem conta", accounts_file.string());

    // The authority lives as long as the program; its key is never written.
    std::optional<kestrova::peer::TestCa> ca;
    std::optional<std::filesystem::path> ca_file;
    if (c.tls_dir) {
        ca.emplace("Kestrova Local Server CA");
        std::vector<std::string> names{"localhost", "127.0.0.1", "::1"};
        if (c.bind != "127.0.0.1" && c.bind != "0.0.0.0" && c.bind != "::") names.push_back(c.bind);
        o.tls = ca->issue(names);
        ca_file = *c.tls_dir / "ca.pem";
        if (auto w = kestrova::engine::os::write_file_atomic(*ca_file, ca->cert_pem()); !w) {
            std::cerr << "kestrova-server: " << ca_file->string() << ": " << w.error().message << "\n";
            return 1;
        }
    }

    ks::GameServer server(std::move(o));
    try {
        server.start();
    } catch (const std::exception& e) {
        std::cerr << "kestrova-server: não abriu " << c.bind << ":" << c.port << ": " << e.what() << "\n";
        return 1;
    }
    std::cout << "servidor de jogo em " << server.url() << std::endl;
    if (ca_file)
        std::cout << "para o jogo confiar nele: KESTROVA_CA_FILE=" << ca_file->string() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    log::info("sinal {}: desligando", received);
    server.shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto command = ks::parse_command_line(args);
    if (!command) {
        std::cerr << "kestrova-server: " << command.error() << "\n" << ks::usage_text();
        return 2;
    }
    if (std::holds_alternative<ks::HelpCommand>(*command)) {
        std::cout << ks::usage_text();
        return 0;
    }
    if (auto* dev = std::get_if<ks::DevAccountCommand>(&*command)) return add_account(*dev);
    return serve(std::get<ks::ServeCommand>(*command));
}
