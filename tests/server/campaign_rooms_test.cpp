// Campaign rooms: the host's run becomes the room's shared run, every change
// reaches each member as a new numbered state, the host alone steers, and an
// answer settles only the state it names.

#include <gtest/gtest.h>

#include <variant>

#include "core/campaign/mine_fixture.hpp"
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

// Builds the settings of a campaign room. The run may be left out so that a test can see the room
// refused; normalizing comes last, once the mode and run are both in place.
protocol::RoomSettings campaign_settings(std::optional<core::CampaignRun> run) {
    protocol::RoomSettings s;
    s.mode = core::Mode::Campaign;
    s.campaign = std::move(run);
    return protocol::normalize_room_settings(std::move(s));
}

// Tests compare the results of separate calls, so equal arguments must give equal runs.
core::CampaignRun fresh_run() { return core::new_campaign_run(core::Difficulty::Normal, false, 1); }

// A campaign room with Ana as host and Bia as guest, its opening messages already read. Creating
// it sends Ana a Room and then a Coop; Bia's joining sends each of them a Room, and Bia the
// current Coop. A test can therefore take the next Coop as the effect of its own request. The
// clock is manual, so a match moves on by advance_steps.
struct Group {
    explicit Group(bool pilot = false, core::CampaignRun run = fresh_run()) {
        GameServerOptions o;
        o.manual_clock = true;
        o.campaign_pilot = pilot;
        f = std::make_unique<ServerFixture>(std::move(o));
        ana = person(*f, "Ana");
        bia = person(*f, "Bia");
        ana->send(cm::CreateRoom{campaign_settings(std::move(run))});
        code = ana->next<sm::Room>().room.code;
        first = ana->next<sm::Coop>();
        bia->send(cm::JoinRoom{code});
        ana->next<sm::Room>();
        bia->next<sm::Room>();
        joined = bia->next<sm::Coop>();
    }
    // The same new state at both.
    sm::Coop both() {
        // Takes one state from each queue, so call it once for each change. A change left unread
        // would be returned by the next call in place of the newer one.
        const sm::Coop a = ana->next<sm::Coop>();
        const sm::Coop b = bia->next<sm::Coop>();
        EXPECT_EQ(a, b);
        return a;
    }
    // Declared before the people and so destroyed after them, which keeps the server fixture alive
    // while its clients go.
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
    // The run is otherwise a fresh one, so the unknown node alone causes the refusal.
    lost.node = "nowhere";
    eve->send(cm::CreateRoom{campaign_settings(lost)});
    EXPECT_EQ(eve->next<sm::Error>().error.kind, K::BadCampaign);
    eve->send(cm::CreateRoom{campaign_settings(std::nullopt)});
    EXPECT_EQ(eve->next<sm::Error>().error.kind, K::BadCampaign);
}

TEST(CampaignRooms, AServerWithoutCampaignsOrWithOtherLevels) {
    GameServerOptions off;
    off.manual_clock = true;
    off.no_campaign = true;
    ServerFixture f(std::move(off));
    Person ana = person(f, "Ana");
    ana->send(cm::CreateRoom{campaign_settings(fresh_run())});
    EXPECT_EQ(ana->next<sm::Error>().error.kind, K::CampaignOff);
    // Sent on the same link, which shows that the refusal above neither closed it nor left Ana in
    // a room.
    ana->send(cm::CreateRoom{classic_settings()});
    EXPECT_FALSE(ana->next<sm::Room>().room.code.empty()) << "other rooms open as ever";

    GameServerOptions other;
    other.manual_clock = true;
    other.campaign_fingerprint = 1;
    ServerFixture g(std::move(other));
    Person bia = person(g, "Bia");
    bia->send(cm::CreateRoom{campaign_settings(fresh_run())});
    bia->next<sm::Room>();
    // A fingerprint that differs from the level data does not stop the room from opening. The
    // server passes its own value on in the state, where a client can compare it.
    EXPECT_EQ(bia->next<sm::Coop>().fingerprint, 1u);
}

TEST(CampaignRooms, OnlyTheHostSteersAndEveryChangeIsNumbered) {
    Group g;
    g.bia->send(cm::CoopBots{1});
    EXPECT_EQ(g.bia->next<sm::Error>().error.kind, K::NotHost);
    // Nine bots are asked for, but two people are already in the room, so the count is cut to 4 -
    // 2 = 2.
    g.ana->send(cm::CoopBots{9});
    const sm::Coop bots = g.both();
    EXPECT_EQ(bots.mark, 2) << "at most four players";
    // Bia's refused request used up no number: the host's change is the very next one after the
    // opening state.
    EXPECT_EQ(bots.serial, g.first.serial + 1);

    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph);
    // Taken from the graph itself, so the server's map is sure to have this node, unlike the one
    // asked for below.
    const std::string other = graph.value()->no.back().id;
    g.ana->send(cm::CoopSelect{other});
    const sm::Coop moved = g.both();
    EXPECT_EQ(moved.node, other);
    EXPECT_EQ(moved.serial, bots.serial + 1);
    g.ana->send(cm::CoopSelect{"nowhere"});
    // An unknown node brings no reply to wait for, so a round trip on each link takes the place of
    // reading one.
    g.ana->sync();
    g.bia->sync();
}

TEST(CampaignRooms, ATaleStepsForAllOnOneAnswerAndStaleAnswersAreIgnored) {
    Group g;
    g.ana->send(cm::CoopPlay{g.first.run.node});
    sm::Coop now = g.both();
    // Runs only if the starting node opens with a tale; otherwise the level has to be under way
    // already.
    if (const auto* tale = std::get_if<cv::View1>(&now.view)) {
        EXPECT_EQ(tale->value, 0);
        EXPECT_TRUE(std::holds_alternative<cv::Text>(tale->detail)) << "a level follows the tale";
        // Sent just ahead of a current answer from the same guest. If both counted, the tale would
        // stand at 2 and not at 1.
        g.bia->send(cm::CoopAnswer{now.serial - 1, 0});  // an older state's
        if (tale->bytes.size() > 1) {
            g.bia->send(cm::CoopAnswer{now.serial, 0});
            const sm::Coop next = g.both();
            ASSERT_TRUE(std::holds_alternative<cv::View1>(next.view));
            EXPECT_EQ(std::get<cv::View1>(next.view).value, 1) << "one step, not two";
            // The tale pointer looks into now, so it must not be used after this assignment.
            now = next;
        }
        // Answer 2 leaves the tale for the level from whatever step it is at, where answer 0 moved
        // it by one.
        g.ana->send(cm::CoopAnswer{now.serial, 2});
        now = g.both();
    }
    EXPECT_TRUE(std::holds_alternative<cv::View3>(now.view)) << "the level is under way";
    // Starting a level sends each member three messages in a fixed order: the Coop read above, a
    // Room marked as playing, then MatchStart.
    for (Person* p : {&g.ana, &g.bia}) {
        EXPECT_EQ((*p)->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
        (*p)->next<sm::MatchStart>();
    }
    ASSERT_TRUE(g.f->server->last_match(g.code));
    EXPECT_EQ(g.f->server->last_match(g.code)->game.mode, core::Mode::Campaign);
}

// A level of the small test mine played to its end by the pilot's bots.
class CampaignLevelEnd : public core::testing::MineFixture {};

// The next message of type T, what comes before it (the match's states)
// passed over.
template <typename T>
T skip_to(const Person& p) {
    // The loop has no limit of its own, so use it only where a T is sure to come. Whatever it
    // passes over is lost to later reads.
    for (;;) {
        protocol::ServerMsg msg = p->next_msg();
        if (auto* t = std::get_if<T>(&msg)) return std::move(*t);
    }
}

// Steps the match until it is over; false when it never ends.
bool play_out(Group& g) {
    // Advancing a single step at a time stops the match clock at the step that ends the level. The
    // bound turns a level that never ends into a failure instead of a hang.
    for (int step = 0; step < 20'000; ++step) {
        g.f->server->advance_steps(1);
        const auto m = g.f->server->last_match(g.code);
        if (m && m->over) return true;
    }
    ADD_FAILURE() << "the level never ended";
    return false;
}

TEST_F(CampaignLevelEnd, TheResultReachesEveryMemberAndTheSharedRunKeepsIt) {
    core::CampaignRun run = fresh_run();
    run.cleared.insert("1-1");
    Group g(true, run);
    const std::string level = "1-2";  // a hunt: the bots clear it
    g.ana->send(cm::CoopPlay{level});
    ASSERT_TRUE(std::holds_alternative<cv::View3>(g.both().view)) << "depth 1 has no entering tale";
    ASSERT_TRUE(play_out(g));
    ASSERT_EQ(g.f->server->last_match(g.code)->game.mode, core::Mode::Campaign);

    std::uint32_t finished_at = 0;
    for (Person* p : {&g.ana, &g.bia}) {
        // The match's states are queued ahead of the result and have to be skipped. The Coop after
        // it is read with plain next, since it follows directly.
        const sm::LevelResult result = skip_to<sm::LevelResult>(*p);
        EXPECT_EQ(result.level, level);
        EXPECT_TRUE(result.cleared) << "the pilot wins the level";
        const sm::Coop over = (*p)->next<sm::Coop>();
        const auto* finished = std::get_if<cv::View4>(&over.view);
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->text, level);
        EXPECT_TRUE(finished->flag) << "won";
        EXPECT_TRUE(over.run.cleared.contains(level)) << "the shared run took the stage";
        ASSERT_TRUE(over.run.medals.contains(level));
        // The medal kept in the run has to agree with the result message field by field, or the
        // result shown and the progress kept would differ.
        EXPECT_EQ(over.run.medals.at(level).cleared, result.cleared);
        EXPECT_EQ(over.run.medals.at(level).target, result.target);
        EXPECT_EQ(over.run.medals.at(level).sample, result.sample);
        finished_at = over.serial;
    }

    // A guest goes on; the host's late "play again" for the same state is stale.
    g.bia->send(cm::CoopAnswer{finished_at, 4});
    const sm::Coop on = g.both();
    EXPECT_EQ(on.serial, finished_at + 1);
    EXPECT_FALSE(std::holds_alternative<cv::View3>(on.view));
    EXPECT_FALSE(std::holds_alternative<cv::View4>(on.view));
    // This names finished_at, but the room has moved on to finished_at + 1, so it is dropped. The
    // bots request after it should then give finished_at + 2; a higher number would mean the old
    // answer had counted.
    g.ana->send(cm::CoopAnswer{finished_at, 3});
    g.ana->send(cm::CoopBots{1});
    const sm::Coop bots = g.both();
    EXPECT_EQ(bots.serial, on.serial + 1) << "the stale answer changed nothing";
    EXPECT_EQ(bots.view, on.view);
}

}  // namespace
}  // namespace kestrova::server
