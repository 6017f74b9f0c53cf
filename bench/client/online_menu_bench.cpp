#include <benchmark/benchmark.h>

#include <vector>

#include "client/menu/entries.hpp"
#include "client/net/net.hpp"
#include "client/online/status.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"

namespace {

using namespace kestrova::client;
namespace core = kestrova::core;

// What the draw system asks of the room page each frame: its rows into the
// reused list and the connection's line, for a signed-in host of a squads
// battle royale waiting for its members to be ready.
void BM_PageEntriesRoomWithStatus(benchmark::State& state) {
    settings::Settings settings;
    settings.account_token = "t";
    net::Net net;
    net.state = net::Connected;
    net.ping = 42;
    net.room.emplace();
    net.room->code = "ABCD";
    net.room->settings.mode = core::Mode::BattleRoyale;
    net.room->settings.rules = online_menu::room_default_rules(core::Mode::BattleRoyale);
    net.room->settings.rules.team_size = 4;
    net.room->members.resize(4);
    online_menu::OnlineUi ui;
    menu::PageContext context;
    context.settings = &settings;
    context.net = &net;
    context.online = &ui;
    context.signed_in = true;
    std::vector<menu::MenuEntry> entries;
    for (auto _ : state) {
        menu::page_entries_into(entries, menu::MenuPage::Room, 0, core::Mode::BattleRoyale, context, false);
        auto line = online_menu::connection_status_label(net, ui, 1, menu::MenuPage::Room, false);
        benchmark::DoNotOptimize(entries.data());
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_PageEntriesRoomWithStatus);

}  // namespace
