// A ranked match on the real program against our game server with our web
// service mounted (in this process, over TLS on loopback): the program
// starts signed in with the ranked start-up switch and searches; a scripted
// player of another account queues; the match found, the ranked room counts
// down and plays (one short round, as this server's test rules make it);
// the results carry the rank panel with the server's outcome, which the
// service's board holds too; Quit leaves the room. Then the scripted
// player, a friend, invites Ana to her room: the toast shows and F2 takes
// Ana in. Each stop is checked on the program's state, its screen's texts
// and the server. The program runs on the wall clock here, as the server
// does.

#include <gtest/gtest.h>

#include <string>

#include "client/invite_toast/invite_toast.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/results.hpp"
#include "client/walk/service_walk.hpp"
#include "server/scripted_client.hpp"

namespace {

namespace client = kestrova::client;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;
using namespace std::chrono_literals;

class RankedWalk : public kestrova::testing::ServiceWalk {
protected:
    RankedWalk() {
        demo_players = 0;
        // Classic to one win in five seconds, and its sudden death.
        kestrova::core::Rules rules = kestrova::core::default_rules(kestrova::core::Mode::Classic);
        rules.wins_to_match = 1;
        rules.time_secs = 5;
        ranked_rules = rules;
    }
    void seed() override {
        ana = *service().add_dev_account("Ana");
        bia = *service().add_dev_account("Bia");
        service().make_friends(ana.id, bia.id);
        program_env.emplace_back("KELMIT_ACCOUNT_TOKEN", ana.token);
        program_env.emplace_back("KELMIT_ONLINE_AUTOJOIN", "ranked");
        program_env.emplace_back("KELMIT_NAME", "Ana");
    }
    const client::net::Net& net() { return world().resource<client::net::Net>(); }
    std::optional<std::string> ana_room() {
        for (const auto& l : links_of(ana.id))
            if (l.room) return l.room;
        return std::nullopt;
    }

    kestrova::webservice::DevAccount ana, bia;
};

TEST_F(RankedWalk, SearchFoundCountdownMatchRankPanelQuitThenAFriendsInvitationJoinedWithF2) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    // The server keeps the wall clock: so does the program here, as a
    // player's does (its pings, its countdown, its match).
    world().resource_mut<kestrova::engine::Clock>()->mode = kestrova::engine::ClockMode::Real;
    ASSERT_TRUE(live_until([&] { return menu().page == MenuPage::RankedSearch && shows("Procurando partida…"); }))
        << "page 7 searches";
    ASSERT_TRUE(live_until([&] { return net().queue_status.has_value(); })) << "the server queued Ana";
    shot("ranked-searching");

    kestrova::server::ScriptedClient::Options o;
    o.ca_file = ca_file;
    kestrova::server::ScriptedClient other(game_server().url("wss"), o);
    other.hello("", bia.token);
    other.send(kestrova::protocol::client_msg::SearchRanked{{kestrova::core::Mode::Classic}});
    other.next<kestrova::protocol::server_msg::Queue>();
    const auto redirect = other.next<kestrova::protocol::server_msg::Redirect>();
    EXPECT_EQ(redirect.mode, kestrova::core::Mode::Classic);
    other.send(kestrova::protocol::client_msg::Claim{redirect.ticket});
    ASSERT_TRUE(other.next<kestrova::protocol::server_msg::Room>().room.ranked);
    // Bia goes at once: her seat waits, and the match places her last.
    other.close();

    ASSERT_TRUE(live_until([&] { return net().found_mode == 0; })) << "a match found on Classic";
    ASSERT_TRUE(live_until([&] { return menu().page == MenuPage::Room && shows("Começa em"); }))
        << "the ranked room counts down";
    shot("ranked-room");
    EXPECT_TRUE(net().room && net().room->ranked);

    ASSERT_TRUE(live_until([&] { return app_state() == client::AppState::InGame; }, 20s)) << "the match plays";
    {
        const auto& match = world().resource<client::session::Match>();
        ASSERT_TRUE(match.online.has_value());
        EXPECT_TRUE(match.online->ranked);
        EXPECT_FALSE(match.online->group_match) << "Ana queued alone";
    }
    // The server draws the match's seed itself: some draws hold the sudden
    // death for a minute and more (two bots fill the seats), longer on a
    // loaded machine.
    ASSERT_TRUE(live_until([&] { return results_open(); }, 240s)) << "the match ends";
    // First of the two people, from no points: +25, as the server's rule
    // gives it, in the panel and on the service's board.
    ASSERT_TRUE(live_until([&] { return shows("(+25)"); }, 20s)) << "the rank panel shows the outcome";
    EXPECT_TRUE(shows("1º de 2"));
    EXPECT_EQ(net().rank_result->points_after, 25);
    EXPECT_EQ(service().player_by_id(ana.id)->points[0], 25);
    // The pass is read again with the match's XP, and the day's with it.
    ASSERT_TRUE(live_until([&] {
        const auto& pass = world().resource<client::online_menu::OnlineUi>().shop_ui.pass.view;
        return pass && pass->xp > 0 && pass->xp == service().player_by_id(ana.id)->pass_xp && pass->day_xp > 0;
    })) << "the pass after the match";
    shot("ranked-results");

    // Quit, the second option, once the screen takes keys (a second after
    // it opened).
    ASSERT_TRUE(live_until([&] {
        press(KeyCode::ArrowRight);
        return world().resource<client::results::ResultsState>().selected == 1;
    }));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return app_state() == client::AppState::Menu && !ana_room(); }))
        << "out of the ranked room: state " << int(app_state()) << ", results " << results_open();
    EXPECT_FALSE(net().room.has_value());

    // Bia, a friend, opens a room and invites Ana: the toast, taken with F2.
    kestrova::server::ScriptedClient friend_game(game_server().url("wss"), o);
    friend_game.hello("", bia.token);
    kestrova::protocol::RoomSettings settings;
    settings.mode = kestrova::core::Mode::Classic;
    settings.rules = kestrova::core::default_rules(kestrova::core::Mode::Classic);
    friend_game.send(kestrova::protocol::client_msg::CreateRoom{settings});
    const std::string code = friend_game.next<kestrova::protocol::server_msg::Room>().room.code;
    const auto toast_front = [&]() -> const kestrova::protocol::social_notice::Invite* {
        const auto& queue = world().resource<client::invite_toast::Toasts>().queue;
        return queue.empty() ? nullptr : std::get_if<kestrova::protocol::social_notice::Invite>(&queue.front());
    };
    ASSERT_TRUE(live_until([&] { return !links_of(ana.id).empty(); })) << "Ana's game is online";
    friend_game.send(kestrova::protocol::client_msg::InviteFriend{ana.id});
    ASSERT_TRUE(live_until([&] { return toast_front() != nullptr && shows("Bia te chamou: Clássico"); }))
        << "the invitation's toast";
    EXPECT_EQ(toast_front()->code, code);
    EXPECT_TRUE(shows("Entrar [F2]"));
    shot("ranked-invitation-toast");
    press(KeyCode::F2);
    ASSERT_TRUE(live_until([&] { return net().room && net().room->code == code && menu().page == MenuPage::Room; }))
        << "F2 takes Ana into Bia's room";
    EXPECT_EQ(toast_front(), nullptr) << "the toast is gone";
    EXPECT_FALSE(net().room->ranked);
    EXPECT_EQ(net().room->members.size(), 2u);
    EXPECT_EQ(ana_room(), code);
    shot("ranked-invitation-joined");
}

}  // namespace
