// kestrova-server: our game server on this machine, with the web service
// mounted beside it on the same port.
//   kestrova-server [options]            serves wss://localhost:7878/ws and
//                                        https://localhost:7878/api/ (see --help)
//   kestrova-server dev-account NICK     adds an account for development to the
//                                        service's store and prints its token,
//                                        the only time it shows
// SIGINT or SIGTERM tells every client the server is shutting down, closes
// their links and ends with status 0.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "pad_relay/pad_relay.hpp"
#include "peer/open_files.hpp"
#include "server/command_line.hpp"
#include "webservice/store.hpp"
#include "server/game_server.hpp"
#include "server/service_accounts.hpp"
#include "webservice/command_line.hpp"

namespace ks = kestrova::server;
namespace log = kestrova::log;

namespace {

int add_account(const ks::DevAccountCommand& c) {
    const auto folder = c.folder.value_or(kestrova::webservice::default_folder());
    std::unique_ptr<kestrova::webservice::WebService> service;
    try {
        kestrova::webservice::WebServiceOptions o;
        o.folder = folder;
        o.log_requests = false;
        service = std::make_unique<kestrova::webservice::WebService>(std::move(o));
    } catch (const std::exception& e) {
        std::cerr << "kestrova-server: o banco em " << folder.string() << " não abriu: " << e.what() << "\n";
        return 1;
    }
    // The friends first, so that a missing one adds nothing.
    std::vector<std::int64_t> friends;
    for (const std::string& nick : c.friends) {
        auto id = service->account_by_nick(nick);
        if (!id) {
            std::cerr << "kestrova-server: não há conta " << nick << "\n";
            return 1;
        }
        friends.push_back(*id);
    }
    auto made = service->add_dev_account(c.nick);
    if (!made) {
        std::cerr << "kestrova-server: " << made.error() << "\n";
        return 1;
    }
    for (std::int64_t id : friends) service->make_friends(made->id, id);
    if (c.cooldown) service->set_nick_change_at(made->id, service->now() + kestrova::webservice::kNickCooldownSecs);
    if (c.ban_secs) service->set_banned_until(made->id, service->now() + *c.ban_secs);
    // Unless told, the new account's coins stay; the pass's levels add
    // their rewards.
    if (c.coins || c.diamonds || c.pass_xp)
        service->grant(made->id, c.coins.value_or(kestrova::webservice::kStartingCoins), c.diamonds.value_or(0), {},
                       {}, c.pass_xp);
    if (c.trophies) service->grant_trophies(made->id, *c.trophies);
    // The token alone on standard output, so that a shell can take it; it
    // is kept nowhere else.
    std::cout << made->token << std::endl;
    std::cerr << "conta " << made->nick << " (id " << made->id << ") em " << folder.string()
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

    // Every link holds a file: a limit below what they need would refuse
    // players under a flood instead of the caps chosen.
    {
        ks::GameServerOptions caps;
        caps.max_links = c.max_links;
        caps.max_links_per_address = c.max_links_per_address;
        if (auto files = kestrova::peer::raise_open_files(ks::files_needed(caps)); !files) {
            std::cerr << "kestrova-server: " << files.error() << " ou diminua --max-links\n";
            return 1;
        }
    }
    auto setup = kestrova::webservice::prepare_service(c.service);
    if (!setup) {
        std::cerr << "kestrova-server: " << setup.error() << "\n";
        return 1;
    }
    ks::GameServerOptions o;
    o.port = c.service.port;
    o.bind = c.bind;
    o.max_rooms = c.max_rooms;
    o.max_links = c.max_links;
    o.max_rooms_per_address = c.max_rooms_per_address;
    o.max_links_per_address = c.max_links_per_address;
    o.step_threads = c.step_threads;
    o.faults = c.faults;
    o.fault_seed = c.fault_seed;
    o.campaign_pilot = c.campaign_pilot;
    o.no_campaign = c.no_campaign;
    o.campaign_fingerprint = c.campaign_fingerprint;
    o.ranked_size = c.ranked_size;
    o.redirect_to = c.redirect_to;
    for (const auto& [code, file] : c.levels) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        if (!in) {
            std::cerr << "kestrova-server: --level " << code << ": não li " << file.string() << "\n";
            return 1;
        }
        o.levels.push_back({code, body.str(), file.stem().string(), std::nullopt});
    }
    o.accounts = std::make_shared<ks::ServiceAccounts>(*setup->service);
    if (setup->ca) {
        std::vector<std::string> names{"localhost", "127.0.0.1", "::1"};
        if (c.bind != "127.0.0.1" && c.bind != "0.0.0.0" && c.bind != "::") names.push_back(c.bind);
        o.tls = setup->ca->issue(names);
    }

    ks::GameServer server(std::move(o));
    try {
        server.start();
    } catch (const std::exception& e) {
        std::cerr << "kestrova-server: não abriu " << c.bind << ":" << c.service.port << ": " << e.what() << "\n";
        return 1;
    }
    kestrova::webservice::mount_web_service(server.peer(), *setup->service);
    setup->service->on_signed_out_everywhere([&server](std::int64_t account) { server.sign_out(account); });
    // The phones' pads beside the game, on the same port. Made after the
    // server and let go before it stops, while its links can still close.
    auto pads = std::make_unique<kestrova::pad_relay::PadRelay>();
    kestrova::pad_relay::mount_pad_relay(server.peer(), *pads);
    std::cout << "servidor de jogo em " << server.url() << std::endl;
    std::cout << "serviço web em " << (setup->ca ? "https" : "http") << "://localhost:" << server.port() << "/api/"
              << std::endl;
    std::cout << "para jogar com ele: " << kestrova::webservice::game_start_line(*setup, server.port()) << std::endl;
    std::cout << "relay de almofadas em " << server.peer().url(setup->ca ? "wss" : "ws", "/ws/pad") << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    log::info("sinal {}: desligando", received);
    pads.reset();
    server.shutdown();
    setup->service->on_signed_out_everywhere({});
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
