// The whole program, headless, in a squad whose ranked match is played on a
// second game server of this process: it follows the redirect there and
// claims its seat, and after the match the way back leads it to the first
// server and into its squad's room again, on the room page. The match itself
// is not played (the second server's clock stands still, so the ranked room
// stays in its lobby, where the way back is open too): the servers' own
// tests play it.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/state.hpp"
#include "engine/text/text.hpp"
#include "server/accounts.hpp"
#include "server/server_fixture.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace server = kestrova::server;
namespace cm = kestrova::protocol::client_msg;
namespace sm = kestrova::protocol::server_msg;
using client::menu::MenuPage;

class SquadWayHomeProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    SquadWayHomeProgram() {
        small_window = "480x270";
        no_pictures = true;
    }
    void TearDown() override {
        if (!IsSkipped()) client::net::net_drop_connection(net());
        HeadlessProgramTest::TearDown();
    }
    client::net::Net& net() { return world().get_resource_mut<client::net::Net>().bypass_change_detection(); }
    // Frames until `pred` holds, the first server's clock on with them.
    template <typename Pred>
    bool until(Pred pred, server::GameServer& home) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            home.advance(1.0 / 60);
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
    MenuPage page() { return world().resource<client::menu::MenuState>().page; }
};

TEST_F(SquadWayHomeProgram, AfterItsMatchElsewhereTheSquadsRoomOnTheRoomPage) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    std::vector<server::DevAccount> made;
    for (const char* nick : {"Ana", "Bia", "Cid"})
        made.push_back(*server::add_dev_account(file, nick, std::time(nullptr)));
    auto tickets = std::make_shared<server::TicketStore>();
    server::GameServerOptions o2;
    o2.tickets = tickets;
    o2.accounts = std::make_shared<server::FileAccounts>(file);
    o2.manual_clock = true;
    server::testing::ServerFixture there(std::move(o2), false);
    server::GameServerOptions o;
    o.tickets = tickets;
    o.accounts = std::make_shared<server::FileAccounts>(file);
    o.manual_clock = true;
    o.redirect_to = there.server->url("ws");
    server::testing::ServerFixture home(std::move(o), false);
    server::GameServer& at_home = *home.server;
    {
        auto settings = world().resource_mut<client::settings::Settings>();
        settings->server_url = at_home.url("ws");
        settings->account_token = made[0].token;
        settings->player_name = "Ana";
        settings->lang = client::Lang::Pt;
    }

    // Bia's squad room, Ana in it and ready.
    auto bia = server::testing::person(home, "", made[1].token);
    kestrova::protocol::RoomSettings squads;
    squads.mode = core::Mode::BattleRoyale;
    squads.rules = core::default_rules(core::Mode::BattleRoyale);
    squads.rules.team_size = 4;
    bia->send(cm::CreateRoom{squads});
    const std::string squad = bia->next<sm::Room>().room.code;
    {
        auto m = world().resource_mut<client::menu::MenuState>();
        m->back = {{MenuPage::Home, 0, 0}};
        m->page = MenuPage::Players;
        m->selected = 0;
    }
    client::online_menu::join_room_by_code(world(), squad);
    ASSERT_TRUE(until([&] { return net().room && net().room->code == squad && page() == MenuPage::Room; }, at_home));
    client::online_menu::toggle_ready(world());
    // Her screen shows her ready as soon as she asks; the squad's search is
    // refused until the server has her so.
    const auto squad_room = [&]() -> std::optional<server::Room> {
        for (server::Room& r : at_home.rooms())
            if (r.code == squad) return std::move(r);
        return std::nullopt;
    };
    ASSERT_TRUE(until([&] {
        const auto r = squad_room();
        return r && r->members.size() == 2 && r->members[1].ready && net().room && net().room->members.size() == 2;
    }, at_home)) << "Ana ready in the squad's room";

    // The squad searches; Cid alone makes the match, which the first server
    // sends to the second.
    bia->send(cm::SearchAsTeam{});
    ASSERT_TRUE(until([&] {
        const auto r = squad_room();
        return r && r->searching;
    }, at_home)) << "the squad's search";
    auto cid = server::testing::person(home, "", made[2].token);
    cid->send(cm::SearchRanked{{core::Mode::BattleRoyale}});
    ASSERT_TRUE(until([&] { return net().room && net().room->ranked; }, at_home)) << "Ana's seat in the ranked room";
    EXPECT_EQ(net().server_url, there.server->url("ws"));

    // The way back, from the ranked room's lobby.
    client::net::net_send(net(), cm::BackToRoom{});
    ASSERT_TRUE(until([&] { return net().room && net().room->code == squad; }, at_home))
        << "back in the squad's room on the first server";
    EXPECT_EQ(net().server_url, at_home.url("ws"));
    EXPECT_FALSE(net().room->ranked);
    EXPECT_EQ(net().room->members.size(), 2u);
    EXPECT_EQ(net().room->you, 1) << "in her old place";
    ASSERT_TRUE(until([&] { return page() == MenuPage::Room; }, at_home))
        << "the room page shows it: page " << int(page());
    EXPECT_FALSE(shows("Partida encontrada"));
    const auto rooms = at_home.rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].code, squad);
}

}  // namespace
