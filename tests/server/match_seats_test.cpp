// Who plays which miner of a server's match: members by their teams and
// bots on every other seat, a bot for a member while away, the members'
// pauses, watching and emotes, and the room back in its lobby at the end.

#include <gtest/gtest.h>

#include "match_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;

std::vector<std::size_t> bot_slots(const core::Game& g) {
    std::vector<std::size_t> out;
    for (std::size_t s = 0; s < g.players.size(); ++s)
        if (g.players[s].bot) out.push_back(s);
    return out;
}

// Squads of four in sixteen slots: each member sits in its team, a bot's
// mind is on each of the fourteen seats nobody holds, and the match cannot
// be paused.
TEST(MatchSeats, BattleRoyaleSeatsMembersByTeamAndBotsElsewhere) {
    protocol::RoomSettings settings = classic_settings();
    settings.mode = core::Mode::BattleRoyale;
    settings.rules = core::default_rules(core::Mode::BattleRoyale);
    settings.rules.slots = 16;
    settings.rules.team_size = 4;
    Table t(settings);
    t.bia->send(cm::SetTeam{1});
    t.ana->next<sm::Room>();
    t.bia->next<sm::Room>();
    t.ana->send(cm::Start{});
    for (Member* p : {&t.ana, &t.bia}) (*p)->next<sm::Room>();
    EXPECT_EQ(t.ana.begin(), 0);
    EXPECT_EQ(t.bia.begin(), 4) << "the first seat of team 1";
    const core::Game& g = t.bia.newest();
    ASSERT_EQ(g.players.size(), 16u);
    std::vector<std::size_t> expected;
    for (std::size_t s = 0; s < 16; ++s)
        if (s != 0 && s != 4) expected.push_back(s);
    EXPECT_EQ(bot_slots(g), expected);
    EXPECT_EQ(bot_slots(t.server_game()), expected);

    t.bia->send(cm::Pause{});
    const auto refused = t.bia->next_bytes();
    ASSERT_TRUE(refused);
    EXPECT_EQ(hex(*refused), "03 0B");
    t.bia->send(cm::Watch{5});
    t.bia->sync();
    EXPECT_EQ(t.f.server->rooms()[0].members[1].watch, 5);
    t.steps(3);
    EXPECT_FALSE(t.server_game().paused);
}

TEST(MatchSeats, PauseAndResumeComeFromTheMembers) {
    Table t(classic_to_one_win());
    t.start();
    t.steps(1);
    t.bia->send(cm::Pause{});
    t.bia->sync();
    t.steps(1);
    EXPECT_TRUE(t.bia.newest().paused);
    EXPECT_EQ(t.bia.newest().paused_by, 1);
    const std::uint32_t frame = t.server_game().total_steps;
    t.steps(5);
    EXPECT_EQ(t.server_game().total_steps, frame) << "a paused match stands still";
    t.ana->send(cm::Resume{});
    t.ana->sync();
    t.steps(1);
    EXPECT_FALSE(t.ana.newest().paused);
    EXPECT_EQ(t.server_game().total_steps, frame + 1);
}

// Every balloon comes from the server, to every member, the sender's with
// its slot in the match; what is not an emote of the catalogue goes nowhere.
TEST(MatchSeats, EmotesAreRelayedWithTheSendersSlot) {
    Table t(classic_to_one_win());
    t.start();
    const std::string too_long(65, 'e');
    for (const std::string key : {"emote_nenhum", "capivara", too_long.c_str(), "emote_gg"})
        t.bia->send(cm::Emote{key});
    for (Member* p : {&t.bia, &t.ana}) {
        const auto emote = (*p)->next<sm::Emote>();
        EXPECT_EQ(emote.slot, 1);
        EXPECT_EQ(emote.key, "emote_gg");
        (*p)->sync();  // and nothing else came
    }
}

// A member's link cut mid-match: a bot plays its miner from the next step
// and the room shows it away; back on its seat, the bot's mind goes and its
// own inputs move the miner again.
TEST(MatchSeats, ABotPlaysForAMemberWhileItIsAway) {
    Table t(classic_to_one_win());
    t.start();
    t.steps(200);  // past the countdown
    FaultKnobs cut;
    cut.close = CloseKnob{std::nullopt, 0};
    ASSERT_TRUE(t.f.server->set_faults(t.link(t.bia), cut));
    EXPECT_TRUE(t.bia->wait_end());
    const auto view = t.ana->next<sm::Room>().room;
    EXPECT_FALSE(view.members[1].connected);
    t.f.server->advance_steps(1);
    t.ana.take();
    EXPECT_TRUE(t.ana.newest().players[1].bot) << "a bot took over";
    EXPECT_FALSE(t.ana.newest().players[0].bot);

    const SeatId seat = t.bia.person.welcome.seat;
    t.bia.person = Person{t.f.client(), {}};
    t.bia.person.welcome = t.bia->hello("Bia", std::nullopt, seat);
    ASSERT_TRUE(t.bia.person.welcome.resumed);
    EXPECT_TRUE(t.ana->next<sm::Room>().room.members[1].connected);
    EXPECT_EQ(t.bia->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
    t.bia.input = 0;
    t.bia.seq = 0;
    t.f.server->advance_steps(1);
    EXPECT_EQ(t.bia.begin(), 1) << "its slot again, and a whole state";
    t.ana.take();
    EXPECT_FALSE(t.ana.newest().players[1].bot);

    const std::int32_t x = t.bia.newest().players[1].x;
    const std::uint8_t dir = t.bia.newest().players[1].x < 7 * 256 ? core::input::kRight : core::input::kLeft;
    t.bia.press(dir);
    t.bia->sync();
    t.steps(30);
    EXPECT_NE(t.bia.newest().players[1].x, x) << "its own input moved it";
}

// A link whose messages pile up unsent (here held back by a long delay, as
// by a client that stopped reading) is cut once past the bound, and a bot
// plays its member's miner.
TEST(MatchSeats, ALinkThatFallsFarBehindIsCut) {
    GameServerOptions o = manual_clock();
    o.max_unsent = 256 * 1024;
    Table t(classic_to_one_win(), std::move(o));
    t.start();
    FaultKnobs late;
    late.delay = std::chrono::milliseconds(60'000);
    const LinkId bia = t.link(t.bia);
    ASSERT_TRUE(t.f.server->set_faults(bia, late));
    const auto open = [&] {
        for (const LinkInfo& l : t.f.server->links())
            if (l.id == bia) return true;
        return false;
    };
    // Ana reads each step's state as it comes, as a client that keeps up
    // does: steps made faster than any clock would otherwise pile up her
    // queue as fast as Bia's on a machine too busy to write them out.
    for (int i = 0; i < 2000 && open(); ++i) {
        t.f.server->advance_steps(1);
        if (open()) t.ana.take();
    }
    ASSERT_FALSE(open());
    EXPECT_EQ(t.bia->next<sm::Closing>().reason, protocol::CloseReason::TooSlow) << "nothing of the backlog first";
    EXPECT_FALSE(t.bia->wait_end()) << "a close frame";
    for (;;) {
        const protocol::ServerMsg msg = t.ana->next_msg();
        if (const auto* room = std::get_if<sm::Room>(&msg)) {
            EXPECT_FALSE(room->room.members[1].connected);
            break;
        }
        t.ana.feed(msg);
    }
    t.f.server->advance_steps(1);
    for (;;)
        if (t.ana.take().frame == t.server_game().total_steps) break;
    EXPECT_TRUE(t.ana.newest().players[1].bot);
}

// At the end the room is back in its lobby: slots gone, the guests' ready
// cleared, emotes of that match still relayed; the next start plays anew.
TEST(MatchSeats, AtTheEndTheRoomGoesBackToItsLobby) {
    Table t(classic_to_one_win());
    t.start();
    const std::uint64_t first_seed = t.f.server->last_match(t.code)->seed;
    // Ana lays a dynamite stick where she stands and waits.
    t.steps(200);
    t.ana.press(core::input::kAction);
    t.ana->sync();
    for (int i = 0; i < 1000 && !t.f.server->last_match(t.code)->over; ++i) t.steps(1);
    const MatchInfo end = t.f.server->last_match(t.code).value();
    ASSERT_TRUE(end.over);
    EXPECT_EQ(end.game.phase.kind, core::PhaseKind::MatchOver);
    EXPECT_EQ(end.game.phase.winner, 1);
    for (Member* p : {&t.ana, &t.bia}) {
        EXPECT_EQ(p->newest().phase.kind, core::PhaseKind::MatchOver);
        const auto view = (*p)->next<sm::Room>().room;
        EXPECT_EQ(view.status, protocol::RoomStatus::Lobby);
        for (const auto& m : view.members) EXPECT_FALSE(m.slot);
        EXPECT_FALSE(view.members[1].ready);
    }
    t.bia->send(cm::Emote{"emote_gg"});
    EXPECT_EQ(t.ana->next<sm::Emote>().slot, 1);
    EXPECT_EQ(t.bia->next<sm::Emote>().slot, 1);
    t.f.server->advance_steps(5);
    t.ana->sync();  // no state after the end

    t.bia->send(cm::Ready{true});
    t.ana->next<sm::Room>();
    t.bia->next<sm::Room>();
    t.start();
    const MatchInfo second = t.f.server->last_match(t.code).value();
    EXPECT_FALSE(second.over);
    EXPECT_EQ(second.game.total_steps, 0u);
    EXPECT_NE(second.seed, first_seed);
    t.steps(3);
}

// The last member to go ends the room's match with the room.
TEST(MatchSeats, AMatchEndsWithItsRoom) {
    Table t(classic_to_one_win());
    t.start();
    t.steps(2);
    t.bia->send(cm::Leave{});
    t.bia->next<sm::Left>();
    t.ana->next<sm::Room>();
    t.f.server->advance_steps(1);
    t.ana.take();
    EXPECT_TRUE(t.ana.newest().players[1].bot) << "a member who left is a bot to the end";
    t.ana->send(cm::Leave{});
    t.ana->next<sm::Left>();
    t.f.server->advance_steps(1);
    EXPECT_TRUE(t.f.server->rooms().empty());
    EXPECT_FALSE(t.f.server->last_match(t.code));
}

}  // namespace
}  // namespace kestrova::server
