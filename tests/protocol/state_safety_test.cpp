/*
 * Draws the line between states that can be read and states that can be stepped. The first test
 * takes a fresh match, spoils it and expects safe_to_step, decode_game and decode_full_state to
 * refuse it; the second sets similar values within range, decodes the match and steps it. The two
 * tables belong together: a check made too strict fails the second, and one that is dropped fails
 * the first. Encoding does not apply these checks, which is what lets a spoilt state reach the
 * decoder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/arena/setup.hpp"
#include "core/game/boss_state.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/full_state.hpp"

namespace kestrova::protocol {
namespace {

// Takes no step, so a case alters the opening state. The caller picks the trick because the cage,
// prop and trolley cases need that map's own trick_state to be present.
core::Game match_of(core::Mode mode, core::Trick trick, std::uint8_t players) {
    core::MatchSetup s;
    s.rules = core::default_rules(mode);
    s.mode = mode;
    s.players = players;
    s.bots = players;
    s.map = core::map_choice::Fixed{trick};
    return core::new_match(s, 5);
}

// std::get throws if the match is not a campaign, so a case paired with the wrong mode fails at
// once. The same holds for royale_of and battle royale.
core::LevelState& level_of(core::Game& g) { return std::get<core::LevelState>(g.mode_state); }
core::BrState& royale_of(core::Game& g) { return std::get<core::BrState>(g.mode_state); }

struct Case {
    const char* what;
    core::Mode mode;
    core::Trick trick;
    std::uint8_t players;
    // A plain function pointer is enough, since the table's lambdas capture nothing.
    void (*spoil)(core::Game&);
};

// Each state reads, but one slot, cell or index in it points past what the
// state holds; stepping it would index past a list.
const Case kUnsafe[] = {
    {"round won by slot 9", core::Mode::Classic, core::Trick::Galeria, 4,
     [](core::Game& g) { g.phase = core::Phase::round_over(1, 9); }},
    {"match won by slot 4", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) { g.phase = core::Phase::match_over(4); }},
    {"time up won by slot 12", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) { g.phase = core::Phase::time_up(3, 12); }},
    {"bomb of slot 7", core::Mode::Classic, core::Trick::Galeria, 4,
     [](core::Game& g) { g.bombs.emplace_back().owner = 7; }},
    {"bomb of slot 31 in battle royale of 10", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) {
         // The acceptance test puts the same bomb at the same spot in a match of 32, so it is
         // owner 31 against ten miners that is refused here.
         core::Bomb& b = g.bombs.emplace_back();
         b.owner = 31;
         b.x = b.y = 384;
     }},
    {"enemy dynamite outside a campaign", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) {
         // kEnemySlot is a valid owner in a campaign, as the acceptance test shows for a bomb, but
         // has no meaning in a deathmatch.
         g.flames[16].timer = 9;
         g.flames[16].last_owner = core::kEnemySlot;
         g.flames[16].owners = 1u << core::kEnemySlot;
     }},
    {"fire of slot 11 in battle royale of 10", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) {
         // owners is a mask with one bit per slot. Ten miners use bits 0 to 9, so bit 11 names
         // nobody; last_owner is left alone so that the mask by itself must cause the refusal.
         g.flames[0].timer = 9;
         g.flames[0].owners = 1u << 11;
     }},
    {"fire lit by slot 5 in a match of four", core::Mode::Classic, core::Trick::Galeria, 4,
     [](core::Game& g) {
         // The timer is what makes the owner matter: a flame that is not burning may name a slot
         // that does not exist, which the second test accepts.
         g.flames[20].timer = 3;
         g.flames[20].last_owner = 5;
     }},
    {"fire lit by slot 200", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) {
         g.flames[7].timer = 300;  // a two-byte timer: read field by field
         g.flames[7].last_owner = 200;
     }},
    {"downed by slot 6", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) {
         // The victim, slot 1, is real; the slot inside the cause is the one past the end.
         g.players[1].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 6};
     }},
    {"killed by slot 20", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) {
         g.players[2].death_cause = core::DeathCause{core::DeathCauseKind::Flame, 20};
     }},
    {"team 4 in a four-team mode", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) { g.players[0].team = 4; }},
    {"five miners in a deathmatch", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) {
         // The record, its slot, the count and the spawn list all grow together, so the state
         // agrees with itself and only the mode's limit of four can refuse it.
         g.players.push_back(g.players.back());
         g.players.back().slot = 4;
         g.player_count = 5;
         g.spawns.push_back({});
     }},
    {"digging off the grid", core::Mode::Classic, core::Trick::Galeria, 4,
     [](core::Game& g) {
         // The flag is set along with the cell, so the cell is one the dig would use. The case
         // goes below zero, while the respawn case goes past the far edge with 15.
         g.players[0].digging = true;
         g.players[0].dig_cell = {-1, 3};
     }},
    {"respawning off the grid", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) {
         g.players[3].respawn_found = true;
         g.players[3].respawn_cell = {15, 0};
     }},
    {"power-ups dropped off the grid", core::Mode::Deathmatch, core::Trick::Galeria, 4,
     [](core::Game& g) {
         g.drops.push_back({0, 13, 100});
     }},
    {"gold-rush cave-in off the grid", core::Mode::GoldRush, core::Trick::Galeria, 4,
     [](core::Game& g) {
         std::get<core::GoldRushState>(g.mode_state).spots.push_back({40, 2});
     }},
    {"paint of slot 3 with two miners", core::Mode::Paint, core::Trick::Galeria, 2,
     [](core::Game& g) {
         // With two miners only slots 0 and 1 may own paint.
         std::get<core::PaintState>(g.mode_state).cells[20] = {true, 3};
     }},
    {"cage ridden by slot 5", core::Mode::Classic, core::Trick::Gaiolas, 4,
     [](core::Game& g) {
         // at() throws if the map has no cage, so the case cannot write past the list and pass by
         // accident. The cage and trolley cases below rely on it too.
         std::get<core::trick_state::Gaiolas>(g.trick_state).cages.at(0).rider = core::cage_rider::Miner{5};
     }},
    {"cage leading off the grid", core::Mode::Classic, core::Trick::Gaiolas, 4,
     [](core::Game& g) {
         std::get<core::trick_state::Gaiolas>(g.trick_state).cages.at(0).end_b = {99, 99};
     }},
    {"prop cracked by slot 8", core::Mode::Deathmatch, core::Trick::Escorada, 4,
     [](core::Game& g) {
         // The last value is the slot that cracked the prop, 8 in a match of four; the others are
         // in range.
         std::get<core::trick_state::Escorada>(g.trick_state).props_hit.push_back({1, 1, 3, 8});
     }},
    {"prop rebuilt off the grid", core::Mode::Deathmatch, core::Trick::Escorada, 4,
     [](core::Game& g) {
         std::get<core::trick_state::Escorada>(g.trick_state).rebuilds.push_back({-4, 1, 3});
     }},
    {"trolley off the grid", core::Mode::Classic, core::Trick::Ramal, 4,
     [](core::Game& g) { std::get<core::trick_state::Ramal>(g.trick_state).trolleys.at(0).x = -2000; }},
    {"radar blip of slot 10", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) {
         // Ten miners are slots 0 to 9, so 10 is the first one past the end and catches a
         // comparison that is off by one.
         royale_of(g).radar = std::vector<core::RadarBlip>{{10, 1, 1}};
     }},
    {"zone stage without its next zone", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) { royale_of(g).zones.resize(royale_of(g).stages.size()); }},
    {"an elimination list short", core::Mode::BattleRoyale, core::Trick::Galeria, 10,
     [](core::Game& g) { royale_of(g).eliminated.pop_back(); }},
    {"boss aiming at slot 3 of a party of two", core::Mode::Campaign, core::Trick::Galeria, 2,
     [](core::Game& g) {
         // The 3 is the slot aimed at, in a party that has only 0 and 1. The fresh boss is filled
         // in and then stored whole, since a level need not have one.
         core::BossState boss;
         boss.phase = {core::BossPhaseKind::Aim, 10, 0, 3, core::Dir::Up, 0, core::Dir::Up};
         level_of(g).boss = boss;
     }},
    {"freed miners led by slot 4", core::Mode::Campaign, core::Trick::Galeria, 2,
     [](core::Game& g) { level_of(g).leader = 4; }},
    {"twenty-five enemies", core::Mode::Campaign, core::Trick::Galeria, 2,
     [](core::Game& g) { level_of(g).enemies.resize(core::kMaxEnemies + 1); }},
    {"grease off the grid", core::Mode::Campaign, core::Trick::Galeria, 2,
     [](core::Game& g) {
         level_of(g).grease.push_back({{3, -1}, 10, 1});
     }},
    {"a door's switch off the grid", core::Mode::Campaign, core::Trick::Galeria, 2,
     [](core::Game& g) {
         // The door's own cell, 1,1, is in range; the 300 belongs to its switch.
         level_of(g).doors.push_back({1, 1, 300, 1, 0, 0});
     }},
    {"a history longer than kept", core::Mode::Campaign, core::Trick::Galeria, 2,
     [](core::Game& g) { level_of(g).histories[1].resize(core::kHistoryLength + 1); }},
};

TEST(StateSafety, RefusesStatesThatPointPastTheirCounts) {
    for (const Case& c : kUnsafe) {
        core::Game g = match_of(c.mode, c.trick, c.players);
        // Shows that the match reads before it is touched, so the refusals that follow can be put
        // down to the spoiling.
        ASSERT_TRUE(decode_game(encode_full_state(g))) << c.what << ": the untouched match";
        c.spoil(g);
        // Asked directly first, so a failure tells whether the check itself or its use in the
        // decoder is wrong.
        EXPECT_FALSE(safe_to_step(g)) << c.what;
        const auto back = decode_game(encode_full_state(g));
        ASSERT_FALSE(back) << c.what;
        // The particular error matters: UnsafeState means the bytes were read to the end and the
        // content was refused, where a malformed encoding would give another error.
        EXPECT_EQ(back.error(), DecodeError::UnsafeState) << c.what;
        EXPECT_EQ(decode_full_state(encode_full_state(g)).error(),
                  decode_error_text(DecodeError::UnsafeState))
            << c.what;
    }
}

// The same slots and cells, where they are in range, are accepted and step
// on: the checks refuse only what the step cannot take.
TEST(StateSafety, AcceptsWhatPlayCanReach) {
    struct Good {
        const char* what;
        core::Mode mode;
        std::uint8_t players;
        void (*set)(core::Game&);
    };
    const Good cases[] = {
        {"round won by slot 3", core::Mode::Classic, 4,
         [](core::Game& g) { g.phase = core::Phase::round_over(1, 3); }},
        {"bomb and fire of slot 31", core::Mode::BattleRoyale, 32,
         [](core::Game& g) {
             // The highest slot of a full match of 32. It needs the top bit of the owner mask,
             // which is why the shift below is done on an unsigned 1.
             core::Bomb& b = g.bombs.emplace_back();
             b.owner = 31;
             b.x = b.y = 384;
             g.flames[0].timer = 9;
             g.flames[0].last_owner = 31;
             g.flames[0].owners = 1u << 31 | 1u;
         }},
        {"enemy dynamite in a campaign", core::Mode::Campaign, 2,
         [](core::Game& g) {
             // The counterpart of the enemy dynamite refused in a deathmatch: in a campaign
             // kEnemySlot may own a bomb and be the cause of a downing.
             g.bombs.emplace_back().owner = core::kEnemySlot;
             g.players[1].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, core::kEnemySlot};
         }},
        {"burnt-out fire naming slots that are not there", core::Mode::Classic, 4,
         [](core::Game& g) {
             // No timer is set, so these flames are out and their last owners are not held against
             // the state, not even 200.
             g.flames[3].last_owner = 200;
             g.flames[4].last_owner = 9;
         }},
        {"no winner", core::Mode::Deathmatch, 4,
         [](core::Game& g) { g.phase = core::Phase::match_over(std::nullopt); }},
    };
    for (const Good& c : cases) {
        core::Game g = match_of(c.mode, core::Trick::Galeria, c.players);
        c.set(g);
        auto back = decode_game(encode_full_state(g));
        ASSERT_TRUE(back) << c.what << ": " << decode_error_text(back.error());
        // Steps the decoded copy, not the match it came from, so what decoding fills in is
        // exercised too. There is no expectation inside: the case passes by getting through 200
        // steps.
        for (int i = 0; i < 200; ++i) core::step(*back);
    }
}

}  // namespace
}  // namespace kestrova::protocol
