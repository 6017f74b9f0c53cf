// The scene tests on matches made by the core's own match makers, each
// threshold tried on both sides of its edge.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/autoshot/moments.hpp"
#include "core/arena/setup.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/rules.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/tricks/trick_common.hpp"
#include "core/tricks/vent_queries.hpp"
#include "protocol/room_records.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace core = kestrova::core;
namespace protocol = kestrova::protocol;

// Builds a match on one named map instead of a random one, so the helpers below can count on that
// map's trick state and on its special cells.
core::Game arena(core::Trick trick, core::Mode mode = core::Mode::Classic, std::uint8_t players = 4) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.map = core::map_choice::Fixed{trick};
    setup.rules = core::default_rules(mode);
    setup.players = players;
    setup.bots = players;
    return core::new_match(setup, 7);
}

// Builds a campaign match for one stage. The check is EXPECT because ASSERT cannot be used in a
// function that returns a value; after a failure an empty Game goes back and the test is already
// marked as failed.
core::Game level(std::string_view stage = "teste-rato") {
    const core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    std::optional<core::Game> game = core::stage_match(run, stage, 1, 0, 7);
    EXPECT_TRUE(game) << stage;
    return game ? std::move(*game) : core::Game{};
}

// Dereferences the level state without a check, so it may be given campaign matches from level()
// but not those from arena().
core::LevelState& level_of(core::Game& game) { return *core::mode_as<core::LevelState>(game); }

// An enemy's kind is its place in the loaded campaign data. Looking it up by name keeps the tests
// right when the data gains or moves an entry; an unknown name fails the test and gives 0.
std::uint8_t enemy_kind(std::string_view name) {
    const auto defs = core::loaded_enemies(core::campaign_data());
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].id == name) return static_cast<std::uint8_t>(i);
    ADD_FAILURE() << "no enemy kind " << name;
    return 0;
}

// Puts the foe in the centre of cell (5, 5). The crate and floor rows change the tile of that
// cell, and the bomb distances of the split rows are measured from it.
core::Enemy foe(std::string_view kind, core::EnemyState state, std::uint16_t timer = 0, std::uint32_t age = 0) {
    core::Enemy e;
    e.kind = enemy_kind(kind);
    e.state = core::code(state);
    e.timer = timer;
    e.age = age;
    e.x = core::cell_centre(5);
    e.y = core::cell_centre(5);
    return e;
}

// First means first in the order in which for_each_cell_of visits them; the callback ignores the
// later cells. A map without such a cell fails the test and gives the default cell.
core::GridCell first_cell(const core::Game& game, core::CellKind kind) {
    std::optional<core::GridCell> found;
    core::for_each_cell_of(core::trick_grid(game), kind, [&](std::int32_t c, std::int32_t r) {
        if (!found) found = core::GridCell{c, r};
    });
    EXPECT_TRUE(found);
    return found.value_or(core::GridCell{});
}

// The round step at which the map's first vent erupts in n steps.
void first_vent_in(core::Game& game, std::uint32_t n) {
    // Tries round steps from 0 upward until the countdown is n, and leaves the game at that step.
    // The search spares the tests a copy of the eruption timetable, and 2000 steps bound it so a
    // wrong n fails instead of looping.
    const core::GridCell v = first_cell(game, core::CellKind::Vent);
    for (std::uint32_t s = 0; s < 2000; ++s) {
        game.round_steps = s;
        if (core::vent_countdown(game, v.col, v.row) == n) return;
    }
    ADD_FAILURE() << "no step puts the vent at " << n;
}

// The round step at which the soonest vent erupts in n steps.
void soonest_vent_in(core::Game& game, std::uint32_t n) {
    // Same search, but over the soonest of the map's vents, which need not be the first one. The
    // vent rows ask for the soonest, while the jet rows need a given vent.
    for (std::uint32_t s = 0; s < 2000; ++s) {
        game.round_steps = s;
        if (core::next_vent_eruption(game) == n) return;
    }
    ADD_FAILURE() << "no step puts the soonest vent at " << n;
}

core::Bomb bomb(std::uint32_t id, std::int32_t col, std::int32_t row, std::uint16_t fuse = 150) {
    core::Bomb b;
    b.id = id;
    b.x = core::cell_centre(col);
    b.y = core::cell_centre(row);
    b.fuse = fuse;
    return b;
}

// Fills in the moment code alone; foe_plan and boss_plan add the name and argument that their
// codes need as well.
autoshot::Autoshot plan_for(std::uint8_t code) {
    autoshot::Autoshot plan;
    plan.moment = code;
    return plan;
}

// make is a function, so a row's match is built in the loop and not shared between rows. reached
// is the expected answer for moment_reached and, in the second table, for moment_near.
struct Row {
    const char* what;
    std::uint8_t code;
    std::function<core::Game()> make;
    bool reached;
};

core::Game with_escorada_prop(std::uint16_t timer) {
    core::Game g = arena(core::Trick::Escorada);
    core::trick_state_as<core::trick_state::Escorada>(g)->props_hit.push_back({3, 3, timer, 0});
    return g;
}
// The barrel flag is what sets it apart from a plain bomb; the state is left at lying, which the
// ride row with a fuse of 100 makes use of.
core::Game with_barrel(std::uint16_t fuse) {
    core::Game g = arena(core::Trick::Paiol);
    core::Bomb b = bomb(50, 3, 3, fuse);
    b.barrel = true;
    g.bombs.push_back(b);
    return g;
}
core::Game with_crystal_fire(std::uint16_t timer) {
    core::Game g = arena(core::Trick::Cristal);
    const core::GridCell c = first_cell(g, core::CellKind::Crystal);
    g.flames[core::cell_index(g, c.col, c.row)].timer = timer;
    return g;
}
core::Game with_reversal(std::uint16_t timer) {
    core::Game g = arena(core::Trick::Britagem);
    core::trick_state_as<core::trick_state::Britagem>(g)->lever_cooldown = timer;
    return g;
}
core::Game with_soonest_vent(std::uint32_t n) {
    core::Game g = arena(core::Trick::Termal);
    soonest_vent_in(g, n);
    return g;
}
core::Game with_first_vent(std::uint32_t n) {
    core::Game g = arena(core::Trick::Termal);
    first_vent_in(g, n);
    return g;
}
core::Game launched(std::int32_t progress) {
    core::Game g = arena(core::Trick::Termal);
    g.round_steps = 100;  // no vent near its jet
    g.players[2].body = core::body::Launched{2, 3, 0, core::Dir::Right, progress};
    return g;
}
core::Game with_trolley(std::uint16_t wait, bool stopped) {
    core::Game g = arena(core::Trick::Ramal);
    auto& rails = *core::trick_state_as<core::trick_state::Ramal>(g);
    // Sets the wait of the trolleys to 0, which is no moment, so the answer hangs on trolley 0
    // alone. Without this another trolley about to leave could turn a false row true.
    for (core::Trolley& t : rails.trolleys) t.wait = 0;
    rails.trolleys.at(0).wait = wait;
    rails.trolleys.at(0).stopped = stopped;
    return g;
}
core::Game caged(std::uint16_t closing) {
    core::Game g = arena(core::Trick::Gaiolas);
    g.players[1].body = core::body::Riding{closing, 45, {1, 1}};
    return g;
}
core::Game with_wet_bomb(std::uint16_t age) {
    core::Game g = arena(core::Trick::Alagada);
    core::Bomb b = bomb(77, 3, 3);
    b.age = age;
    g.bombs.push_back(b);
    // The trick keeps wetted bombs by id, so the same 77 must stand in both lists. The not-wetted
    // row below clears this one and keeps the age, to show that age alone is not enough.
    core::trick_state_as<core::trick_state::Alagada>(g)->wetted.push_back(77);
    return g;
}
// The slot and the number of players both matter: the downed moment looks at slot 0, while a
// rescue needs another player, so a downed slot 0 in a match of one is no rescue.
core::Game downed_slot(std::uint8_t slot, std::uint8_t players) {
    core::Game g = arena(core::Trick::Galeria, core::Mode::Classic, players);
    g.players.at(slot).downed_cause = core::DeathCause{};
    return g;
}
// delay and count decide two moments. The gate is rising when count minus delay is 9 to 21, so
// (10, 19) counts and (10, 18) does not. The spark shows when delay lies between count and twice
// count, both ends left out: with a count of 10, a delay of 12 counts, while 10 and 20 do not.
core::Game with_door(std::uint16_t delay, std::uint16_t count) {
    core::Game g = level();
    level_of(g).doors.push_back({5, 5, 3, 3, delay, count});
    return g;
}
// Replaces the stage's target by a burning tile. The moment has to know the cell was a target, so
// it is looked up in the map and not placed at a fixed spot.
core::Game target_burning(std::uint16_t count) {
    core::Game g = level("teste-demolicao");
    const core::GridCell t = first_cell(g, core::CellKind::Target);
    g.tiles[core::cell_index(g, t.col, t.row)] = core::Tile{core::TileKind::BurningItem, 0, count};
    return g;
}
// The record holds the countdown before the total, the other way round from the parameters. With a
// as total minus countdown and b as the total, the warning needs 2a < b: countdown 51 gives 98 <
// 100, while 50 gives 100 = 100. Countdown 80 makes a = 20, which is too early.
core::Game with_wave(std::uint16_t total, std::uint16_t countdown) {
    core::Game g = level();
    level_of(g).pending_waves.push_back({{}, countdown, total});
    return g;
}
core::Game elevator(std::optional<std::uint16_t> steps) {
    core::Game g = level();
    level_of(g).elevator_steps = steps;
    return g;
}
core::Game cart(std::uint8_t progress) {
    core::Game g = level();
    level_of(g).bank_progress[2] = progress;
    return g;
}
core::Game greased_spots(std::size_t n) {
    core::Game g = level();
    for (std::size_t i = 0; i < n; ++i)
        level_of(g).grease.push_back({{static_cast<std::int32_t>(i) + 1, 1}, 100, 1});
    return g;
}
core::Game slowed(std::uint16_t steps, bool alive = true) {
    core::Game g = level();
    level_of(g).greased[0] = steps;
    g.players[0].alive = alive;
    return g;
}
// Replaces the stage's own enemies instead of adding to them, so a row's answer cannot come from a
// foe the stage brought.
core::Game with_foes(std::initializer_list<core::Enemy> foes) {
    core::Game g = level();
    level_of(g).enemies = foes;
    return g;
}
core::Game with_miners(std::initializer_list<core::StrandedMiner> miners) {
    core::Game g = level();
    level_of(g).miners = miners;
    return g;
}
core::StrandedMiner miner(std::uint8_t state, std::uint16_t stun, std::uint16_t walked) {
    core::StrandedMiner m;
    m.state = state;
    m.stun = stun;
    m.walked = walked;
    return m;
}
// stage counts from 0 here, while plans and the capture line count from 1. perfuratriz is a stage
// with a boss, which the dereference below relies on.
core::Game with_boss_phase(core::BossPhaseKind kind, std::uint16_t ticks, std::uint8_t stage = 0) {
    core::Game g = level("perfuratriz");
    core::BossState& boss = *level_of(g).boss;
    boss.phase = core::BossPhase{kind, ticks};
    boss.stage = stage;
    return g;
}

TEST(MomentReached, EachCodeOnBothSidesOfItsEdge) {
    using core::EnemyState;
    // Neighbouring rows sit one step apart on the two sides of a limit, so a comparison that is
    // off by one turns one of them over. Collapse at 28 and 29, for example, pins the limit to 28
    // or less.
    const Row rows[] = {
        {"collapse 28", 0, [] { return with_escorada_prop(28); }, true},
        {"collapse 29", 0, [] { return with_escorada_prop(29); }, false},
        {"collapse without props", 0, [] { return arena(core::Trick::Escorada); }, false},
        {"barrel fuse 12", 1, [] { return with_barrel(12); }, true},
        {"barrel fuse 13", 1, [] { return with_barrel(13); }, false},
        {"crystal 21", 2, [] { return with_crystal_fire(21); }, true},
        {"crystal 20", 2, [] { return with_crystal_fire(20); }, false},
        {"reversed 0", 3, [] { return with_reversal(0); }, false},
        {"reversed 1", 3, [] { return with_reversal(1); }, true},
        {"reversed 39", 3, [] { return with_reversal(39); }, true},
        {"reversed 40", 3, [] { return with_reversal(40); }, false},
        {"vent 22", 4, [] { return with_soonest_vent(22); }, true},
        {"vent 23", 4, [] { return with_soonest_vent(23); }, false},
        {"jet 472", 5, [] { return with_first_vent(472); }, false},
        {"jet 473", 5, [] { return with_first_vent(473); }, true},
        {"jet 477", 5, [] { return with_first_vent(477); }, true},
        {"jet 478", 5, [] { return with_first_vent(478); }, false},
        // 512 (3 - 2) + 2 s >= 256 x 3 holds from s = 128 on.
        {"launch at the peak", 6, [] { return launched(128); }, true},
        {"launch just before", 6, [] { return launched(127); }, false},
        {"trolley 1", 7, [] { return with_trolley(1, false); }, true},
        {"trolley 39", 7, [] { return with_trolley(39, false); }, true},
        {"trolley 40", 7, [] { return with_trolley(40, false); }, false},
        {"trolley 1 stopped", 7, [] { return with_trolley(1, true); }, false},
        {"trolley 39 stopped", 7, [] { return with_trolley(39, true); }, false},
        {"ride", 8,
         [] {
             core::Game g = arena(core::Trick::Ramal);
             core::Bomb b = bomb(5, 3, 3);
             b.state = core::bomb_state::Boarded{0};
             g.bombs.push_back(b);
             return g;
         },
         true},
        {"ride, bomb lying", 8, [] { return with_barrel(100); }, false},
        {"cage 3", 9, [] { return caged(3); }, false},
        {"cage 4", 9, [] { return caged(4); }, true},
        {"cage 8", 9, [] { return caged(8); }, true},
        {"cage 9", 9, [] { return caged(9); }, false},
        {"wet 20", 10, [] { return with_wet_bomb(20); }, false},
        {"wet 21", 10, [] { return with_wet_bomb(21); }, true},
        {"wet 21, not wetted", 10,
         [] {
             core::Game g = with_wet_bomb(21);
             core::trick_state_as<core::trick_state::Alagada>(g)->wetted.clear();
             return g;
         },
         false},
        {"downed player 0", 11, [] { return downed_slot(0, 4); }, true},
        {"downed player 1 only", 11, [] { return downed_slot(1, 4); }, false},
        {"rescue player 1", 12, [] { return downed_slot(1, 4); }, true},
        {"rescue with one player", 12, [] { return downed_slot(0, 1); }, false},
        {"away", 13, [] { return arena(core::Trick::Galeria); }, true},
        {"at", 14, [] { return arena(core::Trick::Galeria); }, true},
        {"boss-warn 59", 15, [] { return with_boss_phase(core::BossPhaseKind::Warn, 59); }, true},
        {"boss-warn 60", 15, [] { return with_boss_phase(core::BossPhaseKind::Warn, 60); }, false},
        {"boss-open 199", 16, [] { return with_boss_phase(core::BossPhaseKind::Stunned, 199); }, true},
        {"boss-open 200", 16, [] { return with_boss_phase(core::BossPhaseKind::Stunned, 200); }, false},
        {"boss-phase2 stage 1", 17, [] { return with_boss_phase(core::BossPhaseKind::Warn, 10, 1); }, true},
        {"boss-phase2 stage 0", 17, [] { return with_boss_phase(core::BossPhaseKind::Warn, 10, 0); }, false},
        {"exit-open", 18,
         [] {
             core::Game g = level();
             level_of(g).exits_open = true;
             return g;
         },
         true},
        {"exit-open, shut", 18, [] { return level(); }, false},
        {"gate-rising 8", 19, [] { return with_door(10, 18); }, false},
        {"gate-rising 9", 19, [] { return with_door(10, 19); }, true},
        {"gate-rising 21", 19, [] { return with_door(10, 31); }, true},
        {"gate-rising 22", 19, [] { return with_door(10, 32); }, false},
        {"spark 10 < 12 < 20", 20, [] { return with_door(12, 10); }, true},
        {"spark at twice", 20, [] { return with_door(20, 10); }, false},
        {"spark at once", 20, [] { return with_door(10, 10); }, false},
        {"rat-charge", 21, [] { return with_foes({foe("rato", EnemyState::Charging)}); }, true},
        {"rat-charge, a bat", 21, [] { return with_foes({foe("morcego", EnemyState::Charging)}); }, false},
        {"rat-charge-up", 22,
         [] {
             core::Enemy e = foe("rato", EnemyState::Charging);
             // The up and down codes add the direction to the charge, so the next rows change dir
             // and nothing else.
             e.dir = core::Dir::Up;
             return with_foes({e});
         },
         true},
        {"rat-charge-up facing down", 22,
         [] {
             core::Enemy e = foe("rato", EnemyState::Charging);
             e.dir = core::Dir::Down;
             return with_foes({e});
         },
         false},
        {"rat-charge-down", 23,
         [] {
             core::Enemy e = foe("rato", EnemyState::Charging);
             e.dir = core::Dir::Down;
             return with_foes({e});
         },
         true},
        {"rat-warn", 24, [] { return with_foes({foe("rato", EnemyState::Warning)}); }, true},
        {"rat-dizzy", 25, [] { return with_foes({foe("rato", EnemyState::Dazed)}); }, true},
        {"rat-dizzy, charging", 25, [] { return with_foes({foe("rato", EnemyState::Charging)}); }, false},
        {"bat-over-crate", 26,
         [] {
             core::Game g = with_foes({foe("morcego", EnemyState::Roaming)});
             g.tiles[core::cell_index(g, 5, 5)] = core::crate_tile();
             return g;
         },
         true},
        {"bat over floor", 26,
         [] {
             core::Game g = with_foes({foe("morcego", EnemyState::Roaming)});
             g.tiles[core::cell_index(g, 5, 5)] = core::floor_tile();
             return g;
         },
         false},
        {"miner-free 8", 27, [] { return with_miners({miner(1, 0, 8)}); }, true},
        {"miner-free 14", 27, [] { return with_miners({miner(1, 0, 14)}); }, false},
        {"miner-follow two", 28, [] { return with_miners({miner(1, 0, 121), miner(1, 0, 200)}); }, true},
        {"miner-follow one stunned", 28, [] { return with_miners({miner(1, 0, 121), miner(1, 5, 200)}); }, false},
        {"miner-stun 81", 29, [] { return with_miners({miner(1, 81, 0)}); }, true},
        {"miner-stun 80", 29, [] { return with_miners({miner(1, 80, 0)}); }, false},
        {"wave-warn 2a < b", 30, [] { return with_wave(100, 51); }, true},
        {"wave-warn 2a = b", 30, [] { return with_wave(100, 50); }, false},
        {"wave-warn a = 20", 30, [] { return with_wave(100, 80); }, false},
        {"elevator 129", 31, [] { return elevator(129); }, false},
        {"elevator 130", 31, [] { return elevator(130); }, true},
        {"elevator 169", 31, [] { return elevator(169); }, true},
        {"elevator 170", 31, [] { return elevator(170); }, false},
        {"elevator not called", 31, [] { return elevator(std::nullopt); }, false},
        {"target-burn 13", 33, [] { return target_burning(13); }, false},
        {"target-burn 14", 33, [] { return target_burning(14); }, true},
        {"target-burn 27", 33, [] { return target_burning(27); }, true},
        {"target-burn 28", 33, [] { return target_burning(28); }, false},
        {"cart-fill 2", 34, [] { return cart(2); }, false},
        {"cart-fill 3", 34, [] { return cart(3); }, true},
        {"grease 3", 36, [] { return greased_spots(3); }, false},
        {"grease 4", 36, [] { return greased_spots(4); }, true},
        {"slow 20", 37, [] { return slowed(20); }, false},
        {"slow 21", 37, [] { return slowed(21); }, true},
        {"slow 21, player 0 dead", 37, [] { return slowed(21, false); }, false},
        {"split 7", 38, [] { return with_foes({foe("lasquinha", EnemyState::Roaming, 0, 7)}); }, true},
        {"split 8", 38, [] { return with_foes({foe("lasquinha", EnemyState::Roaming, 0, 8)}); }, false},
    };
    for (const Row& r : rows) {
        const core::Game game = r.make();
        EXPECT_EQ(autoshot::moment_reached(plan_for(r.code), game), r.reached) << r.what;
    }
}

TEST(MomentReached, EveryCampaignCodeIsFalseOutsideACampaignMatch) {
    core::Game game = arena(core::Trick::Galeria);
    // What the codes would read, where a plain match has it.
    game.players[0].downed_cause = core::DeathCause{};
    for (std::uint8_t code = 15; code <= 39; ++code) {
        if (code == 32 || code == 33) continue;
        autoshot::Autoshot plan = plan_for(code);
        plan.moment_name = code == autoshot::kMomentFoe ? "rato" : "dinamite";
        // A bomb with a long fuse in a low-numbered row, much like the one the dinamite case
        // accepts in a boss match, so the false answer comes from the match having no campaign
        // state.
        game.bombs = {bomb(1, 3, 2, 200)};
        EXPECT_FALSE(autoshot::moment_reached(plan, game)) << int{code};
    }
}

TEST(MomentNear, CodesWithATestOfTheirOwn) {
    // Near is the wider net: it opens before the moment and so holds true for values that
    // moment_reached refuses. A crystal fire of 1 is near while the moment waits for 21, and a
    // soonest vent is near at 60 while the moment starts at 22.
    const Row rows[] = {
        {"collapse: any cracked prop", 0, [] { return with_escorada_prop(60); }, true},
        {"collapse: none", 0, [] { return arena(core::Trick::Escorada); }, false},
        {"barrel: any fuse", 1, [] { return with_barrel(20); }, true},
        {"barrel: none", 1, [] { return arena(core::Trick::Paiol); }, false},
        {"crystal: 1", 2, [] { return with_crystal_fire(1); }, true},
        {"crystal: 0", 2, [] { return with_crystal_fire(0); }, false},
        {"reversed: 50", 3, [] { return with_reversal(50); }, true},
        {"reversed: 0", 3, [] { return with_reversal(0); }, false},
        {"vent 60", 4, [] { return with_soonest_vent(60); }, true},
        {"vent 61", 4, [] { return with_soonest_vent(61); }, false},
        {"jet: vent 20", 5, [] { return with_soonest_vent(20); }, true},
        {"jet: vent 21", 5, [] { return with_soonest_vent(21); }, false},
        {"jet: a vent at 470", 5, [] { return with_first_vent(470); }, true},
        {"jet: a vent at 469", 5, [] { return with_first_vent(469); }, false},
        {"launch: someone in the air", 6, [] { return launched(0); }, true},
        {"launch: vent 21", 6, [] { return with_soonest_vent(21); }, false},
        {"trolley 60", 7, [] { return with_trolley(60, false); }, true},
        {"trolley 61", 7, [] { return with_trolley(61, false); }, false},
        {"trolley 60 stopped", 7, [] { return with_trolley(60, true); }, false},
        {"ride: none", 8, [] { return arena(core::Trick::Ramal); }, false},
        {"wet: a wetted bomb", 10, [] { return with_wet_bomb(0); }, true},
        {"wet: none", 10, [] { return arena(core::Trick::Alagada); }, false},
        {"split: a bomb 3 from a lasca", 38,
         [] {
             core::Game g = with_foes({foe("lasca", core::EnemyState::Roaming)});
             // The foe stands at (5, 5), so the bomb at (7, 6) is 2 + 1 = 3 cells away and the one
             // at (7, 7) below is 2 + 2 = 4. Columns and rows are added: by the larger of the two
             // both bombs would be at 2.
             g.bombs = {bomb(1, 7, 6)};
             return g;
         },
         true},
        {"split: a bomb 4 from a lasca", 38,
         [] {
             core::Game g = with_foes({foe("lasca", core::EnemyState::Roaming)});
             g.bombs = {bomb(1, 7, 7)};
             return g;
         },
         false},
        // A young lasquinha alone: the bomb test, not the moment's own.
        {"split: lasquinha, no lasca", 38,
         [] { return with_foes({foe("lasquinha", core::EnemyState::Roaming, 0, 2)}); }, false},
        {"split: neither, no moment", 38, [] { return with_foes({foe("rato", core::EnemyState::Roaming)}); }, false},
    };
    for (const Row& r : rows) {
        const core::Game game = r.make();
        EXPECT_EQ(autoshot::moment_near(plan_for(r.code), game), r.reached) << r.what;
    }
    // The codes without a test of their own stop where the moment comes.
    EXPECT_TRUE(autoshot::moment_near(plan_for(12), downed_slot(1, 4)));
    EXPECT_TRUE(autoshot::moment_near(plan_for(18), [] {
        core::Game g = level();
        level_of(g).exits_open = true;
        return g;
    }()));
    EXPECT_FALSE(autoshot::moment_near(plan_for(18), level()));
}

// moment_name carries the enemy's id and moment_arg the state's code; for a boss plan the same
// field carries the stage.
autoshot::Autoshot foe_plan(std::string_view kind, core::EnemyState state) {
    autoshot::Autoshot plan = plan_for(autoshot::kMomentFoe);
    plan.moment_name = std::string(kind);
    plan.moment_arg = core::code(state);
    return plan;
}

TEST(FoeMoment, KindStateAndTheStatesWindow) {
    using core::EnemyState;
    struct Case {
        const char* kind;
        EnemyState state;
        std::uint16_t timer;
        std::uint32_t age;
        bool reached;
    };
    // The window depends on the kind here: a roaming lasquinha counts while its age is below 4, a
    // cao from 701 on and an eco from 125 on, while a rato counts at once. The split moment is
    // wider for the same lasquinha, with ages up to 7.
    const Case cases[] = {
        {"rato", EnemyState::Charging, 0, 0, true},  // its first step
        {"lasquinha", EnemyState::Roaming, 0, 3, true},
        {"lasquinha", EnemyState::Roaming, 0, 4, false},
        {"cao", EnemyState::Roaming, 0, 700, false},
        {"cao", EnemyState::Roaming, 0, 701, true},
        {"eco", EnemyState::Roaming, 0, 124, false},
        {"eco", EnemyState::Roaming, 0, 125, true},
        {"rato", EnemyState::Roaming, 0, 0, true},
    };
    for (const Case& c : cases) {
        const core::Game game = with_foes({foe(c.kind, c.state, c.timer, c.age)});
        EXPECT_EQ(autoshot::foe_moment_reached(foe_plan(c.kind, c.state), game), c.reached)
            << c.kind << " " << int{core::code(c.state)} << " age " << c.age;
    }
    // A foe in another state, or of another kind in the state, does not count.
    EXPECT_FALSE(autoshot::foe_moment_reached(foe_plan("rato", EnemyState::Charging),
                                              with_foes({foe("rato", EnemyState::Warning)})));
    EXPECT_FALSE(autoshot::foe_moment_reached(foe_plan("rato", EnemyState::Charging),
                                              with_foes({foe("morcego", EnemyState::Charging)})));
    EXPECT_FALSE(autoshot::foe_moment_reached(foe_plan("rato", EnemyState::Charging), arena(core::Trick::Galeria)));
}

TEST(FoeMoment, EachTimerWindowAtItsEdges) {
    struct Window {
        std::uint8_t state;
        std::uint16_t low;   // first timer inside (0: open below)
        std::uint16_t high;  // first timer outside above (0: open above)
    };
    // A window runs from low up to but not including high. State 13 with 4 and 11, for example, is
    // false at 3, true at 4 and 10, and false at 11. A 0 leaves that side open, and the loop skips
    // it.
    const Window windows[] = {
        {5, 9, 0},    {6, 0, 14},  {7, 101, 0}, {8, 0, 45},   {9, 13, 0},   {10, 0, 70},  {12, 0, 36},
        {13, 4, 11},  {14, 15, 0}, {15, 0, 30}, {16, 0, 200}, {18, 0, 22},  {19, 60, 150}, {20, 0, 30},
        {21, 40, 70}, {23, 0, 24}, {24, 9, 0},  {25, 0, 14},  {26, 10, 22}, {28, 10, 24}, {30, 0, 24},
        {31, 10, 26},
    };
    const auto reached = [](std::uint8_t state, std::uint16_t timer) {
        // A rato is used for all states in the table, since these windows go by the state and not
        // by the kind.
        const auto s = static_cast<core::EnemyState>(state);
        return autoshot::foe_moment_reached(foe_plan("rato", s), with_foes({foe("rato", s, timer)}));
    };
    for (const Window& w : windows) {
        // Besides meaning an open side, a low of 0 must be skipped because 0 - 1 does not fit the
        // unsigned timer and would become 65535.
        if (w.low != 0) {
            EXPECT_FALSE(reached(w.state, w.low - 1)) << int{w.state} << " below " << w.low;
            EXPECT_TRUE(reached(w.state, w.low)) << int{w.state} << " at " << w.low;
        }
        if (w.high != 0) {
            EXPECT_TRUE(reached(w.state, w.high - 1)) << int{w.state} << " below " << w.high;
            EXPECT_FALSE(reached(w.state, w.high)) << int{w.state} << " at " << w.high;
        }
    }
    // Sleep reads the age.
    const auto sleeping = [](std::uint32_t age) {
        return autoshot::foe_moment_reached(foe_plan("falso", core::EnemyState::Asleep),
                                            with_foes({foe("falso", core::EnemyState::Asleep, 0, age)}));
    };
    EXPECT_FALSE(sleeping(8));
    EXPECT_TRUE(sleeping(9));
}

// n is the boss stage the plan waits for, counted from 1, and is stored in both number fields. A
// boss whose record says stage 0 meets n = 1 but not n = 2.
autoshot::Autoshot boss_plan(std::string_view name, std::uint8_t n = 1) {
    autoshot::Autoshot plan = plan_for(autoshot::kMomentBoss);
    plan.moment_name = std::string(name);
    plan.moment_arg = n;
    plan.moment_num = n;
    return plan;
}

TEST(BossMoment, StageGateNamedMomentsAndPoses) {
    // The same dying boss is asked twice, so the stage is the only thing that can change the
    // answer. The last check of this group lowers the ticks from 140 to 100, which is outside the
    // death moment.
    const core::Game dying = with_boss_phase(core::BossPhaseKind::Dying, 140, 0);
    EXPECT_FALSE(autoshot::boss_moment_reached(boss_plan("morte", 2), dying));
    EXPECT_TRUE(autoshot::boss_moment_reached(boss_plan("morte", 1), dying));
    EXPECT_TRUE(autoshot::boss_moment_reached(boss_plan("morte", 2), with_boss_phase(core::BossPhaseKind::Dying, 140, 1)));
    EXPECT_FALSE(autoshot::boss_moment_reached(boss_plan("morte"), with_boss_phase(core::BossPhaseKind::Dying, 100)));

    // A pose name that is no named moment waits for the phase with that pose.
    for (int k = 0; k < core::kBossPhaseCount; ++k) {
        // Goes through the phases by number up to kBossPhaseCount, so a phase added later is
        // covered without a new row. The expected answer is taken from pose_name, not from a copy
        // of its table.
        const auto kind = static_cast<core::BossPhaseKind>(k);
        const core::Game game = with_boss_phase(kind, 30);
        const std::string_view pose = core::pose_name(core::BossPhase{kind, 30});
        EXPECT_EQ(autoshot::boss_moment_reached(boss_plan("mira"), game), pose == "mira") << pose;
        EXPECT_FALSE(autoshot::boss_moment_reached(boss_plan("ninguem"), game)) << pose;
    }
    // Without a boss, nothing.
    EXPECT_FALSE(autoshot::boss_moment_reached(boss_plan("mira"), level()));

    const auto dynamite = [](std::int32_t row, std::uint16_t fuse) {
        core::Game g = with_boss_phase(core::BossPhaseKind::Roam, 30);
        g.bombs = {bomb(9, 4, row, fuse)};
        return autoshot::boss_moment_reached(boss_plan("dinamite"), g);
    };
    EXPECT_TRUE(dynamite(3, 111));
    EXPECT_FALSE(dynamite(3, 110));
    EXPECT_FALSE(dynamite(4, 111));

    // Both names share the Vanish phase, and the spot tells them apart: with a spot chosen it is
    // aviso, without one sumido. Returning the pair shows that exactly one of them holds.
    const auto vanished = [](bool spot) {
        core::Game g = with_boss_phase(core::BossPhaseKind::Vanish, 30);
        if (spot) level_of(g).boss->spot = core::GridCell{4, 4};
        return std::pair{autoshot::boss_moment_reached(boss_plan("aviso"), g),
                         autoshot::boss_moment_reached(boss_plan("sumido"), g)};
    };
    EXPECT_EQ(vanished(true), std::pair(true, false));
    EXPECT_EQ(vanished(false), std::pair(false, true));
}

// A boss stage's match with its record as `set` leaves it.
core::Game boss_game(std::string_view stage, const std::function<void(core::Game&, core::BossState&)>& set) {
    core::Game g = level(stage);
    // Stops before the setter runs when the stage has no boss, because the setter would be given
    // an empty optional's content.
    if (!level_of(g).boss) {
        ADD_FAILURE() << stage << " has no boss";
        return g;
    }
    set(g, *level_of(g).boss);
    return g;
}

// BossState keeps general counters and markers that mean different things to different bosses:
// counters[0] decides alavanca on mandibula and holds a trick number on mae-kelmita. The stage in
// a row therefore matters as much as the numbers, and the last row sets counters[0] to 99 on drusa
// to show that alavanca does not react to it there.
TEST(BossMoment, TheMomentsOfEachBossesOwnRecord) {
    using K = core::BossPhaseKind;
    struct Row {
        const char* name;
        const char* stage;
        std::function<void(core::Game&, core::BossState&)> set;
        bool reached;
    };
    // Hand i has its state in the marker's tag and its clock in counters[i]. The rows write the
    // clock as a start value minus the steps gone by, so 100 - 36 with a rest of 100 is a grab 36
    // steps old, which counts, while 8 steps is too soon. For the recoil, the 40 in counters[5] is
    // the start: 6 steps count and 24 are too late.
    const auto hand = [](std::size_t i, std::uint8_t tag, std::uint16_t clock, std::uint8_t rest = 0) {
        return [=](core::Game&, core::BossState& b) {
            b.markers.resize(3);
            b.markers[i].tag = tag;
            b.markers[i].timer = rest;
            b.counters[i] = clock;
            b.counters[5] = 40;  // the last grab's recoil
        };
    };
    const auto sweep = [](std::int32_t column) {
        return [=](core::Game&, core::BossState& b) {
            b.markers.resize(3);
            b.markers[2].tag = 2;
            // col holds a position in the world, not a column number, so the column is turned into
            // a cell centre first.
            b.markers[2].col = core::cell_centre(column);
        };
    };
    // At 77 the boss counts as just hurt and at 76 no longer. A higher value does not help in the
    // Dying phase, which the third row tries with 89.
    const auto hit = [](K kind, std::uint16_t invulnerable) {
        return [=](core::Game&, core::BossState& b) {
            b.phase = core::BossPhase{kind, 30};
            b.invulnerable = invulnerable;
        };
    };
    // The locomotive at (8, 5) facing right, its trail left two cells and then down.
    const auto train = [](bool bend) {
        return [=](core::Game&, core::BossState& b) {
            b.phase = core::BossPhase{K::Run, 30};
            b.x = core::cell_centre(8);
            b.y = core::cell_centre(5);
            b.facing = b.heading = core::Dir::Right;
            // Five markers with tag 1 are a complete train; lost_car below sets one tag to 0 for a
            // car that is gone.
            b.markers.assign(5, core::BossMarker{0, 0, 1, 0});
            b.trail.clear();
            // The trail runs from the cell behind the engine backward. Straight, it goes from
            // column 7 to -6, which is 14 cells; bent, it has columns 7 and 6 and then 17 cells
            // from row 4 to -12. Negative cells lie off the map and serve to make the trail long
            // enough for the cars behind.
            for (std::int32_t c = 7; c >= (bend ? 6 : -6); --c) b.trail.push_back({c, 5});
            if (bend)
                for (std::int32_t r = 4; r >= -12; --r) b.trail.push_back({6, r});
        };
    };
    // The train just hit, its second car gone.
    const auto lost_car = [](std::uint16_t invulnerable, std::uint8_t stage, K kind) {
        return [=](core::Game&, core::BossState& b) {
            b.markers.assign(5, core::BossMarker{0, 0, 1, 0});
            b.markers[2].tag = 0;
            // The lower limit is sharp: 79 counts and 78 does not. The moment also needs stage 1
            // and the Run phase, as the rows with stage 2 and with Dock show.
            b.invulnerable = invulnerable;
            b.stage = stage;
            b.phase = core::BossPhase{kind, 30};
        };
    };
    // The vent module (trick 7) or another, and a bomb it threw flying or lying.
    const auto geyser = [](std::uint16_t trick, bool flying) {
        return [=](core::Game& g, core::BossState& b) {
            b.counters[0] = trick;
            // The marker's first field is 41, the id of the bomb, which is how the boss finds the
            // bomb it threw. The bomb must still be flying; the same bomb lying gives false.
            b.markers = {{41, 0, 0, 3}};
            core::Bomb bomb;
            bomb.id = 41;
            if (flying) bomb.state = core::bomb_state::Flying{};
            g.bombs = {bomb};
        };
    };
    // dentes and brotou both pair a counter with a list of cells. dentes is refused when the list
    // is empty, brotou when the counter is 20 instead of 21.
    const Row rows[] = {
        {"ferido", "perfuratriz", hit(K::Stunned, 77), true},
        {"ferido", "perfuratriz", hit(K::Stunned, 76), false},
        {"ferido", "perfuratriz", hit(K::Dying, 89), false},
        {"sombra", "mao-do-poco", hand(0, 1, 6), true},
        {"sombra", "mao-do-poco", hand(1, 1, 29), true},
        {"sombra", "mao-do-poco", hand(1, 1, 30), false},
        {"agarrao", "mao-do-poco", hand(0, 2, 100 - 36, 100), true},
        {"agarrao", "mao-do-poco", hand(0, 2, 100 - 8, 100), false},
        {"recua", "mao-do-poco", hand(1, 4, 40 - 6), true},
        {"recua", "mao-do-poco", hand(1, 4, 40 - 24), false},
        {"varredura", "mao-do-poco", sweep(5), true},
        {"varredura", "mao-do-poco", sweep(10), false},
        {"alavanca", "mandibula", [](core::Game&, core::BossState& b) { b.counters[0] = 21; }, true},
        {"alavanca", "mandibula", [](core::Game&, core::BossState& b) { b.counters[0] = 20; }, false},
        {"engole", "mandibula", [](core::Game&, core::BossState& b) { b.markers = {{3, 2, 0, 25}}; }, true},
        {"engole", "mandibula", [](core::Game&, core::BossState& b) { b.markers = {{3, 2, 0, 26}}; }, false},
        {"dentes", "mandibula", [](core::Game&, core::BossState& b) { b.counters[3] = 21, b.cells = {{4, 4}}; }, true},
        {"dentes", "mandibula", [](core::Game&, core::BossState& b) { b.counters[3] = 21, b.cells.clear(); }, false},
        {"brotou", "drusa", [](core::Game&, core::BossState& b) { b.counters[5] = 21, b.cells = {{4, 4}}; }, true},
        {"brotou", "drusa", [](core::Game&, core::BossState& b) { b.counters[5] = 20, b.cells = {{4, 4}}; }, false},
        {"curva", "maria-fumaca", train(true), true},
        {"curva", "maria-fumaca", train(false), false},
        {"vagao", "maria-fumaca", lost_car(79, 1, K::Run), true},
        {"vagao", "maria-fumaca", lost_car(79, 2, K::Run), false},
        {"vagao", "maria-fumaca", lost_car(78, 1, K::Run), false},
        {"vagao", "maria-fumaca", lost_car(79, 1, K::Dock), false},
        {"agulha", "maria-fumaca",
         [](core::Game&, core::BossState& b) { b.phase = core::BossPhase{K::Whistle, 30}, b.counters[2] = 1; }, true},
        {"agulha", "maria-fumaca",
         [](core::Game&, core::BossState& b) { b.phase = core::BossPhase{K::Whistle, 30}, b.counters[2] = 2; }, false},
        {"carona", "maria-fumaca",
         [](core::Game&, core::BossState& b) { b.markers.resize(6), b.markers[5].timer = 59; }, true},
        {"carona", "maria-fumaca", [](core::Game&, core::BossState& b) { b.markers.resize(5); }, false},
        {"anel", "falso-coracao",
         [](core::Game&, core::BossState& b) {
             b.phase = core::BossPhase{K::Beat, 30};
             b.markers = {{20, 0, 0, 10}};
             b.counters[3] = 7;
         },
         true},
        {"anel", "falso-coracao",
         [](core::Game&, core::BossState& b) {
             b.phase = core::BossPhase{K::Beat, 30};
             b.markers = {{20, 0, 0, 10}};
             b.counters[3] = 8;
         },
         false},
        {"gejser", "mae-kelmita", geyser(7, true), true},
        {"gejser", "mae-kelmita", geyser(7, false), false},
        {"gejser", "mae-kelmita", geyser(6, true), false},
        {"subiu", "bagre", [](core::Game&, core::BossState& b) { b.phase = core::BossPhase{K::Surge, 20}, b.hidden = false; }, true},
        {"subiu", "bagre", [](core::Game&, core::BossState& b) { b.phase = core::BossPhase{K::Swim, 20}, b.hidden = true; }, false},
        // The right moment of another boss is not this one's.
        {"alavanca", "drusa", [](core::Game&, core::BossState& b) { b.counters[0] = 99; }, false},
    };
    for (const Row& r : rows) {
        const core::Game g = boss_game(r.stage, r.set);
        EXPECT_EQ(autoshot::boss_moment_reached(boss_plan(r.name), g), r.reached) << r.name << " on " << r.stage;
    }
}

TEST(BossMoment, TheCaptureLineNamesPoseStageHealthAndCell) {
    core::Game g = with_boss_phase(core::BossPhaseKind::Warn, 30, 1);
    // The expected text shows the record after conversion: stage 1 is printed as etapa 2, and the
    // world position as the cell (7, 4).
    core::BossState& boss = *level_of(g).boss;
    boss.x = core::cell_centre(7);
    boss.y = core::cell_centre(4);
    boss.hp = 5;
    boss.hp_max = 9;
    const std::string line = autoshot::boss_capture_line(g);
    const std::string pose(core::pose_name(boss.phase));
    // rfind with start 0 can match at the very beginning alone, so this tests the prefix without
    // searching the line.
    EXPECT_EQ(line.rfind("chefe: " + pose + " Warn", 0), 0u) << line;
    EXPECT_NE(line.find(" (etapa 2, vida 5/9) em (7, 4), volta em None, aviso "), std::string::npos) << line;
    EXPECT_EQ(autoshot::boss_capture_line(level()), "");
}

TEST(RoomReady, MembersAndTheirReadyFlags) {
    // Sets the ready flags alone, since room_ready is judged here on them and on the number of
    // members; you keeps its default except in the guest case.
    const auto room = [](std::initializer_list<bool> ready) {
        protocol::RoomView view;
        for (const bool r : ready) {
            protocol::MemberView m;
            m.ready = r;
            view.members.push_back(m);
        }
        return view;
    };
    autoshot::Autoshot plan;
    plan.members = 1;
    EXPECT_TRUE(autoshot::room_ready(plan, room({false})));  // only this player, the host
    plan.members = 2;
    EXPECT_FALSE(autoshot::room_ready(plan, room({false, false})));
    EXPECT_TRUE(autoshot::room_ready(plan, room({false, true})));
    plan.members = 3;
    EXPECT_FALSE(autoshot::room_ready(plan, room({false, true})));
    // Three are present where the plan asks for two, so a larger room passes too. Seat 1 is ready;
    // seat 0 and the player's own seat 2 are not, and neither holds the room back.
    protocol::RoomView guest = room({false, true, false});
    guest.you = 2;  // this player need not be ready
    EXPECT_TRUE(autoshot::room_ready(plan, guest));
    // Zero members are met by an empty room, but one member is not: the count is checked even when
    // there is no flag to look at.
    plan.members = 0;
    EXPECT_TRUE(autoshot::room_ready(plan, room({})));
    plan.members = 1;
    EXPECT_FALSE(autoshot::room_ready(plan, room({})));
}

}  // namespace
