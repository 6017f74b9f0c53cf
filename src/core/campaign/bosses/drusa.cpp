// Drusa, the crystal druse: a 3 x 3 boss that never leaves the block of
// cells around its home. It walks sideways, slowly, into the lane of the
// nearest miner; it makes crystals burst from warned floor cells; it claws
// the block in front of it and then rests, unable to turn; in its second
// stage it also spins, striking the ring around its body, and ends the spin
// facing sideways for another rest. Only its rear edge, the side opposite
// its facing, can be hurt.
//
// The record's counters: 0 steps left of a turn (the facing becomes
// `heading` when it ends), 1 steps in a row the nearest miner asked for
// another facing, 2 steps left of the walk, 3 steps left of the stride
// under way (`heading` its way), 4 failed starts of the move, 5 steps the
// last crystal burst stays in `cells`.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/level_state.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::drusa {

namespace {

// Unscoped on purpose of use: each name converts straight to an index into `boss.counters`, so the
// order here must stay that of the numbered list above. A new counter goes at the end, or the
// meanings of the stored ones shift.
enum Counter : std::size_t { kTurn, kAsked, kWalk, kStride, kFailed, kLinger };

constexpr std::uint16_t kTurnSteps = 40;
constexpr std::uint16_t kAskSteps = 19;  // a turn starts on the 20th step in a row
constexpr std::uint16_t kSlamSteps = 16;
constexpr std::uint16_t kLingerSteps = 50;
constexpr std::uint16_t kRetryWalk = 30;
// Walk lengths by what led to them: 30 steps after a failed start, 60 when the cycle gives no move
// this brain plays, 45 after a hurt drops a move.
constexpr std::uint16_t kUnknownMoveWalk = 60;
constexpr std::uint16_t kDroppedMoveWalk = 45;
constexpr std::uint16_t kShortestWalk = 30;
constexpr RetryThenSkip kMoveRetry{8};
// The `Without` values stand in when the stage in force has no such move in its cycle: the rest
// after a slam, the spin, the rest after a spin, and the walking speed.
constexpr std::uint16_t kRestWithout = 240;
constexpr std::uint16_t kSpinWithout = 120;
constexpr std::uint16_t kWindowWithout = 210;
constexpr std::int32_t kSpeedWithout = 4;
constexpr std::int32_t kFewestCrystals = 3;
// Equal to kSlamSteps, so the hazard told during the claw's warning ends when the slam does. With
// 1 tick of warning left it runs from 1 to 17; a step later the slam itself gives 0 to 16. Change
// the two together.
constexpr std::int32_t kClawHazardTail = 16;
constexpr std::int32_t kCrystalHazardTail = 12;
constexpr std::int32_t kRearBonus = 240;
constexpr std::uint8_t kCycleBeforeFirst = 255;  // the next advance wraps to the stage's first move

GridCell boss_cell(const BossState& boss) { return {cell_of(boss.x), cell_of(boss.y)}; }

// Turns a length of 0 from the stage data into a phase of 1 step, with a total of 1 as well.
std::uint16_t at_least_one(std::uint16_t v) { return std::max<std::uint16_t>(v, 1); }

void cue(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::Drusa, which, at.col, at.row});
}

// --- Geometry ---------------------------------------------------------------

// The claw cannot strike through these, nor can the ring.
bool blocks_strike(TileKind k) {
    return k == TileKind::Wall || k == TileKind::Cart || k == TileKind::Crystal || k == TileKind::Lever ||
           k == TileKind::Switch || k == TileKind::Door;
}

// The grid test must come first, since the tile index means nothing for a cell outside; claw and
// ring both build such cells near the border.
bool strikable(const Game& game, GridCell c) {
    return in_grid(game, c.col, c.row) && !blocks_strike(game.tiles[cell_index(game, c.col, c.row)].kind);
}

// The band `alcance` deep in front of the body, `largura` wide about its
// middle (an even width acts as the odd one below it).
std::vector<GridCell> claw_cells(const Game& game, const BossState& boss, std::uint8_t largura, std::uint8_t alcance) {
    const BodyRect r = body_rect(boss);
    const GridCell mid = boss_cell(boss);
    // Width 3 gives 1 (offsets -1 to 1), width 4 also gives 1, width 5 gives 2; a width of 0 is
    // raised to 1 and leaves the middle line alone.
    const std::int32_t half = (std::max<std::int32_t>(largura, 1) - 1) / 2;
    std::vector<GridCell> out;
    for (std::int32_t d = 1; d <= alcance; ++d)
        for (std::int32_t k = -half; k <= half; ++k) {
            GridCell c;
            switch (boss.facing) {
                case Dir::Up: c = {mid.col + k, static_cast<std::int32_t>(r.row0) - d}; break;
                case Dir::Down: c = {mid.col + k, static_cast<std::int32_t>(r.row1) + d}; break;
                case Dir::Left: c = {static_cast<std::int32_t>(r.col0) - d, mid.row + k}; break;
                case Dir::Right: c = {static_cast<std::int32_t>(r.col1) + d, mid.row + k}; break;
            }
            if (strikable(game, c)) out.push_back(c);
        }
    return out;
}

// The one-cell ring around the body, corners included, row by row.
std::vector<GridCell> ring_cells(const Game& game, const BossState& boss) {
    const BodyRect r = body_rect(boss);
    std::vector<GridCell> out;
    if (r.col1 < r.col0 || r.row1 < r.row0) return out;
    for (std::int64_t row = r.row0 - 1; row <= r.row1 + 1; ++row) {
        // The first and last rows are taken whole, the rows between give only their two ends. For
        // a 3 x 3 body that is 5 + 5 + 3 x 2 = 16 cells before the blocked ones drop out.
        const bool edge = row == r.row0 - 1 || row == r.row1 + 1;
        for (std::int64_t col = r.col0 - 1; col <= r.col1 + 1; ++col) {
            if (!edge && col != r.col0 - 1 && col != r.col1 + 1) continue;
            const GridCell c{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
            if (strikable(game, c)) out.push_back(c);
        }
    }
    return out;
}

struct Giro {
    // Three lengths in steps, in the order they are played: the warning, the spin that strikes on
    // every step, and the rest that follows it.
    std::uint16_t aviso = 0, duracao = kSpinWithout, janela = kWindowWithout;
};
// Empty when the stage has no spin: next_move then fails the start, while a spin already under way
// goes on with the fallback lengths.
std::optional<Giro> giro_params(const BossSpec& def, std::uint8_t stage) {
    const auto* g = first_cycle_move<move::Giro>(def, stage);
    if (!g) return std::nullopt;
    return Giro{g->aviso, g->duracao, g->janela};
}

std::int32_t walk_speed(const BossSpec& def, std::uint8_t stage) {
    const auto* a = first_cycle_move<move::Andar>(def, stage);
    // The lower bound keeps try_stride from dividing by zero; the upper one keeps a stride at one
    // step or more, which stride_move needs.
    return a ? std::clamp<std::int32_t>(a->velocidade, 1, kCellUnits) : kSpeedWithout;
}

// --- Players ----------------------------------------------------------------

// The nearest miner by cells from the boss's cell (the lower slot on a tie):
// any alive and not downed, or with `standing` only those a move can strike.
std::optional<GridCell> nearest_player_cell(const Game& game, const BossState& boss, bool standing) {
    const GridCell here = boss_cell(boss);
    std::optional<GridCell> best;
    std::int32_t best_d = 0;
    for (const Player& p : game.players) {
        // Turning and walking ask with `standing` false, the claw with true, so Drusa may face or
        // follow a miner whom the claw would not yet be started against.
        if (!p.alive || p.downed() || (standing && !player_standing(p))) continue;
        const GridCell c{cell_of(p.x), cell_of(p.y)};
        const std::int32_t d = std::abs(c.col - here.col) + std::abs(c.row - here.row);
        if (!best || d < best_d) best = c, best_d = d;
    }
    return best;
}

// The longer axis decides and a tie goes to the columns: a miner 2 right and 3 down gives Down, 3
// right and 3 down gives Right. The boss's own cell gives Right too.
Dir wanted_facing(GridCell boss, GridCell player) {
    const std::int32_t dc = player.col - boss.col, dr = player.row - boss.row;
    if (std::abs(dc) < std::abs(dr)) return dr >= 0 ? Dir::Down : Dir::Up;
    return dc >= 0 ? Dir::Right : Dir::Left;
}

// --- Turning and walking ----------------------------------------------------

void start_turn(Game& game, BossState& boss, Dir facing) {
    boss.counters[kTurn] = kTurnSteps;
    boss.heading = facing;
    cue(game, 0, boss_cell(boss));
}

// The nearest miner must ask for another facing 20 steps in a row; the turn
// then takes 40 steps, and never starts in the middle of a stride.
void update_facing(Game& game, BossState& boss) {
    std::uint16_t& turn = boss.counters[kTurn];
    if (turn > 0) {
        if (--turn == 0) {
            boss.facing = boss.heading;
            boss.counters[kAsked] = 0;
        }
        return;
    }
    // `heading` serves both the turn and the stride. This check, and the one on kTurn in
    // try_stride, keep the two from running together and overwriting each other's direction.
    if (boss.counters[kStride] > 0) return;
    const auto p = nearest_player_cell(game, boss, false);
    // With no miner to look at, the count of asking steps is kept as it was, not cleared.
    if (!p) return;
    const Dir f = wanted_facing(boss_cell(boss), *p);
    if (f == boss.facing) {
        boss.counters[kAsked] = 0;
    } else if (++boss.counters[kAsked] > kAskSteps) {
        start_turn(game, boss, f);
    }
}

// Needs kStride above 0, as the count is unsigned and would wrap. Both callers see to that.
void stride_move(BossState& boss, std::int32_t speed) {
    boss.x += dir_dx(boss.heading) * speed;
    boss.y += dir_dy(boss.heading) * speed;
    if (--boss.counters[kStride] == 0) {
        // Snapping makes up what the whole-number division in try_stride leaves over. At two
        // fifths of a cell per step a stride has 2 steps and covers four fifths; that is past the
        // border, so the centre of the next cell is taken. on_centre has to hold again before the
        // next stride, claw or spin.
        boss.x = cell_centre(cell_of(boss.x));
        boss.y = cell_centre(cell_of(boss.y));
    }
}

// The cells just beyond the body toward `dir`.
std::vector<GridCell> leading_cells(const BossState& boss, Dir dir) {
    const BodyRect r = body_rect(boss);
    std::vector<GridCell> out;
    const auto at = [](std::int64_t c, std::int64_t w) {
        return GridCell{static_cast<std::int32_t>(c), static_cast<std::int32_t>(w)};
    };
    if (dir_is_vertical(dir)) {
        const std::int64_t row = dir == Dir::Up ? r.row0 - 1 : r.row1 + 1;
        for (std::int64_t col = r.col0; col <= r.col1; ++col) out.push_back(at(col, row));
    } else {
        const std::int64_t col = dir == Dir::Left ? r.col0 - 1 : r.col1 + 1;
        for (std::int64_t row = r.row0; row <= r.row1; ++row) out.push_back(at(col, row));
    }
    return out;
}

// Bombs, burning cells and living miners stop the body as walls do, so a stride does not begin
// onto them. A downed miner does not block.
bool clear_to_enter(const Game& game, GridCell c) {
    if (!in_grid(game, c.col, c.row)) return false;
    const std::size_t i = cell_index(game, c.col, c.row);
    if (!passable_for_miner(game.tiles[i].kind) || bomb_at(game, c.col, c.row) || game.flames[i].timer != 0)
        return false;
    return std::none_of(game.players.begin(), game.players.end(),
                        [&](const Player& p) { return p.alive && !p.downed() && on_cell(p, c.col, c.row); });
}

// A stride of one cell sideways into the nearest miner's lane, held to the
// block around home; the leading cells are judged only at its start.
void try_stride(const Game& game, BossState& boss, const BossSpec& def, std::int32_t speed) {
    // Once the walk has run out no new stride begins; otherwise a miner who keeps moving could put
    // off the next move again and again, since walk_step waits for the stride to end.
    if (boss.counters[kTurn] != 0 || boss.counters[kWalk] == 0) return;
    const auto p = nearest_player_cell(game, boss, false);
    if (!p) return;
    const GridCell here = boss_cell(boss);
    Dir dir;
    if (dir_is_vertical(boss.facing)) {
        // The centre stays within one cell of home: with home column 10 and the miner in column 14
        // the target is 11, and from 11 there is no further stride. The rows below work the same
        // way.
        const std::int32_t target = std::clamp(p->col, def.inicio[0] - 1, def.inicio[0] + 1);
        if (target == here.col) return;
        dir = target > here.col ? Dir::Right : Dir::Left;
    } else {
        const std::int32_t target = std::clamp(p->row, def.inicio[1] - 1, def.inicio[1] + 1);
        if (target == here.row) return;
        dir = target > here.row ? Dir::Down : Dir::Up;
    }
    if (!on_centre(boss.x, boss.y)) return;
    const std::vector<GridCell> lead = leading_cells(boss, dir);
    if (!std::all_of(lead.begin(), lead.end(), [&](GridCell c) { return clear_to_enter(game, c); })) return;
    boss.heading = dir;
    // The first step is taken at once in stride_move, so the count covers this step too; at a
    // speed of a whole cell the stride begins and ends here.
    boss.counters[kStride] = static_cast<std::uint16_t>(kCellUnits / speed);
    stride_move(boss, speed);
}

// --- Moves ------------------------------------------------------------------

void fail_start(BossState& boss) {
    boss.phase = phase_of(BossPhaseKind::Roam);
    boss.counters[kWalk] = kRetryWalk;
    ++boss.counters[kFailed];
}

// A claw or spin fixes its cells to the body's place and facing, and those phases advance neither
// a stride nor a turn, so both must be over first.
bool at_rest_on_centre(const BossState& boss) {
    return on_centre(boss.x, boss.y) && boss.counters[kStride] == 0 && boss.counters[kTurn] == 0;
}

// Starts the move `cycle` points at without changing `cycle`. It always leaves a phase set: the
// move's own, or Roam with a walk when the move is a walk, is not one played here, or cannot
// start.
void next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const std::uint8_t stage = stage_for_health(boss, def);
    const MoveDef* move = current_move(boss, def);
    if (!move) {
        boss.phase = phase_of(BossPhaseKind::Roam);
        boss.counters[kWalk] = kUnknownMoveWalk;
        return;
    }
    if (const auto* walk = std::get_if<move::Andar>(move)) {
        boss.phase = phase_of(BossPhaseKind::Roam);
        boss.counters[kWalk] = std::max(scale_by_difficulty(walk->duracao, difficulty), kShortestWalk);
        // Marks the walk as a move in its own right and not a retry.
        boss.counters[kFailed] = 0;
        return;
    }
    if (std::holds_alternative<move::Garra>(*move)) {
        // The numbers are looked up by stage, not read from the current move, because act,
        // warning_into and add_bot_hazards use the same lookup and must all arrive at the same
        // band.
        const auto* claw = first_cycle_move<move::Garra>(def, stage);
        if (!claw || !at_rest_on_centre(boss)) return fail_start(boss);
        const auto p = nearest_player_cell(game, boss, true);
        if (!p) return fail_start(boss);
        if (const Dir f = wanted_facing(boss_cell(boss), *p); f != boss.facing) {
            // The claw strikes only forward, so it first turns and counts as a failed start. The
            // retry walk is 30 steps but the turn 40: walk_step holds the next try back until the
            // turn is over.
            start_turn(game, boss, f);
            return fail_start(boss);
        }
        const std::vector<GridCell> cells = claw_cells(game, boss, claw->largura, claw->alcance);
        // Any finding from the audit refuses the attack before a warning is shown; the later
        // strike does not ask again.
        if (cells.empty() || !audit_attack(game, boss, cells, claw->aviso).empty()) return fail_start(boss);
        boss.phase = phase_of(BossPhaseKind::Claw, claw->aviso, claw->aviso);
        game.events.push_back(ev::BossWarning{});
        boss.counters[kFailed] = 0;
        return;
    }
    if (std::holds_alternative<move::Cristais>(*move)) {
        // Unlike the claw and the spin this asks for no rest on the centre: its cells lie apart
        // from the body's facing, and a turn can go on during the warning.
        const auto* shards = first_cycle_move<move::Cristais>(def, stage);
        if (!shards) return fail_start(boss);
        std::vector<GridCell> targets;
        for (const Player& p : game.players)
            if (player_standing(p)) targets.push_back({cell_of(p.x), cell_of(p.y)});
        std::vector<GridCell> cells = marked_strike_cells(game, boss, shards->celulas, targets, false);
        if (std::ssize(cells) < kFewestCrystals || !audit_attack(game, boss, cells, shards->aviso).empty())
            return fail_start(boss);
        // The cells are stored because the miners they were picked from move on; the burst must
        // strike what was warned. They replace those of an earlier burst, whose linger count ends
        // with them.
        boss.cells = std::move(cells);
        boss.counters[kLinger] = 0;
        boss.phase = phase_of(BossPhaseKind::Shards, shards->aviso, shards->aviso);
        game.events.push_back(ev::BossAlert{});
        boss.counters[kFailed] = 0;
        return;
    }
    if (std::holds_alternative<move::Giro>(*move)) {
        const auto spin = giro_params(def, stage);
        if (!spin || !at_rest_on_centre(boss) || !audit_attack(game, boss, ring_cells(game, boss), spin->aviso).empty())
            return fail_start(boss);
        boss.phase = phase_of(BossPhaseKind::SpinWarn, spin->aviso, spin->aviso);
        game.events.push_back(ev::BossWarning{});
        boss.counters[kFailed] = 0;
        return;
    }
    boss.phase = phase_of(BossPhaseKind::Roam);
    boss.counters[kWalk] = kUnknownMoveWalk;
}

// For a move that has been played out. `cycle` is simply counted up, not held to the length of the
// stage's cycle.
void advance(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    ++boss.cycle;
    boss.counters[kFailed] = 0;
    next_move(game, boss, def, difficulty);
}

void walk_step(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    // Facing comes first, so a turn that begins on this step already keeps try_stride from
    // starting a stride.
    update_facing(game, boss);
    const std::int32_t speed = walk_speed(def, stage_for_health(boss, def));
    if (boss.counters[kStride] > 0)
        stride_move(boss, speed);
    else
        try_stride(game, boss, def, speed);
    // Read before the tick, so a walk of 30 ends on its 30th step, when 1 was left. An unfinished
    // stride or turn then extends it: a claw that had to turn is tried again on the 40th step.
    const std::uint16_t left = boss.counters[kWalk];
    tick_down(boss.counters[kWalk]);
    if (left > 1 || boss.counters[kStride] != 0 || boss.counters[kTurn] != 0) return;
    // A move that would not start is tried again after each short walk, and
    // skipped after its eighth try.
    if (kMoveRetry.moves_on(boss.counters[kFailed])) ++boss.cycle;
    next_move(game, boss, def, difficulty);
}

void end_spin(Game& game, BossState& boss, const BossSpec& def, std::uint8_t stage) {
    const auto p = nearest_player_cell(game, boss, false);
    bool across;
    if (p) {
        const GridCell here = boss_cell(boss);
        // The same comparison as in wanted_facing, used to face off the miner's axis: one mostly
        // above or below gets Left or Right, so the rear edge is a side edge. On a tie the boss
        // faces Up or Down.
        across = std::abs(p->col - here.col) < std::abs(p->row - here.row);
    } else {
        across = dir_is_vertical(boss.facing);
    }
    // One draw from the game's random sequence whichever axis was chosen, so the sequence moves on
    // equally in both cases.
    const bool even = next_random(game) % 2 == 0;
    boss.facing = across ? (even ? Dir::Left : Dir::Right) : (even ? Dir::Up : Dir::Down);
    // The facing was set directly, so a count of asking steps from before the spin must not carry
    // over into the next walk.
    boss.counters[kTurn] = 0;
    boss.counters[kAsked] = 0;
    cue(game, 7, boss_cell(boss));
    game.events.push_back(ev::BossExposed{});
    const auto spin = giro_params(def, stage);
    const std::uint16_t window = at_least_one(spin ? spin->janela : kWindowWithout);
    boss.phase = phase_of(BossPhaseKind::Rest, window, window);
}

// The window in which its rear edge is open to the miners: the claw warned
// or down, or the rest after a claw or a spin, while no turn runs.
bool exposed(const BossState& boss) {
    const BossPhaseKind k = boss.phase.kind;
    return (k == BossPhaseKind::Claw || k == BossPhaseKind::Slam || k == BossPhaseKind::Rest) &&
           boss.invulnerable == 0 && boss.counters[kTurn] == 0;
}

bool on_rear_edge(const BossState& boss, GridCell c) {
    const std::vector<GridCell> rear = rear_edge_cells(boss);
    return std::find(rear.begin(), rear.end(), c) != rear.end();
}

// Holds no data: everything that changes lives in BossState and Game, which is why one constant
// object can serve.
class DrusaBrain final : public Brain {
  public:
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        boss.cycle = 0;
        boss.facing = Dir::Down;
        // Sets `boss.phase` itself, so the value returned is the phase already in the record. When
        // the first move cannot start, the fight opens with the short retry walk.
        next_move(game, boss, def, difficulty);
        return boss.phase;
    }

    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        // The test is for equality, so the cue comes as the countdown passes 70; an intro that
        // starts with fewer steps left goes without it.
        if (steps_left == 70) cue(game, 6, boss_cell(boss));
    }

    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        const std::uint16_t linger = boss.counters[kLinger];
        tick_down(boss.counters[kLinger]);
        // A burst sets the count to 50 and its cells go on the 50th call after it, when 1 is left.
        // During Shards the count is 0 while the cells are still to be struck, hence the check on
        // the phase.
        if (linger <= 1 && boss.phase.kind != BossPhaseKind::Shards) boss.cells.clear();
        const std::uint8_t stage = stage_for_health(boss, def);
        // A reference, so it shows the new phase as soon as next_move or advance has run; the
        // cases therefore return right after those calls.
        BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Roam: return walk_step(game, boss, def, difficulty);
            case BossPhaseKind::Claw: {
                // With `>= 2` a phase of n ticks acts on its n-th step: 3 goes to 2, then 1, then
                // strikes. A count of 0 acts at once and does not wrap.
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                if (const auto* claw = first_cycle_move<move::Garra>(def, stage)) {
                    const std::vector<GridCell> cells = claw_cells(game, boss, claw->largura, claw->alcance);
                    // The one strike of the claw; the Slam phase after it strikes nobody and only
                    // delays the rest.
                    strike_players_on(game, cells);
                    if (!cells.empty()) cue(game, 1, cells[cells.size() / 2]);
                }
                // The slam carries its countdown alone: the claw's length
                // would outlive it only in this copy, never on the wire.
                ph = phase_of(BossPhaseKind::Slam, kSlamSteps);
                return;
            }
            case BossPhaseKind::Slam: {
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                const auto* claw = first_cycle_move<move::Garra>(def, stage);
                const std::uint16_t rest = at_least_one(claw ? claw->recuperacao : kRestWithout);
                game.events.push_back(ev::BossExposed{});
                ph = phase_of(BossPhaseKind::Rest, rest, rest);
                return;
            }
            case BossPhaseKind::Rest:
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                return advance(game, boss, def, difficulty);
            case BossPhaseKind::Shards: {
                update_facing(game, boss);
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                // Strike, cues and linger must come before advance: the next move may be crystals
                // again, which would put its own cells in `boss.cells` and clear the linger count.
                strike_players_on(game, boss.cells);
                for (std::size_t i = 0; i < boss.cells.size(); ++i) cue(game, i == 0 ? 2 : 3, boss.cells[i]);
                boss.counters[kLinger] = kLingerSteps;
                return advance(game, boss, def, difficulty);
            }
            case BossPhaseKind::SpinWarn: {
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                // The ring strikes as the warning ends and then on every step of Spin, the last
                // included: a spin of 120 steps strikes 121 times.
                strike_players_on(game, ring_cells(game, boss));
                cue(game, 4, boss_cell(boss));
                const auto spin = giro_params(def, stage);
                const std::uint16_t length = at_least_one(spin ? spin->duracao : kSpinWithout);
                ph = phase_of(BossPhaseKind::Spin, length, length);
                return;
            }
            case BossPhaseKind::Spin:
                strike_players_on(game, ring_cells(game, boss));
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                return end_spin(game, boss, def, stage);
            default:
                // Another brain's phase (content that changed the kind): on
                // with the cycle where it stands.
                return next_move(game, boss, def, difficulty);
        }
    }

    // A hurt drops the claw, the rest and the spin's warning, and the walk
    // after moves the cycle on; a new stage begins from its first move.
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        // Shards is left out, so a hurt does not stop a warned burst, and a walk keeps its
        // remaining steps.
        switch (boss.phase.kind) {
            case BossPhaseKind::Claw:
            case BossPhaseKind::Slam:
            case BossPhaseKind::Rest:
            case BossPhaseKind::SpinWarn:
                boss.phase = phase_of(BossPhaseKind::Roam);
                boss.counters[kWalk] = kDroppedMoveWalk;
                // A count left above 0 would make the walk look like a retry of the dropped move.
                boss.counters[kFailed] = 0;
                break;
            default: break;
        }
        const std::uint8_t stage = stage_for_health(boss, def);
        // `boss.stage` is the last stage announced, while the other methods work the stage out
        // from health each time; comparing them gives the event and the cue once per change.
        if (stage == boss.stage) return;
        boss.stage = stage;
        boss.cycle = kCycleBeforeFirst;
        boss.stage_steps = 0;
        // Needed for a hurt in the middle of a retry walk: `cycle` is now 255 and has to be raised
        // to 0 before next_move reads it, not tried again as it stands.
        boss.counters[kFailed] = 0;
        game.events.push_back(ev::BossStage{stage});
        cue(game, 5, boss_cell(boss));
    }

    void on_defeated(Game& game, BossState& boss) const override { cue(game, 8, boss_cell(boss)); }

    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override {
        return hurt_at(boss, def, col, row, kHitBlast);
    }

    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        switch (boss.phase.kind) {
            case BossPhaseKind::Roam:
            case BossPhaseKind::Claw:
            case BossPhaseKind::Slam:
            case BossPhaseKind::Rest:
            case BossPhaseKind::Shards:
            // No cell counts while a turn runs, and during the spin none does at all. The source
            // of the hit makes no difference, so weak_point_at may pass a blast for its general
            // question.
            case BossPhaseKind::SpinWarn: return boss.counters[kTurn] == 0 && on_rear_edge(boss, {col, row});
            default: return false;
        }
    }

    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override {
        const BossSpec* def = game.mode == Mode::Campaign ? current_boss_def(game) : nullptr;
        if (!def) return false;
        const BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Claw: {
                const auto* claw = first_cycle_move<move::Garra>(*def, stage_for_health(boss, *def));
                if (!claw) return false;
                return set_warning(out, claw_cells(game, boss, claw->largura, claw->alcance), ph.ticks, ph.total);
            }
            case BossPhaseKind::Shards: return set_warning(out, boss.cells, ph.ticks, ph.total);
            case BossPhaseKind::SpinWarn: return set_warning(out, ring_cells(game, boss), ph.ticks, ph.total);
            // The ticks left are given as the total too, since the ring is already striking and
            // there is no strike to count down to.
            case BossPhaseKind::Spin: return set_warning(out, ring_cells(game, boss), ph.ticks, ph.ticks);
            default: return false;
        }
    }

    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override {
        const BossSpec* def = game.mode == Mode::Campaign ? current_boss_def(game) : nullptr;
        if (!def) return;
        const std::uint8_t stage = stage_for_health(boss, *def);
        // Hazard times are steps from now. The spin's warning with 1 tick left and a spin of 120
        // gives 1 to 121; on the next step the spin itself gives 0 to 120, so the span does not
        // break between phases.
        const std::int32_t l = boss.phase.ticks;
        const auto add = [&](const std::vector<GridCell>& cells, std::int32_t from, std::int32_t until) {
            for (const GridCell c : cells) out.push_back({c.col, c.row, from, until});
        };
        switch (boss.phase.kind) {
            case BossPhaseKind::Claw:
            case BossPhaseKind::Slam:
                if (const auto* claw = first_cycle_move<move::Garra>(*def, stage)) {
                    const std::vector<GridCell> cells = claw_cells(game, boss, claw->largura, claw->alcance);
                    if (boss.phase.kind == BossPhaseKind::Claw)
                        add(cells, l, l + kClawHazardTail);
                    else
                        add(cells, 0, l);
                }
                return;
            // The tail reaches past the phase: once the burst has struck, the phase changes and
            // these cells are no longer reported, though they linger in the record.
            case BossPhaseKind::Shards: return add(boss.cells, l, l + kCrystalHazardTail);
            case BossPhaseKind::SpinWarn: {
                const auto spin = giro_params(*def, stage);
                return add(ring_cells(game, boss), l, l + (spin ? spin->duracao : kSpinWithout));
            }
            case BossPhaseKind::Spin: return add(ring_cells(game, boss), 0, l);
            default: return;
        }
    }

    void add_bot_targets(const Game&, const BossState& boss, std::vector<GridCell>& out) const override {
        if (!exposed(boss)) return;
        const std::vector<GridCell> rear = rear_edge_cells(boss);
        // Appends, leaving whatever targets `out` already holds.
        out.insert(out.end(), rear.begin(), rear.end());
    }

    std::int32_t blast_bonus(const Game&, const BossState& boss, const BossSpec&,
                             std::span<const GridCell> cells) const override {
        if (!exposed(boss)) return 0;
        // A flat bonus: a blast over three rear cells earns 240, the same as over one.
        return std::any_of(cells.begin(), cells.end(), [&](GridCell c) { return on_rear_edge(boss, c); }) ? kRearBonus
                                                                                                         : 0;
    }
};

const DrusaBrain kDrusa;

}  // namespace

}  // namespace kestrova::core::drusa

namespace kestrova::core {

// Hands out a reference to the one file-wide object, so callers neither own nor free it.
const Brain& drusa_brain() { return drusa::kDrusa; }

}  // namespace kestrova::core
