// The plain escape search must find what the cell-by-cell search finds in
// every match it serves: the same arrivals, first steps, soonest safe
// arrival, curse items met and curse cells entered, and the same answer to
// the way-out questions; and keeping off curse items, by trimming its reach
// or by searching on from where they first made a difference, must give
// what the search keeping off them gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/bots/bot_escape_search.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/bots/played_bot_match.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/game/speed.hpp"

namespace kestrova::core {
namespace {

std::vector<std::uint16_t> entered_curse_cells(const BotReach& r) {
    std::vector<std::uint16_t> cells(r.curse_entered.begin(), r.curse_entered.begin() + r.curse_count);
    std::sort(cells.begin(), cells.end());
    return cells;
}

void expect_plain_reach_as_cells(const BotReach& plain, const BotReach& cells, const BotHazards& h,
                                 const std::string& where) {
    ASSERT_EQ(plain.window, cells.window) << where;
    const std::size_t n = cells.window.size();
    EXPECT_TRUE(std::equal(plain.arrive.begin(), plain.arrive.begin() + n, cells.arrive.begin())) << where;
    EXPECT_TRUE(std::equal(plain.first_dir.begin(), plain.first_dir.begin() + n, cells.first_dir.begin())) << where;
    EXPECT_TRUE(std::equal(plain.via_cage.begin(), plain.via_cage.begin() + n, cells.via_cage.begin())) << where;
    EXPECT_EQ(plain.met_curse, cells.met_curse) << where;
    EXPECT_EQ(plain.soonest_safe, cells.soonest_safe) << where;
    if (plain.soonest_safe != kNever) {
        EXPECT_EQ(plain.arrive[plain.soonest_safe_at], plain.soonest_safe) << where;
        EXPECT_TRUE(h.safe(plain.soonest_safe_at)) << where;
    }
    EXPECT_EQ(entered_curse_cells(plain), entered_curse_cells(cells)) << where;
    // Saying a second search is needed is never wrong; saying it is not
    // when the cell-by-cell search does is checked below by trimming.
    EXPECT_LE(plain.curse_led, cells.curse_led) << where;
}

TEST(EscapePlain, FindsWhatTheCellByCellSearchFinds) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 900},       {Mode::Classic, Trick::Paiol, 4, 900},
        {Mode::Classic, Trick::Termal, 4, 900},        {Mode::Classic, Trick::Ramal, 4, 900},
        {Mode::Classic, Trick::Escorada, 4, 900},      {Mode::GoldRush, Trick::Galeria, 4, 900},
        {Mode::BattleRoyale, Trick::Galeria, 32, 700}, {Mode::BattleRoyale, Trick::Gaiolas, 32, 700},
    };
    std::size_t compared = 0, trimmed = 0, searched_on = 0, ways_out = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            ASSERT_TRUE(escape_is_plain(g));
            for (const bool strewn : {false, true}) {
                if (strewn) {
                    for (std::size_t i = 0; i < g.tiles.size(); i += 4) {
                        if (g.tiles[i].kind == TileKind::Floor)
                            g.tiles[i] = Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
                    }
                    forget_written_rows(g.written);
                }
                for (std::size_t s = 0; s < g.players.size(); ++s) {
                    const Player& p = g.players[s];
                    if (!p.alive) continue;
                    const auto slot = static_cast<std::uint8_t>(s);
                    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
                    const std::uint32_t speed = player_speed(g, slot, c, r);
                    const BotBombPlan plans[] = {BotBombPlan::none(),
                                                 BotBombPlan{c, r, p.fire, static_cast<std::uint8_t>(p.pierce ? 1 : 0)}};
                    for (const BotBombPlan& plan : plans) {
                        for (const bool shared : {false, true}) {
                            Game booted = g;
                            if (plan.pierce == 2) booted.players[s].boots = !p.boots;
                            const Game& m = booted;
                            const std::string where = std::string(mode_name(k.mode)) + " trick " +
                                                      std::to_string(static_cast<int>(k.trick)) + " seed " +
                                                      std::to_string(seed) + (strewn ? " strewn" : "") + " slot " +
                                                      std::to_string(s) + (plan.pierce != 2 ? " bomb" : "") +
                                                      (shared ? " shared" : "");
                            std::optional<BotStepShare> share;
                            if (shared) share.emplace(m);
                            BotHazards h;
                            bot_hazards(m, slot, plan, bot_window(m, c, r), bot_tuning(m, slot), h);
                            for (const bool allow : {true, false}) {
                                BotReach plain, cells;
                                escape_plain(m, slot, {p.x, p.y}, speed, h, allow, EscapeGoal::Everything, plain);
                                escape_cell_by_cell(m, slot, {p.x, p.y}, speed, h, allow, EscapeGoal::Everything, cells);
                                expect_plain_reach_as_cells(plain, cells, h, where + (allow ? "" : " careful"));
                                ++compared;
                                if (allow && plain.met_curse) {
                                    // Trimmed, or searched on from where curse items first made a difference.
                                    const bool resumed = plain.curse_led;
                                    EXPECT_EQ(plain.resumable, resumed) << where;
                                    BotReach careful;
                                    escape_cell_by_cell(m, slot, {p.x, p.y}, speed, h, false, EscapeGoal::Everything,
                                                        careful);
                                    bot_keep_off_curses(m, slot, {p.x, p.y}, speed, h, plain);
                                    expect_plain_reach_as_cells(plain, careful, h, where + (resumed ? " resumed" : " trimmed"));
                                    ++(resumed ? searched_on : trimmed);
                                }
                            }
                            for (const EscapeGoal goal : {EscapeGoal::WayOut, EscapeGoal::WayOutFromStart}) {
                                BotReach a, b;
                                const bool plain_out = escape_plain(m, slot, {p.x, p.y}, speed, h, true, goal, a);
                                EXPECT_EQ(plain_out, escape_cell_by_cell(m, slot, {p.x, p.y}, speed, h, true, goal, b))
                                    << where << " goal " << static_cast<int>(goal);
                                ways_out += plain_out;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 2000u) << trimmed << " " << ways_out;
    EXPECT_GT(trimmed, 50u);
    EXPECT_GT(searched_on, 50u);
    EXPECT_GT(ways_out, 100u);
}

// A search for the whole reach stopped once a cell is entered, or once a
// safe cell is reached before some arrival, gives every cell entered by
// then as the whole search gives them (so the cell asked for, when it is
// reached), a soonest safe arrival below the one asked for, and completed
// the whole search's reach: every walker of matches of several modes and
// tricks, curse items strewn or not, allowed or not, with and without a
// planned bomb, stopped at its own cell, at cells near and far, at a cell
// it never reaches and at one outside the window, at safe arrivals soon and
// late, and at both at once; and one stopped allowing curse items made the
// reach keeping off them, stopped again or not; and each made again into one
// reach kept through them all.
TEST(EscapePlain, AStoppedSearchGivesItsCellsAsTheWholeSearch) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 700},       {Mode::Classic, Trick::Paiol, 4, 700},
        {Mode::Classic, Trick::Termal, 4, 700},        {Mode::Classic, Trick::Escorada, 4, 700},
        {Mode::GoldRush, Trick::Galeria, 4, 700},      {Mode::Paint, Trick::Galeria, 4, 700},
        {Mode::BattleRoyale, Trick::Galeria, 32, 500},
    };
    std::size_t stopped = 0, whole = 0, stopped_safe = 0, taken_up = 0, searches = 0;
    // Kept through every case, as a thread keeps one bot's first reach for the next.
    BotReach reused;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            for (const bool strewn : {false, true}) {
                if (strewn) {
                    for (std::size_t i = 0; i < g.tiles.size(); i += 5) {
                        if (g.tiles[i].kind == TileKind::Floor)
                            g.tiles[i] = Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
                    }
                    forget_written_rows(g.written);
                }
                const BotStepShare share(g);
                for (std::size_t s = 0; s < g.players.size(); ++s) {
                    const Player& p = g.players[s];
                    if (!p.alive) continue;
                    const auto slot = static_cast<std::uint8_t>(s);
                    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
                    const std::uint32_t speed = player_speed(g, slot, c, r);
                    const BotBombPlan plans[] = {
                        BotBombPlan::none(),
                        BotBombPlan{c, r, p.fire, static_cast<std::uint8_t>(p.pierce ? 1 : 0)}};
                    for (const BotBombPlan& plan : plans) {
                        BotHazards h;
                        bot_hazards(g, slot, plan, bot_window(g, c, r), bot_tuning(g, slot), h);
                        const BotWindow& w = h.window;
                        for (const bool allow : {false, true}) {
                            BotReach full, full_off;
                            escape_plain(g, slot, {p.x, p.y}, speed, h, allow, EscapeGoal::Everything, full);
                            escape_plain(g, slot, {p.x, p.y}, speed, h, false, EscapeGoal::Everything, full_off);
                            // Its own cell, a cell it never reaches, one outside the window, and reached
                            // cells near and far; safe arrivals soon, late and any.
                            std::vector<ReachStop> stops{{GridCell{c, r}, 0}, {GridCell{w.x0 - 1, w.y0}, 0}};
                            for (std::size_t i = 0; i < w.size(); ++i) {
                                if (full.arrive[i] == kNever) {
                                    stops.push_back({w.cell(i), 0});
                                    break;
                                }
                            }
                            for (std::size_t i = s % 7; i < w.size(); i += 37) {
                                if (full.arrive[i] != kNever) stops.push_back({w.cell(i), 0});
                            }
                            for (const std::uint32_t below :
                                 {std::uint32_t{30}, std::uint32_t{120}, kNever}) {
                                stops.push_back({std::nullopt, below});
                                stops.push_back({GridCell{c, r + 1}, below});
                            }
                            for (const ReachStop& stop : stops) {
                                const std::string where =
                                    std::string(mode_name(k.mode)) + " trick " +
                                    std::to_string(static_cast<int>(k.trick)) + " seed " +
                                    std::to_string(seed) + (strewn ? " strewn" : "") +
                                    (allow ? " allowing curses" : "") + " slot " + std::to_string(s) +
                                    (plan.pierce != 2 ? " bomb" : "") + " stop " +
                                    (stop.cell ? std::to_string(stop.cell->col) + "," +
                                                     std::to_string(stop.cell->row)
                                               : std::string("-")) +
                                    " safe below " + std::to_string(stop.safe_below);
                                BotReach part;
                                bot_escape_path_until(g, slot, {p.x, p.y}, speed, h, allow, stop, part);
                                ++(part.suspended ? stopped : whole);
                                // The same search into a reach every search before it was made into
                                // (now and then by the cell-by-cell search, which notes nothing),
                                // which unsets only what the last plain search set.
                                if (++searches % 7 == 0)
                                    escape_cell_by_cell(g, slot, {p.x, p.y}, speed, h, !allow, EscapeGoal::Everything, reused);
                                bot_escape_path_until(g, slot, {p.x, p.y}, speed, h, allow, stop, reused);
                                {
                                    const std::size_t n = w.size();
                                    ASSERT_TRUE(std::equal(reused.arrive.begin(), reused.arrive.begin() + n, part.arrive.begin())) << where << " reused";
                                    ASSERT_TRUE(std::equal(reused.first_dir.begin(), reused.first_dir.begin() + n,
                                                           part.first_dir.begin()))
                                        << where << " reused";
                                    ASSERT_TRUE(std::equal(reused.via_cage.begin(), reused.via_cage.begin() + n,
                                                           part.via_cage.begin()))
                                        << where << " reused";
                                    EXPECT_EQ(reused.soonest_safe, part.soonest_safe) << where << " reused";
                                }
                                if (part.suspended && stop.safe_below != 0) {
                                    ++stopped_safe;
                                    EXPECT_LT(part.soonest_safe, stop.safe_below) << where;
                                }
                                EXPECT_GE(part.soonest_safe, full.soonest_safe) << where;
                                if (part.suspended && stop.cell &&
                                    w.contains(stop.cell->col, stop.cell->row)) {
                                    const std::size_t i = w.index(stop.cell->col, stop.cell->row);
                                    ASSERT_EQ(part.arrive[i], full.arrive[i]) << where;
                                    ASSERT_EQ(part.first_dir[i], full.first_dir[i]) << where;
                                    ASSERT_EQ(part.via_cage[i], full.via_cage[i]) << where;
                                }
                                for (std::size_t i = 0; i < w.size(); ++i) {
                                    if (part.arrive[i] == kNever) continue;
                                    ASSERT_EQ(part.arrive[i], full.arrive[i]) << where << " cell " << i;
                                    ASSERT_EQ(part.first_dir[i], full.first_dir[i]) << where << " cell " << i;
                                }
                                if (allow && part.suspended) {
                                    // Made the reach keeping off curse items, stopped at the same cell or
                                    // not at all: what that search gives, taken up where this one stopped
                                    // when it met none.
                                    for (const bool to_end : {false, true}) {
                                        BotReach off = part;
                                        const ReachStop next = to_end ? ReachStop{} : ReachStop{stop.cell, 0};
                                        bot_escape_path_off_curses_until(g, slot, {p.x, p.y}, speed, h, next, off);
                                        taken_up += !part.met_curse;
                                        const std::string at = where + (to_end ? " off curses to the end" : " off curses");
                                        for (std::size_t i = 0; i < w.size(); ++i) {
                                            if (off.arrive[i] == kNever) continue;
                                            ASSERT_EQ(off.arrive[i], full_off.arrive[i]) << at << " cell " << i;
                                            ASSERT_EQ(off.first_dir[i], full_off.first_dir[i]) << at << " cell " << i;
                                        }
                                        if (off.suspended) {
                                            EXPECT_FALSE(to_end) << at;
                                            bot_finish_reach(g, slot, {p.x, p.y}, speed, h, off);
                                        }
                                        const std::size_t n = w.size();
                                        ASSERT_TRUE(std::equal(off.arrive.begin(), off.arrive.begin() + n, full_off.arrive.begin())) << at;
                                        ASSERT_TRUE(std::equal(off.first_dir.begin(), off.first_dir.begin() + n,
                                                               full_off.first_dir.begin()))
                                            << at;
                                        EXPECT_EQ(off.soonest_safe, full_off.soonest_safe) << at;
                                        EXPECT_EQ(off.met_curse, full_off.met_curse) << at;
                                        EXPECT_FALSE(off.curse_allowed) << at;
                                    }
                                }
                                bot_finish_reach(g, slot, {p.x, p.y}, speed, h, part);
                                EXPECT_FALSE(part.suspended) << where;
                                const std::size_t n = w.size();
                                ASSERT_TRUE(std::equal(part.arrive.begin(), part.arrive.begin() + n,
                                                       full.arrive.begin()))
                                    << where;
                                ASSERT_TRUE(std::equal(part.first_dir.begin(), part.first_dir.begin() + n,
                                                       full.first_dir.begin()))
                                    << where;
                                ASSERT_TRUE(std::equal(part.via_cage.begin(), part.via_cage.begin() + n,
                                                       full.via_cage.begin()))
                                    << where;
                                EXPECT_EQ(part.soonest_safe, full.soonest_safe) << where;
                                EXPECT_EQ(part.met_curse, full.met_curse) << where;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(stopped, 1000u);
    EXPECT_GT(stopped_safe, 300u);
    EXPECT_GT(whole, 300u);
    EXPECT_GT(taken_up, 300u);
}

// A reach the plain search made reading the step's picture, taken up again
// keeping off curse items once that picture is gone (no share lives), is
// still the reach the search keeping off them makes.
TEST(EscapePlain, AReachMadeInTheStepsPictureIsTakenUpWithoutIt) {
    std::size_t taken_up = 0;
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        Game g = played_bot_match(Mode::BattleRoyale, Trick::Galeria, 32, seed, 400);
        for (std::size_t i = 0; i < g.tiles.size(); i += 3) {
            if (g.tiles[i].kind == TileKind::Floor)
                g.tiles[i] = Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
        }
        forget_written_rows(g.written);
        for (std::size_t s = 0; s < g.players.size(); ++s) {
            const Player& p = g.players[s];
            if (!p.alive) continue;
            const auto slot = static_cast<std::uint8_t>(s);
            const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
            const std::uint32_t speed = player_speed(g, slot, c, r);
            BotHazards h;
            bot_hazards(g, slot, BotBombPlan::none(), bot_window(g, c, r), bot_tuning(g, slot), h);
            BotReach reach;
            {
                const BotStepShare share(g);
                escape_plain(g, slot, {p.x, p.y}, speed, h, true, EscapeGoal::Everything, reach);
            }
            if (!reach.resumable) continue;
            ASSERT_TRUE(reach.in_picture) << "slot " << s;
            escape_plain_off_curses(g, slot, {p.x, p.y}, speed, h, reach);
            BotReach careful;
            escape_cell_by_cell(g, slot, {p.x, p.y}, speed, h, false, EscapeGoal::Everything, careful);
            expect_plain_reach_as_cells(reach, careful, h, "seed " + std::to_string(seed) + " slot " + std::to_string(s));
            ++taken_up;
        }
    }
    EXPECT_GT(taken_up, 10u);
}

// More curse cells entered than the reach lists, with floor cells past them
// that only curse cells lead to: keeping off curse items must still give
// what the search keeping off them gives.
TEST(EscapePlain, KeepingOffManyCurseCellsAsASearchWould) {
    const Tile curse{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
    // A match with one bot at (1, row) and what keeping off curse items leaves it.
    const auto expect_kept_off = [&](Game& g, std::int32_t row, const std::string& where, BotReach& careful) {
        testing::place(g.players[0], 1, row);
        g.players[0].bot = BotMemory{};
        ASSERT_TRUE(escape_is_plain(g));
        const BotWindow w = bot_window(g, 1, row);
        BotHazards h;
        bot_hazards(g, 0, BotBombPlan::none(), w, bot_tuning(BotLevel::Hard, false), h);
        const Position pos{g.players[0].x, g.players[0].y};
        BotReach reach;
        escape_plain(g, 0, pos, 11, h, true, EscapeGoal::Everything, reach);
        ASSERT_TRUE(reach.met_curse) << where;
        EXPECT_EQ(reach.curse_count, kMaxCurseEntries) << where;
        EXPECT_TRUE(reach.curse_led) << where;
        bot_keep_off_curses(g, 0, pos, 11, h, reach);
        escape_cell_by_cell(g, 0, pos, 11, h, false, EscapeGoal::Everything, careful);
        expect_plain_reach_as_cells(reach, careful, h, where);
    };
    // Curse cells all round, and floor cells past them that only curse
    // cells lead to, with a curse-free corridor from the start or none.
    for (const std::int32_t corridor : {0, 5, 11}) {
        Game g = testing::walled(15, 13, 1);
        for (std::int32_t r = 1; r < 12; ++r) {
            for (std::int32_t c = 1; c < 14; ++c) testing::set_tile(g, c, r, curse);
        }
        for (std::int32_t c = 1; c <= 1 + corridor; ++c) testing::set_tile(g, c, 1, floor_tile());
        for (const GridCell cell : {GridCell{5, 5}, GridCell{9, 3}, GridCell{12, 10}, GridCell{7, 11}, GridCell{13, 6}})
            testing::set_tile(g, cell.col, cell.row, floor_tile());
        const std::string where = "corridor of " + std::to_string(corridor);
        BotReach careful;
        expect_kept_off(g, 1, where, careful);
        // Keeping off curse items, the bot reaches the corridor's end and none of the floor past the curse cells.
        EXPECT_NE(careful.arrival_at(1 + corridor, 1), kNever) << where;
        EXPECT_EQ(careful.arrival_at(5, 5), kNever) << where;
    }
    // A corridor with a curse cell in a pocket above and below every other
    // cell of it: the corridor's cells enter every curse cell, so the list
    // runs out while a corridor cell, not a curse cell, is looked at.
    Game g = testing::walled(25, 7, 1);
    for (std::int32_t r = 1; r < 6; ++r) {
        for (std::int32_t c = 1; c < 24; ++c) {
            const bool pocket = (r == 2 || r == 4) && c % 2 == 0;
            testing::set_tile(g, c, r, r == 3 ? floor_tile() : pocket ? curse : wall_tile());
        }
    }
    BotReach careful;
    expect_kept_off(g, 3, "pockets", careful);
    EXPECT_NE(careful.arrival_at(23, 3), kNever);
}

// The framed window both searches read holds what each cell lets a walker
// do, whether the window is the whole grid, inside it or partly off it,
// read from the step's pictures or from the match.
TEST(EscapePlain, TheFramedWindowIsWhatEachCellAllows) {
    struct Case {
        Mode mode;
        std::uint8_t players;
        int steps;
    };
    const Case cases[] = {{Mode::Classic, 4, 600}, {Mode::BattleRoyale, 32, 600}};
    std::size_t looked = 0;
    for (const Case& k : cases) {
        Game g = played_bot_match(k.mode, Trick::Galeria, k.players, 4, k.steps);
        for (std::size_t i = 0; i < g.tiles.size(); i += 7) {
            if (g.tiles[i].kind == TileKind::Floor) g.tiles[i] = Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
        }
        forget_written_rows(g.written);
        // The border is walls: some of it opened, so that a window's edge rows and columns show.
        for (std::int32_t i = 1; i < 9; i += 2) {
            for (const GridCell cell : {GridCell{i, 0}, GridCell{0, i}, GridCell{g.width - 1, i}, GridCell{i, g.height - 1}})
                set_tile(g, cell.col, cell.row, Tile{TileKind::Floor, 0, 0});
        }
        ASSERT_FALSE(g.bombs.empty());
        const Bomb& b = g.bombs.front();
        // Windows of at most kMaxWindowCells cells, as the framed window holds.
        const std::vector<BotWindow> windows = {
            bot_window(g, cell_of(b.x), cell_of(b.y)),
            {0, 0, std::min(g.width, 25), std::min(g.height, 25)},
            {-3, -2, std::min(g.width, 20), std::min(g.height, 20)},
            {g.width - 9, g.height - 6, 14, 11},
            {2, 1, 1, 9},
        };
        for (const BotWindow& w : windows) {
            ASSERT_LE(w.size(), kMaxWindowCells);
            for (const bool shared : {false, true}) {
                std::optional<BotStepShare> share;
                if (shared) share.emplace(g);
                for (const bool over_bombs : {false, true}) {
                    for (const bool three : {false, true}) {
                        EscapeWindow framed;
                        frame_escape_window(g, w, over_bombs, framed, three);
                        const std::int32_t pw = w.w + 2;
                        for (std::int32_t r = -1; r <= w.h; ++r) {
                            for (std::int32_t c = -1; c <= w.w; ++c) {
                                const std::int32_t gc = w.x0 + c, gr = w.y0 + r;
                                const bool inside = c >= 0 && r >= 0 && c < w.w && r < w.h;
                                std::uint8_t want = 0;
                                if (inside && bot_passable(g, gc, gr, false, over_bombs)) want = 1;
                                else if (inside && bot_passable(g, gc, gr, true, over_bombs)) want = three ? 3 : 2;
                                ASSERT_EQ(framed[static_cast<std::size_t>((r + 1) * pw + c + 1)], want)
                                    << mode_name(k.mode) << " window " << w.x0 << "," << w.y0 << " " << w.w << "x"
                                    << w.h << " cell " << gc << "," << gr << (shared ? " shared" : "")
                                    << (over_bombs ? " over bombs" : "") << (three ? " three" : "");
                                ++looked;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(looked, 10000u);
}

}  // namespace
}  // namespace kestrova::core
