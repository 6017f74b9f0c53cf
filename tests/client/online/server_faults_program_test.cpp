// The whole program, headless, against our own game server in-process over
// wss, under the two faults a player does not come back from: a link the
// server closes for flooding it in the middle of a match (back on the menu,
// the reason in the status line in the player's language, the seat played on
// by a bot to the match's end), and a server that never answers a handshake
// (the online page says so). Two real programs would add nothing here: the
// link is the program's own either way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/game/grid.hpp"
#include "engine/app/state.hpp"
#include "engine/text/text.hpp"
#include "server/server_fixture.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace server = kestrova::server;
namespace cm = kestrova::protocol::client_msg;
using client::AppState;
using client::Lang;
using client::menu::MenuPage;

server::GameServerOptions manual_clock() {
    server::GameServerOptions o;
    o.manual_clock = true;
    return o;
}

class ServerFaultsProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    ServerFaultsProgram() {
        small_window = "480x270";
        no_pictures = true;
    }
    void TearDown() override {
        if (!IsSkipped()) client::net::net_drop_connection(net());
        HeadlessProgramTest::TearDown();
    }

    client::net::Net& net() { return world().get_resource_mut<client::net::Net>().bypass_change_detection(); }
    void sign_in_as(const server::testing::ServerFixture& s, const char* name) {
        env_.set("KESTROVA_CA_FILE", s.ca_file());
        auto settings = world().resource_mut<client::settings::Settings>();
        settings->server_url = s.server->url("wss");
        settings->player_name = name;
        settings->lang = Lang::Pt;
    }
    // Frames until `pred` holds, real time passing for the link and, on a
    // manual clock, a server step a frame; false after `limit`.
    template <typename Pred>
    bool until(Pred pred, server::GameServer* stepped = nullptr,
               std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (stepped) {
                stepped->advance(1.0 / 60);
                stepped->advance_steps(1);
            }
            application.update();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool shows(const std::string& text) {
        bool found = false;
        world().query<const kestrova::engine::text::Text>().each(
            [&](const kestrova::engine::text::Text& t) { found = found || t.value == text; });
        return found;
    }
    // The online page, as after Home → With friends.
    void on_online_page() {
        auto m = world().resource_mut<client::menu::MenuState>();
        m->back = {{MenuPage::Home, 0, 0}};
        m->page = MenuPage::Players;
        m->selected = 0;
    }
    AppState app_state() { return kestrova::engine::current_state<AppState>(world()); }
    MenuPage page() { return world().resource<client::menu::MenuState>().page; }
};

TEST_F(ServerFaultsProgram, AFloodCloseInAMatchLeavesForTheMenuWithItsReasonAndABotPlaysOn) {
    server::testing::ServerFixture s(manual_clock());
    sign_in_as(s, "Bia");
    auto ana = server::testing::person(s, "Ana");
    kestrova::protocol::RoomSettings settings = server::testing::classic_settings();
    settings.rules.wins_to_match = 1;
    settings.rules.time_secs = 10;
    ana->send(cm::CreateRoom{settings});
    const std::string code = ana->next<kestrova::protocol::server_msg::Room>().room.code;

    on_online_page();
    client::online_menu::join_room_by_code(world(), code);
    ASSERT_TRUE(until([&] { return net().room && net().room->code == code; }, s.server.get()));
    client::online_menu::toggle_ready(world());
    // Her own view says ready at once; the host's start counts only once
    // the server has her ready, which a loaded machine may take a while to.
    ASSERT_TRUE(until(
        [&] {
            const auto rooms = s.server->rooms();
            return rooms.size() == 1 && rooms[0].members.size() == 2 && rooms[0].members[1].ready;
        },
        s.server.get()));
    ana->send(cm::Start{});
    // The match's first frame waits for its world's pages, which decode on
    // other threads: on a machine loaded by a whole test run that can take
    // many times what it takes alone, so this wait is the longest.
    ASSERT_TRUE(until(
        [&] {
            const auto* m = world().get_resource<client::session::Match>();
            return app_state() == AppState::InGame && m && m->online;
        },
        s.server.get(), std::chrono::seconds(60)))
        << "Bia plays the match";

    const auto rooms = s.server->rooms();
    ASSERT_EQ(rooms.size(), 1u);
    ASSERT_TRUE(rooms[0].members.at(1).slot);
    const std::uint8_t bia_slot = *rooms[0].members[1].slot;
    const server::SeatId bia_seat = *[&] {
        for (const server::LinkInfo& l : s.server->links())
            if (l.name == std::optional<std::string>("Bia")) return l.seat;
        return std::optional<server::SeatId>();
    }();
    server::FaultKnobs flood;
    flood.close = server::CloseKnob{kestrova::protocol::CloseReason::Flood, 0};
    ASSERT_TRUE(s.server->set_faults(s.link_of(bia_seat), flood));
    ASSERT_TRUE(until([&] { return app_state() == AppState::Menu && shows("Conexão encerrada: mensagens demais"); },
                      s.server.get()))
        << "the menu says why";
    EXPECT_EQ(net().state, client::net::Idle) << "not a close she comes back from";
    EXPECT_FALSE(net().room);
    EXPECT_FALSE(world().get_resource<client::session::Match>());
    EXPECT_EQ(page(), MenuPage::Players) << "the online page she played from";
    const struct {
        Lang lang;
        const char* text;
    } languages[] = {{Lang::En, "Connection closed: too many messages"},
                     {Lang::Es, "Conexión cerrada: demasiados mensajes"}};
    for (const auto& l : languages) {
        world().resource_mut<client::settings::Settings>()->lang = l.lang;
        EXPECT_TRUE(until([&] { return shows(l.text); })) << l.text;
    }

    // The room plays on without her: a bot takes her seat to the end. She
    // never moved, so her miner off its spawn at any second of the match is
    // the bot's doing (at the end it may be back there, or lie where it fell:
    // the server picks the seed).
    std::optional<server::MatchInfo> last;
    bool left_spawn = false;
    for (int i = 0; i < 200 && !(last && last->over); ++i) {
        s.server->advance_steps(60);
        last = s.server->last_match(code);
        if (!last || bia_slot >= last->game.players.size()) continue;
        const auto& miner = last->game.players[bia_slot];
        left_spawn = left_spawn || core::GridCell{core::cell_of(miner.x), core::cell_of(miner.y)} !=
                                       last->game.spawns.at(bia_slot);
    }
    ASSERT_TRUE(last && last->over) << "the match ends";
    EXPECT_TRUE(left_spawn) << "the bot in her seat played";
}

TEST_F(ServerFaultsProgram, AServerThatNeverAnswersIsUnreachableOnTheOnlinePage) {
    server::testing::ServerFixture s;
    s.server->set_stall(true);
    sign_in_as(s, "Caio");
    on_online_page();
    const auto asked = std::chrono::steady_clock::now();
    client::online_menu::join_room_by_code(world(), "ABCD");
    ASSERT_TRUE(until([&] { return shows("Não foi possível conectar ao servidor"); })) << "after the opening time";
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
    EXPECT_GE(took.count(), 5.0) << "the handshake is waited for five seconds";
    EXPECT_EQ(page(), MenuPage::Players);
    EXPECT_EQ(net().state, client::net::Idle);
    EXPECT_FALSE(net().room);
}

}  // namespace
