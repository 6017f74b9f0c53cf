// Maria-Fumaça, the locomotive and its four cars. It stands at a station
// (planning the next run there), whistles over the band its run will sweep,
// runs to the next station crushing whoever stands in the way and
// swallowing a bomb lying on the rails ahead, lets off steam beside the
// locomotive in its second stage and opens its boiler once the cars are
// gone. Blasts destroy cars; the stage follows the cars that are left; the
// locomotive is hurt only with the boiler open and no car behind it.
//
// The record's counters: 0 failed starts of the move, 1 the run's speed, 2
// the flags (the run turns at a junction, the steam is wide), 3 the car a
// hit marked, 4 the planned or current departure's warning, 5 the steam
// steps between the station and that departure. See maria_fumaca.hpp for
// the lists.
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/deaths.hpp"
#include "core/game/flame.hpp"
#include "core/game/level_state.hpp"
#include "core/game/rng.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core::maria_fumaca {

namespace {

// Dock pause, in steps, when the cycle's name finds no move or finds one of a kind
// start_train_move has no branch for. The fight goes on instead of stopping on a bad entry.
constexpr std::uint16_t kUnknownMovePause = 60;
// Dock pause after a failed start. With twelve failures before the skip, a blocked move holds the
// train for about 12 x 30 = 360 steps.
constexpr std::uint16_t kRetryPause = 30;
constexpr RetryThenSkip kTrainRetry{12};
constexpr std::uint16_t kLocomotiveHurtPause = 45;
constexpr std::uint16_t kHelmetGrace = 120;
// A bomb with fewer steps than this left on its fuse stays on the rails and bursts there.
constexpr std::uint16_t kShortestSwallowFuse = 25;
// Added to the lag of the cars behind a destroyed one. The cap keeps the result within the
// marker's eight-bit timer: 220 + 48 = 268 is stored as 250.
constexpr std::uint8_t kLagRaise = 48;
constexpr std::uint8_t kLagCap = 250;
// Written to boss.cycle so that the next ++ lands on entry 0 of the new stage's cycle. This relies
// on the counter being eight bits wide, where 255 + 1 wraps to 0.
constexpr std::uint8_t kCycleBeforeFirst = 255;
constexpr std::uint16_t kIntroCueAt = 92;

// Cues of this boss.
enum Cue : std::uint8_t {
    // These numbers leave in the `which` field of ev::BossCue, so renumbering them changes what
    // the event's receivers get.
    kCueDeparture = 0,
    kCueStarts = 1,
    kCueArrives = 2,
    kCueSwallows = 3,
    kCueCarLost = 4,
    kCueDud = 5,
    kCueSteamWarned = 6,
    kCueSteam = 7,
    kCueBoiler = 8,
    kCueTurn = 9,
    kCueStage = 10,
    kCueIntro = 11,
    kCueDefeated = 12,
    kCueLocomotiveHurt = 13,
};

// Positions count 256 to a cell; routes, rails and cues work in whole cells.
GridCell engine_cell(const BossState& boss) { return {cell_of(boss.x), cell_of(boss.y)}; }

void cue_at(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::MariaFumaca, which, at.col, at.row});
}
void cue(Game& game, const BossState& boss, std::uint8_t which) { cue_at(game, which, engine_cell(boss)); }

// Index 0 is the locomotive and index kTrainPieces the swallowed bomb's marker, so neither ever
// counts as a car. A tag of 0 marks a destroyed car; the size check covers a record whose markers
// are not set up.
bool car_alive(const BossState& boss, std::size_t e) {
    return e >= 1 && e < kTrainPieces && e < boss.markers.size() && boss.markers[e].tag != 0;
}
std::size_t living_cars(const BossState& boss) {
    std::size_t n = 0;
    for (std::size_t e = 1; e < kTrainPieces; ++e) n += car_alive(boss, e);
    return n;
}
// Returns 0 with no car left, which is also the locomotive's index, so a caller that uses the
// result as a piece falls back to the locomotive.
std::uint8_t first_living_car(const BossState& boss) {
    for (std::uint8_t e = 1; e < kTrainPieces; ++e)
        if (car_alive(boss, e)) return e;
    return 0;
}
// Four or three cars give stage 0, two or one give stage 1, none gives stage 2.
std::uint8_t stage_for_cars(std::size_t cars) { return cars >= 3 ? 0 : cars >= 1 ? 1 : 2; }

// A hazard's blow: the helmet takes it, else the miner is hit.
void strike_player(Game& game, std::size_t slot, DeathCauseKind cause) {
    // The helmet is used up in place of the hit and starts the miner's protect timer; hit_player
    // is not called for that blow.
    Player& p = game.players[slot];
    if (p.helmet) {
        p.helmet = false;
        p.protect_timer = kHelmetGrace;
        game.events.push_back(ev::HelmetBroken{static_cast<std::uint8_t>(slot)});
    } else {
        hit_player(game, static_cast<std::uint8_t>(slot), cause, kEnemySlot);
    }
}

// A stage past the last one listed uses the last. An empty cycle comes back as nullptr, so a
// non-null result can be divided by its size in cycle_move_at and plan_ahead.
const std::vector<std::string>* stage_cycle(const BossState& boss, const BossSpec& def) {
    if (def.etapa.empty()) return nullptr;
    const std::size_t stage = std::min<std::size_t>(boss.stage, def.etapa.size() - 1);
    const std::vector<std::string>& cycle = def.etapa[stage].ciclo;
    return cycle.empty() ? nullptr : &cycle;
}

// The index wraps, so boss.cycle may grow past the end: in a cycle of four, index 6 is entry 2.
// The cycle must not be empty. A name missing from the move table gives nullptr.
const MoveDef* cycle_move_at(const BossSpec& def, const std::vector<std::string>& cycle, std::size_t index) {
    const auto at = def.moves.find(cycle[index % cycle.size()]);
    return at == def.moves.end() ? nullptr : &at->second;
}

// A speed of zero or less becomes 1, so a run cannot stand still on its route; the upper bound is
// what the sixteen-bit counter holds.
std::uint16_t clamp_speed(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp<std::int32_t>(v, 1, 65535)); }

// Sets or clears one bit and leaves the others alone, since the junction and steam flags share the
// counter.
void set_flag(BossState& boss, std::uint16_t bit, bool on) {
    std::uint16_t& f = boss.counters[kTrainFlags];
    f = static_cast<std::uint16_t>(on ? f | bit : f & ~bit);
}

// The cycle index stays put, so the Dock phase tries the same move again. The counter raised here
// is what tells that phase a failed start from an ordinary stop.
void fail_start(BossState& boss) {
    boss.phase = full_phase_of(BossPhaseKind::Dock, kRetryPause);
    ++boss.counters[kTrainRetries];
}

// At a station the next departure is planned ahead: the steam moves before
// it add their time, and the route it will take is chosen now, so the bots
// see it coming for the whole stop.
void plan_ahead(Game& game, BossState& boss, const BossSpec& def, const std::vector<std::string>& cycle) {
    // Steam moves between the station and the run are summed: warning 60 and duration 90 give 150
    // steps before the departure's own warning begins.
    std::uint32_t steam = 0;
    const std::size_t here = boss.cycle % cycle.size();
    // Looks at most one full turn ahead, ending on the station's own entry, so a cycle without a
    // departure still ends the loop.
    for (std::size_t off = 1; off <= cycle.size(); ++off) {
        const MoveDef* move = cycle_move_at(def, cycle, here + off);
        if (const auto* v = move ? std::get_if<move::Vapor>(move) : nullptr) {
            steam += std::uint32_t{v->aviso} + v->duracao;
            continue;
        }
        const auto* run = move ? std::get_if<move::Partida>(move) : nullptr;
        // A move that is neither steam nor a departure, or an unknown name, ends the search with
        // no plan. The station has already emptied `cells`, and start_departure then plans a route
        // for itself.
        if (!run) return;
        auto route = plan_route(game, boss, run->aviso, run->troca);
        if (!route) return;
        boss.cells = std::move(*route);
        boss.counters[kTrainDepartureWarning] = run->aviso;
        // Saturates instead of wrapping, as the sum of several moves can exceed the sixteen-bit
        // counter.
        boss.counters[kTrainSteamBefore] = static_cast<std::uint16_t>(std::min<std::uint32_t>(steam, 65535));
        boss.counters[kTrainSpeed] = clamp_speed(run->velocidade);
        return;
    }
}

void start_departure(Game& game, BossState& boss, const move::Partida& run) {
    // The route planned at the station is taken out of the record and checked again, because
    // miners and bombs may have moved during the stop. When it is missing or no longer fair, a new
    // one is planned from where things stand now.
    std::vector<GridCell> route = std::move(boss.cells);
    // A moved-from vector has no guaranteed contents. Clearing it makes sure a failed start leaves
    // no route behind, so the next try plans afresh.
    boss.cells.clear();
    if (route.empty() || !route_is_fair(game, boss, route, run.aviso)) {
        auto planned = plan_route(game, boss, run.aviso, run.troca);
        if (!planned) return fail_start(boss);
        route = std::move(*planned);
    }
    const GridCell at = engine_cell(boss);
    // Must run while `route` still holds the cells; it is moved into the record below.
    const std::vector<GridCell> turns = route_junction_turns(game, at.col, at.row, route);
    boss.counters[kTrainSpeed] = clamp_speed(run.velocidade);
    boss.counters[kTrainDepartureWarning] = run.aviso;
    boss.counters[kTrainSteamBefore] = 0;
    set_flag(boss, kTurnsAtJunction, !turns.empty());
    boss.cells = std::move(route);
    // The whistle lasts at least one step, even with a warning of zero.
    boss.phase = full_phase_of(BossPhaseKind::Whistle, std::max<std::uint16_t>(run.aviso, 1));
    game.events.push_back(ev::BossWarning{});
    cue(game, boss, kCueDeparture);
    for (const GridCell t : turns) cue_at(game, kCueTurn, t);
    // Reset only once the departure is certain, so the failures counted by fail_start add up
    // across tries.
    boss.counters[kTrainRetries] = 0;
}

// The wide steam when every cell it reaches leaves a way out in time, else
// the narrow one.
void start_steam(Game& game, BossState& boss, const move::Vapor& steam) {
    // The flag is set before the cells are asked for, because locomotive_side_cells reads the
    // width from the record. It stays set on success, so steam_step strikes the same width that
    // was audited; when both widths fail, the last pass leaves it cleared.
    for (const bool wide : {true, false}) {
        set_flag(boss, kWideSteam, wide);
        const std::vector<GridCell> cells = locomotive_side_cells(game, boss);
        // An empty audit result means no objection. A locomotive with no side cells to reach
        // counts as a failure too.
        if (cells.empty() || !audit_attack(game, boss, cells, steam.aviso).empty()) continue;
        // Warning and release share one Vent phase, told apart in steam_step by the ticks left.
        // The sum is taken in 32 bits and clamped, so that it neither overflows nor comes out as
        // zero.
        const std::uint32_t total = std::uint32_t{steam.aviso} + steam.duracao;
        boss.phase = full_phase_of(BossPhaseKind::Vent, static_cast<std::uint16_t>(std::clamp<std::uint32_t>(total, 1, 65535)));
        game.events.push_back(ev::BossAlert{});
        cue(game, boss, kCueSteamWarned);
        boss.counters[kTrainRetries] = 0;
        return;
    }
    fail_start(boss);
}

}  // namespace

}  // namespace kestrova::core::maria_fumaca

namespace kestrova::core {

// Starts the move boss.cycle points at without advancing it, which lets begin_fight start entry 0
// and the Dock phase repeat a failed one. Callers that have finished a move go through next_move.
void start_train_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const std::vector<std::string>* cycle = maria_fumaca::stage_cycle(boss, def);
    const MoveDef* found = cycle ? maria_fumaca::cycle_move_at(def, *cycle, boss.cycle) : nullptr;
    if (!found) {
        boss.phase = full_phase_of(BossPhaseKind::Dock, maria_fumaca::kUnknownMovePause);
        return;
    }
    const MoveDef move = *found;
    if (const auto* wait = std::get_if<move::Pausa>(&move)) {
        // The plain pause is scaled by difficulty; the station and the boiler below keep the
        // length the move gives.
        boss.phase = full_phase_of(BossPhaseKind::Dock, std::max<std::uint16_t>(scale_by_difficulty(wait->duracao, difficulty), 1));
    } else if (const auto* stop = std::get_if<move::Estacao>(&move)) {
        boss.phase = full_phase_of(BossPhaseKind::Dock, std::max<std::uint16_t>(stop->duracao, 1));
        // The old plan goes first, as plan_ahead can return without writing one and a stale route
        // would then be shown for the whole stop.
        boss.cells.clear();
        boss.counters[kTrainDepartureWarning] = 0;
        boss.counters[kTrainSteamBefore] = 0;
        maria_fumaca::plan_ahead(game, boss, def, *cycle);
    } else if (const auto* run = std::get_if<move::Partida>(&move)) {
        // Returns directly, like the steam below: both keep the retry counter themselves, and the
        // reset at the end would wipe the failure they have just counted.
        return maria_fumaca::start_departure(game, boss, *run);
    } else if (const auto* steam = std::get_if<move::Vapor>(&move)) {
        return maria_fumaca::start_steam(game, boss, *steam);
    } else if (const auto* boiler = std::get_if<move::Caldeira>(&move)) {
        // Boiler is the one phase in which hurt_at lets the locomotive be hurt, so this duration
        // is the length of the opening.
        boss.phase = full_phase_of(BossPhaseKind::Boiler, std::max<std::uint16_t>(boiler->duracao, 1));
        boss.cells.clear();
        boss.counters[kTrainDepartureWarning] = 0;
        game.events.push_back(ev::BossExposed{});
        maria_fumaca::cue(game, boss, maria_fumaca::kCueBoiler);
    } else {
        boss.phase = full_phase_of(BossPhaseKind::Dock, maria_fumaca::kUnknownMovePause);
    }
    boss.counters[kTrainRetries] = 0;
}

}  // namespace kestrova::core

namespace kestrova::core::maria_fumaca {

namespace {

// By the time this returns the phase may be of a different kind, so callers do nothing more with
// the old one afterwards.
void next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    ++boss.cycle;
    start_train_move(game, boss, def, difficulty);
}

// The swallowed bomb goes off in the car that carries it (the first living
// car when that one is gone): it hurts the train as a blast there would,
// unless nothing it could hurt is left or the train is still protected.
void swallowed_bomb_step(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    // The bomb exists exactly while there is a marker beyond the train's pieces; with none there
    // is nothing to count down.
    if (boss.markers.size() <= kTrainPieces) return;
    BossMarker& bomb = boss.markers[kTrainPieces];
    // The value before the decrement decides: a timer of 25 goes off on the 25th call, when it
    // reads 1. A timer of 0 goes off at once.
    const std::uint8_t before = bomb.timer;
    if (bomb.timer > 0) --bomb.timer;
    if (before > 1) return;
    // Copied because the resize destroys the marker that `bomb` refers to. Removing it before the
    // hit also means the bomb cannot go off twice.
    const BossMarker gone = bomb;
    boss.markers.resize(kTrainPieces);
    std::uint8_t piece = 0;
    // In this marker `col` holds the number of the carrying car, not a position, as swallow_bomb
    // wrote it.
    if (gone.col >= 1 && gone.col < static_cast<std::int32_t>(kTrainPieces) && car_alive(boss, static_cast<std::size_t>(gone.col)))
        piece = static_cast<std::uint8_t>(gone.col);
    else
        piece = first_living_car(boss);
    const TrainPlacement at = train_car_positions(boss)[piece];
    // A piece with no place on the rails gives no cell to hit, so the bomb is spent without a blow
    // or a cue.
    if (at.facing == kNoPiece) return;
    const GridCell cell{cell_of(at.x), cell_of(at.y)};
    // Piece 0 means no car is left to carry the bomb, and the locomotive then obeys the rule of
    // hurt_at: boiler open and no cars.
    const bool hurts = piece != 0 || (boss.phase.kind == BossPhaseKind::Boiler && living_cars(boss) == 0);
    if (boss.invulnerable == 0 && hurts)
        hit_boss_at(game, boss, def, difficulty, cell.col, cell.row, gone.tag, kHitBlast);
    else
        cue_at(game, kCueDud, cell);
}

// The box in front of and behind the locomotive in which a bomb on the
// rails is swallowed.
bool in_swallow_box(const BossState& boss, const Bomb& b) {
    // Two cells along the way it faces and one across. Facing right, a bomb 300 units aside in x
    // on the same row is inside; facing up it is outside. The 64-bit difference cannot overflow.
    const std::int64_t dx = std::llabs(std::int64_t{b.x} - boss.x), dy = std::llabs(std::int64_t{b.y} - boss.y);
    return dir_is_vertical(boss.facing) ? dx <= 256 && dy < 512 : dx <= 512 && dy < 256;
}

void swallow_bomb(Game& game, BossState& boss) {
    // The marker count must match the train's pieces exactly, so one bomb is carried at a time. A
    // protected train swallows nothing.
    if (boss.markers.size() != kTrainPieces || boss.invulnerable != 0 || game.bombs.empty() ||
        game.mode == Mode::BattleRoyale)
        return;
    const MapLayout& layout = trick_grid(game);
    for (std::size_t i = 0; i < game.bombs.size(); ++i) {
        const Bomb& b = game.bombs[i];
        // Remote bombs and barrels are left where they lie, as are bombs about to burst.
        if (!is_live(b.state) || b.remote || b.barrel || b.fuse < kShortestSwallowFuse) continue;
        const GridCell at{cell_of(b.x), cell_of(b.y)};
        if (rail_links(layout, at.col, at.row) == 0 || !in_swallow_box(boss, b)) continue;
        // The carrier is chosen now, and the owner is kept so the later hit is credited to that
        // slot. The fuse is cut to eight bits: a bomb with 300 steps left goes off after 255.
        // Built before the erase below, which invalidates `b`.
        const BossMarker carried{first_living_car(boss), 0, b.owner, static_cast<std::uint8_t>(std::min<std::uint16_t>(b.fuse, 255))};
        game.bombs.erase(game.bombs.begin() + static_cast<std::ptrdiff_t>(i));
        boss.markers.push_back(carried);
        cue_at(game, kCueSwallows, at);
        return;
    }
}

// The order matters: the locomotive moves, the cars follow, and only then are bombs and miners
// tested, so contact is judged at this step's positions.
void run_step(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    // At least 1, so that a speed counter still at zero cannot keep the run from arriving.
    const bool arrived = advance_locomotive(boss, std::max<std::int32_t>(boss.counters[kTrainSpeed], 1));
    update_train(boss);
    swallow_bomb(game, boss);
    for (std::size_t s = 0; s < game.players.size(); ++s)
        if (player_standing(game.players[s]) && train_touches_point(boss, game.players[s].x, game.players[s].y))
            strike_player(game, s, DeathCauseKind::Trolley);
    // The arrival step still crushes, as the miners are tested before this return.
    if (!arrived) return;
    // The finished route is dropped before the next move starts, since start_departure would take
    // any cells left here as its plan.
    boss.cells.clear();
    boss.spot = engine_cell(boss);
    cue(game, boss, kCueArrives);
    boss.counters[kTrainRetries] = 0;
    next_move(game, boss, def, difficulty);
}

// Vent counts down through the warning and then the release. With 150 ticks of which 90 are
// release, the first 60 steps only warn; the cue comes at 90, and the steam strikes from there
// down to the last tick.
void steam_step(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    BossPhase& ph = boss.phase;
    const std::uint16_t release = steam_release_steps(def, boss.stage);
    if (ph.ticks == release) cue(game, boss, kCueSteam);
    if (ph.ticks <= release) {
        // Worked out again on each step of the release, using the width start_steam settled on.
        const std::vector<GridCell> cells = locomotive_side_cells(game, boss);
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            const Player& p = game.players[s];
            if (!player_standing(p)) continue;
            if (std::find(cells.begin(), cells.end(), GridCell{cell_of(p.x), cell_of(p.y)}) != cells.end())
                strike_player(game, s, DeathCauseKind::BossMove);
        }
    }
    if (ph.ticks > 1) {
        --ph.ticks;
        return;
    }
    // Cleared before the next move, so the wide flag does not outlast this steam.
    set_flag(boss, kWideSteam, false);
    next_move(game, boss, def, difficulty);
}

// Up to two power-ups from a destroyed car, on the free floor nearest its
// cell (the order among equals drawn).
void drop_items(Game& game, const BossState& boss, std::size_t car, GridCell c) {
    // Searches the five by five square around the lost car and leaves out cells holding a bomb, a
    // part of the train or a living miner.
    constexpr Item kDrops[4] = {Item::FireUp, Item::BombUp, Item::SpeedUp, Item::Helmet};
    std::vector<GridCell> free;
    for (std::int32_t r = c.row - 2; r <= c.row + 2; ++r)
        for (std::int32_t col = c.col - 2; col <= c.col + 2; ++col) {
            // The bounds test comes first, because the tile index means nothing outside the grid.
            if (!in_grid(game, col, r) || game.tiles[cell_index(game, col, r)].kind != TileKind::Floor) continue;
            if (bomb_at(game, col, r) || train_part_at(boss, col, r)) continue;
            const bool taken = std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
                return p.alive && cell_of(p.x) == col && cell_of(p.y) == r;
            });
            if (!taken) free.push_back({col, r});
        }
    // Shuffling before a stable sort is what draws the order among equals: the sort keeps the
    // shuffled order of cells at the same distance. The draw comes from the game's own generator,
    // so the same game state gives the same drops.
    shuffle(std::span(free), game.rng);
    std::stable_sort(free.begin(), free.end(), [&](GridCell a, GridCell b) {
        return std::abs(a.col - c.col) + std::abs(a.row - c.row) < std::abs(b.col - c.col) + std::abs(b.row - c.row);
    });
    // The car's number fixes the pair: car 1 leaves BombUp and Helmet, car 2 SpeedUp and FireUp,
    // car 3 Helmet and BombUp, car 4 FireUp and SpeedUp.
    const Item drops[2] = {kDrops[car % 4], kDrops[(car + 2) % 4]};
    // With fewer than two free cells the remaining items are not dropped.
    for (std::size_t k = 0; k < 2 && k < free.size(); ++k)
        set_tile(game, free[k].col, free[k].row, item_tile(drops[k]));
}

// Holds no fields: what the fight remembers lives in BossState, so one constant instance serves
// any number of games. act drives the phases; on_hit and on_hurt work as a pair through the
// hit-car counter and `spot`.
class MariaFumacaBrain final : public Brain {
  public:
    // The train starts on the station of `inicio`, facing along the way
    // the rail runs through it that leaves the longest trail behind.
    void setup(BossState& boss, const MapLayout& layout) const override {
        const GridCell at = engine_cell(boss);
        const std::uint8_t links = rail_links(layout, at.col, at.row);
        std::optional<RailTrace> best;
        for (const Dir d : {Dir::Right, Dir::Down, Dir::Left, Dir::Up}) {
            // Only a direction whose opposite is linked as well counts, so the locomotive stands
            // on rail that runs straight through its cell.
            if (!(links & rail_link_bit(d)) || !(links & rail_link_bit(dir_reverse(d)))) continue;
            RailTrace t = trace_rail_back(at, d, layout);
            // The strict comparison keeps the earlier direction on a tie, in the order right,
            // down, left, up.
            if (!best || t.cells.size() > best->cells.size()) best = std::move(t);
        }
        // Without a straight rail here the train faces right, with its own cell as the whole
        // trail.
        boss.facing = best ? best->excluded : Dir::Right;
        boss.heading = boss.facing;
        boss.trail = best ? std::move(best->cells) : std::vector<GridCell>{at};
        // Each piece starts alive, without lag, on the locomotive's position; update_train then
        // sets the cars out, so the trail and the facing must be in place before it.
        boss.markers.assign(kTrainPieces, BossMarker{boss.x, boss.y, 1, 0});
        update_train(boss);
    }

    // Cycle 0 is started directly, since next_move would skip the first entry. The phase is both
    // written to the record and returned.
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        boss.cycle = 0;
        boss.counters[kTrainRetries] = 0;
        start_train_move(game, boss, def, difficulty);
        return boss.phase;
    }

    // Compares for equality so that the cue sounds on one step; an intro shorter than 92 steps
    // passes without it.
    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        if (steps_left == kIntroCueAt) cue(game, boss, kCueIntro);
    }

    // The swallowed bomb goes first. Its hit may change the phase or defeat the train, and the
    // switch below then acts on the new phase in the same step.
    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        swallowed_bomb_step(game, boss, def, difficulty);
        BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Dying: return;
            case BossPhaseKind::Dock: {
                // A phase of n ticks takes n calls, the last of which starts the next move.
                if (ph.ticks > 1) {
                    --ph.ticks;
                    break;
                }
                // A start that failed is tried again; after the twelfth
                // failure in a row the move is skipped.
                if (kTrainRetry.moves_on(boss.counters[kTrainRetries])) ++boss.cycle;
                start_train_move(game, boss, def, difficulty);
                break;
            }
            case BossPhaseKind::Whistle:
                if (ph.ticks > 1) {
                    --ph.ticks;
                    break;
                }
                // Run carries no countdown; it ends when advance_locomotive reports the arrival.
                ph = BossPhase{BossPhaseKind::Run};
                cue(game, boss, kCueStarts);
                break;
            case BossPhaseKind::Run: run_step(game, boss, def, difficulty); break;
            case BossPhaseKind::Vent: steam_step(game, boss, def, difficulty); break;
            case BossPhaseKind::Boiler:
                if (ph.ticks > 1) {
                    --ph.ticks;
                    break;
                }
                next_move(game, boss, def, difficulty);
                break;
            // A phase this brain does not run itself is treated as finished, and the cycle moves
            // on with no failures counted.
            default:
                boss.counters[kTrainRetries] = 0;
                next_move(game, boss, def, difficulty);
                break;
        }
        // Not reached while dying, so a defeated train's cars stay as they are.
        update_train(boss);
    }

    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override {
        return hurt_at(boss, def, col, row, kHitBlast);
    }

    // The cars at any time; the locomotive only with its boiler open and
    // no car left to shield it.
    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        // No part can be hurt during the intro or once the train is dying, whatever the cell
        // holds.
        if (boss.phase.kind == BossPhaseKind::Intro || boss.phase.kind == BossPhaseKind::Dying) return false;
        const auto part = train_part_at(boss, col, row);
        if (!part) return false;
        if (*part != 0) return car_alive(boss, *part);
        return boss.phase.kind == BossPhaseKind::Boiler && living_cars(boss) == 0;
    }

    // Has to run before on_hurt, which needs to know which car was struck. A value of 0 stands for
    // the locomotive, as car numbers start at 1.
    void on_hit(Game&, BossState& boss, std::int32_t col, std::int32_t row) const override {
        const auto part = train_part_at(boss, col, row);
        if (part && *part != 0 && car_alive(boss, *part)) {
            const TrainPlacement at = train_car_positions(boss)[*part];
            // Left empty when the car has no place on the rails; on_hurt then uses the
            // locomotive's cell.
            boss.spot = at.facing == kNoPiece ? std::nullopt : std::optional<GridCell>{{cell_of(at.x), cell_of(at.y)}};
            boss.counters[kTrainHitCar] = *part;
        } else {
            boss.counters[kTrainHitCar] = 0;
        }
    }

    void on_hurt(Game& game, BossState& boss, const BossSpec&, Difficulty) const override {
        // Read and cleared at once, so that a later hurt cannot destroy the same car again.
        const std::uint16_t car = boss.counters[kTrainHitCar];
        boss.counters[kTrainHitCar] = 0;
        if (car >= 1 && car < kTrainPieces && car < boss.markers.size()) {
            const GridCell c = boss.spot.value_or(engine_cell(boss));
            // The cars behind stay where they stood and close up later.
            for (std::size_t e = car + 1; e < kTrainPieces; ++e)
                if (car_alive(boss, e))
                    boss.markers[e].timer = static_cast<std::uint8_t>(std::min<int>(boss.markers[e].timer + kLagRaise, kLagCap));
            // Marked destroyed before the items are dropped and the cars counted, as both look at
            // the train as it now stands.
            boss.markers[car].tag = 0;
            cue_at(game, kCueCarLost, c);
            drop_items(game, boss, car, c);
        } else {
            // Going to Dock closes the boiler, so one opening allows one hit on the locomotive.
            cue(game, boss, kCueLocomotiveHurt);
            boss.phase = full_phase_of(BossPhaseKind::Dock, kLocomotiveHurtPause);
        }
        // Starting from four cars, the second loss brings stage 1 and the last brings stage 2;
        // other losses leave the stage and its cycle alone.
        const std::uint8_t stage = stage_for_cars(living_cars(boss));
        if (stage != boss.stage) {
            boss.stage = stage;
            // Losing a car does not touch the phase, so a run or steam under way is finished first
            // and the new stage's cycle begins after it.
            boss.cycle = kCycleBeforeFirst;
            boss.stage_steps = 0;
            game.events.push_back(ev::BossStage{stage});
            cue(game, boss, kCueStage);
        }
        update_train(boss);
    }

    void on_defeated(Game& game, BossState& boss) const override {
        // Drops a bomb still being carried, so it cannot go off in a defeated train.
        if (boss.markers.size() > kTrainPieces) boss.markers.resize(kTrainPieces);
        boss.cells.clear();
        cue(game, boss, kCueDefeated);
    }

    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        return train_part_at(boss, col, row).has_value();
    }

    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override {
        const std::optional<WarningCells> w = train_warning(game, boss);
        // False when there is no warning to show; otherwise the answer is that of set_warning.
        return w && set_warning(out, w->cells, w->ticks, w->total);
    }
    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override {
        train_bot_hazards(game, boss, out);
    }
    void add_bot_targets(const Game& game, const BossState& boss, std::vector<GridCell>& out) const override {
        // The cells are appended, so targets already in the list are kept.
        if (boiler_worth_aiming(boss)) {
            const std::vector<GridCell> cells = locomotive_cells(game.width, game.height, boss);
            out.insert(out.end(), cells.begin(), cells.end());
        }
    }
    std::int32_t blast_bonus(const Game& game, const BossState& boss, const BossSpec&,
                             std::span<const GridCell> cells) const override {
        return boiler_blast_bonus(game, boss, cells);
    }
    std::int32_t rail_bomb_score(const Game&, const BossState& boss, const BossSpec&, std::int32_t col,
                                 std::int32_t row, std::uint32_t steps) const override {
        return rail_bomb_value(boss, col, row, steps);
    }
    void adjust_exits(const Game& game, const BossState& boss, std::vector<GridCell>& exits) const override {
        train_exits(game, boss, exits);
    }
};

const MariaFumacaBrain kMariaFumaca;

}  // namespace

}  // namespace kestrova::core::maria_fumaca

namespace kestrova::core {

const Brain& maria_fumaca_brain() { return maria_fumaca::kMariaFumaca; }

}  // namespace kestrova::core
