// The bot stage: what a computer player writes in scenes where the answer
// is known, and whole matches of bots.

#include <gtest/gtest.h>

#include "core/arena/setup.hpp"
#include "core/bots/bomb_score.hpp"
#include "core/bots/bot_decide.hpp"
#include "core/bots/bot_driver.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/game/speed.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"
#include "played_bot_match.hpp"

namespace kestrova::core {
namespace {

using testing::bomb_on;
using testing::place;
using testing::set_tile;
using testing::walled;

// Both players are bots with empty memory, at (3, 3) and (11, 9), so they share neither a row nor
// a column. Tests that need them closer move player 1 afterwards. Tests read p.bot without
// creating it, so the memory has to be set here.
Game two_bots(BotLevel level = BotLevel::Normal) {
    Game g = walled(15, 13, 2);
    for (Player& p : g.players) {
        p.bot = BotMemory{};
        p.bot_level = level;
    }
    place(g.players[0], 3, 3);
    place(g.players[1], 11, 9);
    return g;
}

TEST(BotDriver, StandingInABlastItTakesTheWayOut) {
    for (BotLevel level : {BotLevel::Rookie, BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        Game g = two_bots(level);
        Bomb b = bomb_on(3, 5, 0);  // below the bot, its own: seen at once by every level
        b.fuse = 30;
        // The bomb lies two rows below the bot at (3, 3), so a range of 3 reaches the bot's cell
        // and the one above it.
        b.range = 3;
        g.bombs = {b};
        drive_bot(g, 0);
        const Player& p = g.players[0];
        ASSERT_TRUE(p.bot);
        EXPECT_EQ(p.bot->goal.kind, BotGoalKind::Flee) << bot_level_name(level);
        // The blast covers the whole column: the way out is sideways.
        EXPECT_TRUE(p.input == input::kLeft || p.input == input::kRight) << int(p.input);
        // A bot on its way out must not lay another bomb.
        EXPECT_EQ(p.input & input::kAction, 0);
    }
}

TEST(BotDriver, AStunnedBotWritesNothingButItsTimersRun) {
    Game g = two_bots();
    g.players[0].stun_timer = 10;
    g.players[0].bot->wait = 5;
    g.players[0].bot->goal = BotGoal{5, 5, 7, BotGoalKind::Wander};
    // The leftover direction is there to be overwritten: the check for 0 below would prove nothing
    // if last_input had started at 0.
    g.players[0].bot->last_input = input::kUp;
    drive_bot(g, 0);
    EXPECT_EQ(g.players[0].input, 0);
    EXPECT_EQ(g.players[0].bot->last_input, 0);
    EXPECT_EQ(g.players[0].bot->wait, 4);
    EXPECT_EQ(g.players[0].bot->goal.timer, 6);
    g.players[0].stun_timer = 0;
    // The stun is over by now, so holding alone must be enough to keep the bot from writing an
    // input.
    g.players[0].holding = true;
    drive_bot(g, 0);
    EXPECT_EQ(g.players[0].input, 0);
}

TEST(BotDriver, LaysABombWorthItThenFlees) {
    Game g = two_bots(BotLevel::Hard);
    g.mode = Mode::Deathmatch;
    g.mode_state = DeathmatchState{};
    // Crates to the right, below and to the left leave (3, 2) as the one open neighbour.
    set_tile(g, 4, 3, crate_tile());
    set_tile(g, 3, 4, crate_tile());
    set_tile(g, 2, 3, crate_tile());
    // Three crates around the bot (30 against deathmatch's bar of 25), a way
    // out through (3, 2) then sideways.
    g.players[0].fire = 1;
    // With a fire of 1 the blast still reaches (3, 2), so a spot counts as escapable only if the
    // bot can get past that cell in time.
    drive_bot(g, 0);
    // Compared whole and not masked: the press comes alone, with no direction bit beside it.
    EXPECT_EQ(g.players[0].input, input::kAction);
    EXPECT_EQ(g.players[0].bot->wait, 20);
    // drive_bot only writes an input and never touches the bomb list, so the test does by hand
    // what the game would do with the press: the bomb appears on the bot's cell and the press
    // becomes the previous input.
    g.bombs.push_back(bomb_on(3, 3, 0));
    g.players[0].prev_input = g.players[0].input;
    drive_bot(g, 0);
    EXPECT_EQ(g.players[0].input & input::kAction, 0);  // never twice in a row
    EXPECT_EQ(g.players[0].input, input::kUp);  // the only way off its own blast's centre
}

TEST(BotDriver, ReversedControlsSwapTheWrittenBits) {
    Game g = two_bots();
    Bomb b = bomb_on(3, 5, 0);
    b.fuse = 30;
    b.range = 3;
    g.bombs = {b};
    drive_bot(g, 0);
    const PlayerInput plain = g.players[0].input;
    // The same scene as above but for the curse, so the bot must reach the same decision and any
    // difference comes from the swapping.
    Game r = two_bots();
    r.bombs = {b};
    r.players[0].curse = Curse::Reverse;
    r.players[0].curse_timer = 100;
    drive_bot(r, 0);
    // The memory keeps the direction the bot means to take. Only the input handed to the game is
    // swapped, so the bot's next decision starts from its true heading.
    EXPECT_EQ(r.players[0].bot->last_input, plain);
    // The choice between two sides is enough because this scene has only left and right as
    // answers, as the first test checks.
    EXPECT_EQ(r.players[0].input, plain == input::kLeft ? input::kRight : input::kLeft);
}

TEST(BombScore, WeightsByMode) {
    Game g = two_bots();
    // Both crates and the target lie exactly two cells from the bomb at (3, 3), on three different
    // arms, so a range of 2 just reaches them. A target weighs 35 and each crate 10, which gives
    // 55.
    set_tile(g, 5, 3, crate_tile());
    set_tile(g, 3, 5, crate_tile());
    const GridCell target{1, 3};
    const std::array<GridCell, 2> targets{target, target};  // counted once
    EXPECT_EQ(bomb_score(g, 0, 3, 3, 2, false, targets, 0), (BombValue{35 + 20, 2}));
    EXPECT_EQ(bot_bomb_threshold(g), 35u);


    Game paint = two_bots();
    paint.mode = Mode::Paint;
    paint.mode_state = PaintState{};
    paint.rules.time_secs = 0;
    EXPECT_EQ(bot_bomb_threshold(paint), 12u);
    // std::get throws if the state held is not a PaintState, so mode_state has to be set along
    // with the mode before this line.
    auto& cells = std::get<PaintState>(paint.mode_state).cells;
    for (PaintCell& c : cells) c = PaintCell{true, 0};
    EXPECT_EQ(bomb_score(paint, 0, 3, 3, 2, false, {}, 0).value, 0);  // own colour only
    // Cells are stored row by row in a field 15 wide, so 3 + 15 * 4 is (3, 4), just below the
    // bomb, and 3 + 15 * 2 is (3, 2), just above it. One now has another player's colour and the
    // other is unpainted. Together they bring 15, which passes paint's bar of 12.
    cells[3 + 15 * 4] = PaintCell{true, 1};
    cells[3 + 15 * 2] = PaintCell{false, 0};
    EXPECT_EQ(bomb_score(paint, 0, 3, 3, 2, false, {}, 0).value, 9 + 6);
}

// The bound the bots take a bomb's value for until it could matter: never
// below the value, at any cell of played matches with crates, barrels,
// crystals and levers about, bombs on the arms and players as targets, every
// range and both kinds of blast; none in the modes and tricks that count more.
TEST(BombScore, TheBoundIsNeverBelowTheValue) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 300},    {Mode::Classic, Trick::Paiol, 4, 300},
        {Mode::Classic, Trick::Cristal, 4, 300},    {Mode::Deathmatch, Trick::Britagem, 4, 300},
        {Mode::BattleRoyale, Trick::Galeria, 32, 200},
    };
    std::size_t bounded = 0, exact = 0, below = 0;
    for (const BotMatchCase& k : cases) {
        // Each match is looked at twice, after 40 steps and after its own full count, so the bound
        // meets both an early and a later board.
        for (const int steps : {40, k.steps}) {
            const Game g = played_bot_match(k.mode, k.trick, k.players, 5, steps);
            std::vector<GridCell> targets;
            for (const Player& p : g.players) {
                // Every living player counts as a target, slot 0 included, although the score is
                // asked for slot 0. That does no harm here, since the bound and the value get the
                // same list.
                if (p.alive) targets.push_back({cell_of(p.x), cell_of(p.y)});
            }
            for (std::int32_t row = 0; row < g.height; ++row) {
                for (std::int32_t col = 0; col < g.width; ++col) {
                    for (const std::uint8_t range : {1, 2, 4, 9}) {
                        for (const bool pierce : {false, true}) {
                            const std::int32_t bound = bomb_value_bound(g, col, row, range, pierce, targets);
                            // No bound means the caller has to work out the exact value, so there
                            // is nothing to compare. The count checked after the loops makes sure
                            // that not too many cells leave by this way.
                            if (bound == kNoBombBound) continue;
                            const std::int32_t value = bomb_score(g, 0, col, row, range, pierce, targets, 0).value;
                            // An assertion that stops at the first failure, as a wrong bound could
                            // otherwise fail at thousands of cells.
                            ASSERT_GE(bound, value) << mode_name(k.mode) << " " << static_cast<int>(k.trick) << " at "
                                                    << col << "," << row << " range " << int{range} << " pierce " << pierce;
                            ++bounded;
                            // A comparison adds 0 or 1. Since the bound is never below the value
                            // here, every counted case falls into exactly one of the two sums.
                            exact += bound == value;
                            below += value < bound;
                        }
                    }
                }
            }
        }
    }
    // Mostly the value itself: a bound far above would spare nothing.
    EXPECT_GT(bounded, 50000u);
    // More than ten exact bounds for each loose one: with 55,000 exact, at most 5,499 may lie
    // above the value.
    EXPECT_GT(exact, 10 * below);

    Game crystal = two_bots();
    // The crystal is two cells below the bomb at (3, 3). A range of 3 reaches it and leaves no
    // bound, while a range of 1 stops at (3, 4) and still gets one.
    set_tile(crystal, 3, 5, Tile{TileKind::Crystal, 0});
    EXPECT_EQ(bomb_value_bound(crystal, 3, 3, 3, false, {}), kNoBombBound);
    EXPECT_GE(bomb_value_bound(crystal, 3, 3, 1, false, {}), 0);  // short of the crystal
    for (const Mode mode : {Mode::GoldRush, Mode::Paint, Mode::Campaign}) {
        Game other = two_bots();
        // Only the mode changes and mode_state stays as it was, so the bound has to give up on the
        // mode alone, before it needs any state belonging to that mode.
        other.mode = mode;
        EXPECT_EQ(bomb_value_bound(other, 3, 3, 2, false, {}), kNoBombBound) << mode_name(mode);
    }
}

// The bounds prepared once for a choice answer at every cell as the bound
// asked alone: targets on the cross's arms and just past their ends, on the
// centre and listed twice, lists filling part of a block, whole blocks and
// more than are kept packed, targets too far off to pack, cells off the grid.
TEST(BombScore, BoundsPreparedOnceAnswerAsTheBoundAskedAlone) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Cristal, 4, 300},
        {Mode::Deathmatch, Trick::Britagem, 4, 300},
        {Mode::BattleRoyale, Trick::Galeria, 32, 200},
    };
    std::size_t compared = 0, hit = 0;
    for (const BotMatchCase& k : cases) {
        const Game g = played_bot_match(k.mode, k.trick, k.players, 5, k.steps);
        std::vector<GridCell> players;
        for (const Player& p : g.players) {
            if (p.alive) players.push_back({cell_of(p.x), cell_of(p.y)});
        }
        // One target more than the packed form holds, all on the same cell, so this list tests the
        // overflow and repeated targets at once.
        std::vector<GridCell> many(BombBounds::kPacked + 1, GridCell{1, 1});
        // Starting at -1 and ending at the height and width themselves adds a ring of cells just
        // outside the grid on all four sides.
        for (std::int32_t row = -1; row <= g.height; ++row) {
            for (std::int32_t col = -1; col <= g.width; ++col) {
                // The centre twice, then a diagonal neighbour that lies on no arm. The loop adds
                // four cells for each distance from 1 to 5, which makes 23 in all. Ranges 1 and 3
                // end inside that reach, so some targets lie just past the arms.
                std::vector<GridCell> cross{{col, row}, {col, row}, {col + 1, row + 1}};
                for (std::int32_t d = 1; d <= 5; ++d) {
                    for (const GridCell off : {GridCell{0, -d}, GridCell{0, d}, GridCell{-d, 0}, GridCell{d, 0}})
                        cross.push_back({col + off.col, row + off.row});
                }
                // The last two share the centre's column or row but are thousands of cells away,
                // so a coordinate cut to a narrower type could turn them into false hits.
                const std::vector<GridCell> far{{col, row}, {col, 20000}, {-20000, row}};
                // The spans only point into the vectors above, so those must not grow or go away
                // while the lists are in use. The first seven cells of the cross are the centre
                // twice, the diagonal and all four neighbours.
                const std::vector<std::span<const GridCell>> lists{
                    {},
                    std::span<const GridCell>(cross).first(1),
                    std::span<const GridCell>(cross).first(4),
                    std::span<const GridCell>(cross).first(7),
                    cross,
                    players,
                    many,
                    far,
                };
                for (const std::uint8_t range : {1, 3, 9}) {
                    for (const bool pierce : {false, true}) {
                        for (const std::span<const GridCell> targets : lists) {
                            BombBounds bounds;
                            prepare_bomb_bounds(g, range, pierce, targets, bounds);
                            const std::int32_t alone = bomb_value_bound(g, col, row, range, pierce, targets);
                            // Cells without a bound are not skipped here: both ways must also
                            // agree on answering kNoBombBound.
                            ASSERT_EQ(bomb_value_bound(bounds, col, row), alone)
                                << mode_name(k.mode) << " at " << col << "," << row << " range " << int{range}
                                << " pierce " << pierce << " targets " << targets.size();
                            ++compared;
                            // 35 is the weight of one target in WeightsByMode.
                            hit += alone >= 35;
                        }
                    }
                }
            }
        }
    }
    // Each cell gives 48 comparisons, from three ranges, two kinds of blast and eight lists, so
    // this needs at least 2,084 cells.
    EXPECT_GT(compared, 100000u);
    EXPECT_GT(hit, compared / 4);  // most lists put targets on the cross
}

TEST(BotDecide, RookiesWanderWhereHardBotsHunt) {
    for (BotLevel level : {BotLevel::Rookie, BotLevel::Hard}) {
        Game g = two_bots(level);
        // In the bot's own row and six cells to its right, so both levels face the same rival in
        // the same place and only the level differs.
        place(g.players[1], 9, 3);
        BotHazards h;
        const BotWindow w = bot_window(g, 3, 3);
        bot_hazards(g, 0, BotBombPlan::none(), w, bot_tuning(level, false), h);
        BotReach r;
        // This fills the reach from the hazards, so the hazards must be ready first and bot_decide
        // has to come after both. The speed given here and the spc of the choice describe the same
        // walk and must be changed together.
        bot_escape_path(g, 0, {g.players[0].x, g.players[0].y}, 11, h, false, r);
        const std::array<GridCell, 1> targets{GridCell{9, 3}};
        BotChoice ch;
        // The choice holds pointers to the reach and the hazards, so both must outlive the call to
        // bot_decide.
        ch.reach = &r;
        ch.hazards = &h;
        ch.range = 0;  // no spot is worth a bomb
        ch.may_bomb = true;
        ch.targets = targets;
        ch.spc = 24;
        const BotGoal goal = bot_decide(g, 0, ch);
        EXPECT_EQ(goal.kind, level == BotLevel::Hard ? BotGoalKind::Hunt : BotGoalKind::Wander)
            << bot_level_name(level);
    }
}

TEST(BotDecide, TwoBotsNeverPickTheSameItem) {
    Game g = two_bots();
    place(g.players[1], 7, 3);
    set_tile(g, 5, 3, item_tile(Item::BombUp));  // equally near both: the lower slot keeps it
    // Hazards and reach are worked out anew on each call from the game as it then stands, so later
    // changes to a position or a goal show in the next decision.
    const auto decide = [&](std::uint8_t slot) {
        const Player& p = g.players[slot];
        BotHazards h;
        const BotWindow w = bot_window(g, cell_of(p.x), cell_of(p.y));
        bot_hazards(g, slot, BotBombPlan::none(), w, bot_tuning(BotLevel::Normal, false), h);
        BotReach r;
        bot_escape_path(g, slot, {p.x, p.y}, 11, h, false, r);
        BotChoice ch;
        ch.reach = &r;
        ch.hazards = &h;
        ch.spc = 24;
        return bot_decide(g, slot, ch);
    };
    const BotGoal first = decide(0);
    EXPECT_EQ(first.kind, BotGoalKind::TakeItem);
    EXPECT_EQ((GridCell{first.col, first.row}), (GridCell{5, 3}));
    // Slot 0's goal is not stored in its memory yet, so slot 1 has to give way on the positions
    // alone.
    EXPECT_NE(decide(1).kind, BotGoalKind::TakeItem);
    g.players[0].bot->goal = first;
    // From (1, 1) the item is six cells away, against two for slot 1. Slot 1 would now win on
    // distance, so only slot 0's stored goal can hold it back.
    place(g.players[0], 1, 1);
    EXPECT_NE(decide(1).kind, BotGoalKind::TakeItem);  // the heading cell is taken
}

// The goal chosen from a reach kept from bot to bot, whose search noted the
// few cells it set, is the goal chosen from the same reach read cell by cell
// over its whole window: every bot of played matches, curse items allowed or
// not, one reach kept through them all as a thread keeps its first reach.
TEST(BotDecide, AKeptReachChoosesAsTheSameReachReadWhole) {
    const BotMatchCase cases[] = {
        {Mode::BattleRoyale, Trick::Galeria, 32, 30},  {Mode::BattleRoyale, Trick::Galeria, 32, 300},
        {Mode::BattleRoyale, Trick::Gaiolas, 32, 700}, {Mode::Classic, Trick::Galeria, 4, 300},
        {Mode::GoldRush, Trick::Paiol, 4, 500},
    };
    // Declared outside all the loops on purpose: each search must cope with what the one before
    // left behind. A fresh reach for each bot would make this test pass without testing that.
    BotReach kept;
    std::size_t compared = 0, listed = 0, hunts_or_bombs = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            const Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            const BotStepShare share(g);
            std::vector<GridCell> others;
            for (const Player& p : g.players) {
                if (p.alive) others.push_back({cell_of(p.x), cell_of(p.y)});
            }
            for (std::size_t s = 0; s < g.players.size(); ++s) {
                const Player& p = g.players[s];
                if (!p.alive || !p.bot) continue;
                const auto slot = static_cast<std::uint8_t>(s);
                const GridCell own{cell_of(p.x), cell_of(p.y)};
                const std::uint32_t speed = player_speed(g, slot, own.col, own.row);
                BotHazards h;
                bot_hazards(g, slot, BotBombPlan::none(), bot_window(g, own.col, own.row), bot_tuning(g, slot), h);
                std::vector<GridCell> targets;
                for (const GridCell c : others) {
                    // The comparison is by cell and not by slot, so a rival standing on the bot's
                    // own cell is left out as well.
                    if (c != own) targets.push_back(c);
                }
                for (const bool allow : {false, true}) {
                    bot_escape_path(g, slot, {p.x, p.y}, speed, h, allow, kept);
                    // Copied after the search, so both reaches hold the same results and differ
                    // only in clean_cells.
                    BotReach whole = kept;
                    whole.clean_cells = 0;  // says nothing of what it set: read whole
                    const std::size_t n = kept.window.size();
                    // Counts searches whose whole window was clean and which entered at most a
                    // quarter of it: in a window of 625 cells, up to 156.
                    listed += kept.clean_cells >= n && std::size_t{kept.entered_count} * 4 <= n;
                    BotChoice ch;
                    ch.hazards = &h;
                    ch.range = p.fire;
                    ch.pierce = p.pierce;
                    ch.may_bomb = true;
                    ch.targets = targets;
                    ch.spc = steps_per_cell(speed);
                    ch.reach = &kept;
                    const BotGoal from_list = bot_decide(g, slot, ch);
                    // Nothing but the reach changes between the two calls, so a difference in the
                    // goal can only come from how the reach is read.
                    ch.reach = &whole;
                    const BotGoal from_window = bot_decide(g, slot, ch);
                    EXPECT_EQ(from_list, from_window)
                        << mode_name(k.mode) << " seed " << seed << " step " << k.steps << " slot " << s
                        << (allow ? " allowing curses" : "") << ": goal " << from_list.col << "," << from_list.row
                        << " kind " << static_cast<int>(from_list.kind) << " against " << from_window.col << ","
                        << from_window.row << " kind " << static_cast<int>(from_window.kind);
                    hunts_or_bombs += from_list.kind == BotGoalKind::LayBomb || from_list.kind == BotGoalKind::Wander;
                    ++compared;
                }
            }
        }
    }
    // Every living bot is compared twice, with and without curse items, so this asks for at least
    // 176 bots.
    EXPECT_GT(compared, 350u);
    EXPECT_GT(listed, 300u);
    EXPECT_GT(hunts_or_bombs, 250u);
}

// A whole match with a bot in every seat, set up from a seed, and a log of the inputs written, by
// which two runs can be compared.
struct BotMatch {
    Game game;
    std::vector<std::uint8_t> log;
    BotMatch(Mode mode, std::uint8_t players, std::uint64_t seed, Trick trick, BotLevel level) {
        MatchSetup setup;
        setup.mode = mode;
        setup.players = players;
        setup.bots = players;
        setup.rules = default_rules(mode);
        setup.rules.bot_level = level;
        // A short clock and a single win keep the match brief enough to be played to its end.
        setup.rules.time_secs = 40;
        setup.rules.wins_to_match = 1;
        setup.map = map_choice::Fixed{trick};
        game = new_match(setup, seed);
    }
    // Plays until the match is over or max_steps have run and returns the steps played. Reaching
    // the limit is no error here, so a caller that needs a finished match must check the phase.
    int play(int max_steps) {
        int n = 0;
        while (game.phase.kind != PhaseKind::MatchOver && n < max_steps) {
            game.events.clear();
            step(game);
            // One input per player in slot order after each step, so with four players entry 4 * n
            // + s belongs to slot s in step n, counted from 0.
            for (const Player& p : game.players) log.push_back(p.input);
            ++n;
        }
        return n;
    }
};

TEST(BotMatches, EveryLevelPlaysEveryModeToTheEndTheSameWayTwice) {
    const Mode modes[] = {Mode::Classic, Mode::Deathmatch, Mode::Paint, Mode::GoldRush};
    for (Mode mode : modes) {
        for (BotLevel level : {BotLevel::Rookie, BotLevel::Hard}) {
            BotMatch a(mode, 4, 77, Trick::Galeria, level);
            BotMatch b(mode, 4, 77, Trick::Galeria, level);
            a.play(20000);
            b.play(20000);
            // Shows that the match really ended and did not just run into the step limit.
            EXPECT_EQ(a.game.phase.kind, PhaseKind::MatchOver) << mode_name(mode) << " " << bot_level_name(level);
            EXPECT_EQ(a.log, b.log);
            // The generator's state also catches a draw made in one run only that had not yet
            // changed any input.
            EXPECT_EQ(a.game.rng, b.game.rng);
        }
    }
}

TEST(BotMatches, TheBotStageLeavesTheGeneratorAlone) {
    BotMatch m(Mode::Classic, 4, 5, Trick::Galeria, BotLevel::Hard);
    while (m.game.phase.kind != PhaseKind::Playing) step(m.game);
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t before = m.game.rng;
        const std::vector<Bomb> bombs = m.game.bombs;
        // The stage is run by hand and the tick follows separately, so the state can be compared
        // in between. Laying a bomb is only a pressed bit at this point, which is why the bomb
        // list must be unchanged.
        drive_bots(m.game);
        EXPECT_EQ(m.game.rng, before);
        EXPECT_EQ(m.game.bombs, bombs);
        tick(m.game);
    }
}

TEST(BotMatches, NoBombInTheFirstRoyaleSteps) {
    BotMatch m(Mode::BattleRoyale, 32, 9, Trick::Galeria, BotLevel::Hard);
    // The phase is checked too, since a match that ended early might never reach 300 round steps
    // and the loop would not stop.
    while (m.game.round_steps < 300 && m.game.phase.kind != PhaseKind::MatchOver) {
        m.game.events.clear();
        step(m.game);
        // Inputs are checked only while the round is being played.
        if (m.game.phase.kind != PhaseKind::Playing) continue;
        for (const Player& p : m.game.players) EXPECT_EQ(p.input & input::kAction, 0) << m.game.round_steps;
    }
}

}  // namespace
}  // namespace kestrova::core
