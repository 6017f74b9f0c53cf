// Mão do Poço, the creature lying in the well at the top of its arena. Its
// body never moves; its eye, in the middle of the body, can be hurt only
// while open, and only dynamite riding up the cage under it gets there. Two
// hands come out of the arena's cages to slam down on 2 x 2 squares, a flame
// drives a slammed hand back, and in the later stages the cages change
// partners and a third hand sweeps a band of two rows across the arena.
#include "core/campaign/bosses/mao_do_poco.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/deaths.hpp"
#include "core/game/rng.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::mao_do_poco {

namespace {

// Fallback homes for both hands, used by hand_homes when the layout has no cage below the niche
// rows.
constexpr std::array<GridCell, 2> kDefaultHomes{GridCell{2, 8}, GridCell{12, 8}};
constexpr GridCell kDefaultEyeCage{7, 3};
// With a body whose lowest row is 2, a cage on row 5 still belongs to the niche and one on row 6
// belongs to the arena.
constexpr std::int32_t kNicheDepth = 3;            // rows below the body a niche cage may lie
constexpr std::size_t kMostTries = 14;             // spots or bands audited for one hand or sweep
constexpr std::uint16_t kRetryPause = 30;
constexpr std::uint16_t kNoMovePause = 60;
constexpr RetryThenSkip kMoveRetry{10};
constexpr std::uint16_t kRiseSteps = 20;
constexpr std::uint16_t kGrabTail = 40;            // the grab's phase outlasts the warning by this
constexpr std::uint16_t kSweepTail = 30;
constexpr std::uint16_t kIntroCueAt = 100;
constexpr std::uint16_t kHelmetGrace = 120;
constexpr std::int32_t kHazardSlack = 8;
constexpr std::int32_t kSweepReach = 255;          // a sweeping hand strikes within this of its centre
// One step before position 0 in eight bits: 255 + 1 wraps to 0, so the usual increment at the end
// of a pause lands on the first move of a new stage.
constexpr std::uint8_t kCycleBeforeFirst = 255;
constexpr std::uint16_t kShortestFuse = 60;        // a bot's bomb left with less is its own business
// A bomb sent up the cage bursts about 210 steps later: the eye must open
// within 194 steps and still be open 225 steps on.
constexpr std::uint16_t kLatestOpening = 194;
// Both limits sit 16 steps away from the expected burst at about 210, so the burst may come a
// little early or late and still find the eye open.
constexpr std::uint16_t kStillOpen = 226;

std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

void cue(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::MaoDoPoco, which, at.col, at.row});
}

GridCell eye_cage_or_default(const Game& game, const BossState& boss) {
    return eye_cage_cell(trick_grid(game), boss).value_or(kDefaultEyeCage);
}

// Guards the fixed indexing of markers 0, 1 and 2 elsewhere; a boss whose setup has not filled the
// markers is treated as having no hands.
bool has_hands(const BossState& boss) { return boss.markers.size() >= kHandCount; }

// The two grabbing hands keep their clocks in the boss counters, because the timer byte of their
// marker already holds the rest time for the slam to come.
std::uint16_t& hand_timer(BossState& boss, std::size_t hand) { return boss.counters[hand == 0 ? kHand0 : kHand1]; }

GridCell hand_home(const Game& game, const BossState& boss, std::size_t hand) {
    return hand_homes(trick_grid(game), boss)[hand == 0 ? 0 : 1];
}

// The bounds test has to come first, so that tile_at is asked only about cells inside the grid.
bool floor_at(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) && tile_at(game, col, row).kind == TileKind::Floor;
}

// Measures against the trick grid and not the game grid, whose sizes are read separately;
// cage_push_lanes asks this before it asks whether a cell is a cage.
bool in_trick_layout(const Game& game, std::int32_t col, std::int32_t row) {
    const MapLayout& layout = trick_grid(game);
    return col >= 0 && row >= 0 && col < layout.width && row < layout.height;
}

// A pair that carries nothing and rests, so it may swap or take a bomb now.
bool pair_at_rest(const CagePair& pair) {
    return std::holds_alternative<cage_rider::Empty>(pair.rider) && !pair.jammed && pair.cooldown == 0;
}

// Matches either end of a pair, so it can be asked from the niche side or from the arena side.
// Returns null when the cage trick is not in force or no pair ends on the cell. The pointer refers
// into the trick state and must not be kept after the pairs change.
const CagePair* pair_with_end(const Game& game, GridCell cell) {
    const auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    if (!cages) return nullptr;
    for (const CagePair& pair : cages->cages)
        if (pair.end_a == cell || pair.end_b == cell) return &pair;
    return nullptr;
}

// The position may run past the end of the cycle and is wrapped to its length: position 7 in a
// cycle of 3 moves names entry 1. An unknown stage, an empty cycle or a name missing from the
// library gives null, which callers must handle.
const MoveDef* move_at(const BossState& boss, const BossSpec& def, std::uint8_t position) {
    const std::uint8_t stage = stage_for_health(boss, def);
    if (stage >= def.etapa.size() || def.etapa[stage].ciclo.empty()) return nullptr;
    const std::vector<std::string>& cycle = def.etapa[stage].ciclo;
    const auto at = def.moves.find(cycle[position % cycle.size()]);
    return at == def.moves.end() ? nullptr : &at->second;
}

// The move after the one the cycle position names.
const MoveDef* next_move(const BossState& boss, const BossSpec& def) {
    // The sum is cut back to eight bits, so after a stage change, with the cycle at 255, the next
    // move is position 0 and not position 256.
    return move_at(boss, def, static_cast<std::uint8_t>(boss.cycle + 1));
}

template <typename T>
const T* first_in_library(const MoveLibrary& moves) {
    for (const auto& [name, move] : moves)
        if (const auto* m = std::get_if<T>(&move)) return m;
    return nullptr;
}

// A hand strikes the miner: a helmet takes the blow and gives grace.
void strike(Game& game, std::size_t slot) {
    Player& p = game.players[slot];
    if (p.helmet) {
        p.helmet = false;
        p.protect_timer = kHelmetGrace;
        game.events.push_back(ev::HelmetBroken{static_cast<std::uint8_t>(slot)});
    } else {
        // Only the branch without a helmet reaches hit_player, so one blow either breaks the
        // helmet or counts as a hit, not both.
        hit_player(game, static_cast<std::uint8_t>(slot), DeathCauseKind::BossMove, kEnemySlot);
    }
}

// A spot's square may be grabbed: floor off the cages, no bomb on it, not
// under a slammed hand nor taken by an earlier hand of the same grab.
bool spot_free(const Game& game, const BossState& boss, const std::array<GridCell, 4>& square,
               std::span<const GridCell> taken) {
    for (const GridCell c : square) {
        if (!floor_at(game, c.col, c.row) || !is_not_cage_cell(game, c.col, c.row)) return false;
        if (bomb_at(game, c.col, c.row)) return false;
        if (hand_covers_cell(boss.markers, c.col, c.row)) return false;
        if (std::find(taken.begin(), taken.end(), c) != taken.end()) return false;
    }
    return true;
}

std::array<GridCell, 4> square_at(GridCell top_left) {
    return {top_left, GridCell{top_left.col + 1, top_left.row}, GridCell{top_left.col, top_left.row + 1},
            GridCell{top_left.col + 1, top_left.row + 1}};
}

// The two rows are counted from the lowest niche cage. With no niche cage at all, niche_cage_row
// answers 3 and the arena starts at row 5.
std::int32_t first_arena_row(const Game& game, const BossState& boss) {
    return niche_cage_row(trick_grid(game), boss) + 2;
}

// The cycle is left where it is, so the same move is tried when the pause runs out. Ten failures
// in a row cost ten pauses of 30 steps, 300 steps in all, before the move is given up.
void fail_start(BossState& boss) {
    boss.phase = phase_of(BossPhaseKind::Pause, kRetryPause);
    ++boss.counters[kRetries];
}

// Nothing is altered unless every pair is at rest, so a refused swap can simply be tried again
// later. On success this sets the phase itself, and start_move only has to clear the retry count.
bool start_swap(Game& game, BossState& boss, const move::Troca& swap) {
    if (!has_trick(game, Trick::Gaiolas)) return false;
    auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    if (!cages || !std::all_of(cages->cages.begin(), cages->cages.end(), pair_at_rest)) return false;
    // The cages stop carrying while they change partners.
    for (CagePair& pair : cages->cages) pair.cooldown = std::max(pair.cooldown, swap.aviso);
    boss.counters[kSwapLeft] = swap.aviso;
    const std::uint16_t t = std::max<std::uint16_t>(swap.aviso, 1);
    boss.phase = phase_of(BossPhaseKind::Swap, t, t);
    game.events.push_back(ev::BossWarning{});
    cue(game, 8, eye_cage_or_default(game, boss));
    return true;
}

// The niche ends of the first two pairs change places, unless a pair
// carries something; the swap ends either way.
void finish_swap(Game& game, const BossState& boss) {
    auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    if (cages && cages->cages.size() >= 2 &&
        std::all_of(cages->cages.begin(), cages->cages.end(), [](const CagePair& p) {
            return std::holds_alternative<cage_rider::Empty>(p.rider) && !p.jammed;
        }))
        std::swap(cages->cages[0].end_a, cages->cages[1].end_a);
    cue(game, 9, eye_cage_or_default(game, boss));
}

// Leaves the boss in a new phase whatever happens: the move's own phase, a short retry pause when
// a grab, swap or sweep cannot start, or a plain pause when the cycle names no usable move. The
// retry count is cleared on every path except a failed start, because act and eye_send_window read
// a zero count as a pause that leads on to the next move.
void start_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const MoveDef* move = current_move(boss, def);
    if (!move) {
        boss.phase = phase_of(BossPhaseKind::Pause, kNoMovePause);
        boss.counters[kRetries] = 0;
        return;
    }
    if (const auto* wait = std::get_if<move::Pausa>(move)) {
        boss.phase = phase_of(BossPhaseKind::Pause, std::max<std::uint16_t>(scale_by_difficulty(wait->duracao, difficulty), 1));
        boss.counters[kRetries] = 0;
    } else if (const auto* eye = std::get_if<move::Olho>(move)) {
        const std::uint16_t t = std::max<std::uint16_t>(eye->aviso, 1);
        boss.phase = phase_of(BossPhaseKind::Stir, t, t);
        game.events.push_back(ev::BossWarning{});
        cue(game, 0, eye_cell(boss));
        boss.counters[kRetries] = 0;
    } else if (const auto* grab = std::get_if<move::Agarrao>(move)) {
        // The number of hands asked for is held to one or two, whatever the definition says;
        // start_grab may still send fewer if a hand is out or finds no spot.
        const auto hands = static_cast<std::uint8_t>(std::clamp<std::uint8_t>(grab->maos, 1, 2));
        if (!start_grab(game, boss, grab->aviso, grab->descanso, grab->recuo, hands)) return fail_start(boss);
        // The phase covers the warning and a short tail, not the hands' whole trip. With a warning
        // of 75 the phase lasts 115 steps, while a hand that rests for 60 gets home after 75 + 60
        // + 20 = 155. Later moves can therefore begin with hands still out, and the grab and the
        // sweep check the hand tags for that reason.
        const auto t = static_cast<std::uint16_t>(grab->aviso + kGrabTail);
        boss.phase = phase_of(BossPhaseKind::Grab, t, t);
        boss.counters[kRetries] = 0;
    } else if (const auto* swap = std::get_if<move::Troca>(move)) {
        if (!start_swap(game, boss, *swap)) return fail_start(boss);
        boss.counters[kRetries] = 0;
    } else if (const auto* sweep = std::get_if<move::Varredura>(move)) {
        // start_sweep sets the phase and clears the retry count itself, as both depend on values
        // it works out.
        if (!start_sweep(game, boss, *sweep)) return fail_start(boss);
    } else {
        boss.phase = phase_of(BossPhaseKind::Pause, kNoMovePause);
        boss.counters[kRetries] = 0;
    }
}

// Moves on without a pause in between, so the next move begins in the same step in which a swap,
// grab or sweep phase ends.
void advance(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    ++boss.cycle;
    boss.counters[kRetries] = 0;
    start_move(game, boss, def, difficulty);
}

// One step of a grabbing hand's own clock.
void step_hand(Game& game, BossState& boss, std::size_t hand) {
    BossMarker& h = boss.markers[hand];
    // The range test relies on the tags between warning and recoiling being the states that run on
    // a clock; a tag added to that range would be stepped here too and would fall into the default
    // case.
    if (h.tag < kWarning || h.tag > kRecoiling) return;
    std::uint16_t& timer = hand_timer(boss, hand);
    if (timer > 0) --timer;
    // A timer of N runs out on the Nth call. One that is already zero is not decremented below
    // zero and lets the hand change state at once.
    if (timer != 0) return;
    const std::array<GridCell, 4> square = hand_cells(h.col, h.row);
    switch (h.tag) {
        case kWarning: {
            // The blow falls only on this one step: players are tested by the cell they stand in
            // as the warning ends, and one who left the square in time is spared.
            for (std::size_t s = 0; s < game.players.size(); ++s) {
                const Player& p = game.players[s];
                if (!player_standing(p)) continue;
                const GridCell at{cell_of(p.x), cell_of(p.y)};
                if (std::find(square.begin(), square.end(), at) != square.end()) strike(game, s);
            }
            for (Bomb& b : game.bombs) {
                const GridCell at{cell_of(b.x), cell_of(b.y)};
                // Live bombs caught in the square have their fuse cut to zero, so slamming on
                // dynamite sets it off instead of burying it. Bombs no longer live are left alone.
                if (is_live(b.state) && std::find(square.begin(), square.end(), at) != square.end()) b.fuse = 0;
            }
            h.tag = kSlammed;
            // From here the marker's own timer, filled by start_grab with the rest time, becomes
            // the hand's clock. It is at least one, so the slammed state lasts at least one step.
            timer = std::max<std::uint16_t>(h.timer, 1);
            cue(game, 4, square[0]);
            for (std::size_t i = 1; i < square.size(); ++i) cue(game, 5, square[i]);
            return;
        }
        case kSlammed:
            h.tag = kRising;
            timer = kRiseSteps;
            return cue(game, 7, square[0]);
        default: {
            // Reached by a rising hand and by a recoiling one. The marker is rewritten whole,
            // since its position still points at the grabbed square; with the home tag and a zero
            // clock it counts as free again in start_grab.
            const GridCell home = hand_home(game, boss, hand);
            BossMarker& back = boss.markers[hand];
            back = BossMarker{cell_centre(home.col), cell_centre(home.row), kHome, 0};
            return;
        }
    }
}

// The third hand's marker packs two things in its timer byte: the low bit is set when it moves
// leftward, and the other bits hold its speed. A value of 65 means leftward at 32 units a step.
// Its own countdown lives in the sweep counter.
void step_sweep(Game& game, BossState& boss) {
    BossMarker& h = boss.markers[2];
    if (h.tag == kSweepWarning) {
        std::uint16_t& left = boss.counters[kSweepTimer];
        if (left > 0) --left;
        if (left == 0) {
            h.tag = kSweeping;
            const std::int32_t col = (h.timer & 1) ? game.width - 2 : 1;
            // The marker lies on the line between the band's two rows, so taking off one cell of
            // 256 units gives the top row: 7 × 256 becomes row 6.
            cue(game, 11, {col, (h.row - 256) >> 8});
        }
        return;
    }
    if (h.tag != kSweeping) return;
    const std::int32_t speed = std::max(h.timer >> 1, 1);
    const bool leftward = h.timer & 1;
    // The hand moves before players are tested, so the strike uses its new position. The warning
    // branch returns earlier, so the first movement comes one step after the warning ends.
    h.col += leftward ? -speed : speed;
    const std::int32_t x = h.col, y = h.row;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (player_standing(p) && std::abs(p.x - x) <= kSweepReach && std::abs(p.y - y) <= kSweepReach) strike(game, s);
    }
    // The hand starts on one edge of the grid and is done a full cell beyond the other, by which
    // point its reach no longer extends into the arena. It travels width + 1 cells: in a grid 15
    // wide at speed 32 that is 16 × 256 / 32 = 128 steps.
    const bool done = leftward ? x <= -256 : x >= (game.width + 1) * 256;
    if (done) {
        boss.markers[2].tag = kIdle;
        // The band's cells serve the warning and the bot hazards, so they are dropped only when
        // the hand has gone, not when the warning ends.
        boss.cells.clear();
    }
}

// The eye's window; in the later stages a hand grabs while it is open.
void eye_step(Game& game, BossState& boss, const BossSpec& def) {
    BossPhase& ph = boss.phase;
    const auto elapsed = static_cast<std::uint16_t>(ph.total - ph.ticks);
    const MoveDef* move = current_move(boss, def);
    const auto* eye = move ? std::get_if<move::Olho>(move) : nullptr;
    // The elapsed time starts at 0 and grows by one each step, so the match comes once per
    // opening: with an opening of 300 and a grab at 60 it fires when 240 ticks remain. Zero means
    // no grab, and needs its own test because the elapsed time is zero on the first step.
    if (eye && eye->agarra_em != 0 && eye->agarra_em == elapsed) {
        const auto* grab = first_cycle_move<move::Agarrao>(def, stage_for_health(boss, def));
        if (!grab) grab = first_in_library<move::Agarrao>(def.moves);
        // The result is dropped on purpose: if no hand or spot is free, this opening passes
        // without a grab and is not retried.
        if (grab) (void)start_grab(game, boss, grab->aviso, grab->descanso, grab->recuo, 1);
    }
    if (boss.phase.ticks <= 1) {
        cue(game, 2, eye_cell(boss));
        // The cycle is not advanced here. The one-step pause does it, because its retry count is
        // zero.
        boss.phase = phase_of(BossPhaseKind::Pause, 1);
        return;
    }
    --boss.phase.ticks;
}

class MaoDoPocoBrain final : public Brain {
  public:
    // Both hands start on the homes found in the stage's layout; the third marker keeps its
    // default value. This must run before the fight steps, since the hands are skipped until the
    // markers exist.
    void setup(BossState& boss, const MapLayout& stage_layout) const override {
        const std::array<GridCell, 2> homes = hand_homes(stage_layout, boss);
        boss.markers.assign(kHandCount, BossMarker{});
        for (std::size_t i = 0; i < 2; ++i)
            boss.markers[i] = BossMarker{cell_centre(homes[i].col), cell_centre(homes[i].row), kHome, 0};
        boss.facing = Dir::Down;
    }

    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        boss.cycle = 0;
        boss.counters[kRetries] = 0;
        start_move(game, boss, def, difficulty);
        return boss.phase;
    }

    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        if (steps_left == kIntroCueAt) cue(game, 13, eye_cell(boss));
    }

    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        // The hands are stepped before the phase. A hand that gets home in this step can already
        // be used by a move starting further down, and a hand sent out in this step has its first
        // tick counted in the next one.
        if (has_hands(boss)) {
            step_hand(game, boss, 0);
            step_hand(game, boss, 1);
            step_sweep(game, boss);
        }
        // The reference stays bound to the boss's phase, so assigning to it below changes the
        // phase in place. A phase of N ticks ends on the Nth call after it was set.
        BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Pause: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                // A move that would not start is tried again after a short
                // pause, and skipped after its tenth failure in a row.
                if (kMoveRetry.moves_on(boss.counters[kRetries])) ++boss.cycle;
                return start_move(game, boss, def, difficulty);
            }
            case BossPhaseKind::Stir: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                const MoveDef* move = current_move(boss, def);
                const auto* eye = move ? std::get_if<move::Olho>(move) : nullptr;
                // If the cycle no longer names an eye move, the stir ends in a one-step pause
                // instead of opening an eye without a duration.
                if (!eye) {
                    ph = phase_of(BossPhaseKind::Pause, 1);
                    return;
                }
                const std::uint16_t t = std::max<std::uint16_t>(eye->duracao, 1);
                ph = phase_of(BossPhaseKind::Eye, t, t);
                game.events.push_back(ev::BossExposed{});
                return cue(game, 1, eye_cell(boss));
            }
            case BossPhaseKind::Eye: return eye_step(game, boss, def);
            case BossPhaseKind::Swap:
                // The counter takes the value from before this step's decrement, so it reads 1
                // just before the swap and is then cleared.
                boss.counters[kSwapLeft] = ph.ticks;
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                boss.counters[kSwapLeft] = 0;
                finish_swap(game, boss);
                return advance(game, boss, def, difficulty);
            case BossPhaseKind::Grab:
            case BossPhaseKind::Sweep:
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                return advance(game, boss, def, difficulty);
            case BossPhaseKind::Dying: return;
            // A phase this boss has no handling for turns into a one-step pause, which leads back
            // into the cycle rather than stalling the fight.
            default: ph = phase_of(BossPhaseKind::Pause, 1); return;
        }
    }

    // A hurt ends the move in play (the hands out finish on their own).
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        // Closes the eye at once, as hurt_at demands the eye phase; further flames in the same
        // opening do no harm.
        boss.phase = phase_of(BossPhaseKind::Pause, 1);
        boss.counters[kRetries] = 0;
        cue(game, 15, eye_cell(boss));
        const std::uint8_t stage = stage_for_health(boss, def);
        // Within the same stage the cycle is kept, so the fight goes on with the move after the
        // eye. Only a change of stage restarts it from the first move.
        if (stage == boss.stage) return;
        boss.stage = stage;
        boss.cycle = kCycleBeforeFirst;
        boss.stage_steps = 0;
        game.events.push_back(ev::BossStage{stage});
        cue(game, 12, eye_cell(boss));
    }

    void on_defeated(Game& game, BossState& boss) const override {
        // The tags must be reset here because act would otherwise go on stepping hands that were
        // out; no hand slams after the defeat.
        for (BossMarker& h : boss.markers) h.tag = kHome;
        boss.counters[kHand0] = boss.counters[kHand1] = boss.counters[kSweepTimer] = 0;
        boss.cells.clear();
        cue(game, 14, eye_cell(boss));
    }

    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override {
        return hurt_at(boss, def, col, row, kHitBlast);
    }

    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        // The kind of hit is ignored, so the answer depends only on the phase and the three eye
        // cells. weak_point_at shares this test and therefore also says no while the eye is shut.
        if (boss.phase.kind != BossPhaseKind::Eye) return false;
        const std::array<GridCell, 3> eye = eye_cells(boss);
        return std::find(eye.begin(), eye.end(), GridCell{col, row}) != eye.end();
    }

    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        return boss_covers_cell(boss, col, row) || hand_covers_cell(boss.markers, col, row);
    }

    // A flame on a slammed hand drives it back into its cage; one on a hand
    // already recoiling is swallowed too, its clock left as it is.
    bool absorbs_blast(Game& game, BossState& boss, std::int32_t col, std::int32_t row) const override {
        const GridCell at{col, row};
        for (std::size_t i = 0; i < 2 && i < boss.markers.size(); ++i) {
            BossMarker& h = boss.markers[i];
            const std::array<GridCell, 4> square = hand_cells(h.col, h.row);
            // The square is worked out from the marker's position even for a hand resting at home,
            // so lying inside it proves nothing; the tags checked below decide whether a hand is
            // really there.
            if (std::find(square.begin(), square.end(), at) == square.end()) continue;
            if (h.tag == kRecoiling) return true;
            if (h.tag == kSlammed) {
                h.tag = kRecoiling;
                // The recoil time is one counter shared by both hands and comes from the latest
                // grab that was sent. It replaces whatever remained of the rest, and the hand then
                // goes home without the rising state.
                hand_timer(boss, i) = std::max<std::uint16_t>(boss.counters[kRecoil], 1);
                cue(game, 6, at);
                return true;
            }
            if (i == 1) return false;
        }
        return false;
    }

    bool warning_into(const Game& game, const BossState& boss, WarningCells& w) const override {
        const BossSpec* def = game.mode == Mode::Campaign ? current_boss_def(game) : nullptr;
        if (!def || !has_hands(boss)) return false;
        w.cells.clear();
        bool any = false;
        for (std::size_t i = 0; i < 2; ++i) {
            const BossMarker& h = boss.markers[i];
            if (h.tag != kWarning) continue;
            const std::array<GridCell, 4> square = hand_cells(h.col, h.row);
            w.cells.insert(w.cells.end(), square.begin(), square.end());
            const std::uint16_t t = boss.counters[i == 0 ? kHand0 : kHand1];
            // When both hands are warning, their squares are shown as one warning and the
            // countdown follows the one that falls first.
            w.ticks = any ? std::min(w.ticks, t) : t;
            any = true;
        }
        if (any) {
            // The total comes from the first grab in the library, which need not be the one in
            // play, so it is raised to the remaining ticks to keep the progress from exceeding its
            // whole.
            w.total = std::max(w.ticks, grab_warning_steps(def->moves));
            return true;
        }
        const std::uint16_t left = boss.counters[kSweepTimer];
        // A sweep is reported only when no hand is warning, and only during its countdown; the
        // moving hand is left to add_bot_hazards.
        if (boss.markers[2].tag == kSweepWarning && left != 0)
            return set_warning(w, boss.cells, left, std::max(left, sweep_warning_steps(def->moves)));
        return false;
    }

    void add_bot_hazards(const Game&, const BossState& boss, std::vector<BossHazard>& out) const override {
        if (!has_hands(boss)) return;
        for (std::size_t i = 0; i < 2; ++i) {
            const BossMarker& h = boss.markers[i];
            if (h.tag != kWarning) continue;
            // Each cell is dangerous from the slam until a few steps after it, so a bot may still
            // cross the square earlier in the warning.
            const std::int32_t t = boss.counters[i == 0 ? kHand0 : kHand1];
            for (const GridCell c : hand_cells(h.col, h.row)) out.push_back({c.col, c.row, t, t + kHazardSlack});
        }
        const BossMarker& sweep = boss.markers[2];
        if (sweep.tag != kSweepWarning && sweep.tag != kSweeping) return;
        const std::int32_t g = sweep.col;
        const std::int32_t raw = sweep.timer >> 1;
        // Speed is read as in step_sweep, with at least 1, which also keeps the divisions below
        // from dividing by zero.
        const std::int32_t s = raw < 2 ? 1 : raw;
        const std::int32_t t = sweep.tag == kSweepWarning ? boss.counters[kSweepTimer] : 0;
        const bool leftward = sweep.timer & 1;
        for (const GridCell c : boss.cells) {
            const std::int32_t e = c.col * 256;
            // Distances the hand still has to cover, from its centre g and the cell's left edge e:
            // reach until it first touches the cell, left until it is clear of it. Moving right
            // from g = 0 towards column 4 (e = 1024), reach is 768 and left is 1536.
            const std::int32_t left = leftward ? g - e + 256 : e - g + 512;
            const std::int32_t reach = leftward ? g - e - 512 : e - g - 256;
            if (left < 0) continue;
            // With that cell, speed 32 and 90 steps of warning, the danger runs from 90 + 24 - 8 =
            // 106 to 90 + 48 + 8 = 146. A negative reach means the hand already touches the cell
            // and counts as no distance.
            const std::int32_t first = std::max(t + std::max(reach, 0) / s - kHazardSlack, 0);
            const std::int32_t last = left / s + t + kHazardSlack;
            out.push_back({c.col, c.row, first, last});
        }
    }

    // The plan that brings a bot's dynamite up the live cage while the eye
    // is open: stand beside the cage, lay, push the bomb in.
    std::optional<BotHint> bot_hint(const Game& game, const BossState& boss, const BossSpec& def,
                                    std::uint8_t slot) const override {
        if (slot >= game.players.size()) return std::nullopt;
        const Player& bot = game.players[slot];
        if (!bot.alive || !bot.is_bot()) return std::nullopt;
        // This is the arena end of the pair whose other end lies under the eye. After a swap it is
        // a different cage, so the plan is rebuilt from it on each call and keeps no state.
        const std::optional<GridCell> live = eye_cage_partner(game, boss);
        if (!live) return std::nullopt;
        const GridCell own{cell_of(bot.x), cell_of(bot.y)};
        // The first direction pushes outward, away from the boss's column, so the bot works from
        // the middle of the arena; the opposite sideways push is not offered.
        const std::array<Dir, 3> dirs{live->col >= cell_of(boss.x) ? Dir::Right : Dir::Left, Dir::Down, Dir::Up};
        const std::vector<PointCandidate> lanes = cage_push_lanes(game, *live, first_arena_row(game, boss), dirs);
        const auto owns = [&](const Bomb& b) { return b.owner == slot && !b.barrel; };
        // The later half of the plan comes first: a bomb of the bot's own lying on a lane's cell
        // means it only has to reach the stand behind it and step towards the cage.
        for (const PointCandidate& lane : lanes)
            for (const Bomb& b : game.bombs) {
                if (!owns(b) || !std::holds_alternative<bomb_state::Lying>(b.state)) continue;
                if (GridCell{cell_of(b.x), cell_of(b.y)} != lane.cell) continue;
                const auto first = std::find_if(game.bombs.begin(), game.bombs.end(), owns);
                if (first->fuse < kShortestFuse) return std::nullopt;
                if (own == lane.stand) return BotHint{kHintStep, static_cast<std::uint8_t>(lane.dir), lane.stand};
                return BotHint{kHintGoTo, 255, lane.stand};
            }
        // The bot has a bomb out that is not waiting on a lane, so no second one is suggested.
        if (std::any_of(game.bombs.begin(), game.bombs.end(), owns)) return std::nullopt;
        if (lanes.empty()) return std::nullopt;
        std::vector<GridCell> warned;
        if (auto w = boss_warning_cells(game)) warned = std::move(w->cells);
        const PointCandidate lane =
            nearest_free_point(lanes, warned, boss.markers, own.col, own.row).value_or(lanes.front());
        const GridCell h = lane.cell;
        const bool busy = boss.markers.size() >= kHandCount &&
                          (boss.markers[0].tag == kWarning || boss.markers[1].tag == kWarning ||
                           boss.markers[2].tag != kIdle);
        // The bomb is laid only on the lane's cell itself, with no hand threatening and the timing
        // right; until then the bot is told to go to that cell, or to wait on it.
        if (!busy && eye_send_window(game, boss, def, *live) && own == h) return BotHint{kHintBomb, 255, h};
        return BotHint{kHintGoTo, 255, h};
    }

    bool allows_unreachable_floor() const override { return true; }
};

const MaoDoPocoBrain kMaoDoPoco;

}  // namespace

// Both lists come out ordered by column, then row, and hand_homes and eye_cage_cell must keep
// giving answers that agree with this order and limit. An empty body rectangle counts as ending at
// row 0, so cages down to row 3 are then niche cages.
CageSplit split_niche_cages(const MapLayout& layout, const BossState& boss) {
    const BodyRect r = body_rect(boss);
    const std::int64_t bottom = r.row1 >= r.row0 ? r.row1 : 0;
    std::vector<GridCell> cages;
    for (std::int32_t row = 0; row < layout.height; ++row)
        for (std::int32_t col = 0; col < layout.width; ++col)
            if (const auto c = layout_cell(layout, col, row); c && c->kind == CellKind::Cage) cages.push_back({col, row});
    std::sort(cages.begin(), cages.end(),
              [](GridCell a, GridCell b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    CageSplit out;
    for (const GridCell c : cages) (c.row <= bottom + kNicheDepth ? out.niche : out.arena).push_back(c);
    return out;
}

// The middle cell of the body's bottom row. Columns 6 to 8 give 7; with an even width the left of
// the two middle columns is taken. An empty body gives the corner cell.
GridCell eye_cell(const BossState& boss) {
    const BodyRect r = body_rect(boss);
    if (r.col1 < r.col0 || r.row1 < r.row0) return {0, 0};
    return {static_cast<std::int32_t>((r.col0 + r.col1) / 2), static_cast<std::int32_t>(r.row1)};
}

std::array<GridCell, 3> eye_cells(const BossState& boss) {
    const GridCell m = eye_cell(boss);
    return {GridCell{m.col - 1, m.row}, m, GridCell{m.col + 1, m.row}};
}

// The niche row limit of split_niche_cages; the queries below walk the
// layout in its order themselves, so that the drawing asking them every
// frame allocates nothing.
std::int64_t niche_bottom(const BossState& boss) {
    const BodyRect r = body_rect(boss);
    return (r.row1 >= r.row0 ? r.row1 : 0) + kNicheDepth;
}

bool cage_at(const MapLayout& layout, std::int32_t col, std::int32_t row) {
    const auto c = layout_cell(layout, col, row);
    return c && c->kind == CellKind::Cage;
}

// Takes the topmost cage in the eye's column, and only within the niche rows, so an arena cage
// standing in the same column is not mistaken for it.
std::optional<GridCell> eye_cage_cell(const MapLayout& layout, const BossState& boss) {
    const std::int32_t col = eye_cell(boss).col;
    const std::int64_t bottom = niche_bottom(boss);
    for (std::int32_t row = 0; row < layout.height && row <= bottom; ++row)
        if (cage_at(layout, col, row)) return GridCell{col, row};
    return std::nullopt;
}

std::int32_t niche_cage_row(const MapLayout& layout, const BossState& boss) {
    const std::vector<GridCell> niche = split_niche_cages(layout, boss).niche;
    if (niche.empty()) return 3;
    std::int32_t row = niche.front().row;
    for (const GridCell c : niche) row = std::max(row, c.row);
    return row;
}

std::array<GridCell, 2> hand_homes(const MapLayout& layout, const BossState& boss) {
    // The first and the last arena cage by column, then row.
    const std::int64_t bottom = niche_bottom(boss);
    std::optional<GridCell> first, last;
    for (std::int32_t col = 0; col < layout.width && !first; ++col)
        for (std::int32_t row = 0; row < layout.height && !first; ++row)
            if (row > bottom && cage_at(layout, col, row)) first = GridCell{col, row};
    if (!first) return kDefaultHomes;
    // Needs no fallback of its own: since a first cage exists, the backward scan finds at least
    // that one. With a single arena cage both hands share the same home.
    for (std::int32_t col = layout.width - 1; col >= 0 && !last; --col)
        for (std::int32_t row = layout.height - 1; row >= 0 && !last; --row)
            if (row > bottom && cage_at(layout, col, row)) last = GridCell{col, row};
    return {*first, *last};
}

std::array<GridCell, 4> hand_cells(std::int32_t x, std::int32_t y) {
    // Undoes the marker position set by start_grab, which is the corner where the four cells meet.
    // For a spot at column 4, row 6 the marker is at 1280, 1792, and taking off 256 and shifting
    // gives 4 and 6 back.
    return square_at({(x - 256) >> 8, (y - 256) >> 8});
}

std::optional<GridCell> eye_cage_partner(const Game& game, const BossState& boss) {
    const std::optional<GridCell> eye = eye_cage_cell(trick_grid(game), boss);
    if (!eye) return std::nullopt;
    const CagePair* pair = pair_with_end(game, *eye);
    if (!pair) return std::nullopt;
    return pair->end_a == *eye ? pair->end_b : pair->end_a;
}

std::uint16_t grab_warning_steps(const MoveLibrary& moves) {
    const auto* grab = first_in_library<move::Agarrao>(moves);
    return grab ? grab->aviso : 75;
}

std::uint16_t sweep_warning_steps(const MoveLibrary& moves) {
    const auto* sweep = first_in_library<move::Varredura>(moves);
    return sweep ? sweep->aviso : 90;
}

std::vector<GridCell> player_cells_in_reach(const Game& game) {
    std::vector<GridCell> out;
    for (const Player& p : game.players)
        if (player_standing(p)) out.push_back({cell_of(p.x), cell_of(p.y)});
    return out;
}

std::vector<GridCell> band_floor_cells(const Game& game, std::int32_t top) {
    // The outermost columns are left out, and cells that are not floor are skipped, so the list
    // can have gaps.
    std::vector<GridCell> out;
    for (std::int32_t row = top; row <= top + 1; ++row)
        for (std::int32_t col = 1; col <= game.width - 2; ++col)
            if (floor_at(game, col, row)) out.push_back({col, row});
    return out;
}

// Picks the hands, finds each a spot, and only then changes the boss, so a false result leaves the
// markers and counters as they were, though random numbers have been drawn. It does not set the
// phase, which lets both start_move and the open eye use it.
bool start_grab(Game& game, BossState& boss, std::uint16_t aviso, std::uint16_t descanso, std::uint16_t recuo,
                std::uint8_t hands) {
    if (!has_hands(boss)) return false;
    const std::array<GridCell, 2> homes = hand_homes(trick_grid(game), boss);
    const std::vector<GridCell> targets = player_cells_in_reach(game);
    const auto free_hand = [&](std::size_t i) { return boss.markers[i].tag == kHome && hand_timer(boss, i) == 0; };
    const auto score = [&](std::size_t i) {
        std::int64_t d = 0;
        if (!targets.empty()) {
            d = manhattan(homes[i], targets.front());
            for (const GridCell t : targets) d = std::min<std::int64_t>(d, manhattan(homes[i], t));
        }
        // The distance is weighted by 4 and the random part is 0 to 4, so chance mostly settles
        // equal distances. With distances 6 and 5 the scores can at best tie, at 24 + 0 and 20 +
        // 4, and a tie goes to the first hand.
        return 4 * d + static_cast<std::int64_t>(next_random(game) % 5);
    };
    // Each free hand draws one random number, even when it is the only one free and its score is
    // not needed. Changing these draws or their order changes the random sequence for everything
    // that follows.
    std::vector<std::size_t> order;
    if (free_hand(0)) {
        const std::int64_t s0 = score(0);
        order.push_back(0);
        if (free_hand(1)) {
            const std::int64_t s1 = score(1);
            if (s1 < s0) order.insert(order.begin(), 1);
            else order.push_back(1);
        }
    } else if (free_hand(1)) {
        (void)score(1);
        order.push_back(1);
    } else {
        return false;
    }
    // Asked for one hand, only the better placed one is kept; it is not replaced by the other if
    // it finds no spot.
    if (hands < 2) order.resize(1);

    const std::int32_t first_row = first_arena_row(game, boss);
    std::vector<GridCell> taken;
    std::vector<std::pair<std::size_t, GridCell>> sent;
    for (const std::size_t hand : order) {
        std::optional<GridCell> target;
        for (const GridCell t : targets)
            if (!target || manhattan(homes[hand], t) < manhattan(homes[hand], *target)) target = t;
        std::vector<GridCell> spots;
        // The limits keep the whole 2 x 2 square inside the outer border: in a grid 15 wide the
        // left column runs from 1 to 12, and the square reaches column 13 at most.
        for (std::int32_t r = first_row; r <= game.height - 3; ++r)
            for (std::int32_t c = 1; c <= game.width - 3; ++c)
                if (spot_free(game, boss, square_at({c, r}), taken)) spots.push_back({c, r});
        if (spots.size() >= 2) {
            shuffle(std::span<GridCell>(spots), game.rng);
            // The stable sort keeps the shuffled order among spots equally far from the target, so
            // ties fall at random while the nearest spots are tried first. Without any standing
            // player the shuffled order is used as it is.
            if (target)
                std::stable_sort(spots.begin(), spots.end(), [&](GridCell a, GridCell b) {
                    return manhattan(a, *target) < manhattan(b, *target);
                });
        }
        for (std::size_t k = 0; k < spots.size() && k < kMostTries; ++k) {
            // The audit gets the earlier hand's square together with this one, so two grabs are
            // judged by their joint effect. A rejected spot leaves taken unchanged.
            std::vector<GridCell> attack = taken;
            const std::array<GridCell, 4> square = square_at(spots[k]);
            attack.insert(attack.end(), square.begin(), square.end());
            if (!audit_attack(game, boss, attack, aviso).empty()) continue;
            taken = std::move(attack);
            sent.emplace_back(hand, spots[k]);
            break;
        }
    }
    if (sent.empty()) return false;
    boss.counters[kRecoil] = recuo;
    for (const auto& [hand, spot] : sent) {
        BossMarker& h = boss.markers[hand];
        // The position is the shared corner of the four cells, as hand_cells expects. The rest
        // time is capped at 255 because the marker keeps it in one byte.
        h = BossMarker{(spot.col + 1) * 256, (spot.row + 1) * 256, kWarning,
                       static_cast<std::uint8_t>(std::min<std::uint16_t>(descanso, 255))};
        hand_timer(boss, hand) = aviso;
        cue(game, 3, homes[hand]);
    }
    game.events.push_back(ev::BossAlert{});
    return true;
}

bool start_sweep(Game& game, BossState& boss, const move::Varredura& sweep) {
    if (!has_hands(boss)) return false;
    // A hand still warning, slammed or rising blocks the sweep; one already driven back by a flame
    // does not.
    for (std::size_t i = 0; i < 2; ++i)
        if (boss.markers[i].tag != kHome && boss.markers[i].tag != kRecoiling) return false;
    const std::vector<GridCell> targets = player_cells_in_reach(game);
    std::vector<std::int32_t> rows;
    for (std::int32_t r = first_arena_row(game, boss); r <= game.height - 3; ++r) rows.push_back(r);
    if (rows.size() >= 2) {
        shuffle(std::span<std::int32_t>(rows), game.rng);
        const auto in_band = [&](std::int32_t r) {
            return std::count_if(targets.begin(), targets.end(), [&](GridCell t) { return t.row == r || t.row == r + 1; });
        };
        // Bands holding the most standing players are tried first, and the shuffle before the
        // stable sort leaves equally full bands in random order.
        std::stable_sort(rows.begin(), rows.end(), [&](std::int32_t a, std::int32_t b) { return in_band(a) > in_band(b); });
    }
    std::optional<std::int32_t> top;
    std::vector<GridCell> band;
    for (std::size_t k = 0; k < rows.size() && k < kMostTries; ++k) {
        std::vector<GridCell> cells = band_floor_cells(game, rows[k]);
        if (!audit_attack(game, boss, cells, sweep.aviso).empty()) continue;
        top = rows[k];
        band = std::move(cells);
        break;
    }
    if (!top) return false;
    const bool from_right = next_random(game) & 1;
    const std::int32_t speed = std::clamp<std::int32_t>(sweep.velocidade, 1, 127);
    boss.markers[2] = BossMarker{from_right ? game.width * 256 : 0, (*top + 1) * 256, kSweepWarning,
                                 static_cast<std::uint8_t>((from_right ? 1 : 0) + 2 * speed)};
    boss.cells = std::move(band);
    boss.counters[kSweepTimer] = sweep.aviso;
    // Time for the warning, the crossing of the grid and a tail: a width of 15 at speed 32 after
    // 90 steps of warning gives 120 + 90 + 30 = 240.
    const auto t = static_cast<std::uint16_t>(game.width * 256 / speed + sweep.aviso + kSweepTail);
    boss.phase = phase_of(BossPhaseKind::Sweep, t, t);
    game.events.push_back(ev::BossWarning{});
    cue(game, 10, {from_right ? game.width - 2 : 1, *top});
    boss.counters[kRetries] = 0;
    return true;
}

// For each direction the bomb's cell is one step back from the cage and the stand two steps back,
// so a bot walking in that direction pushes the bomb into the cage. For a cage at column 12 pushed
// rightward, they are columns 11 and 10. The lanes keep the order of the directions given.
std::vector<PointCandidate> cage_push_lanes(const Game& game, GridCell cage, std::int32_t first_row,
                                            std::span<const Dir> dirs) {
    const auto usable = [&](GridCell c) {
        if (c.row < first_row || !floor_at(game, c.col, c.row)) return false;
        return !in_trick_layout(game, c.col, c.row) || is_not_cage_cell(game, c.col, c.row);
    };
    std::vector<PointCandidate> out;
    for (const Dir d : dirs) {
        const GridCell bomb{cage.col - dir_dx(d), cage.row - dir_dy(d)};
        const GridCell stand{cage.col - 2 * dir_dx(d), cage.row - 2 * dir_dy(d)};
        if (usable(bomb) && usable(stand)) out.push_back({bomb, d, stand});
    }
    return out;
}

// Tells whether a bomb sent up now would burst while the eye is open. A pair that is carrying,
// jammed or cooling down rules it out at once, whatever the phase.
bool eye_send_window(const Game& game, const BossState& boss, const BossSpec& def, GridCell cage) {
    const CagePair* pair = pair_with_end(game, cage);
    if (!pair || !pair_at_rest(*pair)) return false;
    const BossPhase& ph = boss.phase;
    const move::Olho* eye = nullptr;
    std::uint32_t opens_in = 0;
    switch (ph.kind) {
        case BossPhaseKind::Pause:
            // After a failed start the pause leads to the same move again, so the next move's
            // timing cannot be counted on.
            if (boss.counters[kRetries] != 0) return false;
            [[fallthrough]];
        case BossPhaseKind::Swap:
        case BossPhaseKind::Grab:
        case BossPhaseKind::Sweep: {
            const MoveDef* after = next_move(boss, def);
            eye = after ? std::get_if<move::Olho>(after) : nullptr;
            if (!eye) return false;
            // The eye opens after the rest of this phase and then its own warning; this holds only
            // if the eye move comes directly next in the cycle.
            opens_in = std::uint32_t{eye->aviso} + ph.ticks;
            break;
        }
        case BossPhaseKind::Stir: {
            const MoveDef* now = current_move(boss, def);
            eye = now ? std::get_if<move::Olho>(now) : nullptr;
            if (!eye) return false;
            opens_in = ph.ticks;
            break;
        }
        case BossPhaseKind::Eye: return ph.ticks >= kStillOpen;
        default: return false;
    }
    // With 100 ticks left and an eye warning of 60, the eye opens in 160 steps. A duration of 90
    // keeps it open until step 250 and passes; one of 60 ends at 220 and is refused.
    return opens_in <= kLatestOpening && opens_in + eye->duracao >= kStillOpen;
}

}  // namespace kestrova::core::mao_do_poco

namespace kestrova::core {

const Brain& mao_do_poco_brain() { return mao_do_poco::kMaoDoPoco; }

}  // namespace kestrova::core
