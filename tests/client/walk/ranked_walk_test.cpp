// A ranked match on the real program against our game server with our web
// service mounted (in this process, over TLS on loopback): the program
// starts signed in with the ranked start-up switch and searches; a scripted
// player of another account queues; the match found, the ranked room counts
// down and plays (one short round, as this server's test rules make it);
// the results carry the rank panel with the server's outcome, which the
// service's board holds too; Quit leaves the room. Each stop is checked on
// the program's state, its screen's texts and the server. The program runs
// on the wall clock here, as the server does.

#include <gtest/gtest.h>

#include <string>

#include "client/net/net.hpp"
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

TEST_F(RankedWalk, SearchFoundCountdownMatchRankPanelAndQuit) {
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
    ASSERT_TRUE(live_until([&] { return results_open(); }, 60s)) << "the match ends";
    // First of the two people, from no points: +25, as the server's rule
    // gives it, in the panel and on the service's board.
    ASSERT_TRUE(live_until([&] { return shows("(+25)"); }, 20s)) << "the rank panel shows the outcome";
    EXPECT_TRUE(shows("1º de 2"));
    EXPECT_EQ(net().rank_result->points_after, 25);
    EXPECT_EQ(service().player_by_id(ana.id)->points[0], 25);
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
}

}  // namespace
