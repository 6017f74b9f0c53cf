// The community, friends and clan pages in the program with its real window
// against our web service and game server in the test process, driven by
// keys through the X server. Ana plays here; Bia is scripted through the
// service's routes and, where a room is needed, a scripted game-server
// client. A seeded arena played from its page and rated, the battle-royale
// level and the challenge started from theirs; Bia asked, accepted, joined
// from With friends, invited from her room and removed; a clan made,
// closed, Bia let in, left; and the service lost on the way. Then Bia on a
// program of her own, invited from Ana's room.
//
// Stills under KESTROVA_RENDER_SHOTS; there KESTROVA_WALK_WINDOW (e.g.
// 1440x810), KESTROVA_WALK_TOUCH=1 and KESTROVA_WALK_LANG (a locale such as
// en_US.UTF-8) walk it again at another size and language for looking at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/net/net.hpp"
#include "client/rate/rate.hpp"
#include "client/records/online_ui.hpp"
#include "client/walk/service_walk.hpp"
#include "core/game/rules.hpp"
#include "server/scripted_client.hpp"
#include "support/display.hpp"
#include "support/scoped_switches.hpp"
#include "support/test_paths.hpp"
#include "support/x_input.hpp"
#include "support/x_window.hpp"
#include "webservice/web_service.hpp"

namespace {

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
using client::AppState;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;

// The words the walk looks for, in the walk's language.
struct Words {
    const char* locale;
    const char* friends;
    const char* clan;
    const char* with_friends;
    const char* start;
    const char* map_row;
    const char* enemies;
    const char* back_to_maps;
    const char* add_friend;
    const char* clan_name;
    const char* create_clan;
    const char* joining;
    const char* leave_clan;
    const char* find_clan;
    const char* no_server;
    const char* join;
    const char* create_room;
    const char* invite_friends;
    const char* request_toast;
    const char* accepted_toast;
};
constexpr Words kPt{"pt_BR.UTF-8", "Amigos", "Clã", "Com amigos", "Começar", "Mapa: Paiol do Zé", "inimigos",
                    "Voltar aos mapas", "Adicionar amigo", "Nome do clã", "Criar clã", "Entrada", "Sair do clã",
                    "Procurar clã", "Sem conexão com o servidor", "Entrar", "Criar sala", "Convidar amigos",
                    "Bia quer ser seu amigo", "Bia aceitou seu pedido de amizade"};
constexpr Words kEn{"en_US.UTF-8", "Friends", "Clan", "With friends", "Start", "Map: Paiol do Zé", "enemies",
                    "Back to the maps", "Add friend", "Clan name", "Create clan", "Joining", "Leave the clan",
                    "Find a clan", "Cannot reach the server", "Join", "Create room", "Invite friends",
                    "Bia wants to be your friend", "Bia accepted your friend request"};
constexpr Words kEs{"es_ES.UTF-8", "Amigos", "Clan", "Con amigos", "Empezar", "Mapa: Paiol do Zé", "enemigos",
                    "Volver a los mapas", "Añadir amigo", "Nombre del clan", "Crear clan", "Entrada",
                    "Salir del clan", "Buscar clan", "Sin conexión con el servidor", "Unirse", "Crear sala",
                    "Invitar amigos", "Bia quiere ser tu amigo", "Bia aceptó tu solicitud de amistad"};

const Words& walk_words() {
    const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
    const char* lang = shots && *shots ? std::getenv("KESTROVA_WALK_LANG") : nullptr;
    const std::string l = lang ? lang : "pt";
    return l.starts_with("en") ? kEn : l.starts_with("es") ? kEs : kPt;
}

class SocialWalk : public kestrova::testing::ServiceWalk {
protected:
    void SetUp() override {
        demo_players = 0;
        if (const char* shots = std::getenv("KESTROVA_RENDER_SHOTS"); shots && *shots) {
            if (const char* size = std::getenv("KESTROVA_WALK_WINDOW")) window_size = size;
            if (const char* t = std::getenv("KESTROVA_WALK_TOUCH")) touch = std::string(t) == "1";
        }
        ServiceWalk::SetUp();
    }
    void seed() override {
        service().seed_levels();
        auto ana = *service().add_dev_account("Ana");
        auto bia = *service().add_dev_account("Bia");
        ana_id = ana.id;
        bia_id = bia.id;
        bia_token = bia.token;
        ana_token = ana.token;
        program_env.emplace_back("KESTROVA_ACCOUNT_TOKEN", ana.token);
        // The program starts on a seeded arena's page and plays it.
        program_env.emplace_back("KESTROVA_MAP", "PAXAL2");
        program_env.emplace_back("KESTROVA_MAP_PLAY", "1");
        program_env.emplace_back("LANG", w.locale);
    }
    const client::online_menu::OnlineUi& online() { return world().resource<client::online_menu::OnlineUi>(); }
    const protocol::ClanView* clan() {
        const auto& mine = online().my_clan;
        return mine && mine->clan ? &*mine->clan : nullptr;
    }
    const client::net::Net& net() { return world().resource<client::net::Net>(); }
    // A request through the service's routes, as a game would send it.
    kestrova::peer::HttpReply ask(const std::string& token, std::string method, std::string path,
                                  std::string body = {}) {
        kestrova::peer::HttpRequest r;
        r.method = std::move(method);
        r.target = r.path = std::move(path);
        r.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
        r.body = std::move(body);
        return service().handle(r);
    }
    kestrova::peer::HttpReply bia(std::string method, std::string path, std::string body = {}) {
        return ask(bia_token, std::move(method), std::move(path), std::move(body));
    }
    // The level's page over the level hub, as a link to it opens it.
    void open_level(const std::string& code) {
        world().commands().queue([code](kestrova::engine::World& w) {
            client::editor::open_editor_hub(w);
            client::community::open_level_by_code(w, code);
        });
        ASSERT_TRUE(live_until([&] { return browser().view && browser().view->code == code && browser().view->level; }))
            << "the page of " << code;
        frames(2);
        shot("community-" + code);
    }
    bool shows_part(const std::string& part) {
        for (const std::string& t : texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    const client::rate::Rate& rate() { return world().resource<client::rate::Rate>(); }
    const client::community::LevelBrowser& browser() { return world().resource<client::community::LevelBrowser>(); }
    // The match played to its end with Ana the winner: every frame costs
    // here, and the outcome is what the rest reads.
    bool win_match() {
        world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
            kestrova::core::Phase::match_over(std::uint8_t{0});
        return play_to_results(40);
    }
    // Bia's game on the game server.
    void bia_online() {
        kestrova::server::ScriptedClient::Options o;
        o.ca_file = ca_file;
        // She reads only when the walk asks her to, which may be a while.
        o.read_timeout = std::chrono::minutes(5);
        bia_game = std::make_unique<kestrova::server::ScriptedClient>(game_server().url("wss"), o);
        bia_game->hello("", bia_token);
    }
    // Home's and the panels' rows lie on a grid: each key in turn is pressed
    // until the row is selected or the selection stops moving.
    bool reach(const std::string& label, std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys)
            for (int i = 0; i < 12; ++i) {
                if (selected_row().rfind(label, 0) == 0) return true;
                const std::size_t before = menu().selected;
                press(key);
                if (menu().selected == before) break;
            }
        if (selected_row().rfind(label, 0) == 0) return true;
        ADD_FAILURE() << "no row " << label << " on page " << int(menu().page) << " (at " << selected_row() << ")";
        return false;
    }
    bool open_from_home(const std::string& label, MenuPage page) {
        if (!frames_until([&] { return menu().page == MenuPage::Home; }, 5)) {
            ADD_FAILURE() << "not at Home but on page " << int(menu().page);
            return false;
        }
        if (!reach(label, {KeyCode::ArrowDown, KeyCode::ArrowRight, KeyCode::ArrowLeft, KeyCode::ArrowUp}))
            return false;
        press(KeyCode::Enter);
        return frames_until([&] { return menu().page == page; }, 10);
    }
    // The pages refresh on the game's clock: the waits for them run it fast,
    // and allow for the slow frames of a loaded machine (a refresh fifteen
    // seconds away is sixty frames).
    bool soon(const std::function<bool()>& seen) {
        fast(true);
        const bool ok = live_until(seen, std::chrono::minutes(2));
        fast(false);
        return ok;
    }
    bool friends_hold(const std::function<bool(const protocol::FriendsView&)>& seen) {
        return soon([&] { return online().friends && seen(*online().friends); });
    }
    // The server lets a silent link go after ten seconds; her game pings as
    // a player's does, while the walk reads none of her messages.
    void keep_bia_online() {
        keeper = std::jthread([this](std::stop_token stop) {
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock lock(m);
            try {
                while (!cv.wait_for(lock, stop, std::chrono::seconds(2), [&] { return stop.stop_requested(); }))
                    bia_game->send(protocol::client_msg::Ping{1});
            } catch (const kestrova::server::ScriptError&) {
                // Her link ended with the server.
            }
        });
    }
    void TearDown() override {
        keeper = {};
        bia_game.reset();
        ServiceWalk::TearDown();
    }
    void walk_community();
    void walk_friends();
    void walk_clan();

    const Words& w = walk_words();
    std::int64_t ana_id = 0, bia_id = 0;
    std::string ana_token, bia_token;
    std::unique_ptr<kestrova::server::ScriptedClient> bia_game;
    std::jthread keeper;
};

void SocialWalk::walk_community() {
    // The level's page, opened as the program starts, sets the level up
    // on the new match page.
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::Menu && menu().page == MenuPage::NewMatch; }));
    frames(2);
    ASSERT_EQ(selected_row(), w.map_row) << "the level's map is the row selected";
    shot("community-arena-set-up");
    ASSERT_TRUE(select_row(w.start, KeyCode::ArrowDown));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::InGame; }));
    EXPECT_EQ(browser().view->code, "PAXAL2");
    frames(2);
    shot("community-arena");
    ASSERT_TRUE(win_match());
    ASSERT_TRUE(live_until([&] { return rate().question.has_value(); })) << "the rating question over the results";
    EXPECT_EQ(rate().question->code, "PAXAL2");
    // The question takes no key in its first second, on the program's
    // clock, which goes a fixed step a frame here: a count of frames bounds
    // it, however long a loaded machine takes to draw them.
    ASSERT_TRUE(frames_until([&] { return client::rate::real_seconds(world()) - rate().question->opened_at > 1.1f; },
                             600));
    shot("community-rate");
    press({KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::Enter});
    EXPECT_EQ(rate().question->stars, 3);
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowLeft});
    shot("community-rate-filled");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return !rate().question; })) << "the vote's answer closes the question";
    const auto detail = ask(ana_token, "GET", "/api/levels/PAXAL2");
    EXPECT_NE(detail.body.find("\"seu_voto\":{\"estrelas\":3"), std::string::npos) << detail.body.substr(0, 300);
    fast(true);
    frames(5);  // the results' options answer a second after they open
    fast(false);
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);  // back to the menus
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::Menu; }));

    // The battle-royale level and the challenge, each from its page.
    open_level("MATA8X");
    press(KeyCode::Enter);  // Play, the page's first button
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::InGame; }));
    EXPECT_EQ(match().game.mode, kestrova::core::Mode::BattleRoyale);
    frames(2);
    shot("community-royale");
    ASSERT_TRUE(win_match());
    fast(true);
    frames(5);
    fast(false);
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::Editor; })) << "back to the level's page";

    open_level("GRUTA7");
    press(KeyCode::Enter);  // Play
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::InGame; }));
    frames(2);
    EXPECT_TRUE(shows_part(w.enemies)) << "the challenge's goal on the HUD";
    shot("community-challenge");
    press(KeyCode::Escape);
    ASSERT_TRUE(pause().open);
    EXPECT_TRUE(shows(w.back_to_maps));
    press(KeyCode::ArrowUp);  // round to the last row
    ASSERT_EQ(pause().selected, 3u);
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::Editor; })) << "back to the level's page";
    // Back from the page, the hub and the new match page to Home.
    for (int i = 0; i < 5 && !(app_state() == AppState::Menu && menu().page == MenuPage::Home); ++i)
        press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);
}

void SocialWalk::walk_friends() {
    // Ana's request reaches Bia's game at once.
    kestrova::server::ScriptedClient::Options o;
    o.ca_file = ca_file;
    o.read_timeout = std::chrono::minutes(5);
    auto bia_first = std::make_unique<kestrova::server::ScriptedClient>(game_server().url("wss"), o);
    bia_first->hello("", bia_token);
    ASSERT_TRUE(open_from_home(w.friends, MenuPage::Friends));
    ASSERT_TRUE(select_row(w.add_friend, KeyCode::ArrowUp));
    press(KeyCode::Enter);
    ASSERT_TRUE(type("Bia"));
    press(KeyCode::Enter);
    ASSERT_TRUE(friends_hold([](auto& f) { return f.outgoing.size() == 1 && f.outgoing[0].nick == "Bia"; }));
    shot("friends-request-sent");
    EXPECT_EQ(bia_first->next<protocol::server_msg::Social>().notice,
              protocol::SocialPayload{protocol::social_notice::Request{"Ana"}});
    bia_first.reset();

    // Bia accepts: Ana's game hears of it at once, its toast says so and
    // the page brings her in without waiting for its refresh.
    EXPECT_EQ(bia("POST", "/api/friends/" + std::to_string(ana_id) + "/accept").status, 204);
    ASSERT_TRUE(live_until([&] { return shows(w.accepted_toast); })) << "the acceptance's toast";
    ASSERT_TRUE(live_until([&] { return online().friends && online().friends->friends.size() == 1; }));
    EXPECT_TRUE(online().friends->outgoing.empty());
    frames(2);
    shot("friends-accepted-toast");

    // Bia opens a room: the page shows her lobby, and With friends's column
    // takes Ana into it.
    bia_online();
    protocol::RoomSettings settings;
    settings.mode = kestrova::core::Mode::Classic;
    settings.rules = kestrova::core::default_rules(kestrova::core::Mode::Classic);
    bia_game->send(protocol::client_msg::CreateRoom{settings});
    const std::string code = bia_game->next<protocol::server_msg::Room>().room.code;
    keep_bia_online();
    ASSERT_TRUE(friends_hold([](auto& f) {
        return f.friends.size() == 1 && std::holds_alternative<protocol::presence::Lobby>(f.friends[0].presence);
    }));
    shot("friends-bia-lobby");
    // The pointer over her row makes it current, which shows its Remove
    // too; the Join the pointer went for stays under it.
    click_text(w.join);
    ASSERT_TRUE(live_until([&] { return net().room && net().room->code == code && menu().page == MenuPage::Room; }))
        << "a click on her Join takes Ana into Bia's room";
    EXPECT_FALSE(online().remove_confirm) << "and asks nothing of removing her";
    press(KeyCode::Escape);
    ASSERT_TRUE(live_until([&] { return !net().room && menu().page == MenuPage::Friends; }))
        << "leaving the room comes back to the friends page";
    press(KeyCode::Escape);
    ASSERT_TRUE(open_from_home(w.with_friends, MenuPage::Players));
    ASSERT_TRUE(reach("Bia", {KeyCode::ArrowRight, KeyCode::ArrowDown}));
    shot("with-friends-column");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return net().room && net().room->code == code && menu().page == MenuPage::Room; }))
        << "the column's Join takes Ana into Bia's room";
    shot("room-of-bia");
    press(KeyCode::Escape);
    ASSERT_TRUE(live_until([&] { return !net().room; })) << "Back leaves the room";
    press(KeyCode::Escape);

    // Bia asks Ana in from her room; the friends page answers the invitation.
    ASSERT_TRUE(open_from_home(w.friends, MenuPage::Friends));
    // Her game invites a friend it sees online. The program pings on the
    // game's clock, which the walk steps by hand: on a loaded machine a
    // slow stretch of frames lets Ana's link time out until its next hello,
    // and the server then refuses the invitation as to a friend offline.
    bool invited = false;
    for (int tries = 0; tries < 3 && !invited; ++tries) {
        ASSERT_TRUE(soon([&] { return !links_of(ana_id).empty(); })) << "Ana's game is online";
        bia_game->send(protocol::client_msg::InviteFriend{ana_id});
        fast(true);
        invited = live_until([&] { return !online().kept_invites.empty(); }, std::chrono::seconds(10));
        fast(false);
    }
    ASSERT_TRUE(invited) << "the invitation reaches Ana";
    frames(2);
    ASSERT_TRUE(select_row("Bia", KeyCode::ArrowDown));
    shot("friends-invitation");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return net().room && net().room->code == code && menu().page == MenuPage::Room; }))
        << "the invitation's Join takes Ana into Bia's room";
    EXPECT_TRUE(online().kept_invites.empty());
    EXPECT_TRUE(world().resource<client::invite_toast::Toasts>().queue.empty()) << "and its toast with it";
    press(KeyCode::Escape);
    ASSERT_TRUE(live_until([&] { return !net().room && menu().page == MenuPage::Friends; }))
        << "leaving the room comes back to the friends page";

    // Removing Bia takes two presses: the first asks, the second removes.
    // The service applies it and its answer is lost on the way: the page
    // says so, and then shows what the service holds.
    ASSERT_TRUE(select_row("Bia", KeyCode::ArrowDown));
    press(KeyCode::ArrowRight);
    press(KeyCode::Enter);
    ASSERT_EQ(online().remove_confirm, bia_id) << "the first press only asks";
    EXPECT_EQ(online().friends->friends.size(), 1u);
    shot("friends-remove-question");
    service().set_fault("/api/friends", {kestrova::webservice::FaultKind::Closed});
    press(KeyCode::ArrowLeft);
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return online().status && online().status->error; }))
        << "the lost answer shows on the page";
    EXPECT_EQ(online().status->text, std::string(w.no_server));
    EXPECT_TRUE(live_until([&] { return shows(online().status->text); }, std::chrono::seconds(5)));
    shot("friends-answer-lost");
    service().clear_faults();
    EXPECT_EQ(bia("GET", "/api/friends").body.find("\"nick\":\"Ana\""), std::string::npos)
        << "the service no longer holds the friendship";
    // The page's next refresh after the knob is gone agrees with it.
    const float asked = online().friends_req->time;
    ASSERT_TRUE(soon([&] { return online().friends_req->time > asked; }));
    ASSERT_TRUE(friends_hold([](auto& f) { return f.friends.empty(); }));

    // Bia asks again: the request reaches Ana's game as a notice, whose
    // toast shows over the page, and the page lists it at once.
    EXPECT_EQ(bia("POST", "/api/friends", R"({"nick":"Ana"})").status, 200);
    ASSERT_TRUE(live_until([&] { return shows(w.request_toast); })) << "the request's toast";
    ASSERT_TRUE(live_until([&] { return online().friends && online().friends->incoming.size() == 1; }));
    EXPECT_EQ(online().friends->incoming[0].nick, "Bia");
    frames(2);
    shot("friends-request-toast");
    press(KeyCode::Escape);
}

void SocialWalk::walk_clan() {
    ASSERT_TRUE(open_from_home(w.clan, MenuPage::Clan));
    ASSERT_TRUE(select_row(w.clan_name, KeyCode::ArrowUp));
    press(KeyCode::Enter);
    ASSERT_TRUE(type("Picaretas"));
    press(KeyCode::Enter);
    ASSERT_TRUE(select_row(w.create_clan));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return clan() != nullptr; }));
    EXPECT_EQ(clan()->name, "Picaretas");
    EXPECT_EQ(clan()->owner, ana_id);
    EXPECT_TRUE(clan()->open) << "a new clan is open";
    shot("clan-created");

    // Closed: from now on the owner answers who asks.
    ASSERT_TRUE(select_row(w.joining));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return clan() && !clan()->open; }));
    const std::int64_t clan_id = clan()->id;

    const auto asked = bia("POST", "/api/clan/" + std::to_string(clan_id) + "/join");
    ASSERT_EQ(asked.status, 200) << asked.body;
    // The page asks for the clan as it opens.
    press(KeyCode::Escape);
    ASSERT_TRUE(open_from_home(w.clan, MenuPage::Clan));
    ASSERT_TRUE(live_until([&] { return clan() && clan()->requests.size() == 1; }));
    ASSERT_TRUE(reach("Bia", {KeyCode::ArrowRight, KeyCode::ArrowDown}));
    shot("clan-request");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return clan() && clan()->requests.empty() && clan()->members.size() == 2; }));
    frames(2);
    shot("clan-bia-member");

    // Leaving takes two presses; the clan passes to Bia.
    // Beside the members on a wide page, above them on a tall one.
    ASSERT_TRUE(reach(w.leave_clan, {KeyCode::ArrowLeft, KeyCode::ArrowDown, KeyCode::ArrowUp}));
    press(KeyCode::Enter);
    EXPECT_TRUE(online().clan_confirm.has_value()) << "the first press only asks";
    EXPECT_TRUE(clan());
    shot("clan-leave-question");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return online().my_clan && !online().my_clan->clan; }));
    const auto hers = bia("GET", "/api/clan");
    EXPECT_NE(hers.body.find("\"owner\":" + std::to_string(bia_id)), std::string::npos) << hers.body;
    frames(2);

    // The service stops while the page is open: a search ends in the page's
    // text, and what the page held and the typed words stay.
    ASSERT_TRUE(select_row(w.find_clan));
    press(KeyCode::Enter);
    ASSERT_TRUE(type("Pica"));
    game_server().stop();
    press(KeyCode::Enter);
    // A link the service held open may hang until the game's own time-out.
    ASSERT_TRUE(live_until([&] { return online().status && online().status->error; }, std::chrono::seconds(60)))
        << "the failure shows on the page";
    EXPECT_EQ(online().status->text, std::string(w.no_server));
    EXPECT_TRUE(live_until([&] { return shows(online().status->text); }, std::chrono::seconds(5)));
    EXPECT_EQ(online().clan_query, "Pica");
    EXPECT_TRUE(online().my_clan && online().my_clan->wait_until) << "the wait the service gave is still shown";
    shot("clan-service-stopped");
}

TEST_F(SocialWalk, CommunityLevelsFriendsAndAClan) {
    walk_community();
    walk_friends();
    walk_clan();
}

// Ana's room invites Bia, who plays on a copy of the program of her own, on
// an X server of its own: the room's Invite friends opens the friends page
// over the room, the row's Invite sends the invitation, and Bia's program
// shows it as its toast, whose F2 takes her into Ana's room.
class InviteWalk : public SocialWalk {
protected:
    void seed() override {
        SocialWalk::seed();
        std::erase_if(program_env, [](const auto& e) { return e.first.starts_with("KESTROVA_MAP"); });
        service().make_friends(ana_id, bia_id);
    }
    void TearDown() override {
        if (bia_pid > 0) {
            ::kill(bia_pid, SIGKILL);
            ::waitpid(bia_pid, nullptr, 0);
        }
        SocialWalk::TearDown();
    }
    // Bia's program, signed in against the same server, at Home.
    void start_bia_program(const std::string& display) {
        const auto data = root_ / "bia";
        std::filesystem::create_directories(data / "kestrova");
        bia_log = root_ / "bia.log";
        std::vector<std::string> vars;
        for (const std::string& e : kestrova::testing::child_environment()) {
            const std::string_view v(e);
            if (v.starts_with("DISPLAY=") || v.starts_with("APPDATA=") || v.starts_with("KELMIT_") ||
                v.starts_with("KESTROVA_"))
                continue;
            vars.emplace_back(v);
        }
        for (const std::string& v :
             {"DISPLAY=" + display, "APPDATA=" + data.string(), std::string("KELMIT_WINDOW=480x270"),
              std::string("KESTROVA_TUTORIAL=0"), "KESTROVA_SERVER=" + game_server().url("wss"),
              "KESTROVA_CA_FILE=" + ca_file, "KESTROVA_ACCOUNT_TOKEN=" + bia_token})
            vars.push_back(v);
        std::vector<char*> envp;
        for (auto& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string program = std::string(kestrova::testing::programs_dir()) + "/kestrova";
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, bia_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(::posix_spawn(&bia_pid, program.c_str(), &files, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
    }
    std::string bia_log_text() {
        std::ifstream in(bia_log);
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    }

    pid_t bia_pid = -1;
    std::filesystem::path bia_log;
};

TEST_F(InviteWalk, InviteFriendsInTheRoomReachesTheFriendsProgram) {
    const kestrova::testing::XDisplay second = kestrova::testing::start_private_x_display();
    if (!second.ok) GTEST_SKIP() << second.error;
    ASSERT_TRUE(kestrova::testing::x_auto_repeat_off(second.name));
    ASSERT_NO_FATAL_FAILURE(start_bia_program(second.name));
    ASSERT_TRUE(live_until([&] { return kestrova::testing::x_focus_window_of(second.name, bia_pid).has_value(); },
                           std::chrono::minutes(2)))
        << bia_log_text();
    ASSERT_TRUE(soon([&] { return !links_of(bia_id).empty(); })) << "Bia's program is online\n" << bia_log_text();

    // Ana makes a room.
    ASSERT_TRUE(open_from_home(w.with_friends, MenuPage::Players));
    ASSERT_TRUE(reach(w.create_room, {KeyCode::ArrowUp, KeyCode::ArrowLeft}));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return net().room && menu().page == MenuPage::Room; })) << "Ana's room";
    const std::string code = net().room->code;
    shot("room-invite-friends");

    // Its Invite friends opens the friends page over the room.
    click_text(w.invite_friends);
    ASSERT_TRUE(frames_until([&] { return menu().page == MenuPage::Friends; }, 10))
        << "Invite friends opens the friends page, not page " << int(menu().page);
    ASSERT_FALSE(menu().back.empty());
    EXPECT_EQ(menu().back.back().page, MenuPage::Room) << "over the room";
    ASSERT_TRUE(friends_hold([](const protocol::FriendsView& f) {
        return f.friends.size() == 1 && !std::holds_alternative<protocol::presence::Offline>(f.friends[0].presence);
    })) << "Bia is seen online";
    ASSERT_TRUE(select_row("Bia", KeyCode::ArrowDown));
    frames(2);
    shot("friends-over-the-room");
    press(KeyCode::Enter);  // the row's first button: Invite

    // Bia's program shows the invitation: the toast's F2 joins Ana's room.
    const auto joined = [&] { return net().room && net().room->code == code && net().room->members.size() == 2; };
    for (int tries = 0; tries < 30 && !joined(); ++tries) {
        ASSERT_TRUE(kestrova::testing::x_key_on(second.name, "FK02", true));
        live_until([] { return false; }, std::chrono::milliseconds(150));
        ASSERT_TRUE(kestrova::testing::x_key_on(second.name, "FK02", false));
        live_until(joined, std::chrono::seconds(2));
    }
    ASSERT_TRUE(joined()) << "the invitation's toast takes Bia into Ana's room\n" << bia_log_text();
    shot("bia-in-the-room");
}

}  // namespace
