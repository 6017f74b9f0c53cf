// What one step's bots read through the shared pictures of the grid must be
// what each would read from the match itself: hazards and reach are
// compared cell by cell with and without a share, on matches played on
// until bombs, fire, curse items and walls lie about.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/bots/bot_driver.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/bots/played_bot_match.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/match_phases.hpp"
#include "core/game/speed.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {
namespace {

struct Seen {
    BotHazards hazards;
    BotReach reach;
    BotReach careful;  // curse items kept off
};

void look(const Game& g, std::uint8_t slot, const BotBombPlan& plan, Seen& out) {
    const Player& p = g.players[slot];
    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
    const BotWindow w = bot_window(g, c, r);
    bot_hazards(g, slot, plan, w, bot_tuning(g, slot), out.hazards);
    const std::uint32_t speed = player_speed(g, slot, c, r);
    bot_escape_path(g, slot, {p.x, p.y}, speed, out.hazards, true, out.reach);
    bot_escape_path(g, slot, {p.x, p.y}, speed, out.hazards, false, out.careful);
}

void expect_same_reach(const BotReach& a, const BotReach& b, const std::string& where) {
    ASSERT_EQ(a.window, b.window) << where;
    const std::size_t n = a.window.size();
    EXPECT_TRUE(std::equal(a.arrive.begin(), a.arrive.begin() + n, b.arrive.begin())) << where;
    EXPECT_TRUE(std::equal(a.first_dir.begin(), a.first_dir.begin() + n, b.first_dir.begin())) << where;
    EXPECT_TRUE(std::equal(a.via_cage.begin(), a.via_cage.begin() + n, b.via_cage.begin())) << where;
    EXPECT_EQ(a.met_curse, b.met_curse) << where;
    EXPECT_EQ(a.soonest_safe, b.soonest_safe) << where;
}

TEST(BotStepShare, TheSharedPicturesChangeNothingABotSees) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 900},  {Mode::Classic, Trick::Gaiolas, 4, 900},
        {Mode::Classic, Trick::Alagada, 4, 900},  {Mode::Classic, Trick::Britagem, 4, 900},
        {Mode::GoldRush, Trick::Galeria, 4, 900}, {Mode::BattleRoyale, Trick::Galeria, 32, 700},
    };
    std::size_t compared = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            for (std::size_t s = 0; s < g.players.size(); ++s) {
                const Player& p = g.players[s];
                if (!p.alive) continue;
                const auto slot = static_cast<std::uint8_t>(s);
                const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) + " slot " +
                                          std::to_string(s);
                const BotBombPlan plans[] = {
                    BotBombPlan::none(),
                    BotBombPlan{cell_of(p.x), cell_of(p.y), p.fire, static_cast<std::uint8_t>(p.pierce ? 1 : 0)}};
                for (const BotBombPlan& plan : plans) {
                    Seen alone, shared;
                    look(g, slot, plan, alone);
                    {
                        const BotStepShare share(g);
                        look(g, slot, plan, shared);
                    }
                    const std::size_t n = alone.hazards.window.size();
                    ASSERT_EQ(alone.hazards.window, shared.hazards.window) << where;
                    EXPECT_TRUE(std::equal(alone.hazards.danger_from.begin(), alone.hazards.danger_from.begin() + n,
                                           shared.hazards.danger_from.begin()))
                        << where;
                    // A cell's last step means something only where its first is set.
                    for (std::size_t i = 0; i < n; ++i) {
                        if (alone.hazards.danger_from[i] == kNever) continue;
                        EXPECT_EQ(alone.hazards.danger_until[i], shared.hazards.danger_until[i]) << where << " cell " << i;
                    }
                    EXPECT_TRUE(std::equal(alone.hazards.caged.begin(), alone.hazards.caged.begin() + n,
                                           shared.hazards.caged.begin()))
                        << where;
                    expect_same_reach(alone.reach, shared.reach, where);
                    expect_same_reach(alone.careful, shared.careful, where);
                    ++compared;
                }
                // A walker in boots crosses bombs: the other picture, framed or not.
                Game booted = g;
                booted.players[s].boots = true;
                Seen alone, shared;
                look(booted, slot, BotBombPlan::none(), alone);
                {
                    const BotStepShare share(booted);
                    look(booted, slot, BotBombPlan::none(), shared);
                }
                expect_same_reach(alone.reach, shared.reach, where + " in boots");
                expect_same_reach(alone.careful, shared.careful, where + " in boots");
            }
        }
    }
    EXPECT_GT(compared, 100u);
}

// Within one share, the bots take the bombs' forecasts the first of them
// worked out, and the hazards a bot before them worked out over the whole
// grid from the same forecasts (in a classic arena, whose window is the
// whole grid, and in a battle royale, whose windows mostly keep every bomb):
// every bot in turn, with and without a planned bomb in either order, must
// see what it sees alone. A remote bomb's owner sees the bombs otherwise, so
// it must not be handed the others' picture; a bot that notices bombs late
// takes the picture of its own rules with its own bombs laid over it, unless
// one of them lights what the picture does not hold.
TEST(BotStepShare, BotsOfOneShareSeeTheHazardsEachSeesAlone) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 900},        {Mode::Classic, Trick::Paiol, 4, 900},
        {Mode::Classic, Trick::Britagem, 4, 900},       {Mode::Classic, Trick::Escorada, 4, 900},
        {Mode::Classic, Trick::Ramal, 4, 900},          {Mode::Classic, Trick::Gaiolas, 4, 900},
        {Mode::Classic, Trick::Termal, 4, 900},         {Mode::GoldRush, Trick::Galeria, 4, 900},
        {Mode::Deathmatch, Trick::Cristal, 4, 900},     {Mode::BattleRoyale, Trick::Galeria, 32, 700},
        {Mode::BattleRoyale, Trick::Galeria, 32, 1500},
    };
    // A cell's last step means something only where its first is set.
    const auto same_hazards = [](const BotHazards& a, const BotHazards& b) {
        const std::size_t n = a.window.size();
        if (a.window != b.window || !std::equal(a.danger_from.begin(), a.danger_from.begin() + n, b.danger_from.begin()) ||
            !std::equal(a.caged.begin(), a.caged.begin() + n, b.caged.begin()))
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (a.danger_from[i] != kNever && a.danger_until[i] != b.danger_until[i]) return false;
        }
        return true;
    };
    std::size_t compared = 0, with_bombs = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            for (const bool altered : {false, true}) {
                if (altered) {
                    // Slot 1 owns a remote bomb (laid if it has none) and slot 2 notices bombs late.
                    const auto mine = std::find_if(g.bombs.begin(), g.bombs.end(), [](const Bomb& b) { return b.owner == 1; });
                    if (mine != g.bombs.end()) {
                        mine->remote = true;
                    } else if (!g.bombs.empty()) {
                        Bomb b = g.bombs.front();
                        b.owner = 1;
                        b.remote = true;
                        b.x = g.players[1].x;
                        b.y = g.players[1].y;
                        g.bombs.push_back(b);
                    }
                    g.players[2].bot_level = BotLevel::Rookie;
                    // Slots 3 and 5 notice others' bombs late. Slot 3 has just laid a
                    // long bomb on its cell, two cells from a barrel set down there,
                    // which its own walk lights; beside slot 5 lies an old short bomb
                    // of slot 6's one cell from a barrel, which the others' light.
                    const auto beside_barrel = [&](std::size_t s, std::uint8_t owner, std::uint16_t age, std::uint8_t range,
                                                   std::int32_t gap) {
                        if (std::max<std::size_t>(s, owner) >= g.players.size()) return;
                        g.players[s].bot_level = BotLevel::Easy;
                        const std::int32_t c = cell_of(g.players[s].x), r = cell_of(g.players[s].y);
                        const auto floor = [&](std::int32_t x, std::int32_t y) {
                            return in_grid(g, x, y) && tile_at(g, x, y).kind == TileKind::Floor;
                        };
                        const auto way = std::find_if(std::begin(kAllDirs), std::end(kAllDirs), [&](Dir d) {
                            return floor(c + dir_dx(d), r + dir_dy(d)) && floor(c + 2 * dir_dx(d), r + 2 * dir_dy(d));
                        });
                        if (g.bombs.empty() || way == std::end(kAllDirs)) return;
                        const std::int32_t bc = c + (2 - gap) * dir_dx(*way), br = r + (2 - gap) * dir_dy(*way);
                        set_tile(g, c + 2 * dir_dx(*way), r + 2 * dir_dy(*way), Tile{TileKind::Barrel, 0, 0});
                        Bomb b = g.bombs.front();
                        b.owner = owner;
                        b.remote = false;
                        b.age = age;
                        b.range = range;
                        b.x = cell_centre(bc);
                        b.y = cell_centre(br);
                        g.bombs.push_back(b);
                    };
                    beside_barrel(3, 3, 0, 6, 2);
                    beside_barrel(5, 6, 1000, 1, 1);
                    // And an old bomb of slot 7's in flight over slot 9, who notices
                    // bombs late too: late bots leave it out, the others follow it to
                    // where it lands.
                    if (g.players.size() > 9 && !g.bombs.empty()) {
                        g.players[9].bot_level = BotLevel::Easy;
                        Bomb b = g.bombs.front();
                        b.owner = 7;
                        b.remote = false;
                        b.age = 1000;
                        b.state = bomb_state::Flying{0, 2, 3, 0, Dir::Right};
                        b.x = g.players[9].x;
                        b.y = g.players[9].y;
                        g.bombs.push_back(b);
                    }
                    // And the walls falling in, which every bot's hazards hold.
                    g.rules.sudden_death = true;
                    g.round_steps = std::max(g.round_steps, sudden_death_start(g) + 30);
                }
                with_bombs += !g.bombs.empty();
                // Plans at the bot's own cell, beside a bomb (its blast sets
                // that bomb off), two cells from a bomb with a short reach
                // (the bomb's blast may reach it, not it the bomb), beside
                // a barrel (which it would light) and beside a remote bomb
                // (which it sets off sooner than that bomb's own end).
                constexpr std::size_t kPlans = 5;
                const auto remote = std::find_if(g.bombs.begin(), g.bombs.end(), [](const Bomb& b) { return b.remote; });
                std::vector<std::array<BotBombPlan, kPlans>> plans(g.players.size());
                std::vector<Seen> alone(g.players.size());
                std::vector<std::array<Seen, kPlans>> alone_planned(g.players.size());
                std::vector<GridCell> barrels;
                for (std::int32_t r = 0; r < g.height; ++r) {
                    for (std::int32_t c = 0; c + 1 < g.width; ++c) {
                        if (tile_at(g, c, r).kind == TileKind::Barrel) barrels.push_back({c + 1, r});
                    }
                }
                for (std::size_t s = 0; s < g.players.size(); ++s) {
                    const Player& p = g.players[s];
                    const auto pierce = static_cast<std::uint8_t>(p.pierce ? 1 : 0);
                    plans[s].fill(BotBombPlan{cell_of(p.x), cell_of(p.y), p.fire, pierce});
                    if (!g.bombs.empty()) {
                        const Bomb& b = g.bombs[s % g.bombs.size()];
                        if (in_grid(g, cell_of(b.x) + 1, cell_of(b.y))) plans[s][1] = BotBombPlan{cell_of(b.x) + 1, cell_of(b.y), 2, pierce};
                        if (in_grid(g, cell_of(b.x), cell_of(b.y) + 2)) plans[s][2] = BotBombPlan{cell_of(b.x), cell_of(b.y) + 2, 1, 0};
                    }
                    if (!barrels.empty()) {
                        const GridCell c = barrels[s % barrels.size()];
                        plans[s][3] = BotBombPlan{c.col, c.row, 1, 0};
                    }
                    if (remote != g.bombs.end() && in_grid(g, cell_of(remote->x), cell_of(remote->y) + 1))
                        plans[s][4] = BotBombPlan{cell_of(remote->x), cell_of(remote->y) + 1, 2, pierce};
                    look(g, static_cast<std::uint8_t>(s), BotBombPlan::none(), alone[s]);
                    for (std::size_t j = 0; j < kPlans; ++j) look(g, static_cast<std::uint8_t>(s), plans[s][j], alone_planned[s][j]);
                }
                for (const bool planned_first : {false, true}) {
                    const BotStepShare share(g);
                    for (std::size_t s = 0; s < g.players.size(); ++s) {
                        const auto slot = static_cast<std::uint8_t>(s);
                        const std::string where = std::string(mode_name(k.mode)) + " trick " +
                                                  std::to_string(static_cast<int>(k.trick)) + " seed " +
                                                  std::to_string(seed) + (altered ? " altered" : "") +
                                                  (planned_first ? " planned first" : "") + " slot " + std::to_string(s);
                        Seen plain;
                        std::array<Seen, kPlans> planned;
                        // As an earlier visit's window leaves them: a cut from the map must not read those.
                        plain.hazards.danger_until.fill(kForever - 1);
                        for (Seen& seen : planned) seen.hazards.danger_until.fill(kForever - 1);
                        if (planned_first) look(g, slot, plans[s][0], planned[0]);
                        look(g, slot, BotBombPlan::none(), plain);
                        if (!planned_first) look(g, slot, plans[s][0], planned[0]);
                        for (std::size_t j = 1; j < kPlans; ++j) look(g, slot, plans[s][j], planned[j]);
                        EXPECT_TRUE(same_hazards(plain.hazards, alone[s].hazards)) << where;
                        // As a visit asks for its own, after the bot before it asked for its.
                        BotHazards scratch;
                        const BotHazards& seen = bot_hazards_seen(g, slot, plain.hazards.window, bot_tuning(g, slot), scratch);
                        EXPECT_TRUE(same_hazards(seen, alone[s].hazards)) << where << " seen";
                        for (std::size_t j = 0; j < kPlans; ++j)
                            EXPECT_TRUE(same_hazards(planned[j].hazards, alone_planned[s][j].hazards)) << where << " plan " << j;
                        expect_same_reach(plain.reach, alone[s].reach, where);
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 400u);
    EXPECT_GT(with_bombs, 30u);
}

// The hazards the bots of a step share are taken over by the next step
// while nothing but the time changed; they must be what that step works out
// alone, step after step, as bombs are laid, go off, light barrels and
// crates and their fire dies down, and on copies changed between two steps
// (a state decoded, a round begun anew), which only what they hold tells
// apart. The miners walk and lay bombs as a script tells them, so that no
// bot's share comes between the test's.
TEST(BotStepShare, HazardsKeptFromStepToStepAreTheStepsOwn) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 200},
        {Mode::Classic, Trick::Paiol, 4, 200},
        {Mode::Deathmatch, Trick::Cristal, 4, 200},
        {Mode::GoldRush, Trick::Galeria, 4, 200},
    };
    const auto same_hazards = [](const BotHazards& a, const BotHazards& b) {
        const std::size_t n = a.window.size();
        if (a.window != b.window || !std::equal(a.danger_from.begin(), a.danger_from.begin() + n, b.danger_from.begin()) ||
            !std::equal(a.caged.begin(), a.caged.begin() + n, b.caged.begin()))
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (a.danger_from[i] != kNever && a.danger_until[i] != b.danger_until[i]) return false;
        }
        return true;
    };
    std::size_t compared = 0, with_bombs = 0, with_fire = 0, altered_asked = 0, laid_asked = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            for (Player& p : g.players) p.bot.reset();
            std::uint64_t script = seed * 0x9E3779B97F4A7C15ull;
            const auto ask = [&](const Game& at, const std::string& where) {
                const Player& p = at.players[0];
                const BotWindow w = bot_window(at, cell_of(p.x), cell_of(p.y));
                const BotTuning tuning = bot_tuning(BotLevel::Hard, false);
                const BotBombPlan plan{cell_of(p.x), cell_of(p.y), p.fire, static_cast<std::uint8_t>(p.pierce ? 1 : 0)};
                BotHazards alone, alone_planned;
                bot_hazards(at, 0, BotBombPlan::none(), w, tuning, alone);
                bot_hazards(at, 0, plan, w, tuning, alone_planned);
                const BotStepShare share(at);
                const BlastCellsShare blasts(at, shared_blast_tiles(at));
                BotHazards scratch, planned;
                const BotHazards& seen = bot_hazards_seen(at, 0, w, tuning, scratch);
                ASSERT_TRUE(same_hazards(seen, alone)) << where;
                bot_hazards(at, 0, plan, w, tuning, planned);
                ASSERT_TRUE(same_hazards(planned, alone_planned)) << where << " planned";
                ++compared;
            };
            // Beside the last bomb, a floor cell its blast reaches.
            const auto beside_bomb = [](const Game& at, GridCell& out) {
                const std::int32_t c = cell_of(at.bombs.back().x), r = cell_of(at.bombs.back().y);
                for (const Dir d : kAllDirs) {
                    out = {c + dir_dx(d), r + dir_dy(d)};
                    if (in_grid(at, out.col, out.row) && tile_at(at, out.col, out.row).kind == TileKind::Floor) return true;
                }
                return false;
            };
            // A copy a step on from what the share last saw, but for a bomb's
            // fuse or place, the fire, a tile, or a barrel the step before (laid
            // on a copy then) that is a prop now: as a decoded state or a new
            // round may hold. The first four are asked before the step as played.
            // Clears a line of floor from an older bomb to a cell just past its
            // reach and one more beyond (crates and items taken away), and finds
            // that cell no blast reaches: where a bomb laid next step lights what
            // the older bomb does not.
            const auto clear_line = [](Game& at, GridCell& out, Dir& way, std::size_t& older) {
                for (older = 0; older < at.bombs.size(); ++older) {
                    const Bomb& b = at.bombs[older];
                    const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
                    for (const Dir d : kAllDirs) {
                        bool open = true;
                        for (std::int32_t k = 1; k <= b.range + 2 && open; ++k) {
                            const std::int32_t x = c + k * dir_dx(d), y = r + k * dir_dy(d);
                            if (!in_grid(at, x, y) || bomb_at(at, x, y)) open = false;
                            else {
                                const TileKind kind = tile_at(at, x, y).kind;
                                open = kind == TileKind::Floor || kind == TileKind::Crate || kind == TileKind::ItemTile;
                            }
                        }
                        if (!open) continue;
                        out = {c + (b.range + 1) * dir_dx(d), r + (b.range + 1) * dir_dy(d)};
                        const bool reached = std::any_of(at.bombs.begin(), at.bombs.end(), [&](const Bomb& o) {
                            return blast_cells(at, cell_of(o.x), cell_of(o.y), o.range, o.pierce).contains(out.col, out.row);
                        });
                        if (reached) continue;
                        for (std::int32_t k = 1; k <= b.range + 2; ++k)
                            set_tile(at, c + k * dir_dx(d), r + k * dir_dy(d), Tile{TileKind::Floor, 0, 0});
                        way = d;
                        return true;
                    }
                }
                return false;
            };
            const auto lay = [](Game& at, GridCell cell, std::uint8_t range, std::uint16_t fuse) {
                Bomb b;
                b.id = at.next_bomb_id++;
                b.x = cell_centre(cell.col);
                b.y = cell_centre(cell.row);
                b.fuse = fuse;
                b.range = range;
                at.bombs.push_back(b);
            };
            int altered = -1;
            GridCell barrel{};
            static constexpr const char* kAltered[] = {"fuse changed", "bomb moved", "fire out", "crate set", "barrel now a prop"};
            for (int i = 0; i < 400 && g.phase.kind != PhaseKind::MatchOver; ++i) {
                for (Player& p : g.players) {
                    script = script * 6364136223846793005ull + 1442695040888963407ull;
                    const auto roll = static_cast<unsigned>(script >> 33);
                    p.input = static_cast<PlayerInput>(input::dir_bit(static_cast<Dir>(roll % 4)) |
                                                       (roll % 23 == 0 ? input::kAction : 0));
                }
                g.events.clear();
                step(g);
                const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                          " step " + std::to_string(i);
                with_bombs += !g.bombs.empty();
                with_fire += std::any_of(g.flames.begin(), g.flames.end(), [](const Flame& f) { return f.timer != 0; });
                if (altered >= 0 && !g.bombs.empty()) {
                    Game c = g;
                    GridCell at{};
                    switch (altered) {
                        case 0: c.bombs.back().fuse = static_cast<std::uint16_t>(c.bombs.back().fuse / 2 + 1); break;
                        case 1:
                            if (beside_bomb(c, at)) c.bombs.back().x = cell_centre(at.col);
                            break;
                        case 2:
                            for (Flame& f : c.flames) f.timer = 0;
                            break;
                        case 3:
                            if (beside_bomb(c, at)) set_tile(c, at.col, at.row, Tile{TileKind::Crate, 0, 0});
                            break;
                        default: break;
                    }
                    ask(c, where + " " + kAltered[altered]);
                    ++altered_asked;
                }
                altered = -1;
                ask(g, where);
                if ((i % 25 == 1 || i % 25 == 7 || i % 25 == 18) && !g.bombs.empty()) {
                    // The next step, a bomb laid just past an older one's reach: a short
                    // one whose blast sets the older off sooner, or one beside a barrel;
                    // or one within the older one's reach, which stops its arm.
                    const bool keg = i % 25 == 18, within = i % 25 == 7;
                    Game a = g;
                    GridCell at{};
                    Dir way = Dir::Up;
                    std::size_t older = 0;
                    if (clear_line(a, at, way, older)) {
                        const std::uint32_t id = a.bombs[older].id;
                        const auto range = static_cast<std::uint8_t>(a.bombs[older].range + 1);
                        if (keg) set_tile(a, at.col + dir_dx(way), at.row + dir_dy(way), Tile{TileKind::Barrel, 0, 0});
                        ask(a, where + " line cleared");
                        for (Player& p : a.players) p.input = 0;
                        step(a);
                        const bool there = std::any_of(a.bombs.begin(), a.bombs.end(), [&](const Bomb& b) { return b.id == id; });
                        if (within) at = {at.col - (range - 1) * dir_dx(way), at.row - (range - 1) * dir_dy(way)};
                        if (there && !bomb_at(a, at.col, at.row)) {
                            lay(a, at, keg || within ? 1 : range, keg || within ? kBombFuse : 3);
                            ask(a, where + (keg ? " laid beside a barrel" : within ? " laid in reach" : " laid beside an older bomb"));
                            ++laid_asked;
                        }
                    }
                }
                if (i % 25 != 12 || g.bombs.empty()) continue;
                altered = (i / 25) % 5;
                if (altered == 4) {
                    // Both copies here: the step's own read of the tiles would come between.
                    altered = -1;
                    Game a = g;
                    if (!beside_bomb(a, barrel)) continue;
                    set_tile(a, barrel.col, barrel.row, Tile{TileKind::Barrel, 0, 0});
                    ask(a, where + " barrel set");
                    step(a);
                    if (a.bombs.empty() || tile_at(a, barrel.col, barrel.row).kind != TileKind::Barrel) continue;
                    set_tile(a, barrel.col, barrel.row, Tile{TileKind::Prop, 0, 0});
                    ask(a, where + " " + kAltered[4]);
                    ++altered_asked;
                }
            }
        }
    }
    EXPECT_GT(altered_asked, 60u);
    EXPECT_GT(laid_asked, 20u);
    EXPECT_GT(compared, 2000u);
    EXPECT_GT(with_bombs, 1000u);
    EXPECT_GT(with_fire, 300u);
}

// Two slots that planned_hazards_alike calls alike are given the same
// hazards with a planned bomb, alone and within a step's share: the trap
// check asks once for the opponents it calls alike. Curses, powder and
// remote bombs are handed about so that some are not.
TEST(BotStepShare, PlannedHazardsOfSlotsAlikeAreTheSame) {
    const BotMatchCase cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 600},
        {Mode::Classic, Trick::Termal, 4, 600},
        {Mode::Deathmatch, Trick::Cristal, 4, 600},
        {Mode::BattleRoyale, Trick::Galeria, 32, 700},
    };
    std::size_t alike = 0, unlike = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            if (g.bombs.empty()) continue;
            g.players[1].curse = Curse::ShortFuse;
            g.players[2].powder = !g.players[2].powder;
            if (seed == 2) g.bombs.front().remote = true;
            const BotTuning tuning = bot_tuning(BotLevel::Normal, true);
            for (std::size_t a = 0; a < g.players.size(); ++a) {
                const Player& p = g.players[a];
                const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
                const BotWindow w = bot_window(g, c, r);
                const BotBombPlan plan{c, r, p.fire, static_cast<std::uint8_t>(p.pierce ? 1 : 0)};
                for (std::size_t b = a + 1; b < g.players.size(); ++b) {
                    const auto sa = static_cast<std::uint8_t>(a), sb = static_cast<std::uint8_t>(b);
                    if (!planned_hazards_alike(g, sa, sb, tuning)) {
                        ++unlike;
                        continue;
                    }
                    ++alike;
                    const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                              " slots " + std::to_string(a) + " " + std::to_string(b);
                    BotHazards ha, hb;
                    bot_hazards(g, sa, plan, w, tuning, ha);
                    bot_hazards(g, sb, plan, w, tuning, hb);
                    const std::size_t n = w.size();
                    ASSERT_EQ(ha.window, hb.window) << where;
                    EXPECT_TRUE(std::equal(ha.danger_from.begin(), ha.danger_from.begin() + n, hb.danger_from.begin())) << where;
                    for (std::size_t i = 0; i < n; ++i) {
                        if (ha.danger_from[i] == kNever) continue;
                        ASSERT_EQ(ha.danger_until[i], hb.danger_until[i]) << where << " cell " << i;
                    }
                    const BotStepShare share(g);
                    BotHazards sa_shared, sb_shared;
                    bot_hazards(g, sa, plan, w, tuning, sa_shared);
                    bot_hazards(g, sb, plan, w, tuning, sb_shared);
                    EXPECT_TRUE(std::equal(ha.danger_from.begin(), ha.danger_from.begin() + n, sb_shared.danger_from.begin()))
                        << where << " shared";
                    EXPECT_TRUE(std::equal(sa_shared.danger_from.begin(), sa_shared.danger_from.begin() + n,
                                           sb_shared.danger_from.begin()))
                        << where << " shared";
                }
            }
        }
    }
    EXPECT_GT(alike, 300u);
    EXPECT_GT(unlike, 100u);
}

// A crystal turns a blast's arm off its centre's row and column: a planned
// bomb on such a cell is set off by the bomb whose arm turned there, and a
// planned bomb whose own arm turns sets off a bomb lying on it. Within a share
// both must be found as alone.
TEST(BotStepShare, ArmsTurnedByCrystalsReachPlansAndBombsAsAlone) {
    const BotMatchCase cases[] = {{Mode::Classic, Trick::Cristal, 4, 40}, {Mode::Deathmatch, Trick::Cristal, 4, 40}};
    std::size_t turned = 0;
    for (const BotMatchCase& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const Game played = played_bot_match(k.mode, k.trick, k.players, seed, k.steps);
            // A floor cell whose blast reaches a floor cell off its row and column.
            std::size_t here = 0;
            for (std::int32_t r = 0; r < played.height && here < 12; ++r) {
                for (std::int32_t c = 0; c < played.width && here < 12; ++c) {
                    if (tile_at(played, c, r).kind != TileKind::Floor || bomb_at(played, c, r)) continue;
                    const BlastCells blast = blast_cells(played, c, r, 4, false);
                    const auto off = std::find_if(blast.begin(), blast.end(), [&](const GridCell& x) {
                        return x.col != c && x.row != r && tile_at(played, x.col, x.row).kind == TileKind::Floor &&
                               !bomb_at(played, x.col, x.row);
                    });
                    if (off == blast.end()) continue;
                    const GridCell from{c, r}, to = *off;
                    // Laid at `lies`, the bomb goes off at `fuse`; the plan is at `plan`.
                    const auto check = [&](GridCell lies, std::uint16_t fuse, GridCell plan, std::uint8_t plan_range,
                                           std::uint8_t bomb_range, const std::string& what) {
                        Game g = played;
                        Bomb b;
                        b.id = g.next_bomb_id++;
                        b.x = cell_centre(lies.col);
                        b.y = cell_centre(lies.row);
                        b.fuse = fuse;
                        b.range = bomb_range;
                        g.bombs.push_back(b);
                        const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                                  " " + what + " " + std::to_string(c) + "," + std::to_string(r);
                        const BotTuning tuning = bot_tuning(BotLevel::Hard, false);
                        const BotWindow w = bot_window(g, cell_of(g.players[0].x), cell_of(g.players[0].y));
                        const BotBombPlan bomb_plan{plan.col, plan.row, plan_range, 0};
                        BotHazards alone, shared;
                        bot_hazards(g, 0, bomb_plan, w, tuning, alone);
                        {
                            const BotStepShare share(g);
                            const BlastCellsShare blasts(g, shared_blast_tiles(g));
                            BotHazards scratch;
                            bot_hazards_seen(g, 0, w, tuning, scratch);
                            bot_hazards(g, 0, bomb_plan, w, tuning, shared);
                        }
                        const std::size_t n = w.size();
                        ASSERT_EQ(alone.window, shared.window) << where;
                        EXPECT_TRUE(std::equal(alone.danger_from.begin(), alone.danger_from.begin() + n, shared.danger_from.begin()))
                            << where;
                        for (std::size_t i = 0; i < n; ++i) {
                            if (alone.danger_from[i] == kNever) continue;
                            ASSERT_EQ(alone.danger_until[i], shared.danger_until[i]) << where << " cell " << i;
                        }
                    };
                    // The bomb's arm turns onto the plan, which it sets off sooner than its own fuse.
                    check(from, 20, to, 1, 4, "plan on a turned arm");
                    // The plan's arm turns onto a bomb going off later, which it sets off sooner.
                    check(to, 400, from, 4, 1, "bomb on a turned arm");
                    ++turned, ++here;
                }
            }
        }
    }
    EXPECT_GT(turned, 20u);
}

// Keeping off curse items by trimming the reach that allowed them gives what
// a search keeping off them gives, on matches as played and with curse items
// strewn over their floors.
TEST(BotStepShare, KeepingOffCursesTrimsTheReachAsASearchWould) {
    struct Case {
        Mode mode;
        Trick trick;
        std::uint8_t players;
    };
    const Case cases[] = {
        {Mode::Classic, Trick::Galeria, 4},  {Mode::Classic, Trick::Gaiolas, 4},  {Mode::Classic, Trick::Alagada, 4},
        {Mode::GoldRush, Trick::Galeria, 4}, {Mode::BattleRoyale, Trick::Galeria, 32},
    };
    std::size_t trimmed = 0, searched = 0;
    for (const Case& k : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(k.mode, k.trick, k.players, seed, 700);
            for (const bool strewn : {false, true}) {
                if (strewn) {
                    for (std::size_t i = 0; i < g.tiles.size(); i += 5) {
                        if (g.tiles[i].kind == TileKind::Floor) g.tiles[i] = Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0};
                    }
                    forget_written_rows(g.written);
                }
                for (std::size_t s = 0; s < g.players.size(); ++s) {
                    const Player& p = g.players[s];
                    if (!p.alive) continue;
                    const auto slot = static_cast<std::uint8_t>(s);
                    Seen seen;
                    look(g, slot, BotBombPlan::none(), seen);
                    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
                    BotReach trimmed_reach = seen.reach;
                    const bool again = trimmed_reach.curse_led;
                    bot_keep_off_curses(g, slot, {p.x, p.y}, player_speed(g, slot, c, r), seen.hazards, trimmed_reach);
                    const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                              (strewn ? " strewn" : "") + " slot " + std::to_string(s);
                    expect_same_reach(trimmed_reach, seen.careful, where);
                    if (seen.reach.met_curse) (again ? searched : trimmed) += 1;
                }
            }
        }
    }
    EXPECT_GT(trimmed, 10u) << searched << " searched again";
    EXPECT_GT(searched, 5u) << trimmed;
}

// The footing is kept from step to step for the rows whose tiles did not
// change: a changed tile, in this match or in another of the same size,
// shows in the next step's picture, and every cell reads as the tile says.
TEST(BotStepShare, TheFootingFollowsChangedTiles) {
    Game g = played_bot_match(Mode::Classic, Trick::Galeria, 4, 2, 300);
    Game other = played_bot_match(Mode::Classic, Trick::Galeria, 4, 3, 300);
    const auto expect_footing = [](const Game& m, const std::string& where) {
        const BotStepShare share(m);
        const std::uint8_t* grid = shared_passage(m);
        ASSERT_NE(grid, nullptr);
        for (std::int32_t r = 0; r < m.height; ++r) {
            for (std::int32_t c = 0; c < m.width; ++c)
                ASSERT_EQ(grid[cell_index(m, c, r)], tile_passage(m, c, r)) << where << " " << c << "," << r;
        }
    };
    expect_footing(g, "first");
    set_tile(g, 3, 1, Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0});
    set_tile(g, 5, 5, wall_tile());
    set_tile(g, 7, 11, floor_tile());
    expect_footing(g, "changed");
    expect_footing(other, "another match");
    expect_footing(g, "back");
}

// A step reads only the rows written since the last step's read of the same
// match. A prediction copied over again and again from a confirmed state,
// the confirmed state stepped itself, another match stepped between, and
// tiles written between steps through the marks or wholesale: every step's
// footing is what the tiles say.
TEST(BotStepShare, TheFootingFollowsWrittenRowsAcrossCopies) {
    const Game confirmed_start = played_bot_match(Mode::BattleRoyale, Trick::Galeria, 32, 5, 400);
    Game confirmed = confirmed_start;
    Game other = played_bot_match(Mode::BattleRoyale, Trick::Galeria, 32, 6, 400);
    Game predicted = confirmed;
    std::size_t cells_checked = 0;
    const auto expect_footing = [&](const Game& m, const std::string& where) {
        const BotStepShare share(m);
        const std::uint8_t* grid = shared_passage(m);
        ASSERT_NE(grid, nullptr);
        for (std::int32_t r = 0; r < m.height; ++r) {
            for (std::int32_t c = 0; c < m.width; ++c)
                ASSERT_EQ(grid[cell_index(m, c, r)], tile_passage(m, c, r)) << where << " " << c << "," << r;
        }
        cells_checked += m.tiles.size();
    };
    const auto floor_cell = [](const Game& m, std::uint64_t n) {
        for (std::size_t i = n % m.tiles.size(), k = 0; k < m.tiles.size(); ++k, i = (i + 1) % m.tiles.size())
            if (m.tiles[i].kind == TileKind::Floor) return i;
        return m.tiles.size();
    };
    for (int round = 0; round < 6; ++round) {
        predicted = confirmed;
        for (int i = 0; i < 12; ++i) {
            const std::string where = "round " + std::to_string(round) + " step " + std::to_string(i);
            predicted.events.clear();
            step(predicted);
            expect_footing(predicted, where);
            if (i % 4 == 1) {
                const std::size_t at = floor_cell(predicted, 97u * static_cast<std::uint64_t>(round * 12 + i));
                if (at < predicted.tiles.size()) {
                    const auto w = static_cast<std::size_t>(predicted.width);
                    set_tile(predicted, static_cast<std::int32_t>(at % w), static_cast<std::int32_t>(at / w),
                             Tile{TileKind::ItemTile, static_cast<std::uint8_t>(Item::Curse), 0});
                }
            }
            if (i == 6 && round % 2 == 1) {
                for (std::size_t k = 3; k < predicted.tiles.size(); k += 11)
                    if (predicted.tiles[k].kind == TileKind::Crate) predicted.tiles[k] = floor_tile();
                forget_written_rows(predicted.written);
            }
            if (i == 8 && round % 3 == 2) {
                other.events.clear();
                step(other);
                expect_footing(other, where + " other");
            }
        }
        confirmed.events.clear();
        step(confirmed);
        expect_footing(confirmed, "confirmed " + std::to_string(round));
    }
    EXPECT_GT(cells_checked, 70u * confirmed.tiles.size());
}

// The step hands its share the burning cells its countdown listed: the
// bots must read from them what a share that walks the fire itself reads.
TEST(BotStepShare, TheCountdownsListIsTheFireTheShareWouldRead) {
    const auto read_burning = [](const BotStepShare&, const Game& m) {
        std::span<const BurningCell> seen;
        EXPECT_TRUE(shared_burning(m, seen));
        return std::vector<BurningCell>(seen.begin(), seen.end());
    };
    std::size_t burning_seen = 0;
    for (const Mode mode : {Mode::Classic, Mode::BattleRoyale}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Game g = played_bot_match(mode, Trick::Galeria, mode == Mode::Classic ? 4 : 32, seed, 300);
            for (int i = 0; i < 200 && g.phase.kind != PhaseKind::MatchOver; ++i) {
                g.events.clear();
                step(g);
                Game listing = g;
                std::vector<BurningCell> listed;
                count_down_flames(listing, listed);
                const std::vector<BurningCell> given = read_burning(BotStepShare(listing, listed), listing);
                const std::vector<BurningCell> walked = read_burning(BotStepShare(listing), listing);
                ASSERT_EQ(given, walked) << mode_name(mode) << " seed " << seed << " step " << i;
                burning_seen += walked.size();
            }
        }
    }
    EXPECT_GT(burning_seen, 100u);
}

// The soonest safe arrival the search keeps is the one its reach shows.
TEST(BotStepShare, SoonestSafeArrivalIsTheReachsOwn) {
    const Game g = played_bot_match(Mode::BattleRoyale, Trick::Galeria, 32, 5, 900);
    std::size_t with_one = 0;
    for (std::size_t s = 0; s < g.players.size(); ++s) {
        if (!g.players[s].alive) continue;
        Seen seen;
        look(g, static_cast<std::uint8_t>(s), BotBombPlan::none(), seen);
        std::uint32_t soonest = kNever;
        for (std::size_t i = 0; i < seen.reach.window.size(); ++i) {
            const std::uint32_t a = seen.reach.arrive[i];
            if (a != 0 && a != kNever && seen.hazards.safe(i)) soonest = std::min(soonest, a);
        }
        EXPECT_EQ(seen.reach.soonest_safe, soonest) << "slot " << s;
        with_one += soonest != kNever;
    }
    EXPECT_GT(with_one, 0u);
}

// The bots of one step read the player list once for all of them: each
// must write what it writes when it is the only one driven, with the list
// read afresh for it.
TEST(BotStepShare, OneStepsBotsDecideAsEachAlone) {
    struct Case {
        Mode mode;
        Trick trick;
        std::uint8_t players;
        std::uint8_t bots;
        int steps;
    };
    const Case cases[] = {
        {Mode::Classic, Trick::Galeria, 4, 4, 900},        {Mode::GoldRush, Trick::Galeria, 4, 4, 900},
        {Mode::BattleRoyale, Trick::Galeria, 32, 32, 700}, {Mode::BattleRoyale, Trick::Galeria, 32, 31, 700},
    };
    std::size_t compared = 0;
    for (const Case& k : cases) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            MatchSetup setup;
            setup.mode = k.mode;
            setup.players = k.players;
            setup.bots = k.bots;
            setup.rules = default_rules(k.mode);
            setup.rules.bot_level = BotLevel::Hard;
            setup.map = map_choice::Fixed{k.trick};
            Game g = new_match(setup, seed);
            for (int i = 0; i < k.steps && g.phase.kind != PhaseKind::MatchOver; ++i) {
                g.events.clear();
                step(g);
                if (i % 50 != 0) continue;
                Game together = g, alone = g;
                drive_bots(together);
                for (std::size_t s = 0; s < alone.players.size(); ++s) {
                    const Player& p = alone.players[s];
                    if (p.alive && p.bot && !p.frozen) drive_bot(alone, static_cast<std::uint8_t>(s));
                }
                for (std::size_t s = 0; s < g.players.size(); ++s) {
                    const std::string where = std::string(mode_name(k.mode)) + " seed " + std::to_string(seed) +
                                              " step " + std::to_string(i) + " slot " + std::to_string(s);
                    ASSERT_EQ(together.players[s].input, alone.players[s].input) << where;
                    ASSERT_EQ(together.players[s].bot, alone.players[s].bot) << where;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000u);
}

}  // namespace
}  // namespace kestrova::core
