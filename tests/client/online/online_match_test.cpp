// An online match at this machine: a room started against our own game
// server in-process plays here, and the server's events during a match
// (other members dropping, coming back or gone, states before or after the
// match, a move to another room, the end of the link) change what they must.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/audio/audio.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/match_offers.hpp"
#include "client/online/online.hpp"
#include "client/online/online_menu.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/pause/build.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/build.hpp"
#include "client/results/match_offers.hpp"
#include "client/session/test_support.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"
#include "server/server_fixture.hpp"
#include "support/scoped_switches.hpp"

namespace kestrova::client::online {
namespace {

namespace cm = protocol::client_msg;
using engine::KeyCode;

// With a manual clock the server's time stands still between calls, so the tests decide how many
// steps it takes for each client frame.
server::GameServerOptions manual_clock() {
    server::GameServerOptions o;
    o.manual_clock = true;
    return o;
}

struct MatchWorld {
    // The order matters: the server exists first because its certificate file and address are
    // needed here. Both are handed over before the network plugin is added, so the first secure
    // connection already finds them, and the app is built only once the plugins, messages and
    // resources are in.
    MatchWorld() : server(manual_clock()) {
        env.set("KESTROVA_CA_FILE", server.ca_file());
        auto s = w().resource_mut<settings::Settings>();
        s->server_url = server.server->url("wss");
        s->player_name = "Ana";
        t.app.add_plugin(net::plugin);
        t.app.add_plugin(online_menu::plugin);
        t.app.add_plugin(plugin);
        t.app.add_message<audio::PlaySfx>();
        t.app.init_resource<menu::MenuState>();
        t.build();
    }
    // Runs before the members are destroyed, so the connection is closed while both the app and
    // the server still exist.
    ~MatchWorld() { net::net_drop_connection(net()); }
    engine::World& w() { return t.world(); }
    // Hands out the network state without marking it as changed, so a test that polls it every
    // frame does not look like a change to the systems that watch for one.
    net::Net& net() { return w().get_resource_mut<net::Net>().bypass_change_detection(); }
    // Null until there is a match, and online inside it may be empty, so the conditions below
    // check both before reading on.
    const session::Match* match() { return w().get_resource<session::Match>(); }
    // Frames, each a server step, until `pred` holds; false after eight seconds.
    template <typename Pred>
    bool until(Pred pred) {
        // The limit is in real time because the messages cross a real connection, while the game
        // time moves by 1/60 s a round. The server goes first so the client's frame can pick up
        // what it sent, and the short sleep lets the connection's threads run. The condition is
        // tested only after at least one full round.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (std::chrono::steady_clock::now() < end) {
            server.server->advance(1.0 / 60);
            server.server->advance_steps(1);
            t.app.update();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Declared first so that it is constructed before the constructor's body asks it for its
    // files, and destroyed last, after the app that talks to it.
    server::testing::ServerFixture server;
    testing::ScopedSwitches env;
    kestrova::testing::SessionApp t;
};

TEST(OnlineMatch, ARoomStartedPlaysHereWithTheSeatTheNamesAndTheInput) {
    MatchWorld m;
    online_menu::create_or_join_room(m.w(), false);
    // An assertion rather than an expectation, because the room's code is read right after it for
    // Bia to join with.
    ASSERT_TRUE(m.until([&] { return m.net().room.has_value(); }));
    auto bia = server::testing::person(m.server, "Bia");
    bia->send(cm::JoinRoom{m.net().room->code});
    ASSERT_TRUE(m.until([&] { return m.net().room && m.net().room->members.size() == 2; }));
    bia->send(cm::Ready{true});
    ASSERT_TRUE(m.until([&] { return m.net().room && m.net().room->members.at(1).ready; }));

    online_menu::start_room_match(m.w());
    // The sync comes with the start of the match, before any state has arrived. The shown match
    // and the change to InGame follow later, so each gets its own wait.
    ASSERT_TRUE(m.until([&] { return m.w().has_resource<OnlineSync>(); }));
    EXPECT_EQ(m.w().resource<OnlineSync>().sync.local_slot, m.net().slot);
    ASSERT_TRUE(m.until([&] { return m.match() && m.match()->online; })) << "the first state shows the match";
    ASSERT_TRUE(m.until([&] { return engine::current_state<AppState>(m.w()) == AppState::InGame; }));
    // A reference into the match resource, used only until the next frame runs, as later frames
    // may replace the match.
    const session::Online& online = *m.match()->online;
    EXPECT_EQ(online.seat, m.net().slot);
    ASSERT_EQ(online.names.size(), 4u);
    EXPECT_EQ(online.names[online.seat], "Ana");
    int people = 0, bots = 0;
    // The conditional picks which counter to increment: a seat with a name is a person, one
    // without is a bot.
    for (const auto& name : online.names) (name ? people : bots)++;
    EXPECT_EQ(people, 2) << "Ana and Bia";
    EXPECT_EQ(bots, 2) << "the bots' seats have no name";
    EXPECT_EQ(online.looks.size(), 4u);
    EXPECT_TRUE(online.can_pause) << "a casual room that is not a battle royale";
    EXPECT_TRUE(online.group_match);

    // Holding right goes out as one input, letting go as the next.
    const std::uint32_t seq = m.w().resource<OnlineSync>().sync.input_seq;
    engine::inject_key(m.t.in(), KeyCode::KeyD, true);
    ASSERT_TRUE(m.until([&] { return m.w().resource<OnlineSync>().sync.input_seq == seq + 1; }));
    EXPECT_EQ(m.w().resource<OnlineSync>().sync.last_input, core::input::kRight);
    engine::inject_key(m.t.in(), KeyCode::KeyD, false);
    ASSERT_TRUE(m.until([&] { return m.w().resource<OnlineSync>().sync.input_seq == seq + 2; }));
    EXPECT_EQ(m.w().resource<OnlineSync>().sync.last_input, 0);

    // The change to the menu is applied by a later frame, so the test waits for it before checking
    // that the sync and the room are gone.
    leave_online_match(m.w());
    ASSERT_TRUE(m.until([&] { return engine::current_state<AppState>(m.w()) == AppState::Menu; }));
    EXPECT_FALSE(m.w().has_resource<OnlineSync>());
    EXPECT_FALSE(m.net().room);
}

// The handler alone, over a world that holds what it reads.
struct EventWorld {
    // No network plugin and no systems are added, and these tests run no frames: each calls the
    // code under test directly. A change of app state is therefore only requested, and the tests
    // read the pending state instead of the current one.
    EventWorld() {
        app.init_state(AppState::InGame);
        app.init_resource<engine::Time>();
        app.insert_resource(net::Net{});
        app.insert_resource(online_menu::OnlineUi{});
        app.insert_resource(OnlineNotices{});
        app.insert_resource(LastRoom{});
        app.insert_resource(OnlineSync{protocol::new_net_sync(0)});
        session::Online online;
        online.names = {std::string("Ana"), std::string("Bia"), std::nullopt, std::nullopt};
        online.looks.resize(4);
        online.ranks.resize(4);
        app.insert_resource(session::Match{core::Game{}, online, 1});
        settings::Settings s;
        s.server_url = "ws://127.0.0.1:9/ws";  // nothing listens: a link started, never answered
        s.player_name = "Ana";
        app.insert_resource(std::move(s));
        app.init_resource<menu::MenuState>();
        app.insert_resource(session::LocalSetup{});
        add_match_offers(app);
    }
    // Some events start a connection, such as the move to another room, so it is dropped before
    // the world goes.
    ~EventWorld() { net::net_drop_connection(*w().resource_mut<net::Net>()); }
    engine::World& w() { return app.world(); }
    // Sets the clock directly in whole milliseconds. It gives the notices their time, the 2 in the
    // expected values below.
    void at(float secs) { w().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(secs * 1000)); }
    void event(net::NetEvent e) { apply_net_event(w(), e); }
    // Returns a copy, so a list kept by a test is not changed by later events.
    std::vector<OnlineNotice> notices() { return w().resource<OnlineNotices>().list; }
    engine::App app;
};

// Unlike a lobby member, this one has a seat: the slot ties a member of the room to the name and
// place in the match.
protocol::MemberView member(std::string name, std::optional<std::uint8_t> slot, bool connected) {
    protocol::MemberView m;
    m.name = std::move(name);
    m.slot = slot;
    m.connected = connected;
    return m;
}

// The code is a parameter because views are compared only within one room, and the status is
// Playing because notices come only from views during a match.
protocol::RoomView playing(std::vector<protocol::MemberView> members, std::string code = "ABCD") {
    protocol::RoomView r;
    r.code = std::move(code);
    r.status = protocol::RoomStatus::Playing;
    r.members = std::move(members);
    return r;
}

TEST(OnlineEvents, TheRoomDuringAMatchTellsWhoDroppedCameBackOrIsGone) {
    EventWorld e;
    e.at(2);
    e.event({net::event::Room{playing({member("Ana", 0, true), member("Bia", 1, true), member("Cai", 2, true)})}});
    EXPECT_TRUE(e.notices().empty()) << "the first view has nothing to compare with";
    // Bia is still listed but not connected, which is Dropped; Cai is missing from the list, which
    // is Gone. The two are told apart by comparing with the view before.
    e.event({net::event::Room{playing({member("Ana", 0, true), member("Bia", 1, false)})}});
    EXPECT_EQ(e.notices(), (std::vector<OnlineNotice>{{NoticeKind::Dropped, "Bia", 2}, {NoticeKind::Gone, "Cai", 2}}));
    e.event({net::event::Room{playing({member("Ana", 0, true), member("Bia", 1, true)})}});
    EXPECT_EQ(e.notices().back(), (OnlineNotice{NoticeKind::Returned, "Bia", 2}));
    const std::size_t count = e.notices().size();

    // Bia goes from connected to not connected here, which would be a drop in the same room. The
    // differing code alone keeps it silent.
    e.event({net::event::Room{playing({member("Ana", 0, true), member("Bia", 1, false)}, "WXYZ")}});
    EXPECT_EQ(e.notices().size(), count) << "another room's view";
    protocol::RoomView lobby = playing({member("Ana", 0, true), member("Bia", 1, true)});
    lobby.status = protocol::RoomStatus::Lobby;
    e.event({net::event::Room{lobby}});
    EXPECT_EQ(e.w().resource<LastRoom>().room, lobby) << "a lobby view is only kept";
    // The kept view is now the lobby's, in which Bia was connected. Nothing is reported, so the
    // view before must also have been a playing one.
    e.event({net::event::Room{playing({member("Ana", 0, true), member("Bia", 1, false)})}});
    EXPECT_EQ(e.notices().size(), count) << "nor after a lobby view";

    // Names are written by slot, and only for members in the view: Duda fills slot 2, which had no
    // name, while Bia's slot has no member and is left alone.
    e.event({net::event::Room{playing({member("Ana", 0, true), member("Duda", 2, true)})}});
    const auto& names = e.w().resource<session::Match>().online->names;
    EXPECT_EQ(names[1], "Bia") << "an empty seat keeps its name";
    EXPECT_EQ(names[2], "Duda");
}

TEST(OnlineEvents, StatesOutsideAMatchAndTheMatchsEnds) {
    EventWorld e;
    // A copy taken before the event, so the comparison is with the match as it was and not with
    // itself.
    const session::Match shown = e.w().resource<session::Match>();
    e.event({net::event::Frame{}});
    EXPECT_EQ(e.w().resource<session::Match>().game, shown.game) << "a frame before any state changes nothing";
    EXPECT_TRUE(e.w().resource<OnlineSync>().sync.server_states.empty());

    // The reason decides: a rejected map or a refusal by the server keeps the sync, and only the
    // lost link removes it and asks for the menu.
    e.event({net::event::Disconnected{net::reason::MapRejected{}}});
    e.event({net::event::Disconnected{net::reason::Server{}}});
    EXPECT_TRUE(e.w().has_resource<OnlineSync>()) << "a refusal leaves the match running";
    e.event({net::event::Disconnected{net::reason::Lost{}}});
    EXPECT_FALSE(e.w().has_resource<OnlineSync>());
    EXPECT_EQ(e.w().resource<engine::NextState<AppState>>().pending, AppState::Menu);
    // With the sync gone a late state has nowhere to go and must not create one. Only the start of
    // a match does that, as the next event shows.
    e.event({net::event::Snapshot{}});
    EXPECT_FALSE(e.w().has_resource<OnlineSync>()) << "a state after the match changes nothing";

    e.event({net::event::MatchStarted{3}});
    ASSERT_TRUE(e.w().has_resource<OnlineSync>());
    EXPECT_EQ(e.w().resource<OnlineSync>().sync.local_slot, 3u) << "a fresh sync for the seat";
}

TEST(OnlineEvents, AMoveToAnotherRoomEndsTheMatchAndJoinsIt) {
    EventWorld e;
    // Set beforehand so the test can see it cleared: the search belongs to the room being left.
    e.w().resource_mut<online_menu::OnlineUi>()->searching = true;
    e.event({net::event::JoinRoom{"WXYZ"}});
    EXPECT_FALSE(e.w().has_resource<OnlineSync>());
    EXPECT_FALSE(e.w().resource<online_menu::OnlineUi>().searching);
    EXPECT_EQ(e.w().resource<engine::NextState<AppState>>().pending, AppState::Menu);
    EXPECT_EQ(e.w().resource<online_menu::OnlineUi>().room_code, "WXYZ");
}

TEST(OnlineEvents, ThePauseMenuAndTheResultsLeadOnOnline) {
    EventWorld e;
    // This resource is not part of EventWorld and has to exist before the pause menu's action uses
    // it.
    e.w().init_resource<pause::PauseState>();
    e.w().resource_mut<session::Match>()->online->can_pause = true;
    e.w().resource_mut<session::Match>()->game.paused = true;
    pause::pause_menu_action(e.w(), 0);
    ASSERT_FALSE(e.w().resource<net::Net>().queue.empty());
    EXPECT_EQ(e.w().resource<net::Net>().queue.back(), protocol::ClientMsg{cm::Resume{}}) << "Resume asks the server";

    using Words = std::array<menu::MenuText, 2>;
    EXPECT_EQ(results::results_options(e.w()), (Words{menu::MenuText::BackToRoom, menu::MenuText::LeaveRoom}))
        << "a casual room's options";
    // The first option goes to the menu but keeps the sync, since the player stays in the room.
    // The second, below, sends Leave and drops both the room and the sync at once, without waiting
    // for an answer.
    results::post_match_action(e.w(), 0);
    EXPECT_EQ(e.w().resource<engine::NextState<AppState>>().pending, AppState::Menu) << "back to the room's lobby";
    EXPECT_TRUE(e.w().has_resource<OnlineSync>()) << "still in the room";

    // A room is put in place first, or finding none after leaving would prove nothing.
    e.w().resource_mut<net::Net>()->room = playing({member("Ana", 0, true)});
    results::post_match_action(e.w(), 1);
    EXPECT_EQ(e.w().resource<net::Net>().queue.back(), protocol::ClientMsg{cm::Leave{}});
    EXPECT_FALSE(e.w().resource<net::Net>().room);
    EXPECT_FALSE(e.w().has_resource<OnlineSync>());

    auto& online = *e.w().resource_mut<session::Match>()->online;
    online.ranked = true;
    EXPECT_EQ(results::results_options(e.w()), (Words{menu::MenuText::PlayAgain, menu::MenuText::Quit}));
    // Ranked is still set, so being a group match changes only the first option. The pause menu's
    // way back stays LeaveRoom even so.
    e.w().resource_mut<session::Match>()->online->group_match = true;
    EXPECT_EQ(results::results_options(e.w()), (Words{menu::MenuText::BackToGroup, menu::MenuText::Quit}));
    EXPECT_EQ(results::pause_way_back(e.w()), menu::MenuText::LeaveRoom);
}

// The others are drawn between two confirmed states; a miner off the board
// in either of them is drawn where the newer one has it, never sliding in
// from (or out to) the far place that marks "not on the board".
TEST(OnlineSystems, AMinerOffTheBoardIsNotBlended) {
    EventWorld e;
    // The display system needs these three resources, which the event handler does without, so
    // they are added only here.
    e.w().init_resource<engine::FixedTime>();
    e.w().init_resource<session::Interp>();
    e.w().init_resource<session::FrameEvents>();
    auto game_with = [](std::vector<std::pair<std::int32_t, std::int32_t>> places) {
        core::Game g;
        for (auto [x, y] : places) {
            core::Player p;
            p.x = x;
            p.y = y;
            g.players.push_back(p);
        }
        return g;
    };
    auto& sync = e.w().resource_mut<OnlineSync>()->sync;
    sync.local_slot = 3;  // no local miner among the three: only the blend is looked at
    // The older state is frame 10 and the newer frame 20. The first miner is on the board in both,
    // the second only in the newer and the third only in the older, which covers each way a blend
    // can begin or end off the board.
    sync.server_states.push_back({game_with({{100, 100}, {-1000000, -1000000}, {300, 300}}), {}, 10});
    sync.server_states.push_back({game_with({{110, 100}, {200, 200}, {-1000000, -1000000}}), {}, 20});
    online_display_system(e.w());
    // These are the positions the blend starts from, and the shown match holds those it ends at.
    // For the second miner both are 200, 200, so it stands still instead of sliding in.
    const auto& before = e.w().resource<session::Interp>().players_before;
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0], (session::Pos{100, 100})) << "on the board in both: from the older state";
    EXPECT_EQ(before[1], (session::Pos{200, 200})) << "coming on the board";
    EXPECT_EQ(before[2], (session::Pos{-1000000, -1000000})) << "leaving the board";
    EXPECT_EQ(e.w().resource<session::Match>().game.players[1].x, 200);
}

// The pause button over an open sub-page of the pause menu only closes the
// sub-page: the server hears nothing.
TEST(OnlineSystems, PauseOverASubPageClosesItAndSendsNothing) {
    EventWorld e;
    e.w().init_resource<engine::KeyInput>();
    e.w().init_resource<engine::Gamepads>();
    e.w().init_resource<input::TouchPad>();
    e.w().resource_mut<session::Match>()->online->can_pause = true;
    e.w().insert_resource(pause::PauseState{.settings_open = true, .open = true});
    // Presses the touch pad's pause button and runs the system once, with no frame in between.
    auto press = [&] {
        e.w().resource_mut<input::TouchPad>()->pause_pressed = true;
        online_pause_button(e.w());
    };
    press();
    EXPECT_FALSE(e.w().resource<pause::PauseState>().settings_open);
    EXPECT_EQ(e.w().resource<pause::PauseState>().selected, 2u) << "back on the row that opened it";
    // The second sub-page is opened only after the first was closed, so each press has exactly one
    // to close. The queue is then checked once for both.
    e.w().resource_mut<pause::PauseState>()->quit_confirm = true;
    press();
    EXPECT_FALSE(e.w().resource<pause::PauseState>().quit_confirm);
    EXPECT_TRUE(e.w().resource<net::Net>().queue.empty());
    press();
    EXPECT_EQ(e.w().resource<net::Net>().queue, (std::deque<protocol::ClientMsg>{cm::Pause{}}))
        << "with no sub-page open the press asks the server";
}

// Battle royale: the spectated player goes to the server once per new
// target; clearing the target and choosing the same one again sends it again.
TEST(OnlineSystems, TheSpectatedPlayerIsSentOncePerNewTarget) {
    EventWorld e;
    e.w().resource_mut<session::Match>()->game.mode = core::Mode::BattleRoyale;
    e.w().init_resource<camera::Spectate>();
    // Five rounds give three messages: 2 and 3 are new, the repeated 3 is skipped, and the empty
    // target sends nothing but is remembered, so the last 3 counts as new again. Without
    // remembering it, the final Watch would be missing.
    for (std::optional<std::size_t> target : {std::optional<std::size_t>(2), std::optional<std::size_t>(3),
                                              std::optional<std::size_t>(3), std::optional<std::size_t>(),
                                              std::optional<std::size_t>(3)}) {
        e.w().resource_mut<camera::Spectate>()->target = target;
        send_spectate_target(e.w());
    }
    EXPECT_EQ(e.w().resource<net::Net>().queue,
              (std::deque<protocol::ClientMsg>{cm::Watch{2}, cm::Watch{3}, cm::Watch{3}}));
}

}  // namespace
}  // namespace kestrova::client::online
