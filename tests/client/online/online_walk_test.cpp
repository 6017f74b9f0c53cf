// The online pages walked in the real program with its keyboard alone,
// against our game server in this process on its manual clock (moved with
// the program's frames), a scripted second member in the room: Home → With
// friends → Create room, the lobby's rows as the host, the guest getting
// ready, Start, the online match with its ping, an emote, a pause and its
// resume, the guest's link cut and resumed, the program's own link cut and
// resumed, the match to its results, Back to room, Leave room, and another
// player's room joined with its code typed. Stills under
// KESTROVA_RENDER_SHOTS.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "client/arena_picture.hpp"
#include "client/emote/emote.hpp"
#include "client/hud/online_hud/online_hud.hpp"
#include "client/net/net.hpp"
#include "engine/render/transform.hpp"
#include "core/game/map_choice.hpp"
#include "engine/window/clipboard.hpp"
#include "client/menu/texts.hpp"
#include "client/online/online.hpp"
#include "client/walk/walk_program.hpp"
#include "engine/app/time.hpp"
#include "server/server_fixture.hpp"
#include "support/x_input.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace server = kestrova::server;
namespace cm = kestrova::protocol::client_msg;
namespace sm = kestrova::protocol::server_msg;
using client::AppState;
using client::menu::HintText;
using client::menu::MenuPage;
using client::menu::MenuText;
using engine::KeyCode;

server::GameServerOptions manual_clock() {
    server::GameServerOptions o;
    o.manual_clock = true;
    return o;
}

// Resource: the server the program's frames move, a step per fixed step.
struct WalkServer {
    server::GameServer* server = nullptr;
    double carry = 0;  // of a step, not yet taken
};

void move_walk_server(engine::World& world) {
    auto walk = world.resource_mut<WalkServer>();
    const double dt = world.resource<engine::Time>().delta.as_secs_f64();
    walk->server->advance(dt);
    walk->carry += dt * server::kStepsPerSecond;
    const auto steps = static_cast<std::uint32_t>(std::floor(walk->carry + 1e-6));
    walk->carry -= steps;
    if (steps > 0) walk->server->advance_steps(steps);
}

class OnlineWalk : public kestrova::testing::WalkProgram {
  protected:
    OnlineWalk() : server_(manual_clock()) {
        program_env = {{"KELMIT_SERVER", server_.server->url("wss")},
                       {"KESTROVA_CA_FILE", server_.ca_file()},
                       {"KELMIT_NAME", "Ana"}};
    }
    void SetUp() override {
        // For looking at the stops by eye, the pictures' run may take another
        // window, the touch layout and another language (a locale such as
        // pt_BR.UTF-8); the checks are the same, in the program's words.
        std::string locale = "en_US.UTF-8";
        if (const char* shots = std::getenv("KESTROVA_RENDER_SHOTS"); shots && *shots) {
            if (const char* w = std::getenv("KESTROVA_WALK_WINDOW"); w && *w) window_size = w;
            if (const char* t = std::getenv("KESTROVA_WALK_TOUCH"); t && std::string(t) == "1") touch = true;
            if (const char* l = std::getenv("KESTROVA_WALK_LANG"); l && *l) locale = l;
        }
        program_env.emplace_back("LANG", locale);
        WalkProgram::SetUp();
        if (HasFatalFailure()) return;
        application.insert_resource(WalkServer{server_.server.get()});
        application.add_systems(engine::First, move_walk_server);
        // The lobby's server says nothing unasked.
        ping_on_wall_clock();
    }
    void TearDown() override {
        client::net::net_drop_connection(net());
        WalkProgram::TearDown();
    }

    client::net::Net& net() { return world().get_resource_mut<client::net::Net>().bypass_change_detection(); }
    // Frames until `seen` holds, real time passing for the links meanwhile;
    // false after a minute (a loaded machine draws a frame a second).
    bool until(const std::function<bool()>& seen) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            if (seen()) return true;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return seen();
    }
    // The banner over the match while the link is made again.
    bool banner_shown() {
        bool shown = false;
        world().query<engine::With<client::online_hud::ReconnectBanner>, const engine::render::Visibility>().each(
            [&](const engine::render::Visibility& v) { shown = shown || v != engine::render::Visibility::Hidden; });
        return shown && shows(client::online_hud::reconnect_text(lang()));
    }
    client::Lang lang() { return settings().lang; }
    std::string said(const char* pt, const char* en, const char* es) {
        return lang() == client::Lang::Pt ? pt : lang() == client::Lang::Es ? es : en;
    }
    std::string text(MenuText t) { return std::string(client::menu::menu_text(lang(), t)); }
    std::string hint(HintText t) { return std::string(client::menu::hint_text(lang(), t)); }
    // A still of the room once its map's picture is painted (off the frame,
    // so the page's first frames show the empty frame it goes in).
    void room_shot(const std::string& name) {
        if (shots.empty()) return;
        frames_until(
            [&] {
                const auto& p = world().resource<client::arena_picture::ArenaPictures>();
                return p.pending.empty() && !client::arena_picture::painting_off_thread(p);
            },
            300);
        shot(name);
    }
    std::string rows() {
        std::string out;
        for (const auto& r : view().rows) out += "[" + r + "] ";
        return out;
    }

    server::testing::ServerFixture server_;
};

TEST_F(OnlineWalk, FromHomeThroughARoomAndItsMatchBackToTheOnlinePage) {
    ASSERT_EQ(menu().page, MenuPage::Home);
    frames(60);
    shot("home");

    // With friends sits above the free play card, left of the campaign's.
    press({KeyCode::ArrowLeft, KeyCode::ArrowUp});
    ASSERT_EQ(selected_row(), said("Com amigos", "With friends", "Con amigos"));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Players);
    EXPECT_EQ(selected_row(), text(MenuText::CreateRoom));
    shot("players");

    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return net().room.has_value() && menu().page == MenuPage::Room; }));
    const std::string code = net().room->code;
    EXPECT_EQ(net().room->you, net().room->host) << "the room's maker hosts it";
    EXPECT_EQ(selected_row(), hint(HintText::ShareInvitation));
    room_shot("lobby-host");

    // Share invitation: the link on the clipboard.
    press(KeyCode::Enter);
    {
        const auto link = engine::clipboard_text(world().resource<engine::Clipboard>());
        ASSERT_TRUE(link);
        EXPECT_NE(link->find(code), std::string::npos) << *link;
    }

    // The map row to another arena, then Random, each as the server has it.
    ASSERT_TRUE(select_row(text(MenuText::Map)));
    const auto map_before = net().room->settings.map;
    press(KeyCode::ArrowRight);
    ASSERT_TRUE(until([&] { return !(net().room->settings.map == map_before); })) << selected_row();
    const std::string random = text(MenuText::Map) + ": " + said("Sortear", "Random", "Aleatorio");
    for (int i = 0; i < 30 && selected_row() != random; ++i) press(KeyCode::ArrowRight);
    EXPECT_EQ(selected_row(), random);
    ASSERT_TRUE(until([&] { return std::holds_alternative<core::map_choice::Random>(net().room->settings.map); }));
    room_shot("lobby-random");

    // Bots on and off: the two of them alone, so Ana's own bomb ends the match.
    ASSERT_TRUE(select_row(text(MenuText::BotsInEmptySlots)));
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return !net().room->settings.bots; }));
    EXPECT_EQ(selected_row(), text(MenuText::BotsInEmptySlots) + ": " + text(MenuText::No));
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return net().room->settings.bots; }));
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return !net().room->settings.bots; }));

    // Rules: one win, a two-minute round.
    ASSERT_TRUE(select_row(text(MenuText::Rules)));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Rules);
    ASSERT_TRUE(select_row(text(MenuText::WinsToMatch)));
    for (int i = 0; i < 5 && net().room->settings.rules.wins_to_match != 1; ++i) {
        press(KeyCode::ArrowLeft);
        until([&] { return true; });
        frames(3);
    }
    ASSERT_TRUE(select_row(text(MenuText::Time)));
    for (int i = 0; i < 10 && net().room->settings.rules.time_secs != 120; ++i) {
        press(KeyCode::ArrowRight);
        frames(3);
    }
    ASSERT_TRUE(until([&] {
        return net().room->settings.rules.wins_to_match == 1 && net().room->settings.rules.time_secs == 120;
    })) << rows();
    shot("rules");
    // Then the shortest round, which keeps the walk's match short: each
    // step of the row once the server has the last.
    for (int i = 0; i < 10; ++i) {
        const auto before = net().room->settings.rules.time_secs;
        press(KeyCode::ArrowLeft);
        if (!frames_until([&] { return net().room->settings.rules.time_secs != before; }, 120)) break;
    }
    ASSERT_LT(net().room->settings.rules.time_secs, 120);
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Room);

    // The guest comes in and gets ready.
    // She reads nothing while the walk pauses the match, whose server then
    // says nothing, so her link must not give up on a quiet read.
    server::ScriptedClient::Options patient;
    patient.read_timeout = std::chrono::minutes(10);
    server::testing::Person bia{server_.client(patient), {}};
    bia.welcome = bia->hello("Bia");
    bia->send(cm::JoinRoom{code});
    bia->send(cm::Ready{true});
    ASSERT_TRUE(until([&] { return net().room->members.size() == 2 && net().room->members[1].ready; }));
    room_shot("lobby-ready");

    ASSERT_TRUE(select_row(text(MenuText::Start)));
    press(KeyCode::Enter);
    fast(true);  // the countdown
    ASSERT_TRUE(until([&] {
        return app_state() == AppState::InGame && world().has_resource<client::session::Match>() &&
               match().online && match().game.phase.kind == core::PhaseKind::Playing;
    })) << int(app_state()) << " " << (world().has_resource<client::session::Match>() ? int(match().game.phase.kind) : -1);
    fast(false);
    shot("match");

    // The ping, once a round trip came back.
    ASSERT_TRUE(until([&] { return net().ping.has_value(); }));
    frames(2);
    EXPECT_TRUE(shows(std::to_string(*net().ping) + " ms")) << "the ping at the top right";

    // An emote: the taunt key held, a direction picks; the balloon shows once
    // the server sent it back.
    const std::size_t seat = match().online->seat;
    hold(KeyCode::KeyQ, true);
    press(KeyCode::KeyW);
    hold(KeyCode::KeyQ, false);
    ASSERT_TRUE(until([&] { return world().resource<client::emote::Balloons>().entries.at(seat).has_value(); }))
        << "the emote came back from the server";
    shot("emote");

    // The pause key goes to the server; the match holds until the resume.
    press(KeyCode::Escape);
    ASSERT_TRUE(until([&] { return match().game.paused && pause().open; })) << "paused by the server";
    {
        const auto m = server_.server->last_match(code);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->game.paused);
    }
    shot("paused");
    press(KeyCode::Escape);
    ASSERT_TRUE(until([&] { return !match().game.paused && !pause().open; })) << "resumed";

    // The guest's link cut, and her seat taken back on another.
    const server::SeatId bia_seat = bia.welcome.seat;
    server::FaultKnobs cut;
    cut.close = server::CloseKnob{};
    ASSERT_TRUE(server_.server->set_faults(server_.link_of(bia_seat), cut));
    ASSERT_TRUE(until([&] { return shows(client::online_hud::notice_text({client::online::NoticeKind::Dropped, "Bia", 0}, lang())); })) << "the drop's notice";
    shot("guest-dropped");
    auto bia_again = server_.client();
    bia_again->hello("Bia", std::nullopt, bia_seat);
    ASSERT_TRUE(until([&] { return shows(client::online_hud::notice_text({client::online::NoticeKind::Returned, "Bia", 0}, lang())); })) << "the return's notice";

    // The program's own link cut: the banner until it has resumed.
    ASSERT_TRUE(server_.server->set_faults(server_.link_of(net().seat_id), cut));
    ASSERT_TRUE(until([&] { return net().state == client::net::Resuming && banner_shown(); }));
    shot("reconnecting");
    ASSERT_TRUE(until([&] { return net().state == client::net::Connected && !banner_shown(); }));
    EXPECT_TRUE(world().has_resource<client::session::Match>() && match().online) << "the same match goes on";

    // A bomb at Ana's feet ends the round, and with one win the match, as
    // the server ends it.
    press(KeyCode::Space);
    ASSERT_TRUE(play_to_results(600));
    {
        const auto m = server_.server->last_match(code);
        ASSERT_TRUE(m && m->over);
        EXPECT_EQ(match().game.total_steps, m->game.total_steps);
    }

    // The screen takes keys a second after it opened; by then its scores
    // have counted up to the match's.
    fast(true);
    frames(5);
    fast(false);
    {
        const auto m = server_.server->last_match(code);
        ASSERT_TRUE(m && m->game.phase.winner);
        const std::size_t winner = *m->game.phase.winner;
        EXPECT_EQ(m->game.players.at(winner).wins, 1);
        EXPECT_EQ(match().game.players.at(winner).wins, 1) << "the client's final state has the server's wins";
        EXPECT_TRUE(shows("1 " + text(MenuText::Win))) << "the winner's row";
    }
    shot("results");
    // Back to room: the lobby again, the room as it was; then Leave room.
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return app_state() == AppState::Menu && menu().page == MenuPage::Room; }));
    ASSERT_TRUE(net().room);
    EXPECT_EQ(net().room->code, code);
    EXPECT_EQ(net().room->status, kestrova::protocol::RoomStatus::Lobby);
    room_shot("back-in-room");
    // Leave room lies left of Start.
    ASSERT_TRUE(select_row(text(MenuText::Start)));
    ASSERT_TRUE(select_row(text(MenuText::LeaveRoom), KeyCode::ArrowLeft));
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return !net().room && menu().page == MenuPage::Players; }));
    EXPECT_EQ(selected_row(), text(MenuText::CreateRoom));
    shot("left");

    // Join with code: another player's room, its four letters typed.
    auto caio = server::testing::person(server_, "Caio");
    caio->send(cm::CreateRoom{server::testing::classic_settings()});
    const std::string other = caio->next<sm::Room>().room.code;
    // Its card stands right of Create room.
    ASSERT_TRUE(select_row(text(MenuText::JoinWithCode), KeyCode::ArrowRight)) << rows();
    // The link, quiet since the room was left, may be made again under the
    // press and rebuild the page.
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().edit.has_value(); })) << "the code's field";
    ASSERT_TRUE(frames_until([&] { return menu().edit && menu().edit->opened; }, 10)) << "the code's field";
    ASSERT_TRUE(kestrova::testing::type_text(other)) << other;
    ASSERT_TRUE(until([&] { return menu().edit && menu().edit->buffer == other; }))
        << (menu().edit ? menu().edit->buffer : std::string("no field"));
    shot("code-typed");
    press(KeyCode::Enter);
    ASSERT_TRUE(until([&] { return net().room && menu().page == MenuPage::Room; })) << rows();
    EXPECT_EQ(net().room->code, other);
    EXPECT_NE(net().room->you, net().room->host) << "a guest in Caio's room";
    EXPECT_EQ(net().room->members.size(), 2u);
    room_shot("joined-by-code");
}

}  // namespace
