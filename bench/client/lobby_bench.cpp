// The room page rebuilt in the headless program (every module, 1440 x 810,
// lavapipe) for a room of four members: a frame in which a guest's ready
// flag changes, so the page's tree is despawned, spawned again from the room
// view, laid out, its texts shaped and the frame recorded; and, to tell the
// rebuild from the rest of the frame, a frame in which nothing changes. Main
// thread CPU time, as the menu page benchmark reads it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace {

using namespace kestrova;
using client::menu::MenuPage;

double lobby_thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::unique_ptr<engine::App> lobby_program() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-lobby-bench-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    setenv("APPDATA", dir.c_str(), 1);
    for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) unsetenv(n);
    auto app = std::make_unique<engine::App>();
    client::app::build(*app, {.headless = true, .before_plugin = {}});
    auto clock = app->world().resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = app->world().resource<engine::FixedTime>().timestep;
    protocol::RoomView room;
    room.code = "ABCD";
    room.settings.mode = core::Mode::Classic;
    room.settings.rules = client::online_menu::room_default_rules(core::Mode::Classic);
    for (const char* name : {"Ana", "Bia", "Caio", "Duda"}) {
        protocol::MemberView m;
        m.name = name;
        m.connected = true;
        m.rank = protocol::RankBadge{640, std::nullopt};
        room.members.push_back(m);
    }
    app->world().resource_mut<client::net::Net>()->room = room;
    auto state = app->world().resource_mut<client::menu::MenuState>();
    state->back = {{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}};
    state->page = MenuPage::Room;
    for (int i = 0; i < 10; ++i) app->update();
    return app;
}

void BM_LobbyRebuildFourMembers(benchmark::State& state) {
    auto app = lobby_program();
    const bool rebuild = state.range(0) == 1;
    for (auto _ : state) {
        if (rebuild) {
            auto& member = app->world().resource_mut<client::net::Net>()->room->members[2];
            member.ready = !member.ready;
        }
        const double start = lobby_thread_cpu_seconds();
        app->update();
        state.SetIterationTime(lobby_thread_cpu_seconds() - start);
    }
}
BENCHMARK(BM_LobbyRebuildFourMembers)
    ->ArgName("rebuild")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
