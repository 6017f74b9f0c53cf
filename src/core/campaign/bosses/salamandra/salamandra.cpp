// The steam salamander's fight: its perches, the jump from one to the next
// with the landing block it warns, the breath over the band in front of
// it, the steam balls and the cold window over its vent.
#include <algorithm>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/salamandra/salamandra_brain.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace salamandra {

namespace {

// The fallback lengths serve a jump or breath whose move can't be found when it is needed: the
// move is looked up again at each use, and the cycle it comes from follows the boss's stage at
// that moment.
constexpr std::uint16_t kFallbackFlight = 60;
constexpr std::uint16_t kFallbackRecovery = 20;
constexpr std::uint16_t kFallbackFire = 30;
constexpr std::uint16_t kIdlePause = 60;   // no move to play, or one it cannot play
constexpr std::uint16_t kRetryPause = 30;  // a move that cannot start now is tried again after this
constexpr std::uint16_t kLastRetry = 7;    // the eighth failure in a row moves the cycle on
constexpr std::uint16_t kHeatAfterCold = 30;
// Balls that have landed stay in boss.cells for this many calls of act, unless a new breath or
// steam move replaces them first.
constexpr std::uint16_t kBallsLinger = 36;
constexpr std::uint16_t kIntroCue = 70;
// With fewer cells than this the steam move does not start, so a move whose celulas is 1 or 2
// fails each time it is tried.
constexpr std::size_t kFewestBalls = 3;
constexpr std::int32_t kVentReach = 2;  // the vent and the niche lie this far from the centre

// Kinds not listed count as open to the body, the landing and the breath, so a new solid TileKind
// has to be added here.
bool blocking(TileKind k) {
    return k == TileKind::Wall || k == TileKind::Cart || k == TileKind::Crystal || k == TileKind::Lever ||
           k == TileKind::Switch || k == TileKind::Door;
}

bool open_for_body(const Game& game, GridCell c) {
    // The grid test must come first: cell_index is then worked out only for cells inside the grid.
    return in_grid(game, c.col, c.row) && !blocking(game.tiles[cell_index(game, c.col, c.row)].kind);
}

bool listed(const std::vector<GridCell>& cells, GridCell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

template <typename T>
const T* current(const BossState& boss, const BossSpec& def) {
    // The move is found afresh from the boss's cycle and stage, so a change of stage in the middle
    // of a phase can give another type of move, hence null. Callers need an answer for that case.
    const MoveDef* m = salamandra_cycle_move(boss, def, 0);
    return m ? std::get_if<T>(m) : nullptr;
}

void pause(BossState& boss, std::uint16_t steps) {
    // The flag is true through Breath, Steam and Heat and false in the other phases this brain
    // starts.
    boss.flag = false;
    boss.phase = phase_of(BossPhaseKind::Pause, steps);
}

// A move that cannot start now waits and is tried again.
void fail_start(BossState& boss) {
    pause(boss, kRetryPause);
    // The cycle is left alone, so the pause's end tries the same place in it again. A count above
    // zero is also how act tells a retry from a pause that belongs to the cycle.
    ++boss.counters[kRetries];
}

// An attack may start only when the audit returns an empty result for its cells and the steps of
// warning they get. Callers ask before they write to the boss, so a refusal leaves its cells and
// spot as they were.
bool fair(const Game& game, const BossState& boss, const std::vector<GridCell>& cells, std::uint16_t warning) {
    return audit_attack(game, boss, cells, warning).empty();
}

// Easy lengthens a pause by a quarter and Hard shortens it by 15 hundredths, both in whole steps:
// 60 becomes 75 or 51, and 30 becomes 37 or 26.
std::uint16_t scaled_pause(std::uint16_t d, Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return static_cast<std::uint16_t>(d + d / 4);
        case Difficulty::Normal: return d;
        case Difficulty::Hard: break;
    }
    return static_cast<std::uint16_t>(d - static_cast<std::uint16_t>(15 * d) / 100);
}

void jump(Game& game, BossState& boss, const BossSpec& def, const move::Salto& salto) {
    const std::vector<Perch> perches = perch_list(trick_grid(game), def);
    // With a single perch next_perch would answer the one the boss is already on. Two or more also
    // mean that its optional holds a value below.
    if (perches.size() < 2) return fail_start(boss);
    const Perch target = perches[*next_perch(perches.size(), boss)];
    // Players are warned through the crouch and the flight together, since the blow falls only
    // when the leap ends.
    const std::uint16_t warning = static_cast<std::uint16_t>(salto.aviso + salto.voo);
    if (!fair(game, boss, landing_cells(game, target), warning)) return fail_start(boss);
    // The vents are set to erupt `erupcao` steps into the cold window this
    // jump leads to, so that dynamite laid on the vent lands behind the body
    // while the window is open.
    if (const MoveDef* next = salamandra_cycle_move(boss, def, 1))
        if (const auto* cold = std::get_if<move::Esfria>(next)) {
            const std::uint32_t at = game.round_steps + salto.aviso + salto.voo + salto.pouso + cold->erupcao;
            const std::uint32_t period = cold->periodo >= 3 ? cold->periodo : 2;
            // The mark is a remainder plus 1, so a remainder of 0 is still stored as 1. If the
            // round is at step 1000 and aviso 40, voo 60, pouso 20 and erupcao 30 follow, the
            // eruption is due at 1150; with periodo 100 that stores 51. A jump not followed by
            // Esfria leaves the earlier mark in place.
            boss.counters[kVentMark] = static_cast<std::uint16_t>(at % period + 1);
        }
    // Only the announced place is kept here. The landing works its target out again from kPerch,
    // which must therefore not change between the crouch and the landing, or the boss would land
    // away from its warning.
    boss.spot = target.centre;
    boss.flag = false;
    const std::uint16_t crouch = std::max<std::uint16_t>(salto.aviso, 1);
    boss.phase = phase_of(BossPhaseKind::Crouch, crouch, crouch);
    game.events.push_back(ev::BossWarning{});
    boss.counters[kRetries] = 0;
}

// The band in front of the body, three cells wide and `alcance` deep; a
// blocked cell is left out without shortening the band.
std::vector<GridCell> breath_band(const Game& game, const BossState& boss, std::uint8_t reach) {
    std::vector<GridCell> band;
    const BodyRect r = body_rect(boss);
    const GridCell at = boss_cell(boss);
    const auto top = static_cast<std::int32_t>(r.row0), bottom = static_cast<std::int32_t>(r.row1);
    const auto left = static_cast<std::int32_t>(r.col0), right = static_cast<std::int32_t>(r.col1);
    // Near rows come before far ones, an order breath_step relies on to pick a cell near the
    // middle for its cue.
    for (std::int32_t k = 1; k <= reach; ++k)
        for (std::int32_t i = -1; i <= 1; ++i) {
            GridCell c;
            switch (boss.facing) {
                case Dir::Up: c = {at.col + i, top - k}; break;
                case Dir::Down: c = {at.col + i, bottom + k}; break;
                case Dir::Left: c = {left - k, at.row + i}; break;
                case Dir::Right: c = {right + k, at.row + i}; break;
            }
            if (open_for_body(game, c)) band.push_back(c);
        }
    return band;
}

void breathe(Game& game, BossState& boss, const move::Sopro& sopro) {
    if (sopro.alcance == 0) return fail_start(boss);
    std::vector<GridCell> band = breath_band(game, boss, sopro.alcance);
    if (band.empty() || !fair(game, boss, band, sopro.aviso)) return fail_start(boss);
    boss.cells = std::move(band);
    // Balls from an earlier move may still be counting down; their cells have just been replaced,
    // so the count is dropped with them.
    boss.counters[kLinger] = 0;
    boss.flag = true;
    const auto sum = static_cast<std::uint16_t>(sopro.aviso + sopro.sopro);
    const std::uint16_t length = sum == 0 ? 1 : sum;
    // Warning and fire share one phase, told apart by the ticks left. With aviso 45 and sopro 30
    // it starts at 75, warns while 75 to 31 are left and burns from 30 to 1.
    boss.phase = phase_of(BossPhaseKind::Breath, length, length);
    game.events.push_back(ev::BossWarning{});
    cue(game, kCueHeats, boss_cell(boss));
    boss.counters[kRetries] = 0;
}

// Each perch's vent and the cells beside it across the throw stay clear of
// the balls: they are where the miners lay the dynamite that hurts it.
std::vector<GridCell> vent_sides(const std::vector<Perch>& perches) {
    std::vector<GridCell> out;
    for (const Perch& p : perches) {
        const bool across = p.facing == Dir::Up || p.facing == Dir::Down;
        // For a vent at column 5, row 9 that blows up or down, this keeps columns 4, 5 and 6 of
        // row 9.
        for (std::int32_t i = -1; i <= 1; ++i) out.push_back(across ? GridCell{p.vent.col + i, p.vent.row}
                                                                    : GridCell{p.vent.col, p.vent.row + i});
    }
    return out;
}

std::vector<GridCell> ball_cells(Game& game, const BossState& boss, const BossSpec& def, std::uint8_t count) {
    const std::vector<GridCell> kept = vent_sides(perch_list(trick_grid(game), def));
    const BodyRect body = body_rect(boss);
    std::vector<GridCell> candidates;
    // The outermost ring of the grid is never a candidate.
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t c = 1; c <= game.width - 2; ++c) {
            const std::size_t i = cell_index(game, c, r);
            if (game.tiles[i].kind != TileKind::Floor || body.contains(c, r) || listed(kept, {c, r}) ||
                bomb_at(game, c, r) || game.flames[i].burning())
                continue;
            candidates.push_back({c, r});
        }
    // A shuffle driven by the game's own random numbers: it draws once for each candidate but the
    // first, even if the move then fails to start. Changing the scan order or the filter above
    // changes which cells a given sequence of numbers picks.
    for (std::size_t i = candidates.size(); i >= 2; --i)
        std::swap(candidates[i - 1], candidates[next_random(game) % i]);
    std::vector<GridCell> people;
    for (const Player& p : game.players)
        if (player_standing(p)) people.push_back({cell_of(p.x), cell_of(p.y)});
    // Cells under standing players move to the front and are tried first. The partition has to be
    // stable to keep the shuffled order within both groups.
    std::stable_partition(candidates.begin(), candidates.end(), [&](GridCell c) { return listed(people, c); });

    std::vector<GridCell> chosen;
    // A ball's cell needs a neighbour a miner can step to that is not under the body, not kept for
    // a vent and not itself chosen.
    const auto way_out = [&](GridCell c) {
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (in_grid(game, n.col, n.row) && passable_for_miner(game.tiles[cell_index(game, n.col, n.row)].kind) &&
                !body.contains(n.col, n.row) && !listed(kept, n) && !listed(chosen, n))
                return true;
        }
        return false;
    };
    for (const GridCell c : candidates) {
        if (chosen.size() >= count) break;
        chosen.push_back(c);
        // All chosen cells are tested again, not just the new one, because a new ball may take an
        // earlier one's last way out. If the only exit of (3,3) is (4,3), choosing (4,3) after it
        // is undone. The result can hold fewer cells than asked for.
        if (!std::all_of(chosen.begin(), chosen.end(), way_out)) chosen.pop_back();
    }
    return chosen;
}

void steam(Game& game, BossState& boss, const BossSpec& def, const move::Bolas& bolas) {
    std::vector<GridCell> cells = ball_cells(game, boss, def, bolas.celulas);
    if (cells.size() < kFewestBalls || !fair(game, boss, cells, bolas.aviso)) return fail_start(boss);
    boss.cells = std::move(cells);
    boss.counters[kLinger] = 0;
    boss.flag = true;
    const std::uint16_t length = std::max<std::uint16_t>(bolas.aviso, 1);
    boss.phase = phase_of(BossPhaseKind::Steam, length, length);
    game.events.push_back(ev::BossAlert{});
    cue(game, kCueHeats, boss_cell(boss));
    boss.counters[kRetries] = 0;
}

void next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    // The count simply rises; salamandra_cycle_move brings it within the length of the cycle.
    boss.cycle = static_cast<std::uint8_t>(boss.cycle + 1);
    boss.counters[kRetries] = 0;
    salamandra_start_move(game, boss, def, difficulty);
}

void land(Game& game, BossState& boss, const BossSpec& def) {
    const std::vector<Perch> perches = perch_list(trick_grid(game), def);
    const auto* salto = current<move::Salto>(boss, def);
    const std::uint16_t recovery = salto ? std::max<std::uint16_t>(salto->pouso, 1) : kFallbackRecovery;
    // With no perch left in the list the boss stays where it is and strikes nothing, but still
    // goes through the Land phase.
    if (const std::optional<std::size_t> i = next_perch(perches.size(), boss)) {
        const Perch* target = &perches[*i];
        // The block is worked out again from the tiles as they are at the landing, which may
        // differ from those at the crouch.
        const std::vector<GridCell> cells = landing_cells(game, *target);
        strike_players_on(game, cells);
        for (Bomb& b : game.bombs)
            if (is_live(b.state) && listed(cells, {cell_of(b.x), cell_of(b.y)})) b.fuse = 0;
        boss.x = cell_centre(target->centre.col);
        boss.y = cell_centre(target->centre.row);
        boss.facing = boss.heading = target->facing;
        // From here on the next jump aims one perch further. The index counts the entries of
        // perch_list, not those of def.postos.
        boss.counters[kPerch] = static_cast<std::uint16_t>(*i);
        cue(game, kCueLands, target->centre);
    }
    boss.spot.reset();
    boss.flag = false;
    boss.phase = phase_of(BossPhaseKind::Land, recovery);
}

// The fire burns over the band for the breath's last steps.
void breath_step(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const auto* sopro = current<move::Sopro>(boss, def);
    const std::uint16_t fire = sopro ? sopro->sopro : kFallbackFire;
    const std::uint16_t left = boss.phase.ticks;
    // Players are struck on each burning step, so walking into the band late also hurts. The cue
    // sounds only on the first of them.
    if (left <= fire) {
        // With alcance 3 and nothing blocked the band has nine cells, and index 4 is the middle
        // cell of the second row.
        if (left == fire) cue(game, kCueFire, boss.cells.empty() ? boss_cell(boss) : boss.cells[boss.cells.size() / 2]);
        const std::vector<GridCell> band = boss.cells;
        strike_players_on(game, band);
    }
    if (left <= 1) {
        // Clearing must come before next_move, which may start a steam or breath move at once and
        // fill the list with its own cells.
        boss.cells.clear();
        return next_move(game, boss, def, difficulty);
    }
    --boss.phase.ticks;
}

void balls_land(Game& game, BossState& boss) {
    const std::vector<GridCell> cells = boss.cells;
    strike_players_on(game, cells);
    // One cell gets the main cue and the rest the lesser one, so the first cell chosen leads.
    for (std::size_t i = 0; i < cells.size(); ++i) cue(game, i == 0 ? kCueBalls : kCueMoreBalls, cells[i]);
    boss.counters[kLinger] = kBallsLinger;
}

}  // namespace

// The perch is deduced from the vent that serves it. For a centre at (7,7), a vent at (7,9)
// blowing up matches, the niche is (7,5) and the body faces down, towards the vent. If several
// vents match, the first in row order wins; if none does, the cell is no perch.
std::optional<Perch> perch_at(const MapLayout& layout, GridCell cell) {
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c) {
            const Cell v = layout.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(layout.width) +
                                        static_cast<std::size_t>(c)];
            // A payload outside the four directions must be skipped before it is cast to Dir.
            if (v.kind != CellKind::Vent || v.payload >= kDirCount) continue;
            // The vent blows across the body: a vent blowing up lies below
            // the centre and throws over it into the niche above.
            const auto blows = static_cast<Dir>(v.payload);
            const GridCell back{cell.col - kVentReach * dir_dx(blows), cell.row - kVentReach * dir_dy(blows)};
            if (c != back.col || r != back.row) continue;
            return Perch{cell, {c, r}, {cell.col + kVentReach * dir_dx(blows), cell.row + kVentReach * dir_dy(blows)},
                         dir_reverse(blows)};
        }
    return std::nullopt;
}

// Posts without a matching vent are dropped, so later ones move up and the list may be shorter
// than def.postos.
std::vector<Perch> perch_list(const MapLayout& layout, const BossSpec& def) {
    std::vector<Perch> out;
    for (const auto& [col, row] : def.postos)
        if (const std::optional<Perch> p = perch_at(layout, {col, row})) out.push_back(*p);
    return out;
}

std::vector<GridCell> landing_cells(const Game& game, const Perch& perch) {
    std::vector<GridCell> out;
    for (std::int32_t r = perch.centre.row - 1; r <= perch.centre.row + 1; ++r)
        for (std::int32_t c = perch.centre.col - 1; c <= perch.centre.col + 1; ++c)
            if (open_for_body(game, {c, r})) out.push_back({c, r});
    return out;
}

std::optional<std::size_t> next_perch(std::size_t count, const BossState& boss) {
    if (count == 0) return std::nullopt;
    // A stored index beyond the list is wrapped before stepping on: with three perches, 2 leads to
    // 0, and a stale 7 counts as 1 and leads to 2.
    const std::size_t p = boss.counters[kPerch] < count ? boss.counters[kPerch] : boss.counters[kPerch] % count;
    return (p + 1) % count;
}

const std::vector<std::string>* stage_cycle(const BossState& boss, const BossSpec& def) {
    const std::uint8_t s = stage_for_health(boss, def);
    return s < def.etapa.size() ? &def.etapa[s].ciclo : nullptr;
}

const MoveDef* salamandra_cycle_move(const BossState& boss, const BossSpec& def, std::uint32_t offset) {
    const std::vector<std::string>* cycle = stage_cycle(boss, def);
    if (!cycle || cycle->empty()) return nullptr;
    // The same count is used whichever stage is in force, so a change of stage enters the new
    // cycle part-way: count 7 in a cycle of four moves plays index 3. An offset of 1 looks ahead
    // to the move after.
    std::uint32_t at = std::uint32_t{boss.cycle} + offset;
    if (at >= cycle->size()) at %= static_cast<std::uint32_t>(cycle->size());
    const auto found = def.moves.find((*cycle)[at]);
    return found == def.moves.end() ? nullptr : &found->second;
}

void salamandra_start_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const MoveDef* move = salamandra_cycle_move(boss, def, 0);
    if (!move) {
        pause(boss, kIdlePause);
        // Zero retries make act move the cycle on when this pause ends, rather than try the same
        // entry again.
        boss.counters[kRetries] = 0;
        return;
    }
    const MoveDef copy = *move;
    if (const auto* m = std::get_if<move::Pausa>(&copy)) {
        pause(boss, std::max<std::uint16_t>(scaled_pause(m->duracao, difficulty), 1));
        boss.counters[kRetries] = 0;
    } else if (const auto* m = std::get_if<move::Salto>(&copy)) {
        jump(game, boss, def, *m);
    } else if (const auto* m = std::get_if<move::Sopro>(&copy)) {
        breathe(game, boss, *m);
    } else if (const auto* m = std::get_if<move::Bolas>(&copy)) {
        steam(game, boss, def, *m);
    } else if (const auto* m = std::get_if<move::Esfria>(&copy)) {
        boss.flag = false;
        const std::uint16_t window = std::max<std::uint16_t>(m->duracao, 1);
        boss.phase = phase_of(BossPhaseKind::Cold, window, window);
        game.events.push_back(ev::BossExposed{});
        cue(game, kCueCools, boss_cell(boss));
        boss.counters[kRetries] = 0;
    } else {
        pause(boss, kIdlePause);
        boss.counters[kRetries] = 0;
    }
}

std::uint16_t breath_flame_steps(const BossState& boss, const BossSpec& def) {
    const auto* sopro = current<move::Sopro>(boss, def);
    return sopro ? sopro->sopro : 0;
}

// The threshold is the one breath_step burns by: true once the ticks left have come down to sopro.
bool breath_burning(const BossState& boss, const BossSpec& def) {
    const auto* sopro = current<move::Sopro>(boss, def);
    return boss.phase.kind == BossPhaseKind::Breath && sopro && boss.phase.ticks <= sopro->sopro;
}

void SalamandraBrain::setup(BossState& boss, const MapLayout& stage_layout) const {
    if (const std::optional<Perch> p = perch_at(stage_layout, boss_cell(boss))) boss.facing = boss.heading = p->facing;
    // The boss counts as standing on the first perch of the list whatever its cell, so its first
    // jump goes to the second.
    boss.counters[kPerch] = 0;
}

BossPhase SalamandraBrain::begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const {
    boss.cycle = 0;
    boss.counters[kRetries] = 0;
    salamandra_start_move(game, boss, def, difficulty);
    return boss.phase;
}

void SalamandraBrain::act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const {
    const std::uint16_t linger = boss.counters[kLinger];
    if (linger > 0) --boss.counters[kLinger];
    BossPhase& p = boss.phase;
    // Outside Breath and Steam, which still need their cells, the list is emptied once the linger
    // runs out. The value from before the decrement is tested, so balls landing with 36 are
    // cleared by the 36th call after.
    if (linger <= 1 && p.kind != BossPhaseKind::Breath && p.kind != BossPhaseKind::Steam) boss.cells.clear();
    if (p.kind == BossPhaseKind::Breath) return breath_step(game, boss, def, difficulty);
    // A phase of n ticks takes n calls: with 3, two calls count down to 1 and the third ends it. A
    // phase of 0 ends on its first call, like one of 1.
    const bool ends = p.ticks <= 1;
    switch (p.kind) {
        case BossPhaseKind::Pause:
        case BossPhaseKind::Crouch:
        case BossPhaseKind::Leap:
        case BossPhaseKind::Land:
        case BossPhaseKind::Cold:
        case BossPhaseKind::Steam:
        case BossPhaseKind::Heat:
            if (!ends) {
                --p.ticks;
                return;
            }
            break;
        default:
            // A phase of another brain (content that changed the boss's kind).
            pause(boss, 1);
            return;
    }
    switch (p.kind) {
        case BossPhaseKind::Pause: {
            const std::uint16_t failed = boss.counters[kRetries];
            // Failures 1 to 7 try the same move again; 0 is an ordinary pause and 8 gives the move
            // up, and both go on to the next.
            if (failed >= 1 && failed <= kLastRetry) return salamandra_start_move(game, boss, def, difficulty);
            return next_move(game, boss, def, difficulty);
        }
        case BossPhaseKind::Crouch: {
            cue(game, kCueTakeOff, boss_cell(boss));
            const auto* salto = current<move::Salto>(boss, def);
            const std::uint16_t flight = salto ? std::max<std::uint16_t>(salto->voo, 1) : kFallbackFlight;
            boss.flag = false;
            // The boss's position stays at the old perch for the whole leap and changes only in
            // land.
            p = phase_of(BossPhaseKind::Leap, flight, flight);
            return;
        }
        case BossPhaseKind::Leap: return land(game, boss, def);
        case BossPhaseKind::Cold:
            cue(game, kCueHeats, boss_cell(boss));
            boss.flag = true;
            // The cycle stays on Esfria through the heating, and moves on when Heat ends.
            p = phase_of(BossPhaseKind::Heat, kHeatAfterCold);
            return;
        case BossPhaseKind::Steam:
            balls_land(game, boss);
            return next_move(game, boss, def, difficulty);
        default: return next_move(game, boss, def, difficulty);  // Land, Heat
    }
}

void SalamandraBrain::intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const {
    // The test is for equality, so the cue sounds at that one count, and an intro that begins with
    // fewer steps left goes without it.
    if (steps_left == kIntroCue) cue(game, kCueIntro, boss_cell(boss));
}

}  // namespace salamandra

namespace {
// One constant object can serve every fight because the methods here keep what changes in
// BossState and Game.
const salamandra::SalamandraBrain kSalamandra;
}  // namespace

const Brain& salamandra_brain() { return kSalamandra; }

}  // namespace kestrova::core
