#include "client/walk/service_walk.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "client/settings/store.hpp"
#include "engine/app/time.hpp"
#include "server/service_accounts.hpp"
#include "support/x_input.hpp"

namespace kestrova::testing {

void ServiceWalk::SetUp() {
    ca_ = std::make_unique<peer::TestCa>();
    webservice::WebServiceOptions options;
    options.start_time = service_start;
    options.log_requests = log_requests;
    service_ = std::make_unique<webservice::WebService>(std::move(options));
    if (demo_players > 0) service_->seed_demo(demo_players);
    start_server(0);

    ca_file = (ca_dir_.path() / "ca.pem").string();
    std::ofstream(ca_file) << ca_->cert_pem();
    program_env.emplace_back("KESTROVA_SERVER", game_server_->url("wss"));
    program_env.emplace_back("KESTROVA_CA_FILE", ca_file);
    seed();
    WalkProgram::SetUp();
    // The account's presence link stays up between the walk's waits.
    if (!HasFatalFailure()) ping_on_wall_clock();
}

void ServiceWalk::start_server(std::uint16_t port) {
    server::GameServerOptions game;
    game.port = port;
    game.tls = ca_->issue_loopback();
    game.accounts = std::make_shared<server::ServiceAccounts>(*service_);
    game.ranked_rules = ranked_rules;
    game_server_ = std::make_unique<server::GameServer>(std::move(game));
    game_server_->start();
    port_ = game_server_->port();
    webservice::mount_web_service(game_server_->peer(), *service_);
}

void ServiceWalk::stop_server() { game_server_->stop(); }

void ServiceWalk::restart_server(bool new_authority) {
    game_server_->stop();
    game_server_.reset();
    if (new_authority) {
        ca_ = std::make_unique<peer::TestCa>();
        std::ofstream(ca_file, std::ios::trunc) << ca_->cert_pem();
    }
    start_server(port_);
}

void ServiceWalk::TearDown() {
    // The server goes before the service its accounts read; the program's
    // links and requests then end on their own.
    if (game_server_) game_server_->stop();
    game_server_.reset();
    service_.reset();
    WalkProgram::TearDown();
}

std::string ServiceWalk::code_for(const std::string& email) const {
    return service_->last_code(email).value_or("");
}

std::vector<server::LinkInfo> ServiceWalk::links_of(std::int64_t account) const {
    std::vector<server::LinkInfo> out;
    for (server::LinkInfo& l : game_server_->links())
        if (l.account == account) out.push_back(std::move(l));
    return out;
}

bool ServiceWalk::live_until(const std::function<bool()>& seen, std::chrono::milliseconds limit) {
    // The program's own waits (a link's next attempt, a request's time-out)
    // go by its clock: meanwhile it runs on the wall clock, as a player's
    // does, so they are not stretched by slow frames.
    auto& clock = *world().resource_mut<engine::Clock>();
    const engine::ClockMode was = clock.mode;
    if (live_on_wall_clock) clock.mode = engine::ClockMode::Real;
    const auto end = std::chrono::steady_clock::now() + limit;
    // On the wall clock a frame every sixtieth of a second, as a display's
    // vertical sync paces a player's: frames in between would only spend the
    // cores the answer comes from. On the walk's own clock every frame is a
    // step, and they go as fast as they come.
    const bool paced = world().resource<engine::Clock>().mode == engine::ClockMode::Real;
    constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
    auto next = std::chrono::steady_clock::now();
    bool held = seen();
    while (!held && std::chrono::steady_clock::now() < end && !application.exit_requested()) {
        frame();
        if (paced) {
            next = std::max(next + kFrame, std::chrono::steady_clock::now());
            std::this_thread::sleep_until(next);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        held = seen();
    }
    world().resource_mut<engine::Clock>()->mode = was;
    return held;
}

bool ServiceWalk::type(const std::string& text) {
    if (!frames_until([&] { return menu().edit && menu().edit->opened; }, 10)) {
        ADD_FAILURE() << "no text field open on page " << int(menu().page) << " for \"" << text << "\"";
        return false;
    }
    const std::size_t before = menu().edit->buffer.size();
    if (!type_text(text)) {
        ADD_FAILURE() << "the keymap types no \"" << text << "\"";
        return false;
    }
    // Every character crosses the X server, which a loaded machine may
    // keep waiting for a core.
    const bool typed =
        live_until([&] { return !menu().edit || menu().edit->buffer.size() >= before + text.size(); });
    if (!typed)
        ADD_FAILURE() << "the field holds \"" << menu().edit->buffer << "\" after typing \"" << text << "\"";
    return typed;
}

std::optional<std::string> ServiceWalk::stored_token() const {
    return client::settings::load_account_token();
}

std::string ServiceWalk::settings_bytes() const {
    const auto file = client::settings::prepare_save(client::settings::default_settings()).file;
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestrova::testing
