// Estopim, the fuse: a miner-sized boss that plants dynamite only where it
// can run clear of the blast itself, laughs after planting, reels when hit,
// keeps three to six cells from the nearest miner and likes to stand by the
// barrels. From half health it also vanishes in smoke and comes back
// elsewhere with two dynamites; all fight long the burst barrels come back
// one by one.
//
// The record's counters: 0 steps until it may plant, 1 until it may vanish,
// 2 until a barrel comes back, 3 a laugh is due (1), 4 rest left before the
// next wandering choice, 5 steps since the return cell was chosen (the
// smoke's clock for the pictures). `spot` is the return cell, `markers` the
// further dynamites of the return, `heading` the way of the walk between two
// cell centres.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/bombs.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/level_state.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::estopim {

namespace {

// Unscoped, so a name works directly as an index into `boss.counters`. The order is the slot
// number: moving a name changes which slot the rest of the code reads.
enum Counter : std::size_t { kPlantWait, kVanishWait, kBarrelWait, kLaughDue, kRest, kSmoke };

constexpr std::uint16_t kPlantSteps = 24;    // from the decision to the dynamite on the floor
constexpr std::uint16_t kReplantSteps = 30;  // a planting whose plan fell through is tried again
constexpr std::uint16_t kBarrelRetry = 60;
constexpr std::uint16_t kFirstPlantAtMost = 150;
// Used twice: as the opening wait when the stage has no planting move, and as the least wait after
// a return from the smoke.
constexpr std::uint16_t kNoPlantWait = 120;
constexpr std::uint16_t kDizzyWithout = 90;
constexpr std::uint16_t kFireClash = 90;       // two fires this close in time count as one
// Added both to the arrival time at a cell during a search and to the final check of an escape
// against the fuse.
constexpr std::int32_t kStepSlack = 20;        // steps of margin on every escape
// In `walk_view` this comes to (11 + 255) / 11 = 24 steps a cell.
constexpr std::int32_t kSmokeSpeed = 11;       // the speed its smoke judges cells at
// Cells this deep are still expanded, so a way out may end one cell further, at depth 12. In the
// same way `kSpotDepth` reaches cells three steps away.
constexpr std::int32_t kEscapeDepth = 11;
constexpr std::int32_t kSpotDepth = 2;
constexpr std::int32_t kHazardTail = 32;       // a warned cell keeps burning this long
constexpr std::int32_t kBarrelChainBonus = 260;
constexpr std::uint8_t kBarrelBlast = 3;       // a barrel's bomb
constexpr std::uint8_t kNearBarrelBlast = 2;
// Also the ceiling of `nearest_distance`. With no barrel left each cell reads 99, so none is
// nearer to a barrel than another.
constexpr std::int32_t kFar = 99;              // the distance to nothing
constexpr std::uint16_t kSafe = kDangerNone;

std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

GridCell boss_cell(const BossState& boss) { return {cell_of(boss.x), cell_of(boss.y)}; }

GridCell step_from(GridCell c, Dir d) { return {c.col + dir_dx(d), c.row + dir_dy(d)}; }

bool contains(const std::vector<GridCell>& cells, GridCell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// --- Its moves, looked up by kind in the stage's cycle ---------------------

std::optional<move::Plantar> plant_move_params(const BossSpec& def, std::uint8_t stage, Difficulty difficulty) {
    // The stage's move is copied because the interval is scaled for the difficulty. The fuse,
    // range, speed and distances stay as the stage gives them.
    const auto* m = first_cycle_move<move::Plantar>(def, stage);
    if (!m) return std::nullopt;
    move::Plantar p = *m;
    p.intervalo = scale_by_difficulty(p.intervalo, difficulty);
    return p;
}

const move::Sumir* vanish_move_params(const BossSpec& def, std::uint8_t stage) {
    return first_cycle_move<move::Sumir>(def, stage);
}

std::uint16_t barrel_interval(const BossSpec& def, std::uint8_t stage) {
    const auto* m = first_cycle_move<move::Barris>(def, stage);
    // A stage without this move yields 0. `act` checks that the move exists before it acts on the
    // wait, so the 0 alone brings nothing back.
    return m ? m->cada : 0;
}

// --- The walking view -------------------------------------------------------

struct PlayerSpot {
    std::int32_t x = 0, y = 0;
};

// What the boss judges cells by: when fire reaches each cell (a bomb waiting
// for its owner's detonation counted as 90 steps away, a burning cell as
// now), where the miners stand, and how long a cell takes at its speed.
struct WalkView {
    // Tiles and bombs are read live through this pointer, while `danger` and the miner lists are a
    // snapshot taken by `walk_view`.
    const Game* game = nullptr;
    std::vector<std::uint16_t> danger;
    std::vector<PlayerSpot> player_spots;  // alive, not downed
    // Miners in grace are missing here, so they are not chased or aimed at. They remain in
    // `player_spots` and still block the way.
    std::vector<GridCell> player_cells;    // alive, not downed, out of grace
    std::int32_t steps_per_cell = 1;

    std::uint16_t danger_at(GridCell c) const {
        // Outside the grid counts as burning now, so `safe` is false there and callers need no
        // bounds check of their own.
        return in_grid(*game, c.col, c.row) ? danger[cell_index(*game, c.col, c.row)] : 0;
    }
    bool safe(GridCell c) const { return danger_at(c) == kSafe; }
    // The first of the nearest by cells.
    GridCell nearest_player(GridCell from) const {
        // Needs at least one entry in `player_cells`; callers check for an empty list first. On a
        // tie the earlier miner stays, as only a strictly smaller distance replaces it.
        GridCell best = player_cells.front();
        for (const GridCell c : player_cells)
            if (manhattan(c, from) < manhattan(best, from)) best = c;
        return best;
    }
};

// Returns one view per thread, filled anew on each call. A reference held from an earlier call
// then shows the new speed and the new snapshot, so take it again after anything that may call
// this.
WalkView& walk_view(const Game& game, std::int32_t speed) {
    thread_local WalkView view;
    view.game = &game;
    danger_map_into(game, view.danger);
    for (std::size_t i = 0; i < view.danger.size(); ++i) {
        // The remote mark must become a plain number of steps before times are compared. The flame
        // test comes second, so a cell that burns already ends at 0 whatever bomb also threatens
        // it.
        if (view.danger[i] == kDangerRemote) view.danger[i] = kFireClash;
        if (game.flames[i].timer != 0) view.danger[i] = 0;
    }
    view.player_spots.clear();
    view.player_cells.clear();
    for (const Player& p : game.players) {
        if (!p.alive || p.downed()) continue;
        view.player_spots.push_back({p.x, p.y});
        if (p.protect_timer == 0) view.player_cells.push_back({cell_of(p.x), cell_of(p.y)});
    }
    // Rounded up, so that an arrival is not judged too early: 256 / 11 is a little over 23 and
    // counts as 24.
    view.steps_per_cell = speed < 2 ? 1 : (speed + 255) / speed;
    return view;
}

bool lying_bomb_on(const Game& game, GridCell c) { return bomb_at(game, c.col, c.row) != nullptr; }

bool player_overlaps(const WalkView& view, GridCell c) {
    // A miner between two centres is less than a cell from both and blocks both cells. One exactly
    // a cell away on either axis does not block. Downed miners are not in the list.
    return std::any_of(view.player_spots.begin(), view.player_spots.end(), [&](const PlayerSpot& p) {
        return std::abs(std::int64_t{p.x} - cell_centre(c.col)) < kCellUnits &&
               std::abs(std::int64_t{p.y} - cell_centre(c.row)) < kCellUnits;
    });
}

// Says nothing about fire. Callers that care add `view.safe`, and the last resort in `roam` leaves
// it out on purpose, comparing fire times instead.
bool can_step_into(const WalkView& view, GridCell c) {
    const Game& game = *view.game;
    if (!in_grid(game, c.col, c.row)) return false;
    if (!passable_for_miner(game.tiles[cell_index(game, c.col, c.row)].kind)) return false;
    return !lying_bomb_on(game, c) && !player_overlaps(view, c);
}

std::int32_t nearest_distance(const std::vector<GridCell>& cells, GridCell c) {
    std::int32_t best = kFar;
    for (const GridCell x : cells) best = std::min(best, manhattan(x, c));
    return best;
}

std::vector<GridCell> barrel_tiles(const Game& game) {
    std::vector<GridCell> out;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (game.tiles[cell_index(game, c, r)].kind == TileKind::Barrel) out.push_back({c, r});
    return out;
}

// --- Walking from cell centre to cell centre ------------------------------

// One step along `dir`: to the centre of the boss's cell when it is still
// short of it, else on to the centre of the next cell; never past a centre.
// A speed below 1 still moves it, or a walk begun would never end.
void walk_on(BossState& boss, Dir dir, std::int32_t speed) {
    const bool vertical = dir_is_vertical(dir);
    std::int32_t& v = vertical ? boss.y : boss.x;
    const std::int32_t sign = dir_sign(dir);
    const std::int32_t centre = cell_centre(cell_of(v));
    // Exactly on a centre the product is 0, so the target is the next centre. Short of it, the
    // cell's own centre comes first; beyond it, the next one along the way.
    const std::int32_t target = (centre - v) * sign > 0 ? centre : centre + sign * kCellUnits;
    const std::int32_t left = std::abs(target - v);
    // The cap makes it land exactly on the centre: at speed 60 with 40 units left it moves 40.
    // `roam` decides only when `on_centre` holds, so an overshoot would skip the decision.
    v += sign * std::min(std::max(speed, 1), left);
}

void step_boss(BossState& boss, Dir dir, std::int32_t speed) {
    // `heading` must be stored with the first step, because `roam` carries on by it alone until
    // the next centre is reached.
    boss.heading = dir;
    boss.facing = dir;
    walk_on(boss, dir, speed);
}

void face_toward(BossState& boss, GridCell target) {
    const GridCell here = boss_cell(boss);
    const std::int32_t dx = target.col - here.col, dy = target.row - here.row;
    // Vertical wins only when strictly longer. An offset of (2, -2) faces right, (1, -3) faces up,
    // and a target in its own cell faces right.
    if (std::abs(dx) < std::abs(dy))
        boss.facing = dy >= 0 ? Dir::Down : Dir::Up;
    else
        boss.facing = dx >= 0 ? Dir::Right : Dir::Left;
}

// --- Searches ---------------------------------------------------------------

struct Found {
    std::int32_t depth = 0;
    // The way to leave the start by. Empty when the start itself met the goal, at depth 0, so test
    // it before use unless the start is known to fail.
    std::optional<Dir> first;
};

// The queue and marks of one search; a search whose goal test searches
// again (the planting spot's) keeps its own.
struct SearchScratch {
    struct Entry {
        GridCell cell;
        std::int32_t depth;
        std::optional<Dir> first;
    };
    // Read by a moving index and not popped, so the storage is kept from one search to the next.
    std::vector<Entry> queue;
    std::vector<std::uint8_t> seen;
};
// Level 1 is for the planting spot search, level 0 for the escape searches run inside its goal
// test. With one shared level the inner search would clear the queue the outer one is still
// reading.
SearchScratch& scratch(int level) {
    thread_local SearchScratch kept[2];
    return kept[level];
}
constexpr int kOuter = 1, kInner = 0;

// Breadth first from `start`: a neighbour is entered when the boss may step
// there and its fire comes later than the boss would get there (with
// `enter`'s further say); cells up to `limit` deep are expanded.
template <typename Goal, typename Enter>
std::optional<Found> search(const WalkView& view, GridCell start, std::int32_t limit, SearchScratch& s, Goal&& goal,
                            Enter&& enter) {
    const Game& game = *view.game;
    s.queue.clear();
    s.seen.assign(game.tiles.size(), 0);
    // The start is marked but not tested for fire, bombs or miners, since the boss already stands
    // there or is planned to.
    if (in_grid(game, start.col, start.row)) s.seen[cell_index(game, start.col, start.row)] = 1;
    s.queue.push_back({start, 0, std::nullopt});
    for (std::size_t head = 0; head < s.queue.size(); ++head) {
        // A copy, not a reference: the `push_back` below may move the queue's storage while this
        // entry is still in use.
        const SearchScratch::Entry e = s.queue[head];
        // Tested as cells leave the queue, the start included. The queue runs in order of depth,
        // so the first match is also one of the nearest.
        if (goal(e.cell)) return Found{e.depth, e.first};
        if (e.depth > limit) continue;
        // The neighbour lies at depth + 1, and one more cell of time is counted on top. From the
        // start at 24 steps a cell this gives 2 * 24 + 20 = 68: fire due at step 68 bars the cell,
        // at 69 it does not.
        const std::int32_t arrive = (e.depth + 2) * view.steps_per_cell + kStepSlack;
        for (const Dir d : kAllDirs) {
            const GridCell n = step_from(e.cell, d);
            if (!in_grid(game, n.col, n.row) || s.seen[cell_index(game, n.col, n.row)]) continue;
            if (!passable_for_miner(game.tiles[cell_index(game, n.col, n.row)].kind)) continue;
            if (lying_bomb_on(game, n) || player_overlaps(view, n)) continue;
            const std::uint16_t fire = view.danger_at(n);
            if (fire != kSafe && fire <= arrive) continue;
            if (!enter(n, arrive)) continue;
            s.seen[cell_index(game, n.col, n.row)] = 1;
            // The first way is set on leaving the start and handed down unchanged, so the goal
            // knows which step to take now without tracing the path back.
            s.queue.push_back({n, e.depth + 1, e.first ? e.first : std::optional<Dir>(d)});
        }
    }
    return std::nullopt;
}

// The goal is a cell with no fire due at all, not merely a later one. On the way it may cross
// cells whose fire comes after it has passed.
std::optional<Found> flight_search(const WalkView& view, GridCell start) {
    return search(
        view, start, kEscapeDepth, scratch(kInner), [&](GridCell c) { return view.safe(c); },
        [](GridCell, std::int32_t) { return true; });
}

// Whether the boss gets clear of a blast of its own that goes off after
// `fuse` steps; it may cross the blast only while there is time.
std::optional<Found> blast_escape(const WalkView& view, GridCell start, const std::vector<GridCell>& blast,
                                  std::int32_t fuse) {
    // With a fuse of 120 and 24 steps a cell, blast cells at depths 1, 2 and 3 are reached at 68,
    // 92 and 116 and may be crossed. At depth 4 it is 140, and the blast is closed. The start lies
    // outside this rule.
    return search(
        view, start, kEscapeDepth, scratch(kInner), [&](GridCell c) { return view.safe(c) && !contains(blast, c); },
        [&](GridCell c, std::int32_t arrive) { return !contains(blast, c) || arrive < fuse; });
}

bool fire_clash(const WalkView& view, const std::vector<GridCell>& cells, std::int32_t moment) {
    return std::any_of(cells.begin(), cells.end(), [&](GridCell c) {
        const std::uint16_t d = view.danger_at(c);
        // Strictly less: for a blast at step 200, another fire at 111 is 89 away and clashes, one
        // at 110 does not. Cells with no fire due are skipped, since their value is a mark and not
        // a time.
        return d != kSafe && std::abs(moment - std::int32_t{d}) < kFireClash;
    });
}

bool threatens_player(GridCell player, const std::vector<GridCell>& blast) {
    // A miner in the blast counts, and so does one with a blast cell next to it, so the boss also
    // plants to cut off a way.
    if (contains(blast, player)) return true;
    return std::any_of(std::begin(kAllDirs), std::end(kAllDirs),
                       [&](Dir d) { return contains(blast, step_from(player, d)); });
}

std::vector<GridCell> plain_blast(const Game& game, GridCell c, std::uint8_t range, bool& sets_off) {
    const BlastCells b = blast_cells(game, c.col, c.row, range, false);
    // `sets_off` is overwritten on each call, not gathered. A caller joining several blasts has to
    // combine the flags itself.
    sets_off = b.chain_count != 0;
    return {b.begin(), b.end()};
}

bool may_lay_bomb(const Game& game, GridCell c) {
    if (!in_grid(game, c.col, c.row)) return false;
    const TileKind k = game.tiles[cell_index(game, c.col, c.row)].kind;
    // Gold may lie under a dynamite; other tile kinds refuse it, even those a miner can walk
    // through.
    return (k == TileKind::Floor || k == TileKind::Gold) && !lying_bomb_on(game, c);
}

// The blast of a dynamite planted on `c`, when planting there is allowed,
// sets off no barrel, does not fall in with another fire and leaves the boss
// a way out in time.
std::optional<std::vector<GridCell>> plant_plan(const WalkView& view, GridCell c, std::uint8_t range,
                                                std::uint16_t fuse) {
    const Game& game = *view.game;
    // The cheap tests on the cell come first and the escape search last, because
    // `plant_spot_search` runs this whole plan for several cells.
    if (!may_lay_bomb(game, c) || game.flames[cell_index(game, c.col, c.row)].timer != 0) return std::nullopt;
    if (!is_not_cage_cell(game, c.col, c.row)) return std::nullopt;
    if (game.mode == Mode::BattleRoyale && game.round_steps < kRoyaleNoBombSteps) return std::nullopt;
    bool sets_off = false;
    std::vector<GridCell> blast = plain_blast(game, c, range, sets_off);
    // The fuse serves as the moment of the blast, counted from now. At the decision in `roam` the
    // planting steps are not yet included, and `plant` judges again when they are over.
    if (sets_off || fire_clash(view, blast, fuse)) return std::nullopt;
    const std::optional<Found> out = blast_escape(view, c, blast, fuse);
    // The whole walk has to fit into the fuse with the margin left over. At 24 steps a cell and a
    // fuse of 120, four cells take 96 + 20 = 116 and pass; five take 140 and fail.
    if (!out || out->depth * view.steps_per_cell + kStepSlack >= fuse) return std::nullopt;
    return blast;
}

std::optional<Found> plant_spot_search(const WalkView& view, GridCell start, GridCell player, const move::Plantar& p) {
    return search(
        view, start, kSpotDepth, scratch(kOuter),
        [&](GridCell c) {
            // These two tests spare the costly plan. The distance is measured from the candidate
            // cell, so the boss does not step closer than `perto` in order to plant.
            if (!view.safe(c) || manhattan(c, player) < p.perto) return false;
            const auto plan = plant_plan(view, c, p.fogo, p.vesko);
            return plan && threatens_player(player, *plan);
        },
        [](GridCell, std::int32_t) { return true; });
}

// --- Dynamite ---------------------------------------------------------------

void place_dynamite(Game& game, GridCell c, std::uint16_t fuse, std::uint8_t range) {
    Bomb b;
    b.state = bomb_state::Lying{};
    b.id = game.next_bomb_id++;
    b.x = cell_centre(c.col);
    b.y = cell_centre(c.row);
    b.fuse = fuse;
    // This owner marks the dynamite as the boss's own: `own_dynamites` counts by it, `hurt_by`
    // spares the boss from it and `on_defeated` clears by it.
    b.owner = kEnemySlot;
    b.range = range;
    game.bombs.push_back(b);
    // Must follow the `push_back`, as it takes the index of a bomb already in the list.
    settle_bomb(game, game.bombs.size() - 1);
    game.events.push_back(ev::EnemyPlanted{c.col, c.row});
}

std::size_t own_dynamites(const Game& game) {
    // Bombs that came from barrels can carry the same owner. They are left out, so a chain does
    // not use up the limit of two in `roam`.
    return static_cast<std::size_t>(std::count_if(game.bombs.begin(), game.bombs.end(),
                                                  [](const Bomb& b) { return b.owner == kEnemySlot && !b.barrel; }));
}

// The cells it brings dynamite back to: the return cell, then the others.
std::vector<GridCell> return_dynamite_cells(const BossState& boss) {
    std::vector<GridCell> out;
    // The return cell has to come first: `reappear` stops once enough are laid, so earlier cells
    // have the better claim.
    if (boss.spot) out.push_back(*boss.spot);
    // Despite their names, `col` and `row` of these markers hold positions in units, written by
    // `choose_return` as cell centres. Hence the `cell_of`.
    for (const BossMarker& m : boss.markers) out.push_back({cell_of(m.col), cell_of(m.row)});
    return out;
}

// The blasts of the dynamites of a pending return, each cell once.
std::optional<std::vector<GridCell>> return_blast_cells(const Game& game, const BossState& boss, std::uint8_t range) {
    // Without a return cell there is no pending return, which is told apart from a return whose
    // blast is merely empty.
    if (!boss.spot) return std::nullopt;
    std::vector<GridCell> out;
    for (const GridCell c : return_dynamite_cells(boss)) {
        const BlastCells b = blast_cells(game, c.col, c.row, range, false);
        for (const GridCell x : b)
            if (!contains(out, x)) out.push_back(x);
    }
    return out;
}

// The numbers in use: 0 the laugh begins, 1 it vanishes, 2 it is back, 3 the return cell is
// chosen, 4 a barrel is back.
void cue(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::Estopim, which, at.col, at.row});
}

// --- What it does each step -------------------------------------------------

void bring_barrel_back(Game& game, BossState& boss, const BossSpec& def, std::uint8_t stage) {
    // Cells of a pending return's blast are kept free. A barrel there would be set off by the
    // dynamite, and `reappear` lays none that sets off a barrel.
    std::vector<GridCell> pending;
    if (const move::Sumir* s = vanish_move_params(def, stage))
        pending = return_blast_cells(game, boss, s->fogo).value_or(std::vector<GridCell>{});
    const WalkView& view = walk_view(game, kSmokeSpeed);
    const GridCell here = boss_cell(boss);
    // The layout tells where barrels belong; the live tiles tell which of those places are now
    // bare floor.
    const MapLayout& layout = trick_grid(game);
    std::vector<GridCell> candidates;
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c) {
            const GridCell cell{c, r};
            const auto in_layout = layout_cell(layout, c, r);
            if (!in_layout || in_layout->kind != CellKind::Barrel || !in_grid(game, c, r)) continue;
            if (game.tiles[cell_index(game, c, r)].kind != TileKind::Floor || contains(pending, cell)) continue;
            // Places under or next to the boss are left out, and the `crowded` test does the same
            // around miners, so a barrel does not appear beside anyone.
            if (!view.safe(cell) || lying_bomb_on(game, cell) || manhattan(cell, here) < 2) continue;
            const bool crowded = std::any_of(view.player_spots.begin(), view.player_spots.end(), [&](const PlayerSpot& p) {
                return manhattan(cell, {cell_of(p.x), cell_of(p.y)}) < 2;
            });
            if (!crowded && can_step_into(view, cell)) candidates.push_back(cell);
        }
    std::uint16_t& wait = boss.counters[kBarrelWait];
    if (candidates.empty()) {
        // A short wait instead of the full interval, so the barrel comes soon after a place
        // clears.
        wait = kBarrelRetry;
        return;
    }
    const GridCell back = candidates[next_random(game) % candidates.size()];
    set_tile(game, back.col, back.row, Tile{TileKind::Barrel, 0, 0});
    cue(game, 4, back);
    wait = barrel_interval(def, stage);
}

// Within one cell of a barrel it stays 150 to 269 steps, elsewhere 20 to 49. If the shifted number
// is 65, that is 65 % 120 + 150 = 215 against 65 % 30 + 20 = 25.
void rest(BossState& boss, const std::vector<GridCell>& barrels, GridCell here, std::uint64_t r) {
    boss.counters[kRest] = static_cast<std::uint16_t>(nearest_distance(barrels, here) >= 2 ? (r >> 16) % 30 + 20
                                                                                             : (r >> 16) % 120 + 150);
}

void roam(Game& game, BossState& boss, const BossSpec& def, std::uint8_t stage, const move::Plantar& p) {
    // Between centres it just keeps walking: no random number is drawn, and fire, smoke and
    // planting wait for the next centre.
    if (!on_centre(boss.x, boss.y)) return walk_on(boss, boss.heading, p.velocidade);
    // One draw feeds the walking choices below, each taking its own shift of it. It is drawn
    // before any early return, so each decision at a centre uses one number whatever comes of it.
    const std::uint64_t r = next_random(game);
    const WalkView& view = walk_view(game, p.velocidade);
    const GridCell here = boss_cell(boss);
    const std::uint16_t d = view.danger_at(here);
    const bool anyone = !view.player_cells.empty();
    // With no miner to aim at, its own cell stands in and the distance is 0. That value goes
    // unused, as the function returns before planting and wandering.
    const GridCell n = anyone ? view.nearest_player(here) : here;
    const std::int32_t dist = manhattan(here, n);
    if (anyone) face_toward(boss, n);

    if (d != kSafe) {
        const std::optional<Found> flight = flight_search(view, here);
        // It stays while there is time. For a refuge two cells off at 24 steps a cell the limit is
        // 3 * 24 + 20 = 92: fire due at 92 makes it run, at 93 it goes on to the choices below.
        if (flight && (flight->depth + 1) * view.steps_per_cell + kStepSlack >= d) {
            boss.counters[kRest] = 0;
            // `first` is set here: its own cell has fire due, so the search cannot have ended at
            // the start.
            return step_boss(boss, *flight->first, p.velocidade);
        }
        if (!flight) {
            // Nowhere safe in reach: toward the neighbour whose fire comes last.
            boss.counters[kRest] = 0;
            std::optional<Dir> best;
            std::uint16_t latest = 0;
            for (const Dir dir : kAllDirs) {
                const GridCell c = step_from(here, dir);
                if (!can_step_into(view, c)) continue;
                // On equal times the later way in `kAllDirs` wins. If no neighbour can be entered,
                // `best` stays empty and it stands still.
                if (!best || view.danger_at(c) >= latest) best = dir, latest = view.danger_at(c);
            }
            if (best) step_boss(boss, *best, p.velocidade);
            return;
        }
    }

    // Tried before the laugh and the planting, and only with no fire due on its cell.
    if (const move::Sumir* s = vanish_move_params(def, stage); s && d == kSafe && boss.counters[kVanishWait] == 0) {
        boss.hidden = true;
        // `vanished` takes a set `spot` as a return already chosen, so an old one would keep it
        // from choosing anew.
        boss.spot.reset();
        boss.counters[kSmoke] = 0;
        boss.markers.clear();
        boss.counters[kLaughDue] = 0;
        boss.counters[kRest] = 0;
        boss.phase = phase_of(BossPhaseKind::Vanish, s->duracao, s->duracao);
        return cue(game, 1, here);
    }
    // The laugh stays due while fire threatens the cell, and starts at the first centre where none
    // does.
    if (d == kSafe && boss.counters[kLaughDue] == 1) {
        boss.counters[kLaughDue] = 0;
        boss.phase = phase_of(BossPhaseKind::Laugh, std::max<std::uint16_t>(p.riso, 1));
        return cue(game, 0, here);
    }
    if (!anyone) return;
    const std::vector<GridCell> barrels = barrel_tiles(game);

    // One cell beyond `longe` is still near enough to plan a planting, though the walk further
    // down would already close in from there.
    if (boss.counters[kPlantWait] == 0 && dist <= p.longe + 1 && own_dynamites(game) < 2) {
        const auto plan = plant_plan(view, here, p.fogo, p.vesko);
        if (plan && threatens_player(n, *plan) && dist > 1) {
            // Only the wait begins here. The plan is dropped, and `plant` makes a new one when the
            // steps have run out.
            boss.phase = phase_of(BossPhaseKind::Plant, kPlantSteps);
            return;
        }
        // An empty `first` means its own cell met the search's goal. There is then no step to
        // take, and the choice falls through to rest and wandering.
        if (const std::optional<Found> spot = plant_spot_search(view, here, n, p); spot && spot->first)
            return step_boss(boss, *spot->first, p.velocidade);
    }
    // The rest holds back wandering alone. Flight, smoke, laugh and planting come earlier and are
    // not delayed by it.
    if (boss.counters[kRest] != 0) return;

    const auto open = [&](Dir dir) {
        const GridCell c = step_from(here, dir);
        return can_step_into(view, c) && view.safe(c);
    };
    std::vector<Dir> dirs;
    // With `perto` 3 and `longe` 6, a distance of 2 makes it back off and 7 makes it come closer;
    // 3 to 6 goes on to the barrels below.
    if (dist < p.perto || dist > p.longe) {
        const bool flee = dist < p.perto;
        for (const Dir dir : kAllDirs) {
            const std::int32_t to = manhattan(step_from(here, dir), n);
            if (open(dir) && (flee ? to > dist : to < dist)) dirs.push_back(dir);
        }
        if (!dirs.empty()) {
            const auto by_barrels = [&](Dir dir) { return nearest_distance(barrels, step_from(here, dir)); };
            // Stable, so ways equally near a barrel keep the order of `kAllDirs` and the random
            // index picks the same way for the same state.
            std::stable_sort(dirs.begin(), dirs.end(), [&](Dir a, Dir b) { return by_barrels(a) < by_barrels(b); });
            const std::int32_t lead = by_barrels(dirs.front());
            // Cuts the list after the best group: ways at barrel distances 2, 2 and 4 leave the
            // first two for the draw.
            dirs.erase(std::find_if(dirs.begin(), dirs.end(), [&](Dir dir) { return by_barrels(dir) != lead; }),
                       dirs.end());
            return step_boss(boss, dirs[(r >> 8) % dirs.size()], p.velocidade);
        }
        // The list is empty at this point. No open way improves the distance, so half the time it
        // takes any open one, which may lead the wrong way, and otherwise it rests.
        for (const Dir dir : kAllDirs)
            if (open(dir)) dirs.push_back(dir);
        if (r % 2 == 0 && !dirs.empty()) return step_boss(boss, dirs[(r >> 24) % dirs.size()], p.velocidade);
        return rest(boss, barrels, here, r);
    }
    const std::int32_t by_barrel = nearest_distance(barrels, here);
    // At a good distance it moves one time in three, and not at all once a barrel is within one
    // cell.
    if ((r >> 1) % 3 != 0 || by_barrel < 2) return rest(boss, barrels, here, r);
    for (const Dir dir : kAllDirs) {
        const GridCell c = step_from(here, dir);
        const std::int32_t to = manhattan(c, n);
        // The step has to keep the miner's distance in range and bring a barrel strictly nearer,
        // so it cannot drift to and fro between equal cells.
        if (open(dir) && to >= p.perto && to <= p.longe && nearest_distance(barrels, c) < by_barrel)
            dirs.push_back(dir);
    }
    if (dirs.empty()) return rest(boss, barrels, here, r);
    step_boss(boss, dirs[(r >> 40) % dirs.size()], p.velocidade);
}

void plant(Game& game, BossState& boss, const move::Plantar& p) {
    // Set to 24, the count falls on 23 steps and the dynamite is laid on the 24th.
    if (boss.phase.ticks > 1) {
        --boss.phase.ticks;
        return;
    }
    // Set before the check, so it returns to `Roam` whether or not the dynamite is laid.
    boss.phase = phase_of(BossPhaseKind::Roam);
    const WalkView& view = walk_view(game, p.velocidade);
    const GridCell here = boss_cell(boss);
    // Miners, bombs and fire may have moved during the wait, so the way out is judged afresh.
    // Whether a miner is still threatened is not asked again.
    if (!plant_plan(view, here, p.fogo, p.vesko)) {
        boss.counters[kPlantWait] = kReplantSteps;
        return;
    }
    place_dynamite(game, here, p.vesko, p.fogo);
    boss.counters[kPlantWait] = p.intervalo;
    boss.counters[kLaughDue] = 1;
}

// Where it comes back: 2 to 5 cells from the nearest miner, best 3, with
// its dynamites' blasts clear of barrels and other fires and a way out of
// them in time.
void choose_return(Game& game, BossState& boss, const move::Sumir& s) {
    const WalkView& view = walk_view(game, kSmokeSpeed);
    const GridCell b = boss_cell(boss);
    // The fallback is the cell it vanished from. It also makes sure `spot` is set on return, so
    // `vanished` calls this once per smoke.
    boss.spot = b;
    boss.markers.clear();
    if (!view.player_cells.empty() && game.width >= 3 && game.height >= 3) {
        const GridCell n = view.nearest_player(b);
        struct Accepted {
            GridCell cell;
            std::vector<GridCell> planned;
            std::int32_t score;
        };
        std::vector<Accepted> accepted;
        // The outermost rows and columns are skipped, which is why the grid has to be at least
        // three cells each way.
        for (std::int32_t row = 1; row <= game.height - 2; ++row)
            for (std::int32_t col = 1; col <= game.width - 2; ++col) {
                const GridCell c{col, row};
                const std::int32_t m = manhattan(c, n);
                if (m < 2 || m > 5 || !can_step_into(view, c) || !view.safe(c)) continue;
                std::vector<GridCell> planned{c};
                // Whatever the number, one further cell is planned at most. It is the neighbour
                // nearest the miner, the first such way on a tie, and a cell without a usable
                // neighbour is passed over.
                if (s.dinamites > 1) {
                    std::optional<GridCell> second;
                    for (const Dir d : kAllDirs) {
                        const GridCell x = step_from(c, d);
                        if (!can_step_into(view, x) || !view.safe(x)) continue;
                        if (!second || manhattan(x, n) < manhattan(*second, n)) second = x;
                    }
                    if (!second) continue;
                    planned.push_back(*second);
                }
                std::vector<GridCell> blast;
                bool sets_off = false;
                for (const GridCell x : planned) {
                    bool this_sets_off = false;
                    for (const GridCell y : plain_blast(game, x, s.fogo, this_sets_off))
                        if (!contains(blast, y)) blast.push_back(y);
                    // Gathered over the planned blasts, because `plain_blast` resets its flag for
                    // each one.
                    sets_off |= this_sets_off;
                }
                if (sets_off) continue;
                // The dynamite is laid when the smoke ends, so both times add up: 60 steps left
                // and a fuse of 120 make the moment 180.
                if (fire_clash(view, blast, (std::int32_t{boss.phase.ticks} + s.vesko) % 65536)) continue;
                // The way out is measured against the fuse alone, since the boss starts to run
                // when the fuse starts.
                const std::optional<Found> out = blast_escape(view, c, blast, s.vesko);
                if (!out || out->depth * view.steps_per_cell + kStepSlack >= s.vesko) continue;
                // The distance to the miner scores 0 at 3, 1 at 2 or 4, and 2 at 5; lower is
                // better.
                accepted.push_back({c, std::move(planned), std::abs(m - 3)});
            }
        if (!accepted.empty()) {
            std::int32_t least = std::numeric_limits<std::int32_t>::max();
            for (const Accepted& a : accepted) least = std::min(least, a.score);
            std::erase_if(accepted, [&](const Accepted& a) { return a.score != least; });
            const Accepted& pick = accepted[next_random(game) % accepted.size()];
            boss.spot = pick.cell;
            // Starts at 1 because the first planned cell is the return cell, already held in
            // `spot`.
            for (std::size_t i = 1; i < pick.planned.size(); ++i)
                boss.markers.push_back({cell_centre(pick.planned[i].col), cell_centre(pick.planned[i].row), 0, 0});
        }
    }
    cue(game, 3, *boss.spot);
}

// Back in the arena at `c`, or the nearest free safe cell within two; false
// when there is none yet.
bool reappear(Game& game, BossState& boss, GridCell c, const move::Sumir& s) {
    const WalkView& view = walk_view(game, kSmokeSpeed);
    std::optional<GridCell> target;
    // The chosen cell is taken if it is free, even with fire due by now. Only the substitutes
    // below must be without fire.
    if (can_step_into(view, c)) {
        target = c;
    } else {
        for (std::int32_t dy = -2; dy <= 2; ++dy)
            for (std::int32_t dx = -2; dx <= 2; ++dx) {
                const GridCell x{c.col + dx, c.row + dy};
                if (!can_step_into(view, x) || !view.safe(x)) continue;
                if (!target || manhattan(x, c) < manhattan(*target, c)) target = x;
            }
    }
    // Nothing has been changed yet, so `vanished` can call again next step with the same cell and
    // markers.
    if (!target) return false;
    boss.x = cell_centre(target->col);
    boss.y = cell_centre(target->row);
    boss.hidden = false;
    std::size_t placed = 0;
    // The dynamites go to the cells chosen earlier even if the boss comes out on another one. This
    // must run before `spot` and `markers` are cleared.
    for (const GridCell x : return_dynamite_cells(boss)) {
        // Only dynamites actually laid count; a cell that is refused leaves its share to the next.
        if (placed >= s.dinamites) break;
        if (!may_lay_bomb(game, x)) continue;
        // Barrels may have changed since the cell was chosen, so this is tested again on the
        // present tiles.
        bool sets_off = false;
        (void)plain_blast(game, x, s.fogo, sets_off);
        if (sets_off) continue;
        place_dynamite(game, x, s.vesko, s.fogo);
        ++placed;
    }
    boss.counters[kVanishWait] = s.visivel;
    boss.spot.reset();
    boss.markers.clear();
    boss.counters[kSmoke] = 0;
    // Raises a short wait and leaves a longer one: 40 becomes 120, 200 stays 200.
    boss.counters[kPlantWait] = std::max<std::uint16_t>(boss.counters[kPlantWait], kNoPlantWait);
    boss.counters[kLaughDue] = 1;
    boss.phase = phase_of(BossPhaseKind::Roam);
    // Faces the first standing miner in the list, not the nearest, and one in grace counts too.
    const auto first = std::find_if(game.players.begin(), game.players.end(),
                                    [](const Player& p) { return p.alive && !p.downed(); });
    if (first != game.players.end()) face_toward(boss, {cell_of(first->x), cell_of(first->y)});
    cue(game, 2, *target);
    return true;
}

void vanished(Game& game, BossState& boss, const BossSpec& def, std::uint8_t stage) {
    const move::Sumir* s = vanish_move_params(def, stage);
    // A stage without the smoke cannot time a return, so the boss is shown again at once where it
    // is.
    if (!s) {
        boss.hidden = false;
        boss.phase = phase_of(BossPhaseKind::Roam);
        return;
    }
    const std::uint16_t t = boss.phase.ticks, total = boss.phase.total;
    std::optional<GridCell> back_at;
    // With a smoke of 90 and `aviso` 60, steps 90 to 61 only count down, 60 chooses the cell, and
    // 1 brings it back. Once `spot` is set, this branch stays on for the rest.
    if (t == s->aviso || boss.spot) {
        if (!boss.spot) choose_return(game, boss, *s);
        // Stops at the top of its 16 bits, so the pictures' clock does not jump back to 0 during a
        // long wait for a free cell.
        if (boss.counters[kSmoke] < 65535) ++boss.counters[kSmoke];
        if (t < 2) back_at = boss.spot;
    } else if (t < 2) {
        // The smoke never showed a return: it comes back where it left, and
        // with nothing to bring.
        back_at = boss_cell(boss);
    }
    if (!back_at) {
        // `t` is at least 2 here, because a lower value has set `back_at` in either branch, so the
        // subtraction cannot wrap.
        boss.phase = phase_of(BossPhaseKind::Vanish, static_cast<std::uint16_t>(t - 1), total);
    } else if (!reappear(game, boss, *back_at, *s)) {
        boss.phase = phase_of(BossPhaseKind::Vanish, 1, total);  // tried again next step
    }
}

// Holds no state of its own: what lasts between steps lives in `BossState` and `Game`, so one
// constant object can serve. `act` runs the waits and the barrels, then hands the step to the
// phase in force.
class EstopimBrain final : public Brain {
  public:
    BossPhase begin_fight(Game&, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        const std::uint8_t stage = stage_for_health(boss, def);
        const auto p = plant_move_params(def, stage, difficulty);
        // The first dynamite comes after 150 steps at the latest, even where the stage's interval
        // is longer.
        boss.counters[kPlantWait] = p ? std::min(p->intervalo, kFirstPlantAtMost) : kNoPlantWait;
        boss.counters[kBarrelWait] = barrel_interval(def, stage);
        return phase_of(BossPhaseKind::Roam);
    }

    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        tick_down(boss.counters[kPlantWait]);
        tick_down(boss.counters[kVanishWait]);
        // Read before the tick, so a wait of 1 acts on the step that uses it up. A wait set to N
        // therefore brings the next barrel N steps later.
        const std::uint16_t barrel_was = boss.counters[kBarrelWait];
        tick_down(boss.counters[kBarrelWait]);
        tick_down(boss.counters[kRest]);
        const std::uint8_t stage = stage_for_health(boss, def);
        const auto p = plant_move_params(def, stage, difficulty);
        // Without a planting move there is no walking speed or distance to act by, so the step
        // ends here, before barrels and phases.
        if (!p) {
            boss.phase = phase_of(BossPhaseKind::Roam);
            return;
        }
        // Runs before the phase is looked at, so barrels also come back while it reels, laughs or
        // is gone in smoke.
        if (first_cycle_move<move::Barris>(def, stage) && barrel_was < 2) bring_barrel_back(game, boss, def, stage);
        switch (boss.phase.kind) {
            case BossPhaseKind::Plant: return plant(game, boss, *p);
            case BossPhaseKind::Laugh: {
                const std::uint16_t t = boss.phase.ticks;
                // Fire due on its cell cuts the laugh short, and the next step can then run away
                // in `roam`.
                if (t < 2 || !walk_view(game, p->velocidade).safe(boss_cell(boss)))
                    boss.phase = phase_of(BossPhaseKind::Roam);
                else
                    boss.phase.ticks = static_cast<std::uint16_t>(t - 1);
                return;
            }
            case BossPhaseKind::Dizzy:
                // Unlike the laugh this is not cut short by fire: while it reels it stands where
                // it is.
                if (boss.phase.ticks >= 2)
                    --boss.phase.ticks;
                else
                    boss.phase = phase_of(BossPhaseKind::Roam);
                return;
            case BossPhaseKind::Vanish: return vanished(game, boss, def, stage);
            default:
                boss.phase = phase_of(BossPhaseKind::Roam);
                return roam(game, boss, def, stage, *p);
        }
    }

    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        const std::uint8_t stage = stage_for_health(boss, def);
        // Runs on the hit that moves the health into another stage. A wait of 0 lets it vanish at
        // the first centre without fire after it has reeled.
        if (stage != boss.stage) {
            boss.stage = stage;
            boss.cycle = 0;
            boss.stage_steps = 0;
            boss.counters[kVanishWait] = 0;
            boss.counters[kBarrelWait] = barrel_interval(def, stage);
            game.events.push_back(ev::BossStage{stage});
        }
        // A hit cancels the laugh it still owed. The new phase likewise replaces a planting under
        // way, so that dynamite is not laid.
        boss.counters[kLaughDue] = 0;
        const auto* p = first_cycle_move<move::Plantar>(def, stage);
        boss.phase = phase_of(BossPhaseKind::Dizzy, p ? std::max<std::uint16_t>(p->tonto, 1) : kDizzyWithout);
    }

    // Its dynamites and the barrels they set off go with it.
    void on_defeated(Game& game, BossState&) const override {
        std::erase_if(game.bombs, [](const Bomb& b) { return b.owner == kEnemySlot; });
    }

    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override {
        return hurt_at(boss, def, col, row, kHitBlast);
    }

    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        switch (boss.phase.kind) {
            case BossPhaseKind::Roam:
            case BossPhaseKind::Plant:
            case BossPhaseKind::Laugh:
            case BossPhaseKind::Dizzy: return shown_body_covers(boss, col, row);
            default: return false;
        }
    }

    // Its own dynamite and the barrels that dynamite sets off.
    bool hurt_by(std::uint8_t owner) const override { return owner != kEnemySlot; }

    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        return shown_body_covers(boss, col, row);
    }

    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override {
        if (game.mode != Mode::Campaign) return false;
        const BossSpec* def = current_boss_def(game);
        // The level is needed for its difficulty, which `plant_move_params` takes.
        const auto* level = mode_as<LevelState>(game);
        if (!def || !level) return false;
        const std::uint8_t stage = stage_for_health(boss, *def);
        const std::uint16_t t = boss.phase.ticks;
        if (boss.phase.kind == BossPhaseKind::Plant) {
            const auto p = plant_move_params(*def, stage, level->difficulty);
            if (!p) return false;
            const GridCell here = boss_cell(boss);
            const BlastCells b = blast_cells(game, here.col, here.row, p->fogo, false);
            out.cells.assign(b.begin(), b.end());
            // Time until the blast, not until the planting. With a fuse of 120 it starts at 24 +
            // 120 = 144, equal to the total, and stands at 121 on the last step before the
            // dynamite is laid.
            out.ticks = static_cast<std::uint16_t>(t + p->vesko);
            out.total = static_cast<std::uint16_t>(p->vesko + kPlantSteps);
            return true;
        }
        if (boss.phase.kind == BossPhaseKind::Vanish) {
            const move::Sumir* s = vanish_move_params(*def, stage);
            // Until `aviso` the return cell is not chosen, so there is nothing to warn of.
            if (!s || t > s->aviso) return false;
            const auto cells = return_blast_cells(game, boss, s->fogo);
            if (!cells) return false;
            return set_warning(out, *cells, static_cast<std::uint16_t>(t + s->vesko),
                               static_cast<std::uint16_t>(s->aviso + s->vesko));
        }
        return false;
    }

    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override {
        const auto w = warning_cells(game, boss);
        if (!w) return;
        // The hazard begins when the warning runs out and lasts 32 steps more, covering the time
        // the cells burn.
        for (const GridCell c : w->cells) out.push_back({c.col, c.row, w->ticks, w->ticks + kHazardTail});
    }

    void add_bot_targets(const Game&, const BossState& boss, std::vector<GridCell>& out) const override {
        // A reeling boss is not offered as a target, although `hurt_at` still counts its body as
        // covered.
        if (boss.hidden || boss.invulnerable > 0 || boss.phase.kind == BossPhaseKind::Dizzy) return;
        out.push_back(boss_cell(boss));
    }

    // A bomb that sets off a barrel whose blast catches the boss while it is
    // busy or resting; a bomb on the boss itself is valued as any target.
    std::int32_t blast_bonus(const Game& game, const BossState& boss, const BossSpec&,
                             std::span<const GridCell> cells) const override {
        const BossPhaseKind k = boss.phase.kind;
        if (boss.hidden || boss.invulnerable > 0) return 0;
        if (k != BossPhaseKind::Roam && k != BossPhaseKind::Plant && k != BossPhaseKind::Laugh) return 0;
        const GridCell b = boss_cell(boss);
        // A direct hit earns nothing here, or the same bomb would be valued twice.
        if (std::find(cells.begin(), cells.end(), b) != cells.end()) return 0;
        bool chained = false, near = false;
        for (const GridCell c : cells) {
            if (tile_kind_at(game, c) != TileKind::Barrel) continue;
            // Two ranges tell how surely the barrel catches it. Reached at range 3 but not at 2,
            // it counts only while planting, laughing or resting; reached at 2, it counts even
            // while walking.
            if (blast_cells(game, c.col, c.row, kBarrelBlast, false).contains(b.col, b.row)) chained = true;
            if (blast_cells(game, c.col, c.row, kNearBarrelBlast, false).contains(b.col, b.row)) near = true;
        }
        // `kRest` can still be running while it walks, so standing on a centre is asked as well.
        const bool resting = k == BossPhaseKind::Roam && on_centre(boss.x, boss.y) && boss.counters[kRest] > 0;
        const bool caught = k == BossPhaseKind::Plant || k == BossPhaseKind::Laugh || resting || near;
        return chained && caught ? kBarrelChainBonus : 0;
    }

    bool kind_flag() const override { return true; }

  private:
    static TileKind tile_kind_at(const Game& game, GridCell c) { return tile_at(game, c.col, c.row).kind; }
};

const EstopimBrain kEstopim;

}  // namespace

}  // namespace kestrova::core::estopim

namespace kestrova::core {

// The object lives as long as the program, so the reference may be kept.
const Brain& estopim_brain() { return estopim::kEstopim; }

}  // namespace kestrova::core
