// Bagre, the blind catfish that hunts by sound in the flooded arena. It
// swims in the lake where nothing hurts it; a blast it hears on land makes
// it swim near, leap out onto the shore with its 4 x 3 body, crush whoever
// stands there and lie beached, the only time it can be hurt. After a long
// quiet spell it raises a wave toward a miner on land, and from its second
// stage on the lake rises once over most of the shore.
#include "core/campaign/bosses/bagre.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <tuple>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/explosions.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core::bagre {

namespace {

constexpr std::uint16_t kDiveSteps = 32;
constexpr std::uint16_t kListenSteps = 30;
constexpr std::uint16_t kStrikeSteps = 24;       // a wave strikes on the last 24 steps of its phase
constexpr std::uint16_t kDefaultSurdez = 150;
constexpr std::uint16_t kDefaultVoo = 26;
constexpr std::uint16_t kDefaultEncalhe = 300;
// dive stores this in kDeaf while leaps remain, in place of deaf_time, so that a blast between two
// leaps does not overwrite kNoise and the miner the sequence is hunting.
constexpr std::uint16_t kSequenceDeafness = 632; // between the leaps of a sequence
constexpr std::uint16_t kRestAfterArrival = 50;
constexpr std::uint16_t kRestAfterCallOff = 40;
constexpr std::uint16_t kWaveRetryQuiet = 40;
constexpr std::uint16_t kCallOffsBeforeReset = 6;
constexpr std::int32_t kIdleSpeed = 5;
constexpr std::uint16_t kIntroCueAt = 100;
constexpr std::int32_t kLeapHazardTail = 10;
// A hint's timing: 24 steps a cell walked, 12 to settle, 150 of a dry fuse
// and 225 of a wet one (a bomb in the water burns half as long again), each
// with its blast's reach.
constexpr std::int32_t kWalkCell = 24;
constexpr std::int32_t kSettle = 12;
// The 150-step fuse plus 16; the wet need below is 225 plus the same 16.
constexpr std::int32_t kDryNeed = 166;
constexpr std::int32_t kWetNeed = 241;
constexpr std::int32_t kBaitWalkSlack = 150;
constexpr std::uint16_t kBaitLayDeafness = 139;

GridCell cell_at(std::int32_t x, std::int32_t y) { return {cell_of(x), cell_of(y)}; }
GridCell boss_cell(const BossState& boss) { return cell_at(boss.x, boss.y); }
Position centre_of(GridCell c) { return {cell_centre(c.col), cell_centre(c.row)}; }
std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

void cue(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::Bagre, which, at.col, at.row});
}

// The longer axis decides and a tie goes to the horizontal one, so (2, 2) to (4, 4) gives Right.
// Equal cells give Right as well.
Dir toward(GridCell from, GridCell to) {
    const std::int32_t dx = to.col - from.col, dy = to.row - from.row;
    if (std::abs(dx) < std::abs(dy)) return dy >= 0 ? Dir::Down : Dir::Up;
    return dx >= 0 ? Dir::Right : Dir::Left;
}

// The grid test comes first, so a cell outside the grid reads no tile and counts as closed. The
// lanes of wave_band rely on that to stop at the edge.
bool walkable_tile(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) && passable_for_miner(tile_at(game, col, row).kind);
}
// Stricter than walkable_tile: nothing but Floor passes. The hint searches use it for the cells a
// bot is sent to stand on.
bool floor_at(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) && tile_at(game, col, row).kind == TileKind::Floor;
}
bool bomb_on(const Game& game, std::int32_t col, std::int32_t row) { return bomb_at(game, col, row) != nullptr; }

// The audit's walking test for this boss: the live tiles alone, the body
// never in the way.
bool open_tile(const Game& game, const BossState&, std::int32_t col, std::int32_t row) {
    return walkable_tile(game, col, row);
}

bool contains(std::span<const GridCell> cells, GridCell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

// kNoise, kLanding and kLeapStart index the markers directly, so code that may meet a shorter list
// tests this first and then leaves or rebuilds the list.
bool fits(const BossState& boss) { return boss.markers.size() >= 3; }

// The one test behind weak_point_at, hurt_at and covers, so the boss can be hit exactly where and
// while it blocks.
bool beached_on(const BossState& boss, std::int32_t col, std::int32_t row) {
    return boss.phase.kind == BossPhaseKind::Beached && boss_covers_cell(boss, col, row);
}

// The interior cells a hint may send a bot to, the four inner corners left
// out, in row order.
template <typename F>
void for_each_hint_cell(const Game& game, F&& f) {
    // A grid under 3 cells on a side has no interior.
    if (game.width < 3 || game.height < 3) return;
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t c = 1; c <= game.width - 2; ++c) {
            const bool corner = (r == 1 || r == game.height - 2) && (c == 1 || c == game.width - 2);
            if (!corner) f(GridCell{c, r});
        }
}

// Changes nothing but the phase and the hidden flag. Plan, spot, rest and cells stay as they are,
// so callers set or clear those themselves: plan_next_leap keeps its plan through this call, while
// the other endings reset theirs.
void set_swim(BossState& boss) {
    boss.hidden = true;
    boss.phase = phase_of(BossPhaseKind::Swim);
}

// A stage past the last one defined uses the last. The empty test has to come first, since size()
// - 1 would wrap on an empty list.
const move::AguaSobe* rising_move(const BossSpec& def, std::uint8_t stage) {
    if (def.etapa.empty()) return nullptr;
    return first_cycle_move<move::AguaSobe>(def, std::min<std::uint8_t>(stage, def.etapa.size() - 1));
}

// Back into the water, to the nearest water cell off its own body.
void dive(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    // Start and end of the glide are fixed here: kLeapStart takes the exact position, not a cell,
    // and spot the water cell that slide heads for and dive_ends snaps to. With no water at all
    // the spot is the boss's own cell. Callers must have the stage and kLeapsLeft up to date,
    // because both decide how long it stays deaf.
    const auto leap = leap_params(def, boss.stage);
    const std::uint16_t surdez = leap ? leap->surdez : kDefaultSurdez;
    const GridCell c = boss_cell(boss);
    const std::vector<GridCell> body = body_cells(boss);
    const std::optional<GridCell> w = nearest_water_cell(game, c, body);
    boss.markers[kLeapStart] = BossMarker{boss.x, boss.y, 0, 0};
    boss.spot = w ? *w : c;
    boss.cells.clear();
    // Leaps still to come mean the sequence goes on, so the long deafness applies; otherwise the
    // deafness of the stage and difficulty does.
    boss.counters[kDeaf] = boss.counters[kLeapsLeft] != 0 ? kSequenceDeafness : deaf_time(surdez, difficulty);
    boss.counters[kQuiet] = 0;
    boss.counters[kPlan] = kNoPlan;
    cue(game, 4, c);
    boss.hidden = false;
    boss.phase = phase_of(BossPhaseKind::Dive, kDiveSteps, kDiveSteps);
}

// One axis a step toward the waypoint: the next water cell on the way, or
// the target itself when the water does not lead there.
void swim_toward(const Game& game, BossState& boss, GridCell target, std::int32_t speed) {
    // The way is worked out anew on each call, so the boss follows the water as it is now. With no
    // path through water it heads straight for the target's centre, whatever lies between, and so
    // still arrives.
    const GridCell c = boss_cell(boss);
    Position way = centre_of(target);
    if (c != target)
        if (const auto next = swim_next(game, c, target)) way = centre_of(*next);
    const std::int64_t dx = std::int64_t{way.x} - boss.x, dy = std::int64_t{way.y} - boss.y;
    // The axis with more left to go moves first, and a tie moves x. The step is cut to the
    // distance left, so the boss stops exactly on the centre; swim_step compares positions for
    // equality and would otherwise swing back and forth across it.
    if (dx == 0 || std::llabs(dx) < std::llabs(dy)) {
        const std::int64_t m = std::min<std::int64_t>(speed, std::llabs(dy));
        boss.y += static_cast<std::int32_t>(dy < 0 ? -m : m);
    } else {
        const std::int64_t m = std::min<std::int64_t>(speed, std::llabs(dx));
        boss.x += static_cast<std::int32_t>(dx < 0 ? -m : m);
    }
}

// Turns the noise hear_blast left into a plan, dropping whatever plan was running. A noise in
// water is swum to. A noise on land becomes a leap if a fair landing over it exists, and otherwise
// a swim to the water nearest to it. The boss then listens for 30 steps before it moves on the
// plan.
void hear_pending_noise(Game& game, BossState& boss, const LeapParams& leap) {
    BossMarker& noise = boss.markers[kNoise];
    // Marks the noise as used. Its cell and owner stay in the marker, because plan_next_leap aims
    // by them later in the sequence.
    noise.tag = 0;
    boss.counters[kCalledOff] = 0;
    boss.counters[kPlan] = kNoPlan;
    boss.counters[kLeapsLeft] = 0;
    const GridCell n{noise.col, noise.row};
    boss.facing = toward(boss_cell(boss), n);
    bool planned = false;
    if (in_grid(game, n.col, n.row) && is_water(game, n.col, n.row)) {
        boss.spot = n;
        boss.counters[kPlan] = kSwimTo;
        planned = true;
    } else if (const auto landing = find_landing(game, boss, n, leap.aviso)) {
        const std::vector<GridCell> body = bagre_body_cells_at(*landing);
        // The take-off cell is the water nearest the middle of the landing body, with the body's
        // own cells skipped so that the boss does not start from under its landing.
        if (const auto w = nearest_water_cell(game, {landing->col + 2, landing->row + 1}, body)) {
            boss.markers[kLanding] = BossMarker{landing->col, landing->row, 1, 0};
            boss.counters[kPlan] = kJump;
            // Counts the leap being planned too; land takes one off at each landing.
            boss.counters[kLeapsLeft] = leap.seguidos;
            boss.spot = *w;
            planned = true;
        }
    }
    if (!planned) {
        boss.spot = nearest_water_cell(game, n, {});
        boss.counters[kPlan] = kSwimTo;
    }
    cue(game, 0, boss_cell(boss));
    boss.hidden = false;
    boss.phase = phase_of(BossPhaseKind::Listen, kListenSteps, kListenSteps);
}

// Runs on the step the boss reaches the centre of its spot, and carries out the plan that sent it
// there. A leap or a wave is checked against the match again, since tiles and miners may have
// changed during the swim.
void arrive(Game& game, BossState& boss, const BossSpec& def) {
    switch (boss.counters[kPlan]) {
        case kJump: {
            const auto leap = leap_params(def, boss.stage);
            if (!leap) return;
            std::optional<GridCell> l = GridCell{boss.markers[kLanding].col, boss.markers[kLanding].row};
            const std::vector<GridCell> body = bagre_body_cells_at(*l);
            // The landing was chosen when the noise was heard. If it no longer passes, another one
            // is sought around its middle cell, and failing that the leap and the rest of its
            // sequence are called off.
            const bool still = landing_is_fair(game, boss, *l, leap->aviso) &&
                               std::all_of(body.begin(), body.end(),
                                           [&](GridCell c) { return walkable_tile(game, c.col, c.row); });
            if (!still) l = find_landing(game, boss, {l->col + 2, l->row + 1}, leap->aviso);
            if (!l) {
                std::uint16_t& off = boss.counters[kCalledOff];
                off = static_cast<std::uint16_t>(off + 1 == kCallOffsBeforeReset ? 0 : off + 1);
                boss.counters[kPlan] = kNoPlan;
                boss.counters[kLeapsLeft] = 0;
                boss.spot.reset();
                boss.counters[kRest] = kRestAfterCallOff;
                return set_swim(boss);
            }
            boss.markers[kLanding] = BossMarker{l->col, l->row, 1, 0};
            // The cells the landing will crush stay in boss.cells through Surge and Pounce;
            // warning_into shows them from there, and land clears them.
            boss.cells = bagre_body_cells_at(*l);
            boss.spot = boss_cell(boss);
            boss.heading = boss.facing = toward(boss_cell(boss), {l->col + 2, l->row + 1});
            // Surge and flight together last as long as the warning: with aviso 90 and voo 26 the
            // surge takes 64 steps and the flight the other 26. At least one step is kept when the
            // flight is as long as the warning.
            const auto t = static_cast<std::uint16_t>(std::max<std::int32_t>(leap->aviso - leap->voo, 1));
            boss.counters[kCalledOff] = 0;
            boss.hidden = false;
            boss.phase = phase_of(BossPhaseKind::Surge, t, t);
            game.events.push_back(ev::BossWarning{});
            return cue(game, 1, boss_cell(boss));
        }
        case kRaiseWave: {
            const auto wave = wave_params(def, boss.stage);
            if (!wave) return;
            boss.counters[kPlan] = kNoPlan;
            boss.spot.reset();
            // The miner who set off the wave may have moved, died or stepped into the water during
            // the swim, so the target is looked up again from where the boss is now.
            const auto target = nearest_land_player(game, boss_cell(boss));
            const auto band =
                target ? wave_band(game, boss, boss_cell(boss), *target, wave->largura, wave->aviso) : std::nullopt;
            if (!band) {
                // Puts the quiet count 40 short of the threshold, so the wave is tried again soon
                // instead of after a whole quiet spell: with silencio 500 it restarts at 460. A
                // silencio of 40 or less restarts at 0, which also keeps the unsigned subtraction
                // from wrapping.
                boss.counters[kQuiet] = wave->silencio > kWaveRetryQuiet ? wave->silencio - kWaveRetryQuiet : 0;
                boss.counters[kRest] = kRestAfterCallOff;
                return;
            }
            boss.cells = band->cells;
            boss.heading = boss.facing = band->dir;
            game.events.push_back(ev::BossWarning{});
            cue(game, 12, boss_cell(boss));
            boss.hidden = false;
            // The warning runs first and the strike follows it: aviso 60 gives 84 steps, of which
            // act waits out 60 and strikes on the last 24.
            const auto t = static_cast<std::uint16_t>(wave->aviso + kStrikeSteps);
            boss.phase = phase_of(BossPhaseKind::Swell, t, t);
            return;
        }
        // A swim to a noise and an idle swim both end here, with a pause before the next spot is
        // drawn.
        default:
            boss.counters[kPlan] = kNoPlan;
            boss.spot.reset();
            boss.counters[kRest] = kRestAfterArrival;
            return;
    }
}

// One step in the water, in order of weight: a heard noise, then the quiet count that may call up
// a wave, then the movement. deaf_before is the deafness before act lowered it this step.
void swim_step(Game& game, BossState& boss, const BossSpec& def, std::uint16_t deaf_before) {
    const auto leap = leap_params(def, boss.stage);
    if (!leap) return;
    if (boss.markers[kNoise].tag == 1) return hear_pending_noise(game, boss, *leap);
    // Below 2 means the deafness has run out with this step's countdown, so quiet counts from that
    // very step. While a plan is under way it stands still.
    if (boss.counters[kPlan] == kNoPlan && deaf_before < 2) {
        std::uint16_t& quiet = boss.counters[kQuiet];
        // Held at the top value, since wrapping to 0 would start the quiet spell over.
        if (quiet < std::numeric_limits<std::uint16_t>::max()) ++quiet;
        const auto wave = wave_params(def, boss.stage);
        // With no miner on land, or no water, the count stays above the threshold and the test
        // repeats on later steps, so the wave starts as soon as a miner is ashore.
        if (wave && quiet >= wave->silencio)
            if (const auto p = nearest_land_player(game, boss_cell(boss)))
                if (const auto w = nearest_water_cell(game, *p, {})) {
                    boss.markers[kLanding] = BossMarker{p->col, p->row, 1, 0};
                    boss.counters[kPlan] = kRaiseWave;
                    boss.spot = *w;
                    quiet = 0;
                }
    }
    const std::int32_t speed = boss.counters[kPlan] != kNoPlan ? leap->velocidade : kIdleSpeed;
    // With no spot the boss is idle: it sits out its rest, then draws a water cell. The swim there
    // begins on the next step.
    if (!boss.spot) {
        if (boss.counters[kRest] > 0) {
            --boss.counters[kRest];
            return;
        }
        const std::vector<GridCell> water = water_cells(game);
        if (water.empty()) return;
        // water_cells lists in row order, so the same draw on the same water gives the same cell.
        boss.spot = water[next_random(game) % water.size()];
        return;
    }
    const GridCell target = *boss.spot;
    const Position centre = centre_of(target);
    if (boss.x != centre.x || boss.y != centre.y) {
        swim_toward(game, boss, target, speed);
        // Reaching the centre falls through to arrive in the same step, as does standing on it
        // already.
        if (boss.x != centre.x || boss.y != centre.y) return;
    }
    arrive(game, boss, def);
}

// Ends the flight: puts the body on its landing, strikes the miners under it, sets off the live
// bombs it covers, then either dives for the next leap or lies beached.
void land(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const auto leap = leap_params(def, boss.stage);
    const GridCell l{boss.markers[kLanding].col, boss.markers[kLanding].row};
    const std::vector<GridCell> body = bagre_body_cells_at(l);
    // The middle of the 4 x 3 body, two cells right and one and a half down, at 256 units a cell.
    // A landing at (5, 6) gives x 1792 and y 1920, which is cell (7, 7), the same +2, +1 used
    // wherever a landing's middle cell is needed.
    boss.x = l.col * 256 + 512;
    boss.y = l.row * 256 + 384;
    strike_players_on(game, body);
    // The ids are gathered first and the bombs set off together, so the loop over game.bombs is
    // finished before a blast can change the list.
    std::vector<std::uint32_t> under;
    for (const Bomb& b : game.bombs)
        if (is_live(b.state) && contains(body, cell_at(b.x, b.y))) under.push_back(b.id);
    if (!under.empty()) explode_bombs(game, std::move(under));
    boss.cells.clear();
    cue(game, 3, {l.col + 2, l.row + 1});
    // n still includes this leap. With seguidos 3 the landings see 3, 2 and 1: the first two dive
    // again and the third lies beached. The count must be lowered before dive, which picks the
    // deafness from what is left.
    const std::uint16_t n = boss.counters[kLeapsLeft];
    boss.counters[kLeapsLeft] = n > 0 ? n - 1 : 0;
    boss.counters[kPlan] = kNoPlan;
    if (n >= 2) return dive(game, boss, def, difficulty);
    boss.hidden = false;
    const std::uint16_t beached = leap ? leap->encalhe : kDefaultEncalhe;
    boss.phase = phase_of(BossPhaseKind::Beached, beached, beached);
    game.events.push_back(ev::BossExposed{});
}

// The next leap of a sequence: at the miner whose blast was heard, else the
// nearest miner on land, else the noise, else the last landing.
bool plan_next_leap(Game& game, BossState& boss, const LeapParams& leap) {
    std::vector<GridCell> candidates;
    const BossMarker& noise = boss.markers[kNoise];
    // The noise marker's timer holds the slot of the blast's owner, not a time. An owner outside
    // the player list or no longer standing gives way to the nearest miner.
    if (noise.timer < game.players.size() && player_standing(game.players[noise.timer])) {
        const Player& p = game.players[noise.timer];
        candidates.push_back(cell_at(p.x, p.y));
    } else if (const auto p = nearest_land_player(game, boss_cell(boss))) {
        candidates.push_back(*p);
    }
    candidates.push_back({noise.col, noise.row});
    // The landing marker holds the top-left corner, so its middle cell is used as the target.
    candidates.push_back({boss.markers[kLanding].col + 2, boss.markers[kLanding].row + 1});
    for (const GridCell c : candidates) {
        const auto l = find_landing(game, boss, c, leap.aviso);
        if (!l) continue;
        const auto w = nearest_water_cell(game, {l->col + 2, l->row + 1}, bagre_body_cells_at(*l));
        if (!w) continue;
        boss.markers[kLanding] = BossMarker{l->col, l->row, 1, 0};
        boss.counters[kPlan] = kJump;
        boss.spot = *w;
        set_swim(boss);
        return true;
    }
    return false;
}

// Puts the boss on its spot and chooses what follows: the rising water first, then the next leap
// of a sequence, else an idle swim. If the water rises, the leaps left are dropped when the flood
// ends.
void dive_ends(Game& game, BossState& boss, const BossSpec& def) {
    // slide stops with one tick left, 31/32 of the way in a 32-step dive, so the last stretch is
    // made here. The first dive of a fight has no spot and ends where it began.
    if (boss.spot) {
        const Position c = centre_of(*boss.spot);
        boss.x = c.x;
        boss.y = c.y;
    }
    boss.spot.reset();
    auto* level = mode_as<LevelState>(game);
    // The flood is tied to variant 0. Once act has set the variant to 1, later dives pass this by.
    if (const auto* rise = rising_move(def, boss.stage); rise && level && level->variant == 0) {
        boss.cells = rising_water_cells(game);
        boss.facing = Dir::Down;
        game.events.push_back(ev::BossWarning{});
        cue(game, 6, boss_cell(boss));
        boss.hidden = false;
        const std::uint16_t t = std::max<std::uint16_t>(rise->aviso, 1);
        boss.phase = phase_of(BossPhaseKind::Flood, t, t);
        return;
    }
    const auto leap = leap_params(def, boss.stage);
    if (boss.counters[kLeapsLeft] != 0 && leap && plan_next_leap(game, boss, *leap)) return;
    boss.counters[kQuiet] = boss.counters[kPlan] = boss.counters[kLeapsLeft] = 0;
    boss.counters[kRest] = kRestAfterArrival;
    set_swim(boss);
}

// Moves along the line from kLeapStart to the target and lowers the tick itself, so callers must
// not lower it as well. Position follows from start, target and time alone, so rounding does not
// add up from step to step.
void slide(BossState& boss, Position target) {
    BossPhase& ph = boss.phase;
    const auto t = static_cast<std::uint16_t>(ph.ticks - 1);
    const BossMarker& from = boss.markers[kLeapStart];
    const Position p = leap_point({from.col, from.row}, target, t, ph.total);
    boss.x = p.x;
    boss.y = p.y;
    ph.ticks = t;
}

// Converting a float outside the range of int32 is undefined in C++, so the value is held to the
// limits first. The upper test uses 2147483648.0f because the largest int32 has no exact float.
std::int32_t trunc_held(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Holds no data of its own: plan, counters, markers and timers live in BossState, so one const
// object serves. A leap runs Swim, Listen, Swim to the take-off cell, Surge, Pounce, then Beached
// or straight to Dive; a wave runs Swim, Swell, Swim; the flood follows a Dive and ends in Swim.
class BagreBrain final : public Brain {
  public:
    void setup(BossState& boss, const MapLayout&) const override {
        boss.markers.assign(3, BossMarker{});
        boss.heading = boss.facing = Dir::Down;
    }

    // Clears what an earlier fight may have left and starts with a dive on the spot, deaf as after
    // an ordinary dive. The phase is returned, not set here.
    BossPhase begin_fight(Game&, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        boss.counters = {};
        boss.spot.reset();
        if (!fits(boss)) boss.markers.assign(3, BossMarker{});
        boss.markers[kLeapStart] = BossMarker{boss.x, boss.y, 0, 0};
        const auto leap = leap_params(def, 0);
        boss.counters[kDeaf] = deaf_time(leap ? leap->surdez : kDefaultSurdez, difficulty);
        return phase_of(BossPhaseKind::Dive, kDiveSteps, kDiveSteps);
    }

    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        if (steps_left == kIntroCueAt) cue(game, 11, boss_cell(boss));
    }

    // Notes the blast for swim_step to act on; nothing else changes yet. Deafness, or a phase
    // other than Swim or Listen, drops it. Of several blasts before the next swim step the last
    // one stands, and one heard while listening replaces the plan when the listening ends.
    void hear_blast(BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                    std::uint8_t owner) const override {
        if (!fits(boss) || boss.counters[kDeaf] != 0) return;
        if (boss.phase.kind != BossPhaseKind::Swim && boss.phase.kind != BossPhaseKind::Listen) return;
        boss.markers[kNoise] = BossMarker{col, row, 1, owner};
        boss.counters[kQuiet] = 0;
    }

    // One step of the fight. Deafness runs down in every phase, so part of it is spent in the dive
    // and in the air. ph refers to boss.phase itself, so replacing the phase anywhere below
    // changes what ph reads.
    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        if (!fits(boss)) boss.markers.assign(3, BossMarker{});
        const std::uint16_t deaf_before = boss.counters[kDeaf];
        if (boss.counters[kDeaf] > 0) --boss.counters[kDeaf];
        BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Swim: return swim_step(game, boss, def, deaf_before);
            case BossPhaseKind::Listen:
                // Timed phases act on tick 1 rather than 0, so a phase set to 30 takes 30 steps,
                // the last of which makes the change.
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                return set_swim(boss);
            case BossPhaseKind::Surge: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                const auto leap = leap_params(def, boss.stage);
                // slide measures from this marker, so it must be set before the first step of the
                // flight.
                boss.markers[kLeapStart] = BossMarker{boss.x, boss.y, 0, 0};
                cue(game, 2, boss_cell(boss));
                boss.hidden = false;
                const std::uint16_t t = leap ? std::max<std::uint16_t>(leap->voo, 1) : kDefaultVoo;
                ph = phase_of(BossPhaseKind::Pounce, t, t);
                return;
            }
            case BossPhaseKind::Pounce: {
                if (ph.ticks > 1) {
                    const GridCell l{boss.markers[kLanding].col, boss.markers[kLanding].row};
                    // The same body centre that land sets, so the last step of the flight does not
                    // jump sideways.
                    return slide(boss, {l.col * 256 + 512, l.row * 256 + 384});
                }
                return land(game, boss, def, difficulty);
            }
            case BossPhaseKind::Beached:
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                return dive(game, boss, def, difficulty);
            case BossPhaseKind::Dive:
                if (ph.ticks > 1) {
                    if (boss.spot) return slide(boss, centre_of(*boss.spot));
                    --ph.ticks;
                    return;
                }
                return dive_ends(game, boss, def);
            case BossPhaseKind::Swell: {
                const std::uint16_t t = ph.ticks;
                if (t > kStrikeSteps) {
                    ph.ticks = static_cast<std::uint16_t>(t - 1);
                    return;
                }
                // The cue sounds once, as the strike begins, at the cell halfway down the band's
                // list.
                if (t == kStrikeSteps)
                    cue(game, 5, boss.cells.empty() ? boss_cell(boss) : boss.cells[boss.cells.size() / 2]);
                const std::vector<GridCell> band = boss.cells;
                // Repeated on each of the 24 strike steps, so a miner who walks into the band late
                // is struck too.
                strike_players_on(game, band);
                if (t <= 1) {
                    boss.cells.clear();
                    boss.counters[kQuiet] = 0;
                    boss.counters[kRest] = kRestAfterArrival;
                    return set_swim(boss);
                }
                ph.ticks = static_cast<std::uint16_t>(t - 1);
                return;
            }
            case BossPhaseKind::Flood: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                // The new water comes in when the warning ends. The cells warned of were the
                // difference between the base layout and the first variant, so a stage without
                // variants stays at 0.
                if (auto* level = mode_as<LevelState>(game); level && game.mode == Mode::Campaign)
                    if (const Stage* stage = current_level(*level); stage && !stage->variants.empty()) level->variant = 1;
                boss.cells.clear();
                cue(game, 7, boss_cell(boss));
                boss.counters[kQuiet] = boss.counters[kPlan] = boss.counters[kLeapsLeft] = 0;
                boss.counters[kRest] = kRestAfterArrival;
                return set_swim(boss);
            }
            default: return set_swim(boss);
        }
    }

    // Hurt only while beached, which ends it: back into the water.
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        cue(game, 8, boss_cell(boss));
        const std::uint8_t stage = stage_for_health(boss, def);
        if (stage != boss.stage) {
            boss.stage = stage;
            boss.cycle = 0;
            boss.stage_steps = 0;
            game.events.push_back(ev::BossStage{stage});
            cue(game, 9, boss_cell(boss));
        }
        if (!fits(boss)) boss.markers.assign(3, BossMarker{});
        dive(game, boss, def, difficulty);
    }

    // Empties the warned cells and the swim target, so nothing of an unfinished attack is left
    // behind.
    void on_defeated(Game& game, BossState& boss) const override {
        boss.cells.clear();
        boss.spot.reset();
        cue(game, 10, boss_cell(boss));
    }

    bool weak_point_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row) const override {
        return beached_on(boss, col, row);
    }
    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        return beached_on(boss, col, row);
    }
    // In the water and in the air it blocks nothing.
    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        return beached_on(boss, col, row);
    }

    // Reports the cells in danger and the steps left until the blow. It is not handed the boss's
    // definition, so it looks that up, and without a campaign match or a definition there is no
    // warning.
    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override {
        const BossSpec* def = game.mode == Mode::Campaign ? current_boss_def(game) : nullptr;
        if (!def) return false;
        const auto leap = leap_params(*def, boss.stage);
        const BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Surge:
                if (!leap) return false;
                // The flight is added so the count runs on into Pounce without a jump: with aviso
                // 90 and voo 26 it goes from 64 + 26 = 90 down to 27, and Pounce carries on from
                // 26.
                return set_warning(out, boss.cells, static_cast<std::uint16_t>(ph.ticks + leap->voo), leap->aviso);
            case BossPhaseKind::Pounce:
                if (!leap) return false;
                return set_warning(out, boss.cells, ph.ticks, leap->aviso);
            case BossPhaseKind::Swell: {
                // Takes the strike off, so the count aims at its first step: 84 ticks show as 60.
                // During the strike it stays at 1, which keeps the band marked until the wave is
                // over.
                const auto held = [](std::uint16_t v) {
                    return static_cast<std::uint16_t>(std::max(v > kStrikeSteps ? v - kStrikeSteps : 0, 1));
                };
                return set_warning(out, boss.cells, held(ph.ticks), held(ph.total));
            }
            case BossPhaseKind::Flood: return set_warning(out, boss.cells, ph.ticks, ph.total);
            default: return false;
        }
    }

    // Gives the bots the cells with the span of steps in which they are deadly, counted from now.
    // The flood adds none.
    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override {
        const BossPhase& ph = boss.phase;
        if (ph.kind == BossPhaseKind::Surge || ph.kind == BossPhaseKind::Pounce) {
            const auto w = warning_cells(game, boss);
            if (!w) return;
            for (const GridCell c : w->cells) out.push_back({c.col, c.row, w->ticks, w->ticks + kLeapHazardTail});
        } else if (ph.kind == BossPhaseKind::Swell) {
            // With 84 ticks left the band is deadly from 60 to 84; once the strike is on, with 10
            // left, from 0 to 10.
            const std::int32_t from = std::max<std::int32_t>(ph.ticks - kStrikeSteps, 0);
            for (const GridCell c : boss.cells) out.push_back({c.col, c.row, from, ph.ticks});
        }
    }

    // Only the first bot in slot order is told where to bait the boss with
    // a blast and where to bomb it from once it lies beached.
    std::optional<BotHint> bot_hint(const Game& game, const BossState& boss, const BossSpec&,
                                    std::uint8_t slot) const override {
        // The slot must be that of the first living bot, so when it dies the hints pass to the
        // next one.
        const auto first = std::find_if(game.players.begin(), game.players.end(),
                                        [](const Player& p) { return p.alive && p.is_bot(); });
        if (first == game.players.end() || first - game.players.begin() != slot || !fits(boss)) return std::nullopt;
        const Player& bot = *first;
        const GridCell o = cell_at(bot.x, bot.y);
        // Barrels are left out even when the slot owns them, as they are not bombs the bot has
        // laid.
        std::vector<GridCell> own;
        for (const Bomb& b : game.bombs)
            if (b.owner == slot && !b.barrel) own.push_back(cell_at(b.x, b.y));
        const BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Surge:
            case BossPhaseKind::Pounce:
            case BossPhaseKind::Swell:
            case BossPhaseKind::Flood: {
                // An attack is on its way, so the bot waits outside the box a landing at the bait
                // could cover.
                const auto bait = bait_spot(game, boss.hits, boss.stage);
                if (!bait) return std::nullopt;
                return BotHint{kHintGoTo, 255, clear_of_landing_box(game, boss, *bait, o)};
            }
            case BossPhaseKind::Swim:
            case BossPhaseKind::Listen:
            case BossPhaseKind::Dive: {
                const auto bait = bait_spot(game, boss.hits, boss.stage);
                if (!bait) return std::nullopt;
                // Once the bait bomb lies there the bot backs away from the bomb itself. bait_spot
                // passes over cells with a bomb, so by now it names another cell.
                if (!own.empty()) return BotHint{kHintGoTo, 255, clear_of_landing_box(game, boss, own.front(), o)};
                const GridCell clear = clear_of_landing_box(game, boss, *bait, o);
                if (boss.counters[kPlan] != kNoPlan || boss.markers[kNoise].tag == 1)
                    return BotHint{kHintGoTo, 255, clear};
                const std::uint16_t deaf = boss.counters[kDeaf];
                // Sets out when the walk plus 150 steps would outlast the deafness, and waits at a
                // distance until then. One cell away that is 174 steps, so at a deafness of 182 it
                // holds back, and at 174 it goes.
                if (*bait != o)
                    return BotHint{kHintGoTo, 255, kWalkCell * manhattan(*bait, o) + kBaitWalkSlack >= deaf ? *bait : clear};
                // A fuse of 150 outlasts a deafness of 138 or less, so the blast comes when the
                // boss can hear again; laid earlier it could be missed.
                return BotHint{deaf < kBaitLayDeafness ? kHintBomb : kHintGoTo, 255, o};
            }
            case BossPhaseKind::Beached: {
                // With a bomb already down the bot gets out of its line; a second one is not
                // hinted while the first lies there.
                if (!own.empty()) return BotHint{kHintGoTo, 255, flee_own_bombs(game, boss, o, own)};
                const auto q = bomb_spot_beside_body(game, boss, o);
                if (!q) return std::nullopt;
                // Four cells to a dry spot cost 96 + 12 + 166 = 274 steps, which fits a stay of
                // 300. A wet spot as far away costs 349 and does not, so no hint is given and the
                // bot does not walk up for nothing.
                const std::int32_t walk = q->cell == o ? 0 : kWalkCell * manhattan(q->cell, o) + kSettle;
                const std::int32_t need = walk + (q->wet ? kWetNeed : kDryNeed);
                if (ph.ticks < need) return std::nullopt;
                return BotHint{q->cell == o ? kHintBomb : kHintGoTo, 255, q->cell};
            }
            default: return std::nullopt;
        }
    }
};

const BagreBrain kBagre;

}  // namespace

// Nothing comes back when the boss has no stages, no moves or no leap in this one, and callers
// then fall back to a default or skip the leap. Speed and leap count are raised to at least 1: at
// speed 0 the swim would not arrive.
std::optional<LeapParams> leap_params(const BossSpec& def, std::uint8_t stage) {
    if (def.etapa.empty() || def.moves.empty()) return std::nullopt;
    const auto* pulo = first_cycle_move<move::Pulo>(def, std::min<std::uint8_t>(stage, def.etapa.size() - 1));
    if (!pulo) return std::nullopt;
    return LeapParams{std::max(pulo->velocidade, 1), pulo->aviso, pulo->voo, pulo->encalhe, pulo->surdez,
                      std::max<std::uint8_t>(pulo->seguidos, 1)};
}

// Nothing back means the stage has no wave, and swim_step then plans none. A width of 0 counts as
// 1, so a band has at least one lane.
std::optional<WaveParams> wave_params(const BossSpec& def, std::uint8_t stage) {
    if (def.etapa.empty() || def.moves.empty()) return std::nullopt;
    const auto* onda = first_cycle_move<move::Onda>(def, std::min<std::uint8_t>(stage, def.etapa.size() - 1));
    if (!onda) return std::nullopt;
    return WaveParams{onda->aviso, onda->silencio, std::max<std::uint8_t>(onda->largura, 1)};
}

// Easy adds a quarter and Hard takes off 15 percent, both in whole steps, and the dive's own 32
// steps come on top. For 150 that makes 219 on Easy, 160 on Hard and 182 otherwise.
std::uint16_t deaf_time(std::uint16_t surdez, Difficulty difficulty) {
    std::uint16_t d = surdez;
    if (difficulty == Difficulty::Easy) d = static_cast<std::uint16_t>(surdez + surdez / 4);
    if (difficulty == Difficulty::Hard)
        d = static_cast<std::uint16_t>(surdez - static_cast<std::uint16_t>(15u * surdez) / 100);
    return static_cast<std::uint16_t>(d + kDiveSteps);
}

bool is_water(const Game& game, std::int32_t col, std::int32_t row) {
    return trick_cell(game, col, row).tag == TrickTag::Water;
}

// Row by row, an order the idle swim's draw depends on: it picks by place in this list.
std::vector<GridCell> water_cells(const Game& game) {
    std::vector<GridCell> out;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (is_water(game, c, r)) out.push_back({c, r});
    return out;
}

// The cells that are water in the first variant but not in the base layout, which makes them the
// flood's warning. Without variants the two are the same and the list is empty, as it is outside a
// campaign stage with a boss.
std::vector<GridCell> rising_water_cells(const Game& game) {
    std::vector<GridCell> out;
    const auto* level = mode_as<LevelState>(game);
    const Stage* stage = game.mode == Mode::Campaign && level ? current_level(*level) : nullptr;
    if (!stage || !stage->boss) return out;
    const MapLayout& base = stage->layout;
    const MapLayout& risen = stage->variants.empty() ? base : stage->variants.front();
    const auto water_in = [](const MapLayout& m, std::int32_t c, std::int32_t r) {
        // The loops run over the match's grid, which need not match a layout's size. A cell past
        // the layout or past its list of trick cells counts as dry.
        if (c < 0 || r < 0 || c >= m.width || r >= m.height) return false;
        const auto i = static_cast<std::size_t>(r) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(c);
        return i < m.trick_cells.size() && m.trick_cells[i].tag == TrickTag::Water;
    };
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (water_in(risen, c, r) && !water_in(base, c, r)) out.push_back({c, r});
    return out;
}

// Twelve cells, 4 wide and 3 tall, in row order from the top-left corner.
std::vector<GridCell> bagre_body_cells_at(GridCell top_left) {
    std::vector<GridCell> out;
    out.reserve(12);
    for (std::int32_t r = top_left.row; r <= top_left.row + 2; ++r)
        for (std::int32_t c = top_left.col; c <= top_left.col + 3; ++c) out.push_back({c, r});
    return out;
}

// Straight-line distance, compared squared; ties go to the upper row, then the left column, so the
// choice does not depend on list order. Nothing comes back only when the grid has no water.
std::optional<GridCell> nearest_water_cell(const Game& game, GridCell from, std::span<const GridCell> skip) {
    const std::vector<GridCell> water = water_cells(game);
    std::vector<GridCell> candidates;
    for (const GridCell w : water)
        if (!contains(skip, w)) candidates.push_back(w);
    // If skipping leaves no water, the skipped cells count after all: a boss with nowhere else to
    // go still gets a cell.
    if (candidates.empty()) candidates = water;
    std::optional<GridCell> best;
    std::tuple<std::int64_t, std::int32_t, std::int32_t> key{};
    for (const GridCell w : candidates) {
        const std::int64_t dx = w.col - from.col, dy = w.row - from.row;
        const auto k = std::tuple{dx * dx + dy * dy, w.row, w.col};
        if (!best || k < key) best = w, key = k;
    }
    return best;
}

// Measured in steps along rows and columns, with ties to the upper row, then the left column. A
// miner standing in water is passed over.
std::optional<GridCell> nearest_land_player(const Game& game, GridCell from) {
    std::optional<GridCell> best;
    std::tuple<std::int32_t, std::int32_t, std::int32_t> key{};
    for (const Player& p : game.players) {
        if (!player_standing(p)) continue;
        const GridCell c = cell_at(p.x, p.y);
        if (in_grid(game, c.col, c.row) && is_water(game, c.col, c.row)) continue;
        const auto k = std::tuple{manhattan(c, from), c.row, c.col};
        if (!best || k < key) best = c, key = k;
    }
    return best;
}

// A landing is fair when the audit of its twelve cells, at this length of warning, returns
// nothing.
bool landing_is_fair(const Game& game, const BossState& boss, GridCell top_left, std::uint16_t warning) {
    const std::vector<GridCell> body = bagre_body_cells_at(top_left);
    return audit_attack(game, boss, body, warning, open_tile).empty();
}

// Tries the twelve placements of the body that cover the target, ranks them by how few of their
// cells are water and then by how near their middle is, and returns the first fair one. The audit
// comes after the sort, so it runs no further than it must.
std::optional<GridCell> find_landing(const Game& game, const BossState& boss, GridCell target, std::uint16_t warning) {
    using Key = std::tuple<int, std::int32_t, std::int32_t, std::int32_t>;
    std::vector<std::pair<Key, GridCell>> candidates;
    for (std::int32_t r = target.row - 2; r <= target.row; ++r)
        for (std::int32_t c = target.col - 3; c <= target.col; ++c) {
            // Keeps the body off the outermost rows and columns: its last row, r + 2, may be
            // height - 2 at most.
            if (r < 1 || r + 3 > game.height - 1 || c < 1 || c + 4 > game.width - 1) continue;
            const std::vector<GridCell> body = bagre_body_cells_at({c, r});
            if (!std::all_of(body.begin(), body.end(), [&](GridCell b) { return walkable_tile(game, b.col, b.row); }))
                continue;
            const int wet = static_cast<int>(
                std::count_if(body.begin(), body.end(), [&](GridCell b) { return is_water(game, b.col, b.row); }));
            // The body's middle lies between two columns, so both sides are doubled to stay in
            // whole numbers. For a target at (7, 7), corners (5, 6) and (6, 6) both come to 1, and
            // the left one wins on column.
            const std::int32_t d = std::abs(2 * r + 2 - 2 * target.row) + std::abs(2 * c + 3 - 2 * target.col);
            candidates.push_back({Key{wet, d, r, c}, GridCell{c, r}});
        }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, cell] : candidates)
        if (landing_is_fair(game, boss, cell, warning)) return cell;
    return std::nullopt;
}

// Builds a band of lanes from the boss's side across the target and takes the first set that
// reaches the target and passes the audit. The lanes run on past the target until a closed tile
// stops them.
std::optional<WaveBand> wave_band(const Game& game, const BossState& boss, GridCell from, GridCell target,
                                  std::uint8_t width, std::uint16_t warning) {
    const Dir d = target == from ? Dir::Right : toward(from, target);
    const std::int32_t sx = dir_dx(d), sy = dir_dy(d);
    const bool across = d == Dir::Left || d == Dir::Right;
    // Sets of lane offsets, widest first. Width 3 tries 0 to 2, then -2 to 0, then the target's
    // own lane alone, so where a wide wave is unfair or blocked a narrow one may still come.
    std::vector<std::vector<std::int32_t>> sets;
    const std::int32_t l = width;
    if (l < 2) {
        sets.push_back({0});
    } else {
        std::vector<std::int32_t> ahead, behind;
        for (std::int32_t o = 0; o < l; ++o) ahead.push_back(o);
        for (std::int32_t o = -(l - 1); o <= 0; ++o) behind.push_back(o);
        sets = {ahead, behind, {0}};
    }
    for (const std::vector<std::int32_t>& set : sets) {
        std::vector<GridCell> cells;
        for (const std::int32_t o : set) {
            // A lane starts level with the boss but in the target's row or column. From (2, 5) to
            // (6, 5) with width 2, the first set runs right along rows 5 and 6 from column 2.
            GridCell at = across ? GridCell{from.col, target.row + o} : GridCell{target.col + o, from.row};
            while (walkable_tile(game, at.col, at.row)) {
                cells.push_back(at);
                at = {at.col + sx, at.row + sy};
            }
        }
        // A closed tile between the boss and the target ends the lane early, and a wave that would
        // not reach its miner is not raised.
        if (!contains(cells, target)) continue;
        if (audit_attack(game, boss, cells, warning, open_tile).empty()) return WaveBand{std::move(cells), d};
    }
    return std::nullopt;
}

// A breadth-first search through water that gives the first cell of a shortest way. The starting
// cell need not be water, but the target must be. Nothing comes back when the two are equal, lie
// off the grid or are not joined by water.
std::optional<GridCell> swim_next(const Game& game, GridCell from, GridCell to) {
    if (!in_grid(game, from.col, from.row) || !in_grid(game, to.col, to.row)) return std::nullopt;
    const auto index = [&](GridCell c) { return static_cast<std::size_t>(cell_index(game, c.col, c.row)); };
    std::vector<std::int32_t> parent(game.tiles.size(), -1);
    std::vector<std::uint8_t> seen(game.tiles.size(), 0);
    std::deque<GridCell> queue{from};
    seen[index(from)] = 1;
    bool reached = false;
    while (!queue.empty()) {
        const GridCell c = queue.front();
        queue.pop_front();
        if (c == to) {
            reached = true;
            break;
        }
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row) || seen[index(n)] || !is_water(game, n.col, n.row)) continue;
            seen[index(n)] = 1;
            parent[index(n)] = static_cast<std::int32_t>(index(c));
            queue.push_back(n);
        }
    }
    if (!reached || to == from) return std::nullopt;
    // Walks back from the target until the cell whose parent is the start, which is the first step
    // to take. The equality test above keeps this from running off the start, whose parent is -1.
    std::size_t at = index(to);
    while (parent[at] != static_cast<std::int32_t>(index(from))) at = static_cast<std::size_t>(parent[at]);
    return GridCell{static_cast<std::int32_t>(at % static_cast<std::size_t>(game.width)),
                    static_cast<std::int32_t>(at / static_cast<std::size_t>(game.width))};
}

// The point on the straight line between the two ends: with 16 of 32 ticks left, half way, so 1000
// to 2000 gives 1500. A total of 0 is read as 1 to avoid dividing by zero.
Position leap_point(Position start, Position target, std::uint16_t ticks, std::uint16_t total) {
    const float f = 1.0f - static_cast<float>(ticks) / static_cast<float>(std::max<std::uint16_t>(total, 1));
    const auto along = [&](std::int32_t a, std::int32_t b) {
        // The difference is taken in 64 bits, since two far apart int32 values could overflow it.
        const float d = static_cast<float>(std::int64_t{b} - a);
        return static_cast<std::int32_t>(std::int64_t{a} + trunc_held(d * f));
    };
    return {along(start.x, target.x), along(start.y, target.y)};
}

// Picks a dry floor cell, free of bombs, within 3 cells of water counting diagonals, from where a
// blast can draw the boss ashore. The same match state gives the same cell, so the bot does not
// change its mind from step to step.
std::optional<GridCell> bait_spot(const Game& game, std::uint16_t hits, std::uint8_t stage) {
    const std::vector<GridCell> water = water_cells(game);
    if (water.empty()) return std::nullopt;
    std::vector<GridCell> candidates;
    for_each_hint_cell(game, [&](GridCell c) {
        if (!floor_at(game, c.col, c.row) || is_water(game, c.col, c.row) || bomb_on(game, c.col, c.row)) return;
        std::int32_t nearest = std::numeric_limits<std::int32_t>::max();
        for (const GridCell w : water)
            nearest = std::min(nearest, std::max(std::abs(w.col - c.col), std::abs(w.row - c.row)));
        if (nearest >= 1 && nearest <= 3) candidates.push_back(c);
    });
    if (candidates.empty()) return std::nullopt;
    // A hit or a new stage moves the bait elsewhere in the list. With 2 hits in stage 1 the index
    // is 17, which among 12 candidates wraps to 5.
    const std::size_t i = 7u * hits + 3u * stage;
    return candidates[i < candidates.size() ? i : i % candidates.size()];
}

// The cell nearest to the given one that no landing over it can touch; among equals, the one
// nearest the bot, then row order. If no cell qualifies the bot is told to stay where it is.
GridCell clear_of_landing_box(const Game& game, const BossState& boss, GridCell around, GridCell from) {
    std::optional<GridCell> best;
    std::tuple<std::int32_t, std::int32_t, std::int32_t> key{};
    for_each_hint_cell(game, [&](GridCell c) {
        if (!floor_at(game, c.col, c.row) || is_water(game, c.col, c.row) || bomb_on(game, c.col, c.row)) return;
        if (boss_covers_cell(boss, c.col, c.row)) return;
        // A body covering a cell reaches at most 3 columns and 2 rows from it, the same reach
        // find_landing tries, so a cell outside this 7 x 5 box is out of its way.
        if (std::abs(c.col - around.col) <= 3 && std::abs(c.row - around.row) <= 2) return;
        const auto k = std::tuple{manhattan(c, around), manhattan(c, from), 100 * c.row + c.col};
        if (!best || k < key) best = c, key = k;
    });
    return best.value_or(from);
}

// The nearest dry floor cell at least 3 cells from the beached body and out of line with the bot's
// bombs, or the bot's own cell when there is none.
GridCell flee_own_bombs(const Game& game, const BossState& boss, GridCell from, std::span<const GridCell> bombs) {
    const std::vector<GridCell> body = body_cells(boss);
    std::optional<GridCell> best;
    std::tuple<std::int32_t, std::int32_t> key{};
    for_each_hint_cell(game, [&](GridCell c) {
        if (!floor_at(game, c.col, c.row) || is_water(game, c.col, c.row) || bomb_on(game, c.col, c.row)) return;
        for (const GridCell b : body)
            if (std::max(std::abs(b.col - c.col), std::abs(b.row - c.row)) < 3) return;
        // Cells up to 4 away in a bomb's row or column are refused. Walls are not looked at, so a
        // cell behind one is refused too.
        for (const GridCell k : bombs)
            if ((k.col == c.col && std::abs(k.row - c.row) < 5) || (k.row == c.row && std::abs(k.col - c.col) < 5)) return;
        const auto k = std::tuple{manhattan(c, from), 100 * c.row + c.col};
        if (!best || k < key) best = c, key = k;
    });
    return best.value_or(from);
}

// Looks at the floor cells that share an edge with the body. A dry one comes before a wet one
// however far off, because a wet fuse burns longer and the boss may be gone by then; distance
// decides after that.
std::optional<BombSpot> bomb_spot_beside_body(const Game& game, const BossState& boss, GridCell from) {
    const std::vector<GridCell> body = body_cells(boss);
    std::vector<GridCell> listed;
    std::optional<BombSpot> best;
    std::tuple<bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t> key{};
    for (const GridCell b : body)
        for (const Dir d : kAllDirs) {
            const GridCell n{b.col + dir_dx(d), b.row + dir_dy(d)};
            if (contains(body, n) || !floor_at(game, n.col, n.row) || bomb_on(game, n.col, n.row) || contains(listed, n))
                continue;
            // A cell is looked at once even if it touches the body at more than one place.
            listed.push_back(n);
            const bool wet = is_water(game, n.col, n.row);
            const auto k = std::tuple{wet, manhattan(n, from), 100 * n.row + n.col, n.col, n.row};
            if (!best || k < key) best = BombSpot{n, wet}, key = k;
        }
    return best;
}

}  // namespace kestrova::core::bagre

namespace kestrova::core {

// Refers to the one shared object, which lives as long as the program; nobody has to free it.
const Brain& bagre_brain() { return bagre::kBagre; }

}  // namespace kestrova::core
