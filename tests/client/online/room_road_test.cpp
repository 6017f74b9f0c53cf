// The road into a room against our own game server, in-process over wss:
// the online page's Create room, a friend joining, and leaving again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "server/server_fixture.hpp"
#include "support/scoped_switches.hpp"

namespace kestrova::client::online_menu {
namespace {

using menu::MenuPage;

// Neither test below advances the server's clock, so what they wait for has to come from the
// messages exchanged, not from server time passing.
server::GameServerOptions manual_clock() {
    server::GameServerOptions o;
    o.manual_clock = true;
    return o;
}

// A client app and a real server in one process, with the menu placed on the online page. Members
// are destroyed in reverse order, so the app goes first and the server last, after everything that
// may still use it.
struct RoadWorld {
    RoadWorld() : server(manual_clock()) {
        env.set("KESTROVA_CA_FILE", server.ca_file());
        app.init_state(AppState::Menu);
        app.add_plugin(net::plugin);
        app.add_plugin(plugin);
        app.add_message<audio::PlaySfx>();
        // The manual clock's step is zero, so however many frames `until` runs, the app's own time
        // stands still; only the link sees time pass.
        app.insert_resource(engine::Clock{engine::ClockMode::Manual, engine::Duration{}, engine::Duration::seconds(1000)});
        settings::Settings s;
        s.server_url = server.server->url("wss");
        s.player_name = "Ana";
        app.insert_resource(std::move(s));
        app.insert_resource(session::LocalSetup{});
        menu::MenuState m;
        m.page = MenuPage::Players;
        // The page opened from Home is already on the back stack, so the tests can tell a page
        // pushed by the room from one that was there.
        m.back = {{MenuPage::Home, 0, 1}};
        app.insert_resource(std::move(m));
    }
    // The link is dropped while the app, the switches and the server all still exist, before any
    // member is destroyed.
    ~RoadWorld() { net::net_drop_connection(net()); }

    engine::World& w() { return app.world(); }
    // Bypassing change detection lets a test look at the link each frame without marking it as
    // changed for the app's systems.
    net::Net& net() { return w().get_resource_mut<net::Net>().bypass_change_detection(); }
    const menu::MenuState& menu() { return w().resource<menu::MenuState>(); }

    // Frames until `pred` holds, real time passing for the link; false after
    // eight seconds.
    template <typename Pred>
    bool until(Pred pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (std::chrono::steady_clock::now() < end) {
            app.update();
            // Read after each frame and before the predicate, so a sound sent in the very frame
            // that satisfies the wait is still recorded.
            for (const auto& s : w().read_messages<audio::PlaySfx>()) sounds.push_back(s.id);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    server::testing::ServerFixture server;
    testing::ScopedSwitches env;
    engine::App app;
    std::vector<std::uint8_t> sounds;
};

TEST(RoomRoad, CreateAFriendJoinsAndLeaveBackToTheOnlinePage) {
    RoadWorld r;
    create_or_join_room(r.w(), false);
    // The call itself sets the flag: no frame has run yet.
    EXPECT_TRUE(r.w().resource<OnlineUi>().room_busy);
    ASSERT_TRUE(r.until([&] { return r.menu().page == MenuPage::Room; })) << "the room page opens with the view";
    EXPECT_FALSE(r.w().resource<OnlineUi>().room_busy);
    EXPECT_EQ(r.menu().back.back().page, MenuPage::Players);
    // Compares the whole list, so a second sound on the way into the room would fail here as well.
    EXPECT_EQ(r.sounds, std::vector<std::uint8_t>{18});
    ASSERT_TRUE(r.net().room);
    EXPECT_EQ(r.net().room->settings.mode, core::Mode::Classic);
    EXPECT_TRUE(r.net().room->settings.bots);
    EXPECT_EQ(r.net().room->members.at(r.net().room->host).name, "Ana");

    auto bia = server::testing::person(r.server, "Bia");
    // Bia speaks the protocol directly, without a menu, so the second view of the room reaches
    // Ana's app purely as a server message.
    bia->send(protocol::client_msg::JoinRoom{r.net().room->code});
    ASSERT_TRUE(r.until([&] { return r.net().room && r.net().room->members.size() == 2; }));
    EXPECT_EQ(r.menu().page, MenuPage::Room) << "a later view moves nothing";

    leave_room(r.w());
    ASSERT_TRUE(r.until([&] { return r.menu().page == MenuPage::Players; })) << "the server's answer to the leave";
    EXPECT_FALSE(r.net().room);
    EXPECT_FALSE(r.w().resource<OnlineUi>().left_room);
}

TEST(RoomRoad, AWrongCodeShowsTheServersRefusal) {
    RoadWorld r;
    // The code has to be in place before the call, which with `true` joins by it instead of
    // creating a room.
    r.w().resource_mut<OnlineUi>()->room_code = "ZZZZ";
    create_or_join_room(r.w(), true);
    ASSERT_TRUE(r.until([&] { return r.w().resource<OnlineUi>().error_seen.has_value(); }));
    // Points into the resource itself, so it is used before another frame can replace the error.
    const auto* server_error = std::get_if<net::reason::Server>(&r.w().resource<OnlineUi>().error_seen->reason);
    ASSERT_TRUE(server_error);
    EXPECT_EQ(server_error->error.kind, protocol::ServerErrorKind::RoomNotFound);
    EXPECT_FALSE(r.w().resource<OnlineUi>().room_busy);
    EXPECT_EQ(r.menu().page, MenuPage::Players);
}

}  // namespace
}  // namespace kestrova::client::online_menu
