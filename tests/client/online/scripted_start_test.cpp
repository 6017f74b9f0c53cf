// The online client driving itself: the switches' values, the start-up join
// and when it goes, the automatic create, join and ranked starts, and a
// created room started, a joining guest made ready, against our own game
// server in-process.
#include "client/online/scripted_start.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "server/server_fixture.hpp"
#include "support/scoped_switches.hpp"

namespace kestrova::client::online_menu {
namespace {

using menu::MenuPage;
namespace sm = protocol::server_msg;

// Values are trimmed of spaces, tabs and newlines but matched with their case. In a ranked list
// unknown entries are dropped: " paint , battle_royale ,x" leaves 3 and 4. A list with nothing
// usable counts as no list at all and gives 0 to 3, which leaves out battle royale's 4. Repeats
// count once, so three entries with "classic" twice give two modes.
TEST(ScriptedStart, TheSwitchesValues) {
    EXPECT_EQ(auto_join_mode(" create "), AutoJoinMode::Create);
    EXPECT_EQ(auto_join_mode("join"), AutoJoinMode::Join);
    EXPECT_EQ(auto_join_mode("\tranked\n"), AutoJoinMode::Ranked);
    EXPECT_FALSE(auto_join_mode("Create"));
    EXPECT_FALSE(auto_join_mode(""));
    EXPECT_EQ(ranked_mode_list(" paint , battle_royale ,x"), (std::vector<std::uint8_t>{3, 4}));
    EXPECT_EQ(ranked_mode_list("campaign"), (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(ranked_mode_list(std::nullopt), (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(ranked_mode_list("deathmatch,classic,classic"), (std::vector<std::uint8_t>{0, 1}));
}

// The online menus over a link to nowhere (or to `server`), the clock moved
// by hand.
struct StartWorld {
    // Switches must be set before one of these is built: the plugin has taken them by the end of
    // the constructor, as the tests that look before the first frame rely on. Settings such as the
    // account token can still be changed afterwards, up to the first frame.
    explicit StartWorld(const std::string& url = "ws://127.0.0.1:9/ws") {
        app.init_state(AppState::Menu);
        app.add_plugin(net::plugin);
        app.add_plugin(plugin);
        app.add_message<audio::PlaySfx>();
        // Each `app.update()` moves the app's time by 0.1 s, whatever real time it takes. Forty
        // frames are thus four seconds to the start-up rules.
        app.insert_resource(engine::Clock{engine::ClockMode::Manual, engine::Duration::from_secs_f64(0.1),
                                          engine::Duration::seconds(1000)});
        settings::Settings s;
        s.server_url = url;
        app.insert_resource(std::move(s));
        app.insert_resource(session::LocalSetup{});
        menu::MenuState m;
        m.page = MenuPage::Home;
        app.insert_resource(std::move(m));
    }
    ~StartWorld() { net::net_drop_connection(net()); }
    engine::World& w() { return app.world(); }
    net::Net& net() { return w().get_resource_mut<net::Net>().bypass_change_detection(); }
    float now() { return w().resource<engine::Time>().elapsed_secs(); }
    // The join is recognised by its side effect, the move from Home to the online page, so no
    // server has to answer.
    bool joined() { return w().resource<menu::MenuState>().page == MenuPage::Players; }
    // Frames of 0.1 s until the join goes; the clock then.
    std::optional<float> join_time(float limit) {
        // `limit` is a reading of the app's clock, not a length of time: after `join_time(1)`, a
        // call of `join_time(2)` runs about one second more.
        while (now() < limit) {
            app.update();
            if (joined()) return now();
        }
        return std::nullopt;
    }
    template <typename Pred>
    bool until(Pred pred) {
        // The deadline is in real time, since the link works in real time; the app's clock
        // meanwhile runs on by 0.1 s a frame, and may get far ahead of it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (std::chrono::steady_clock::now() < end) {
            app.update();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    engine::App app;
};

TEST(StartupJoin, WhenTheJoinGoes) {
    testing::ScopedSwitches env;
    // The other name is unset so that a value in the caller's environment cannot decide the
    // result. The dash and the lower case are there to be normalised: "ab-cd" becomes "ABCD".
    env.set("KELMIT_JOIN", "ab-cd").unset("KESTROVA_JOIN");
    {
        StartWorld s;
        s.app.update();
        EXPECT_TRUE(s.joined()) << "signed out: the first frame on Home";
        EXPECT_EQ(s.w().resource<OnlineUi>().room_code, "ABCD");
        EXPECT_FALSE(s.w().resource<StartupJoin>().code) << "at most once";
        EXPECT_FALSE(s.w().resource<settings::Settings>().player_name.empty()) << "a name to join under";
    }
    {
        StartWorld s;
        // A token alone makes the client count as signed in; the join then holds back for a link,
        // which port 9 is not expected to give.
        s.w().resource_mut<settings::Settings>()->account_token = "t";
        const auto at = s.join_time(10);
        ASSERT_TRUE(at);
        // The wait must be exceeded, not just reached, so with frames of 0.1 s the join goes at
        // about 4.1. The upper bound leaves room for rounding in the summed clock.
        EXPECT_GT(*at, 4.0f) << "a token and no answering server: four seconds";
        EXPECT_LT(*at, 4.3f);
    }
    {
        StartWorld s;
        s.w().resource_mut<menu::MenuState>()->page = MenuPage::Options;
        // The code is kept while another page is open, which is why returning to Home below still
        // lets the join go.
        EXPECT_FALSE(s.join_time(1)) << "another page waits";
        s.w().resource_mut<menu::MenuState>()->page = MenuPage::Home;
        EXPECT_TRUE(s.join_time(2));
    }
    {
        StartWorld s;
        // The state's value is written directly, so the first frame already finds the app in a
        // match. Here the code is discarded, unlike on another menu page, where it waits.
        s.w().resource_mut<engine::State<AppState>>()->value = AppState::InGame;
        s.app.update();
        EXPECT_FALSE(s.w().resource<StartupJoin>().code) << "dropped in a match";
        EXPECT_FALSE(s.joined());
    }
    {
        StartWorld s;
        // A room made up in the client's own record is enough for the rule; no server is involved.
        s.net().room.emplace().status = protocol::RoomStatus::Playing;
        s.app.update();
        EXPECT_FALSE(s.w().resource<StartupJoin>().code) << "dropped while the room plays";
    }
    env.set("KELMIT_JOIN", "abc");
    {
        StartWorld s;
        // Checked before any frame: a three-letter code is turned down while the plugin is being
        // set up.
        EXPECT_FALSE(s.w().resource<StartupJoin>().code) << "a code that is none";
        s.app.update();
        EXPECT_FALSE(s.joined());
    }
}

// The first frame, in steps of 0.1 s from 0, at which the link rule lets the
// join go, with the link up from `up_at` (and down again from `down_at`).
std::optional<float> first_due(bool signed_in, std::optional<float> up_at, float down_at = 100) {
    // The watch remembers between calls when the link came up, so one watch has to see all the
    // frames of a run in order.
    StartupLinkWatch watch;
    // Covers 0 to 6.0 s, past the four-second limit; a join that has still not gone by then gives
    // no value.
    for (int k = 0; k <= 60; ++k) {
        const float now = 0.1f * static_cast<float>(k);
        // The small tolerance keeps a rounded 0.1 * k from landing just under `up_at` and bringing
        // the link up a frame late. The default `down_at` of 100 lies beyond the last frame, so
        // the link stays up.
        const bool up = up_at && now >= *up_at - 1e-4f && now < down_at;
        if (startup_join_due(watch, now, up, signed_in)) return now;
    }
    return std::nullopt;
}

TEST(StartupJoin, TheLinksRule) {
    EXPECT_NEAR(*first_due(false, std::nullopt), 0.0f, 1e-4f) << "signed out: at once";
    // Up at 1.0: at 1.4 the link has been up for 0.4 s, which is not yet more than 0.4, so 1.5 is
    // the first frame that passes.
    EXPECT_NEAR(*first_due(true, 1.0f), 1.5f, 1e-4f) << "the first frame more than 0.4 s after the link came up";
    EXPECT_NEAR(*first_due(true, std::nullopt), 4.1f, 1e-4f) << "no link: after four seconds";
    // Up only from 1.0 to 1.3, the link never reaches its 0.4 s, and the four-second limit decides
    // instead.
    EXPECT_NEAR(*first_due(true, 1.0f, 1.3f), 4.1f, 1e-4f) << "a link that fell again starts its wait afresh";
}

// A loopback port that takes connections and never answers them: a link to
// it is still opening when a test looks, however slowly the test runs (one
// refused at once could end before the test's second frame, and what the
// link's end undoes with it).
struct SilentPort {
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        // The port stays zero from the initialiser, which asks the system for any free one;
        // parallel runs then don't compete for a fixed number.
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        // The order matters: `bind` assigns the port, `listen` makes the system complete
        // connections by itself although nothing ever calls `accept`, and `getsockname` writes the
        // assigned port back into `at`. The first failure skips the rest.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), size) != 0 || ::listen(fd, 8) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            ADD_FAILURE() << "no loopback port to listen on";
        port = ntohs(at.sin_port);
    }
    ~SilentPort() {
        if (fd >= 0) ::close(fd);
    }
    // The object owns the descriptor; a copy would close the same number a second time.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port) + "/ws"; }
    int fd = -1;
    std::uint16_t port = 0;
};

TEST(AutoJoin, UnknownModesAndTheStartsWithoutAServer) {
    // Declared before the worlds, so the port is still listening when each of them drops its link.
    const SilentPort silent;
    testing::ScopedSwitches env;
    // With the start-up join unset, only the automatic start can act. The capital letter makes
    // "Create" an unknown mode, and the resource is then never inserted.
    env.unset("KELMIT_JOIN").set("KELMIT_ONLINE_AUTOJOIN", "Create");
    {
        StartWorld s(silent.url());
        EXPECT_FALSE(s.w().get_resource<AutoJoin>()) << "a warning and nothing else";
    }
    env.set("KELMIT_ONLINE_AUTOJOIN", "join").set("KELMIT_ROOM_CODE", "abc");
    {
        StartWorld s(silent.url());
        s.w().resource_mut<settings::Settings>()->player_name = "x";
        s.app.update();
        s.app.update();
        // The start counts as used and the page still opens, even though the code is unusable and
        // no join follows.
        EXPECT_TRUE(s.w().resource<AutoJoin>().started);
        EXPECT_EQ(s.w().resource<menu::MenuState>().page, MenuPage::Players);
        EXPECT_TRUE(s.w().resource<OnlineUi>().room_code.empty()) << "a three-letter code joins nothing";
        EXPECT_EQ(s.w().resource<settings::Settings>().player_name, "x") << "a set name stays";
    }
    env.set("KELMIT_ONLINE_AUTOJOIN", " create ").set("KELMIT_ONLINE_MODE", "br");
    // Slots above the limit are cut rather than refused: 300 becomes 32, while 16 passes
    // unchanged. The switch is set before each world is built, so each reads its own value.
    for (const auto& [slots, want] : {std::pair{"300", 32}, std::pair{"16", 16}}) {
        env.set("KELMIT_ONLINE_SLOTS", slots);
        StartWorld s(silent.url());
        s.app.update();
        s.app.update();
        const session::LocalSetup& setup = s.w().resource<session::LocalSetup>();
        EXPECT_EQ(setup.mode, core::Mode::BattleRoyale);
        EXPECT_EQ(setup.rules.at(core::Mode::BattleRoyale).slots, want) << slots;
        // The flag is still set because the silent port never answers the request or ends it with
        // a refusal.
        EXPECT_TRUE(s.w().resource<OnlineUi>().room_busy) << "the room asked for";
    }
    env.unset("KELMIT_ONLINE_MODE").unset("KELMIT_ONLINE_SLOTS").set("KELMIT_ONLINE_AUTOJOIN", "ranked");
    {
        StartWorld s(silent.url());
        s.app.update();
        s.app.update();
        EXPECT_EQ(s.w().resource<menu::MenuState>().page, MenuPage::Home) << "ranked needs an account";
    }
    env.set("KELMIT_RANKED_MODES", " paint , battle_royale ,x");
    {
        StartWorld s(silent.url());
        // Set after the plugin is in but before the first frame, which is early enough for the
        // ranked start to find an account.
        s.w().resource_mut<settings::Settings>()->account_token = "t";
        s.app.update();
        s.app.update();
        const auto& m = s.w().resource<menu::MenuState>();
        EXPECT_EQ(m.page, MenuPage::RankedSearch);
        // The search is reached as if by hand, with Home and Ranked beneath it, so going back
        // leads to the Ranked page first.
        ASSERT_EQ(m.back.size(), 2u);
        EXPECT_EQ(m.back.back().page, MenuPage::Ranked);
        EXPECT_EQ(s.w().resource<OnlineUi>().ranked_modes, (std::vector<std::uint8_t>{3, 4}));
    }
}

server::GameServerOptions hand_clock() {
    server::GameServerOptions o;
    o.manual_clock = true;
    return o;
}

TEST(AutoJoin, AHostStartsOnceAndAGuestGetsReady) {
    // Outlives both clients below, which drop their links in their destructors.
    server::testing::ServerFixture server(hand_clock());
    testing::ScopedSwitches env;
    env.set("KESTROVA_CA_FILE", server.ca_file()).unset("KELMIT_JOIN").set("KELMIT_ONLINE_AUTOJOIN", "create");
    env.set("KELMIT_AUTOJOIN_ONCE", "1");
    {
        StartWorld host(server.server->url("wss"));
        // Given before the first frame, so the room is created under this name.
        host.w().resource_mut<settings::Settings>()->player_name = "Ana";
        ASSERT_TRUE(host.until([&] { return host.net().room.has_value(); }));
        EXPECT_EQ(host.w().resource<menu::MenuState>().page, MenuPage::Room);
        // Alone, the host waits for a second member.
        for (int i = 0; i < 30; ++i) host.app.update();
        // The thirty frames are three seconds of the app's time, so a start that merely waited for
        // a delay would have shown up.
        EXPECT_EQ(host.w().resource<AutoJoin>().starts, 0u);
        auto bia = server::testing::person(server, "Bia");
        bia->send(protocol::client_msg::JoinRoom{host.net().room->code});
        // Sent right behind the join on the same link, so the server handles it once she is in the
        // room.
        bia->send(protocol::client_msg::Ready{true});
        // The count rises when the client asks for the start; the wait after it is for the
        // server's own answer, the room leaving its lobby.
        ASSERT_TRUE(host.until([&] { return host.w().resource<AutoJoin>().starts == 1; }));
        ASSERT_TRUE(host.until([&] {
            return host.net().room && host.net().room->status != protocol::RoomStatus::Lobby;
        })) << "the match starts";
        // Four more seconds of the app's time, in which a repeated start would raise the count.
        for (int i = 0; i < 40; ++i) host.app.update();
        EXPECT_EQ(host.w().resource<AutoJoin>().starts, 1u) << "once";
    }
    env.unset("KELMIT_AUTOJOIN_ONCE");
    // The roles change over: Bia, speaking the protocol directly, now hosts, and the app under
    // test is the guest that has to join and get ready by itself.
    auto bia = server::testing::person(server, "Bia");
    bia->send(protocol::client_msg::CreateRoom{server::testing::classic_settings()});
    std::string code = bia->next<sm::Room>().room.code;
    // The cast to unsigned char is needed because `tolower` is undefined for negative values other
    // than EOF.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Typed the way a person might write it: a room "ABCD" is given as "ab-cd", and the join has
    // to undo both changes.
    env.set("KELMIT_ONLINE_AUTOJOIN", "join").set("KELMIT_ROOM_CODE", code.substr(0, 2) + "-" + code.substr(2));
    StartWorld guest(server.server->url("wss"));
    guest.w().resource_mut<settings::Settings>()->player_name = "Caio";
    ASSERT_TRUE(guest.until([&] {
        const auto& r = guest.net().room;
        // The guest's own index is checked against the member list before it is used, and an
        // absent room simply means another frame.
        return r && r->you < r->members.size() && r->members[r->you].ready;
    })) << "the guest joins by the code and gets ready";
    // Four characters, so the dash was removed before the code was stored.
    EXPECT_EQ(guest.w().resource<OnlineUi>().room_code.size(), 4u);
}

}  // namespace
}  // namespace kestrova::client::online_menu
