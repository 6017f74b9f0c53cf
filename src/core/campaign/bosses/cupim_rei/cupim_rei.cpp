// The termite king's fight: standing out of the floor, digging in, the bulge
// and the burst out of it, the meal of a prop and the rocks its ceiling
// sheds, and what a hit does to it.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/cupim_rei/cupim_rei_brain.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/level_state.hpp"
#include "core/tricks/escorada.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace cupim_rei {

namespace {

constexpr std::uint16_t kDigInCue = 16;      // out of the floor: the cue this long before it digs in
constexpr std::uint16_t kBulgeWaitBase = 60;  // before a bulge, scaled by difficulty: 75, 60, 51
constexpr std::uint16_t kFallbackSurface = 120;
constexpr std::uint16_t kFallbackCrushed = 240;
constexpr std::uint16_t kFallbackMeal = 240;
constexpr std::uint16_t kHitCut = 40;         // a hit while it lies crushed or eats leaves this much
constexpr std::uint16_t kBodyBreak = 20;      // steps a block the body breaks takes to burn
constexpr std::size_t kRocksPerMeal = 3;
constexpr std::size_t kMostBlocks = 11;       // no rock falls while more blocks lie about
constexpr std::int32_t kRockReach = 3;        // the rocks fall within this of the eaten prop

// Crates and props are left out on purpose of the tests below: they stay in the lists of
// open_block_cells, where find_meal and start_bulge look for props.
bool solid(TileKind k) {
    return k == TileKind::Wall || k == TileKind::Cart || k == TileKind::Crystal || k == TileKind::Lever ||
           k == TileKind::Switch || k == TileKind::Door;
}

// There is no bounds check here, so the cell must already be known to lie in the grid.
TileKind kind_at(const Game& game, GridCell c) { return game.tiles[cell_index(game, c.col, c.row)].kind; }

// The cells of the 3 x 3 around the centre inside the grid that no solid
// tile fills, row by row.
std::vector<GridCell> open_block_cells(const Game& game, GridCell centre) {
    std::vector<GridCell> out;
    for (std::int32_t r = centre.row - 1; r <= centre.row + 1; ++r)
        for (std::int32_t c = centre.col - 1; c <= centre.col + 1; ++c)
            if (in_grid(game, c, r) && !solid(kind_at(game, {c, r}))) out.push_back({c, r});
    return out;
}

void put_at(BossState& boss, GridCell c) {
    boss.x = cell_centre(c.col);
    boss.y = cell_centre(c.row);
}

void cue(Game& game, std::uint8_t code, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::CupimRei, code, at.col, at.row});
}

void burrow(BossState& boss, std::uint16_t mode) {
    boss.hidden = true;
    boss.phase = BossPhase{BossPhaseKind::Burrow};
    boss.cells.clear();
    boss.counters[kMode] = mode;
    boss.counters[kBurrowed] = 0;
    // Only hunting forgets the target. For kToMeal the caller must have set the spot and the
    // marker before this call, as next_dig_move does, because they are kept as they stand.
    if (mode == kHunting) {
        boss.spot.reset();
        boss.markers.clear();
    }
}

// The centre two cells off a standing prop from which the boss will eat
// it, nearest the boss: none when every prop is cracked or boxed in by
// other props.
struct Meal {
    GridCell centre;
    GridCell prop;
};
std::optional<Meal> find_meal(const Game& game, const BossState& boss) {
    std::optional<Meal> best;
    std::int32_t best_d = 0;
    const GridCell here = boss_cell(boss);
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            const GridCell prop{c, r};
            // A cracked prop is passed over, since it is already waiting to collapse and may be
            // gone before the boss arrives.
            if (kind_at(game, prop) != TileKind::Prop || collapse_pending(game, prop)) continue;
            for (const Dir d : kAllDirs) {
                // Two cells off puts the prop just outside the 3 x 3 block. For a prop at column
                // 7, row 4, the step to the right gives the centre 9, 4, whose block covers
                // columns 8 to 10.
                const GridCell at{c + 2 * dir_dx(d), r + 2 * dir_dy(d)};
                // These limits keep the whole block off the outermost ring of the grid: on a width
                // of 15 the centre may stand in columns 2 to 12, so the block stays within 1 to
                // 13.
                if (at.col < 2 || at.col > game.width - 3 || at.row < 2 || at.row > game.height - 3) continue;
                const std::vector<GridCell> block = open_block_cells(game, at);
                if (std::any_of(block.begin(), block.end(),
                                [&](GridCell b) { return kind_at(game, b) == TileKind::Prop; }))
                    continue;
                const std::int32_t dist = std::abs(at.col - here.col) + std::abs(at.row - here.row);
                // The strict comparison keeps the first centre found on a tie, so equal distances
                // are settled by row, then column, then the order of kAllDirs, and the choice is
                // repeatable.
                if (!best || dist < best_d) {
                    best = Meal{at, prop};
                    best_d = dist;
                }
            }
        }
    return best;
}

trick_state::Escorada* props_state(Game& game) { return trick_state_as<trick_state::Escorada>(game); }

bool rubble_index(const Game& game, GridCell c, std::uint32_t& index) {
    // Marks are kept only for cell indexes below 256. For a higher index the callers still change
    // the tile but leave the rubble marks alone.
    index = static_cast<std::uint32_t>(cell_index(game, c.col, c.row));
    return index < 256;
}

// The prop goes down the boss's throat: the floor is bare, its crack and
// its mark forgotten, and it comes back later like any fallen prop.
void eat_prop(Game& game, GridCell c) {
    // Anything but a standing prop is ignored, so calling this twice for one cell queues a single
    // rebuild.
    if (!in_grid(game, c.col, c.row) || kind_at(game, c) != TileKind::Prop) return;
    set_tile(game, c.col, c.row, floor_tile());
    trick_state::Escorada* props = props_state(game);
    if (!props) return;
    // The crack has to go with the prop, or collapse_pending would go on reporting a collapse for
    // a cell that is now bare floor.
    std::erase_if(props->props_hit, [&](const CrackedProp& p) { return p.column == c.col && p.row == c.row; });
    if (std::uint32_t i = 0; rubble_index(game, c, i)) props->rubble.clear(i);
    props->rebuilds.push_back(FallenProp{c.col, c.row, kBossPropRebuildSteps});
}

void drop_rock(Game& game, GridCell c) {
    if (!in_grid(game, c.col, c.row) || kind_at(game, c) != TileKind::Floor) return;
    set_tile(game, c.col, c.row, crate_tile());
    // The mark tells this crate apart as rubble; eat_prop clears the same bit. Without the
    // Escorada state the crate falls with no mark.
    if (trick_state::Escorada* props = props_state(game))
        if (std::uint32_t i = 0; rubble_index(game, c, i)) props->rubble.set(i);
}

bool enemy_on(const Game& game, GridCell c) {
    const auto* level = mode_as<LevelState>(game);
    return level && std::any_of(level->enemies.begin(), level->enemies.end(), [&](const Enemy& e) {
               return cell_of(e.x) == c.col && cell_of(e.y) == c.row;
           });
}

// A rock never walls anyone in: not on or beside a miner, not on a bomb,
// fire or enemy, and only where every cell around stays open floor.
bool rock_may_fall(const Game& game, const BodyRect& body, GridCell c) {
    if (kind_at(game, c) != TileKind::Floor || body.contains(c.col, c.row) || bomb_at(game, c.col, c.row) ||
        game.flames[cell_index(game, c.col, c.row)].burning() || enemy_on(game, c))
        return false;
    // A distance of at most 1 covers the miner's own cell and its eight neighbours. Dead players
    // do not hold a rock back.
    for (const Player& p : game.players)
        if (p.alive && chebyshev({cell_of(p.x), cell_of(p.y)}, c) <= 1) return false;
    for (std::int32_t dr = -1; dr <= 1; ++dr)
        for (std::int32_t dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            const GridCell n{c.col + dc, c.row + dr};
            // The grid test must come first, because kind_at and the tile array do not check their
            // index.
            if (!in_grid(game, n.col, n.row) || !passable_for_miner(kind_at(game, n)) ||
                body.contains(n.col, n.row) || bomb_at(game, n.col, n.row))
                return false;
        }
    return true;
}

// The ceiling the boss ate from sheds up to three rocks around the prop.
void drop_rocks(Game& game, const BossState& boss, GridCell prop) {
    std::vector<GridCell> cells;
    // The window is 7 x 7, at most 49 cells, cut down to the cells inside the outermost ring.
    for (std::int32_t r = prop.row - kRockReach; r <= prop.row + kRockReach; ++r)
        for (std::int32_t c = prop.col - kRockReach; c <= prop.col + kRockReach; ++c)
            if (c >= 1 && c <= game.width - 2 && r >= 1 && r <= game.height - 2) cells.push_back({c, r});
    // A full shuffle comes before any cell is tested, so the number of random draws depends only
    // on the size of the list: 49 cells take 48 draws even if no rock falls. Changing this shifts
    // all later draws from the game's generator.
    for (std::size_t k = cells.size(); k >= 2; --k) std::swap(cells[k - 1], cells[next_random(game) % k]);
    const BodyRect body = body_rect(boss);
    std::size_t blocks = static_cast<std::size_t>(
        std::count_if(game.tiles.begin(), game.tiles.end(), [](const Tile& t) { return t.kind == TileKind::Crate; }));
    std::size_t dropped = 0;
    for (const GridCell c : cells) {
        // The count is checked before each rock. With 11 crates in the arena one more rock falls
        // and makes 12, and then the loop stops; with 12 at the start none falls.
        if (dropped >= kRocksPerMeal || blocks > kMostBlocks) break;
        // Each rock is placed at once, so later cells are judged with the earlier rocks already
        // lying there.
        if (!rock_may_fall(game, body, c)) continue;
        drop_rock(game, c);
        ++dropped;
        ++blocks;
    }
}

// The body coming up breaks the blocks under it, eats the props and sets
// off the bombs lying there.
void clear_ground(Game& game, const BossState& boss) {
    // The cells come from the boss's present position, so callers must move it with put_at first.
    const std::vector<GridCell> under = body_cells(boss);
    for (const GridCell c : under) {
        if (!in_grid(game, c.col, c.row)) continue;
        Tile& t = game.tiles[cell_index(game, c.col, c.row)];
        // The tile is changed through a reference below rather than by set_tile, so the row has to
        // be marked as written by hand.
        mark_row_written(game.written, c.row);
        if (t.kind == TileKind::Crate) {
            t = burning_crate(t);
            // The count is set after burning_crate, whose returned tile replaces the whole old one
            // and would overwrite it.
            t.count = kBodyBreak;
            mark_burning_crate(game.lit, cell_index(game, c.col, c.row));
            game.events.push_back(ev::BlockDestroyed{c.col, c.row});
        } else if (t.kind == TileKind::Prop) {
            eat_prop(game, c);
        }
    }
    // Bombs are only given a fuse of zero here, not exploded. A bomb belongs to the cell that
    // holds its position, so one in motion counts for a single cell.
    for (Bomb& b : game.bombs)
        if (is_live(b.state) && std::find(under.begin(), under.end(), GridCell{cell_of(b.x), cell_of(b.y)}) != under.end())
            b.fuse = 0;
}

void burst_out(Game& game, BossState& boss, const BossSpec& def) {
    // The warned cells are taken out before the boss changes state, because the strike below must
    // hit exactly the cells that start_bulge announced. The clear that follows leaves the
    // moved-from list in a known empty state.
    const std::vector<GridCell> taken = std::move(boss.cells);
    boss.cells.clear();
    put_at(boss, clamped_cell(game, boss));
    boss.hidden = false;
    strike_players_on(game, taken);
    clear_ground(game, boss);
    cue(game, kCueBurst, boss_cell(boss));
    if (boss.counters[kMode] == kToMeal) {
        const move::Comer* comer = first_comer(boss, def);
        const std::uint16_t meal = comer ? comer->duracao : kFallbackMeal;
        // Without a marker the boss still goes into Gnaw, but it eats nothing and no rocks fall.
        if (!boss.markers.empty()) {
            const GridCell prop{boss.markers.front().col, boss.markers.front().row};
            boss.markers.erase(boss.markers.begin());
            boss.spot.reset();
            // The prop may have fallen during the dig or the bulge. The marker is already used up
            // by then, so a missing prop costs the boss its target but not the Gnaw phase.
            if (in_grid(game, prop.col, prop.row) && kind_at(game, prop) == TileKind::Prop) {
                eat_prop(game, prop);
                cue(game, kCueEats, prop);
                drop_rocks(game, boss, prop);
            }
        }
        boss.phase = full_phase_of(BossPhaseKind::Gnaw, meal);
        boss.counters[kShy] = kShySteps;
        game.events.push_back(ev::BossExposed{});
        return;
    }
    const move::Bote* bote = first_bote(boss, def);
    boss.phase = full_phase_of(BossPhaseKind::Surface, bote ? bote->subida : kFallbackSurface);
}

std::uint16_t bulge_wait(Difficulty difficulty) { return scale_by_difficulty(kBulgeWaitBase, difficulty); }

// What a stage's cycle holds, by the boss's health.
const MoveDef* first_of(const BossState& boss, const BossSpec& def, MoveKind kind) {
    // The stage is worked out from the health of the moment, not read from boss.stage, so the
    // answer is right even before on_hurt has stored a new stage.
    return first_cycle_move(def, stage_for_health(boss, def), kind);
}

}  // namespace

// Null when the stage's cycle holds no such move; callers then use the kFallback values.
const move::Bote* first_bote(const BossState& boss, const BossSpec& def) {
    const MoveDef* m = first_of(boss, def, move_kind_of<move::Bote>());
    return m ? std::get_if<move::Bote>(m) : nullptr;
}

const move::Comer* first_comer(const BossState& boss, const BossSpec& def) {
    const MoveDef* m = first_of(boss, def, move_kind_of<move::Comer>());
    return m ? std::get_if<move::Comer>(m) : nullptr;
}

// Zero and negative speeds from the content become 1, so the result is always at least one.
std::int32_t dig_speed(std::int32_t velocidade) { return velocidade < 2 ? 1 : velocidade; }

GridCell boss_cell(const BossState& boss) { return {cell_of(boss.x), cell_of(boss.y)}; }

// The clamp has no room on an arena under five cells across; the body then
// comes up in its middle.
GridCell clamped_cell(const Game& game, const BossState& boss) {
    const auto clamp = [](std::int32_t v, std::int32_t size) {
        // The separate case is required, since std::clamp is undefined when its low bound exceeds
        // its high one. A size of 15 allows 2 to 12, a size of 5 only 2, and a size of 4 would ask
        // for 2 to 1.
        return size < 5 ? size / 2 : std::clamp(v, 2, size - 3);
    };
    const GridCell c = boss_cell(boss);
    return {clamp(c.col, game.width), clamp(c.row, game.height)};
}

// The larger of the two axis distances, so diagonal neighbours are 1 apart: from 3, 3 to 5, 4
// gives 2.
std::int32_t chebyshev(GridCell a, GridCell b) { return std::max(std::abs(a.col - b.col), std::abs(a.row - b.row)); }

bool collapse_pending(const Game& game, GridCell prop) {
    const auto* props = trick_state_as<trick_state::Escorada>(game);
    return props && std::any_of(props->props_hit.begin(), props->props_hit.end(), [&](const CrackedProp& p) {
               return p.column == prop.col && p.row == prop.row;
           });
}

void face_closest(const Game& game, BossState& boss) {
    const std::optional<std::uint8_t> slot = closest_player(game, {boss.x, boss.y}, false);
    // With no player to look at, the boss keeps its old facing.
    if (!slot) return;
    const Player& p = game.players[*slot];
    const GridCell here = boss_cell(boss);
    const std::int32_t dx = cell_of(p.x) - here.col, dy = cell_of(p.y) - here.row;
    // Equal distances go to the horizontal axis: 2 to the left and 2 down gives Left. A player on
    // the boss's own cell gives Right.
    if (std::abs(dx) < std::abs(dy)) boss.facing = dy > 0 ? Dir::Down : Dir::Up;
    else boss.facing = dx < 0 ? Dir::Left : Dir::Right;
}

void next_dig_move(Game& game, BossState& boss, const BossSpec& def) {
    // The counter wraps at eight bits, which begin_fight and on_hurt rely on: they store 255, so
    // this step makes it 0 and the cycle opens with its first entry.
    boss.cycle = static_cast<std::uint8_t>(boss.cycle + 1);
    const std::uint8_t stage = stage_for_health(boss, def);
    // A stage without an entry in etapa leaves n at 0. The loop, with its division by n, is then
    // skipped and the boss hunts.
    const std::vector<std::string>* cycle = stage < def.etapa.size() ? &def.etapa[stage].ciclo : nullptr;
    const std::size_t n = cycle ? cycle->size() : 0;
    // At most one pass through the cycle. A meal that finds no prop moves on to the next entry, so
    // a cycle of only meals in an arena with no prop to eat ends in hunting instead of looping for
    // ever.
    for (std::size_t tries = 0; tries < n; ++tries) {
        const auto at = def.moves.find((*cycle)[boss.cycle % n]);
        // A name missing from the moves counts as a hunt, as does any move other than Comer.
        if (at == def.moves.end() || !std::holds_alternative<move::Comer>(at->second)) return burrow(boss, kHunting);
        if (const std::optional<Meal> meal = find_meal(game, boss)) {
            boss.spot = meal->centre;
            boss.markers = {BossMarker{meal->prop.col, meal->prop.row, 0, 0}};
            return burrow(boss, kToMeal);
        }
        boss.cycle = static_cast<std::uint8_t>(boss.cycle + 1);
    }
    burrow(boss, kHunting);
}

bool start_bulge(Game& game, BossState& boss, std::uint16_t warning, bool eating) {
    // Nothing is written to the boss until both refusals below are passed, so after false its
    // position, phase and target are as they were.
    const GridCell centre = clamped_cell(game, boss);
    std::vector<GridCell> cells = open_block_cells(game, centre);
    // The body may not come up where a prop stands. Solid tiles are merely left out of the list
    // and do not refuse the bulge.
    if (std::any_of(cells.begin(), cells.end(), [&](GridCell c) { return kind_at(game, c) == TileKind::Prop; }))
        return false;
    // An empty answer from the audit lets the attack go ahead; anything in it calls the bulge off.
    if (!audit_attack(game, boss, cells, warning).empty()) return false;
    put_at(boss, centre);
    // These are the cells burst_out strikes when the warning runs out, so they must stay unchanged
    // during the Bulge phase.
    boss.cells = std::move(cells);
    boss.counters[kMode] = eating ? kToMeal : kHunting;
    boss.phase = full_phase_of(BossPhaseKind::Bulge, warning);
    face_closest(game, boss);
    game.events.push_back(ev::BossWarning{});
    cue(game, kCueBulge, centre);
    return true;
}

BossPhase CupimReiBrain::begin_fight(Game&, BossState& boss, const BossSpec&, Difficulty difficulty) const {
    boss.counters[kShy] = kShySteps;
    boss.counters[kBulgeWait] = bulge_wait(difficulty);
    boss.cycle = 255;
    boss.facing = Dir::Down;
    // Starting at exactly kDigInCue makes the first act give the dig-in cue at once.
    return full_phase_of(BossPhaseKind::Surface, kDigInCue);
}

void CupimReiBrain::act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const {
    // This runs before the switch, so the wait shrinks in every phase, not just underground.
    tick_down(boss.counters[kBulgeWait]);
    BossPhase& p = boss.phase;
    switch (p.kind) {
        case BossPhaseKind::Surface:
            // The equality gives the cue once per phase, as the counter drops right after it. From
            // 120 the boss turns to the players while the counter reads 120 to 17, gives the cue
            // at 16, holds its facing, and digs in at 1. A phase that starts below 16 gives no
            // cue.
            if (p.ticks == kDigInCue) {
                cue(game, kCueDigsIn, boss_cell(boss));
                --p.ticks;
            } else if (p.ticks >= 2) {
                if (p.ticks > kDigInCue) face_closest(game, boss);
                --p.ticks;
            } else {
                boss.counters[kBulgeWait] = bulge_wait(difficulty);
                next_dig_move(game, boss, def);
            }
            return;
        case BossPhaseKind::Crushed:
        case BossPhaseKind::Gnaw:
            // Both phases end in a short Surface of kDigInCue ticks, so the players still get the
            // cue before the boss digs in.
            if (p.ticks > 1) --p.ticks;
            else
                p = full_phase_of(BossPhaseKind::Surface, kDigInCue);
            return;
        case BossPhaseKind::Bulge:
            if (p.ticks > 1) --p.ticks;
            else burst_out(game, boss, def);
            return;
        case BossPhaseKind::Burrow: return dig_step(game, boss, def);
        default:
            // A phase of another brain (content that changed the boss's kind).
            p = BossPhase{BossPhaseKind::Burrow};
            return;
    }
}

void CupimReiBrain::intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const {
    constexpr std::uint16_t kIntroCue = 114;
    if (steps_left == kIntroCue) cue(game, kCueIntro, boss_cell(boss));
}

void CupimReiBrain::on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const {
    if (const std::uint8_t stage = stage_for_health(boss, def); stage != boss.stage) {
        boss.stage = stage;
        // A new stage has its own cycle, so the position goes back to 255 and the next dig takes
        // the first entry.
        boss.cycle = 255;
        boss.stage_steps = 0;
        game.events.push_back(ev::BossStage{stage});
        cue(game, kCueStage, boss_cell(boss));
    }
    // This and the next case come before the general one, so a hit on a boss that is already down
    // sets 40 ticks instead of granting a whole new crushed phase.
    if (!boss.hidden && boss.phase.kind == BossPhaseKind::Crushed) {
        boss.phase = full_phase_of(BossPhaseKind::Crushed, kHitCut);
        return;
    }
    if (!boss.hidden && boss.phase.kind == BossPhaseKind::Gnaw) {
        // Leaving Gnaw for Surface ends the meal. At 40 ticks the boss first turns to the players
        // and then gives its cue at 16.
        boss.phase = full_phase_of(BossPhaseKind::Surface, kHitCut);
        return;
    }
    const move::Bote* bote = first_bote(boss, def);
    // From here on the boss was underground, bulging or standing, and it is forced up where it is.
    // The position must be settled before clear_ground, which reads the body from it.
    put_at(boss, clamped_cell(game, boss));
    boss.hidden = false;
    // Dropping the warned cells, the spot and the markers cancels any attack or meal under way, so
    // nothing of it carries over to the next dig.
    boss.cells.clear();
    boss.spot.reset();
    boss.markers.clear();
    boss.counters[kMode] = kHunting;
    clear_ground(game, boss);
    boss.phase = full_phase_of(BossPhaseKind::Crushed, bote ? bote->esmagado : kFallbackCrushed);
    boss.counters[kShy] = kShySteps;
    face_closest(game, boss);
    game.events.push_back(ev::BossExposed{});
    cue(game, kCueCrushed, boss_cell(boss));
}

void CupimReiBrain::on_defeated(Game& game, BossState& boss) const {
    // The boss may fall while underground near the edge, so it is moved to where its body fits
    // before the cue reports its cell.
    put_at(boss, clamped_cell(game, boss));
    boss.markers.clear();
    cue(game, kCueDefeated, boss_cell(boss));
}

namespace {
// The table in brain.cpp keeps the address of this object, so it must last as long as the program.
// It is constant, and what changes during a fight goes into BossState.
const CupimReiBrain kCupimRei;
}  // namespace

}  // namespace cupim_rei

const Brain& cupim_rei_brain() { return cupim_rei::kCupimRei; }

}  // namespace kestrova::core
