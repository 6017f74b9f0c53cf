// Campaign rooms: the host's run becomes the room's shared run, every change
// reaches each member as a new numbered state, the host alone steers, and an
// answer settles only the state it names.

#include <gtest/gtest.h>

#include <variant>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "protocol/room_rules.hpp"
#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;
namespace cv = protocol::coop_view;
using K = protocol::ServerErrorKind;

protocol::RoomSettings campaign_settings(std::optional<core::CampaignRun> run) {
    protocol::RoomSettings s;
    s.mode = core::Mode::Campaign;
    s.campaign = std::move(run);
    return protocol::normalize_room_settings(std::move(s));
}

core::CampaignRun fresh_run() { return core::new_campaign_run(core::Difficulty::Normal, false, 1); }

struct Group {
    Group() {
        GameServerOptions o;
        o.manual_clock = true;
        f = std::make_unique<ServerFixture>(std::move(o));
        ana = person(*f, "Ana");
        bia = person(*f, "Bia");
        ana->send(cm::CreateRoom{campaign_settings(fresh_run())});
        code = ana->next<sm::Room>().room.code;
        first = ana->next<sm::Coop>();
        bia->send(cm::JoinRoom{code});
        ana->next<sm::Room>();
        bia->next<sm::Room>();
        joined = bia->next<sm::Coop>();
    }
    // The same new state at both.
    sm::Coop both() {
        const sm::Coop a = ana->next<sm::Coop>();
        const sm::Coop b = bia->next<sm::Coop>();
        EXPECT_EQ(a, b);
        return a;
    }
    std::unique_ptr<ServerFixture> f;
    Person ana, bia;
    std::string code;
    sm::Coop first, joined;
};

TEST(CampaignRooms, OpenOnTheMapWithTheHostsRun) {
    Group g;
    EXPECT_TRUE(std::holds_alternative<cv::View0>(g.first.view));
    EXPECT_EQ(g.first.run, fresh_run());
    EXPECT_EQ(g.first.fingerprint, core::campaign_data().fingerprint);
    EXPECT_EQ(g.joined, g.first) << "a member who joins gets the state as it is";

    Person eve = person(*g.f, "Eve");
    core::CampaignRun lost = fresh_run();
    lost.node = "nowhere";
    eve->send(cm::CreateRoom{campaign_settings(lost)});
    EXPECT_EQ(eve->next<sm::Error>().error.kind, K::BadCampaign);
    eve->send(cm::CreateRoom{campaign_settings(std::nullopt)});
    EXPECT_EQ(eve->next<sm::Error>().error.kind, K::BadCampaign);
}

TEST(CampaignRooms, OnlyTheHostSteersAndEveryChangeIsNumbered) {
    Group g;
    g.bia->send(cm::CoopBots{1});
    EXPECT_EQ(g.bia->next<sm::Error>().error.kind, K::NotHost);
    g.ana->send(cm::CoopBots{9});
    const sm::Coop bots = g.both();
    EXPECT_EQ(bots.mark, 2) << "at most four players";
    EXPECT_EQ(bots.serial, g.first.serial + 1);

    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph);
    const std::string other = graph.value()->no.back().id;
    g.ana->send(cm::CoopSelect{other});
    const sm::Coop moved = g.both();
    EXPECT_EQ(moved.node, other);
    EXPECT_EQ(moved.serial, bots.serial + 1);
    g.ana->send(cm::CoopSelect{"nowhere"});
    g.ana->sync();
    g.bia->sync();
}

TEST(CampaignRooms, ATaleStepsForAllOnOneAnswerAndStaleAnswersAreIgnored) {
    Group g;
    g.ana->send(cm::CoopPlay{g.first.run.node});
    sm::Coop now = g.both();
    if (const auto* tale = std::get_if<cv::View1>(&now.view)) {
        EXPECT_EQ(tale->value, 0);
        EXPECT_TRUE(std::holds_alternative<cv::Text>(tale->detail)) << "a level follows the tale";
        g.bia->send(cm::CoopAnswer{now.serial - 1, 0});  // an older state's
        if (tale->bytes.size() > 1) {
            g.bia->send(cm::CoopAnswer{now.serial, 0});
            const sm::Coop next = g.both();
            ASSERT_TRUE(std::holds_alternative<cv::View1>(next.view));
            EXPECT_EQ(std::get<cv::View1>(next.view).value, 1) << "one step, not two";
            now = next;
        }
        g.ana->send(cm::CoopAnswer{now.serial, 2});
        now = g.both();
    }
    EXPECT_TRUE(std::holds_alternative<cv::View3>(now.view)) << "the level is under way";
    for (Person* p : {&g.ana, &g.bia}) {
        EXPECT_EQ((*p)->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
        (*p)->next<sm::MatchStart>();
    }
    ASSERT_TRUE(g.f->server->last_match(g.code));
    EXPECT_EQ(g.f->server->last_match(g.code)->game.mode, core::Mode::Campaign);
}

}  // namespace
}  // namespace kestrova::server
