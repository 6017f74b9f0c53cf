// Falso Coração: the beats and their shock rings, the ventricle's window,
// the summons of its second stage, and its answers to the match and the
// bots. Everything it keeps is in the record (falso_coracao.hpp).
#include "core/campaign/bosses/falso_coracao.hpp"

#include <algorithm>
#include <cmath>

#include "base/float_trig.hpp"
#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/default_brain.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/level_state.hpp"
#include "core/game/rng.hpp"

namespace kestrova::core::falso_coracao {

namespace {

constexpr int kBeatTries = 10;
constexpr std::size_t kFewestRingCells = 5;  // a ring of 4 cells or fewer is dropped
// Steps from the last ring's strike to the end of a beat whose rings were all kept. The strike
// takes the first 12, so 24 quiet steps follow before the next move.
constexpr std::uint16_t kBeatTail = 36;
constexpr std::uint16_t kRetryPause = 30;
constexpr std::uint16_t kUnknownMovePause = 60;
constexpr RetryThenSkip kBeatRetry{8};
// One short of entry 0 once the cycle counter wraps, so the new stage's cycle starts at its first
// move when the counter next goes up.
constexpr std::uint8_t kCycleBeforeFirst = 255;
constexpr std::uint16_t kLongWindow = 165;
// An opening counts as a long window only from its last 150 steps on.
constexpr std::uint16_t kOpeningLongFrom = 150;
constexpr std::int32_t kVentricleBonus = 240;
// In cells, measured to each side of a corridor's middle line, so a corridor is 2.6 cells wide at
// any distance from the heart.
constexpr float kCorridorHalfWidth = 1.3f;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// Radii are in tenths of a cell, so the first ring lies 2.8, 3.8 or 4.8 cells from the body's
// centre.
constexpr std::int32_t kFirstRadii[3] = {28, 38, 48};

// These numbers go out in ev::BossCue as they are, so whatever reads the event depends on the
// values and not just on the names.
enum Cue : std::uint8_t {
    kCueBeat = 0,
    kCueRing = 1,
    kCueOpening = 2,
    kCueOpen = 3,
    kCueCloses = 4,
    kCueHurt = 5,
    kCueStage = 6,
    kCueIntro = 7,
    kCueDefeated = 8,
    kCueSummoned = 9,
};

// The middle column of the body, one row below its bottom row. With columns 10 to 14 and a bottom
// row of 6 this is column 12, row 7. The ventricle, the cells in front of it and most cues are
// placed from this point.
GridCell heart_point(const BossState& boss) {
    const BodyRect r = body_rect(boss);
    return {static_cast<std::int32_t>((r.col0 + r.col1) / 2), static_cast<std::int32_t>(r.row1 + 1)};
}

void cue_at(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::FalsoCoracao, which, at.col, at.row});
}
void cue(Game& game, const BossState& boss, std::uint8_t which) { cue_at(game, which, heart_point(boss)); }

// Distances from the body's centre, in cells, in single precision.
struct Centre {
    float x, y;
};
// Boss positions are kept in 256ths of a cell, so 2688 becomes 10.5.
Centre centre_of(const BossState& boss) {
    return {static_cast<float>(boss.x) / 256.0f, static_cast<float>(boss.y) / 256.0f};
}
// Measures to the middle of the cell, hence the half added to column and row.
float distance_of(Centre c, std::int32_t col, std::int32_t row) {
    const float dx = static_cast<float>(col) + 0.5f - c.x;
    const float dy = static_cast<float>(row) + 0.5f - c.y;
    return std::sqrt(dx * dx + dy * dy);
}
// The radius is in tenths: 28 takes distances from 2.3 to 3.3, both ends included. Laying out,
// striking and drawing a ring all go through this test, so they agree on which cells belong to it.
bool on_radius(float d, std::int32_t radius) { return std::fabs(d - static_cast<float>(radius) / 10.0f) <= 0.5f; }

// The steps since the beat began.
std::uint16_t beat_step(const BossPhase& p) { return p.total > p.ticks ? static_cast<std::uint16_t>(p.total - p.ticks) : 0; }

// Null outside the campaign, so callers must check before reading the spec.
const BossSpec* arena_of(const Game& game) { return game.mode == Mode::Campaign ? current_boss_def(game) : nullptr; }

}  // namespace

}  // namespace kestrova::core::falso_coracao

namespace kestrova::core {


std::array<GridCell, 3> heart_center(const BossState& boss) {
    const GridCell p = falso_coracao::heart_point(boss);
    return {GridCell{p.col - 1, p.row}, p, GridCell{p.col + 1, p.row}};
}

// One row above heart_point, which is the body's own bottom row. These cells are part of the body,
// so a miner is sent to heart_center's cells instead.
std::array<GridCell, 3> ventricle_cells(const BossState& boss) {
    const GridCell p = falso_coracao::heart_point(boss);
    return {GridCell{p.col - 1, p.row - 1}, GridCell{p.col, p.row - 1}, GridCell{p.col + 1, p.row - 1}};
}

// Reads the first beat move in the stage's cycle, so several beat moves in one stage share one
// shape. Raising brechas to 1 keeps start_beat's division valid, and raising ondas to 1 keeps the
// count of beats to come from going below zero.
std::optional<BeatParams> batida_params(const BossSpec& def, std::uint8_t stage) {
    const auto* beat = first_cycle_move<move::Batida>(def, stage);
    if (!beat) return std::nullopt;
    return BeatParams{beat->aviso, beat->passo, beat->aneis, beat->espaco, std::max<std::uint8_t>(beat->brechas, 1),
                      std::max<std::uint8_t>(beat->ondas, 1)};
}

std::optional<move::Ventriculo> ventriculo_params(const BossSpec& def, std::uint8_t stage) {
    const auto* v = first_cycle_move<move::Ventriculo>(def, stage);
    return v ? std::optional<move::Ventriculo>(*v) : std::nullopt;
}

std::vector<GridCell> beat_ring_cells(const Game& game, const BossState& boss, std::int32_t radius,
                                      std::int32_t offset, std::int32_t corridors) {
    std::vector<GridCell> out;
    // A smaller grid has no cell inside its border.
    if (game.width < 3 || game.height < 3) return out;
    const falso_coracao::Centre c = falso_coracao::centre_of(boss);
    const BodyRect body = body_rect(boss);
    std::vector<SinCos> rays;
    const float spread = corridors > 0 ? 360.0f / static_cast<float>(corridors) : 0.0f;
    // The corridors are spread evenly from the offset: three of them at offset 30 point to 30, 150
    // and 270 degrees. Angle 0 points to higher columns and 90 to higher rows.
    for (std::int32_t l = 0; l < corridors; ++l)
        rays.push_back(sincos_f32((static_cast<float>(offset) + static_cast<float>(l) * spread) * falso_coracao::kDegreesToRadians));
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t col = 1; col <= game.width - 2; ++col) {
            if (!passable_for_miner(game.tiles[cell_index(game, col, r)].kind) || body.contains(col, r)) continue;
            if (!falso_coracao::on_radius(falso_coracao::distance_of(c, col, r), radius)) continue;
            const float dx = static_cast<float>(col) + 0.5f - c.x, dy = static_cast<float>(r) + 0.5f - c.y;
            // The first product is how far the cell lies along the ray, the second how far to its
            // side. Without the first test each corridor would also open on the opposite side of
            // the heart.
            const bool in_corridor = std::any_of(rays.begin(), rays.end(), [&](const SinCos& ray) {
                return dx * ray.cos + dy * ray.sin > 0.0f && std::fabs(dx * ray.sin - dy * ray.cos) <= falso_coracao::kCorridorHalfWidth;
            });
            if (!in_corridor) out.push_back({col, r});
        }
    return out;
}

// The grid check must come first, as the tile lookup has no bounds check of its own. The boss's
// cover and sleeping mimics are asked about in the campaign alone, and a dying boss no longer
// covers cells.
bool escape_cell_ok(const Game& game, const BossState& boss, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row) || !passable_for_miner(game.tiles[cell_index(game, col, row)].kind)) return false;
    if (body_rect(boss).contains(col, row)) return false;
    if (game.mode != Mode::Campaign) return true;
    if (boss.phase.kind != BossPhaseKind::Dying && brain_of(boss.kind).covers(boss, col, row)) return false;
    return !mimic_asleep_on(game, col, row);
}

bool start_beat(Game& game, BossState& boss, const BeatParams& beat) {
    // Turning the corridors by a full gap gives the same picture again, so the angle is drawn
    // within one gap: 0 to 119 degrees for three corridors.
    const std::uint64_t range = 360 / std::max<std::uint8_t>(beat.brechas, 1);
    std::vector<GridCell> cells;
    std::vector<BossMarker> rings;
    for (int attempt = 0; attempt < falso_coracao::kBeatTries; ++attempt) {
        // Both numbers are drawn before anything can reject the try, so a try takes exactly two
        // draws. Changing their count or order shifts every later result taken from game.rng.
        const std::uint64_t first = splitmix64_next(game.rng);
        const std::uint64_t angle = splitmix64_next(game.rng);
        const std::int32_t radius0 = falso_coracao::kFirstRadii[first % 3];
        const auto offset = static_cast<std::int32_t>(angle % range);
        cells.clear();
        rings.clear();
        for (std::int32_t k = 0; k < beat.aneis; ++k) {
            // The spacing is in whole cells, hence the factor of 10: from 28 with a spacing of 2
            // the rings are 28, 48 and 68.
            const std::int32_t radius = radius0 + k * beat.espaco * 10;
            const std::vector<GridCell> ring = beat_ring_cells(game, boss, radius, offset, beat.brechas);
            // A dropped ring leaves its gap in space but not in time, because strikes are numbered
            // by the rings kept. With aviso 60 and passo 10, losing the second of three makes the
            // others strike at 60 and 70.
            if (ring.size() < falso_coracao::kFewestRingCells) continue;
            cells.insert(cells.end(), ring.begin(), ring.end());
            // Strike steps live in a byte: a beat reaching past 255 strikes
            // its last rings at 255.
            const std::uint32_t strike = std::uint32_t{beat.aviso} + std::uint32_t{beat.passo} * rings.size();
            rings.push_back({radius, 0, 1, static_cast<std::uint8_t>(std::min<std::uint32_t>(strike, 255))});
        }
        if (rings.empty()) continue;
        // The audit takes the cells of all the rings together, with the warning as the time to get
        // out. The boss is written to only after it passes, so a failed call changes nothing but
        // the random state.
        if (!audit_attack(game, boss, cells, beat.aviso, escape_cell_ok).empty()) continue;
        boss.markers = rings;
        boss.cells = cells;
        boss.counters[kHeartCorridorAngle] = static_cast<std::uint16_t>(offset);
        // Counts the rings asked for, not those kept, so a beat lasts the same when some are
        // dropped. With aviso 60, passo 12 and 3 rings it is 24 + 60 + 36 = 120 steps.
        const std::uint32_t length =
            std::uint32_t{beat.aneis > 0 ? beat.aneis - 1u : 0u} * beat.passo + beat.aviso + falso_coracao::kBeatTail;
        const auto steps = static_cast<std::uint16_t>(std::min<std::uint32_t>(length, 65535));
        boss.phase = phase_of(BossPhaseKind::Beat, steps, steps);
        game.events.push_back(ev::BossWarning{});
        falso_coracao::cue(game, boss, falso_coracao::kCueBeat);
        return true;
    }
    return false;
}

// Turns the current cycle entry into a phase but never moves the cycle on; callers do that first
// when they want the next entry. Lengths taken from the move are raised to at least 1 step.
void falso_next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const MoveDef* move = current_move(boss, def);
    if (const auto* summon = move ? std::get_if<move::Invocar>(move) : nullptr) {
        const std::uint16_t w = std::max<std::uint16_t>(summon->aviso, 1);
        boss.phase = phase_of(BossPhaseKind::Summon, w, w);
        game.events.push_back(ev::BossAlert{});
        boss.counters[kHeartFailed] = 0;
    } else if (const auto* wait = move ? std::get_if<move::Pausa>(move) : nullptr) {
        boss.phase = pause_of(std::max<std::uint16_t>(scale_by_difficulty(wait->duracao, difficulty), 1));
        boss.counters[kHeartFailed] = 0;
    } else if (move && std::holds_alternative<move::Batida>(*move)) {
        const auto beat = batida_params(def, stage_for_health(boss, def));
        // The beat about to start is already taken off, so ondas 2 leaves 1 to come.
        if (beat) boss.counters[kHeartBeatsLeft] = static_cast<std::uint16_t>(beat->ondas - 1);
        if (beat && start_beat(game, boss, *beat)) {
            boss.counters[kHeartFailed] = 0;
        } else {
            // The cycle stays where it is, so the same beat is tried after the pause, and the
            // count of failures decides when to give up. The other branches clear that count.
            boss.phase = pause_of(falso_coracao::kRetryPause);
            ++boss.counters[kHeartFailed];
        }
    } else if (const auto* open = move ? std::get_if<move::Ventriculo>(move) : nullptr) {
        const std::uint16_t w = std::max<std::uint16_t>(open->aviso, 1);
        boss.phase = phase_of(BossPhaseKind::Opening, w, w);
        game.events.push_back(ev::BossWarning{});
        falso_coracao::cue(game, boss, falso_coracao::kCueOpening);
        boss.counters[kHeartFailed] = 0;
    } else {
        // Reached when there is no current move or it is of a kind this boss does not play. The
        // pause keeps the fight running.
        boss.phase = pause_of(falso_coracao::kUnknownMovePause);
        boss.counters[kHeartFailed] = 0;
    }
}

RingStatus ring_warning_at(const BossState& boss, std::int32_t col, std::int32_t row) {
    if (boss.phase.kind != BossPhaseKind::Beat || boss.markers.empty()) return {};
    const std::uint16_t e = falso_coracao::beat_step(boss.phase);
    const float d = falso_coracao::distance_of(falso_coracao::centre_of(boss), col, row);
    // The first ring in marker order that passes through the cell answers. For a ring timed at 60,
    // step 45 gives status 0 with 15 steps and step 63 gives status 1 with 3. The second count
    // goes on growing after the strike ends, until the beat is over.
    for (const BossMarker& ring : boss.markers) {
        if (!falso_coracao::on_radius(d, ring.col)) continue;
        if (e < ring.timer) return {0, static_cast<std::uint16_t>(ring.timer - e)};
        return {1, static_cast<std::uint16_t>(e - ring.timer)};
    }
    return {};
}

bool ventricle_open_long(const Game& game, const BossState& boss) {
    const BossSpec* def = falso_coracao::arena_of(game);
    if (!def) return false;
    if (boss.phase.kind == BossPhaseKind::Opening) {
        const auto v = ventriculo_params(*def, stage_for_health(boss, *def));
        // While opening, the time left is the rest of the opening plus the whole window to come:
        // 40 ticks and a duracao of 200 make 240, which is long enough. With no window move in the
        // stage the sum cannot pass 165, as ticks are at most 150 here.
        return boss.phase.ticks <= falso_coracao::kOpeningLongFrom &&
               std::uint32_t{boss.phase.ticks} + (v ? v->duracao : 0u) > falso_coracao::kLongWindow;
    }
    return boss.phase.kind == BossPhaseKind::Ventricle && boss.phase.ticks > falso_coracao::kLongWindow;
}

}  // namespace kestrova::core

namespace kestrova::core::falso_coracao {

namespace {

// The cells of the beat on one ring, in the beat's order.
template <typename F>
void for_ring_cells(const BossState& boss, std::int32_t radius, F&& f) {
    const Centre c = centre_of(boss);
    for (const GridCell cell : boss.cells)
        if (on_radius(distance_of(c, cell.col, cell.row), radius)) f(cell);
}

// Each ring strikes the standing miners on it for 12 steps from its strike
// step.
void beat_strikes(Game& game, BossState& boss) {
    const std::uint16_t e = beat_step(boss.phase);
    for (BossMarker& ring : boss.markers) {
        const std::uint16_t s = ring.timer;
        // A ring timed at 60 strikes on steps 60 to 71.
        if (e < s || e >= s + kRingStrikeSteps) continue;
        std::vector<GridCell> cells;
        for_ring_cells(boss, ring.col, [&](GridCell c) { cells.push_back(c); });
        // The first strike step alone clears the ring's waiting tag, restarts the count since the
        // last strike and sends the cue, placed on the ring's first cell.
        if (e == s) {
            ring.tag = 0;
            boss.counters[kHeartSinceStrike] = 0;
            if (!cells.empty()) cue_at(game, kCueRing, cells.front());
        }
        // Runs on all 12 steps, so a miner who walks onto the ring late is struck too.
        strike_players_on(game, cells);
    }
}

void next_in_cycle(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    ++boss.cycle;
    boss.counters[kHeartFailed] = 0;
    falso_next_move(game, boss, def, difficulty);
}

// Gives 0 outside the campaign, where there is no level state to count in.
std::size_t enemy_count(const Game& game) {
    const auto* level = game.mode == Mode::Campaign ? mode_as<LevelState>(game) : nullptr;
    return level ? level->enemies.size() : 0;
}

// Holds no state of its own, so its methods are const and work on the record passed in. Act drives
// the phases: a summon or a finished beat goes straight to the next move, while an opening leads
// to the ventricle's window and that to a pause of one step, which picks the next move.
class FalsoCoracaoBrain final : public Brain {
  public:
    void setup(BossState& boss, const MapLayout&) const override {
        // Half a cell in 256ths. The centre moves with it, and with that every ring distance.
        boss.y += 128;
        boss.facing = Dir::Down;
    }

    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        boss.cycle = 0;
        boss.counters = {};
        // Writes boss.phase itself; the value returned below is a copy of it.
        falso_next_move(game, boss, def, difficulty);
        return boss.phase;
    }

    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        if (steps_left == 100 || steps_left == 64) cue(game, boss, kCueIntro);
    }

    // Phases that wait count down to 1 and do their closing work on that last step, so a phase of
    // n ticks takes n calls.
    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        std::uint16_t& since = boss.counters[kHeartSinceStrike];
        // Stops at the top instead of wrapping to 0, which would read as a ring having just
        // struck. It goes up before the strikes are handled, so it reads 0 on the strike step
        // itself.
        if (since < 65535) ++since;
        const std::uint8_t stage = stage_for_health(boss, def);
        BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Summon: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                // The summons may add nobody, so the count is taken first and the cue sent only if
                // it grew. The newest enemy is read from the back of the list.
                const std::size_t before = enemy_count(game);
                summon_enemies(game, boss, def);
                const auto* level = game.mode == Mode::Campaign ? mode_as<LevelState>(game) : nullptr;
                if (level && level->enemies.size() > before) {
                    const Enemy& newest = level->enemies.back();
                    cue_at(game, kCueSummoned, {cell_of(newest.x), cell_of(newest.y)});
                }
                return next_in_cycle(game, boss, def, difficulty);
            }
            case BossPhaseKind::Pause: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                // A move that would not start is tried again 30 steps on,
                // eight times in all, and then skipped.
                if (kBeatRetry.moves_on(boss.counters[kHeartFailed])) ++boss.cycle;
                return falso_next_move(game, boss, def, difficulty);
            }
            case BossPhaseKind::Beat: {
                // Must run before the tick is taken off, or each ring would strike a step early.
                beat_strikes(game, boss);
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                boss.markers.clear();
                boss.cells.clear();
                // Further beats of the same move get a fresh radius and angle. If one finds no
                // fair layout the rest are given up and the cycle moves on, with no retry as for
                // the first beat.
                if (boss.counters[kHeartBeatsLeft] > 0) {
                    if (const auto beat = batida_params(def, stage)) {
                        --boss.counters[kHeartBeatsLeft];
                        if (start_beat(game, boss, *beat)) return;
                    }
                }
                boss.counters[kHeartBeatsLeft] = 0;
                return next_in_cycle(game, boss, def, difficulty);
            }
            case BossPhaseKind::Opening: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                const auto window = ventriculo_params(def, stage);
                // The stage is read afresh from the health, so it may have no window move even
                // though an opening is running.
                if (!window) {
                    ph = pause_of(1);
                    return;
                }
                const std::uint16_t d = std::max<std::uint16_t>(window->duracao, 1);
                ph = phase_of(BossPhaseKind::Ventricle, d, d);
                game.events.push_back(ev::BossExposed{});
                return cue(game, boss, kCueOpen);
            }
            case BossPhaseKind::Ventricle:
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                cue(game, boss, kCueCloses);
                // One step of pause hands over to the Pause case, which chooses what comes next.
                ph = pause_of(1);
                return;
            // A phase with no handling here becomes a short pause, so the cycle cannot get stuck
            // in it.
            default:
                ph = pause_of(1);
                return;
        }
    }

    // A hurt shuts the window at once; crossing a stage's threshold starts
    // the new stage's cycle.
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        // Any beat in hand is dropped along with its rings, so none of them can strike after the
        // hurt.
        boss.markers.clear();
        boss.cells.clear();
        boss.counters[kHeartFailed] = 0;
        boss.counters[kHeartBeatsLeft] = 0;
        boss.counters[kHeartSinceStrike] = 0;
        cue(game, boss, kCueHurt);
        boss.phase = pause_of(1);
        const std::uint8_t stage = stage_for_health(boss, def);
        // Within the same stage the cycle position is kept, and the fight goes on from where it
        // was.
        if (stage == boss.stage) return;
        boss.stage = stage;
        boss.cycle = kCycleBeforeFirst;
        boss.stage_steps = 0;
        game.events.push_back(ev::BossStage{stage});
        cue(game, boss, kCueStage);
    }

    void on_defeated(Game& game, BossState& boss) const override {
        boss.markers.clear();
        boss.cells.clear();
        boss.counters[kHeartBeatsLeft] = 0;
        cue(game, boss, kCueDefeated);
    }

    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override {
        return hurt_at(boss, def, col, row, kHitBlast);
    }

    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        // The body cannot be hurt in any other phase, the opening included.
        if (boss.phase.kind != BossPhaseKind::Ventricle) return false;
        const auto v = ventricle_cells(boss);
        return std::find(v.begin(), v.end(), GridCell{col, row}) != v.end();
    }

    bool warning_into(const Game& game, const BossState& boss, WarningCells& w) const override {
        if (boss.phase.kind != BossPhaseKind::Beat) return false;
        const std::uint16_t e = beat_step(boss.phase);
        // A ring is in play while it waits and through its 12 strike steps. Once all are spent the
        // function returns false and leaves w untouched.
        const auto in_play = [&](const BossMarker& r) { return r.tag == 1 || e < r.timer + kRingStrikeSteps; };
        if (std::none_of(boss.markers.begin(), boss.markers.end(), in_play)) return false;
        w.cells.clear();
        const Centre c = centre_of(boss);
        for (const GridCell cell : boss.cells) {
            const float d = distance_of(c, cell.col, cell.row);
            if (std::any_of(boss.markers.begin(), boss.markers.end(),
                            [&](const BossMarker& r) { return in_play(r) && on_radius(d, r.col); }))
                w.cells.push_back(cell);
        }
        // Time to the nearest ring still waiting. With rings at 60 and 70 it is 8 at step 62, and
        // it becomes 0 when the rings left are all striking.
        std::optional<std::uint16_t> left;
        for (const BossMarker& r : boss.markers)
            if (r.tag == 1) {
                const std::uint16_t l = r.timer > e ? static_cast<std::uint16_t>(r.timer - e) : 0;
                left = left ? std::min(*left, l) : l;
            }
        w.ticks = left.value_or(0);
        const BossSpec* def = arena_of(game);
        const auto beat = def ? batida_params(*def, stage_for_health(boss, *def)) : std::nullopt;
        // Outside the campaign there is no spec to give the warning's length, so the whole beat's
        // length stands in.
        w.total = beat ? beat->aviso : boss.phase.total;
        return true;
    }

    void add_bot_hazards(const Game&, const BossState& boss, std::vector<BossHazard>& out) const override {
        if (boss.phase.kind != BossPhaseKind::Beat) return;
        // Signed, because the start of a ring already striking lies in the past.
        const std::int32_t e = beat_step(boss.phase);
        for (const BossMarker& r : boss.markers) {
            const std::int32_t s = r.timer;
            if (e >= s + kRingStrikeSteps) continue;
            for_ring_cells(boss, r.col, [&](GridCell c) {
                // Steps from now until the strike starts and ends. A ring at 60 gives 10 to 22 at
                // step 50, and 0 to 7 at step 65.
                out.push_back({c.col, c.row, std::max(s - e, 0), s - e + kRingStrikeSteps});
            });
        }
    }

    void add_bot_targets(const Game& game, const BossState& boss, std::vector<GridCell>& out) const override {
        // No targets while the heart is invulnerable or the window would shut too soon for a bomb
        // laid now.
        if (boss.invulnerable != 0 || !ventricle_open_long(game, boss)) return;
        const auto v = ventricle_cells(boss);
        out.insert(out.end(), v.begin(), v.end());
    }

    std::int32_t blast_bonus(const Game& game, const BossState& boss, const BossSpec&,
                             std::span<const GridCell> cells) const override {
        if (boss.invulnerable != 0 || !ventricle_open_long(game, boss)) return 0;
        const auto v = ventricle_cells(boss);
        const bool reaches = std::any_of(cells.begin(), cells.end(),
                                         [&](GridCell c) { return std::find(v.begin(), v.end(), c) != v.end(); });
        // A flat bonus: a blast reaching one ventricle cell earns as much as one reaching all
        // three.
        return reaches ? kVentricleBonus : 0;
    }

    // The bots walk up to the ventricle while it opens and is open, and in
    // the pause before it opens.
    void adjust_exits(const Game& game, const BossState& boss, std::vector<GridCell>& exits) const override {
        const BossSpec* def = arena_of(game);
        if (!def || boss.invulnerable != 0) return;
        bool near = boss.phase.kind == BossPhaseKind::Opening || boss.phase.kind == BossPhaseKind::Ventricle;
        if (!near && boss.phase.kind == BossPhaseKind::Pause) {
            const std::uint8_t stage = stage_for_health(boss, *def);
            // The empty check also guards the remainder below against dividing by zero.
            if (stage < def->etapa.size() && !def->etapa[stage].ciclo.empty()) {
                const std::vector<std::string>& cycle = def->etapa[stage].ciclo;
                // The cycle still points at the pause itself, so the entry after it is looked up,
                // going round at the end: from position 2 of 3 it reads entry 0.
                const auto at = def->moves.find(cycle[(std::size_t{boss.cycle} + 1) % cycle.size()]);
                near = at != def->moves.end() && std::holds_alternative<move::Ventriculo>(at->second);
            }
        }
        if (!near) return;
        const auto h = heart_center(boss);
        exits.insert(exits.end(), h.begin(), h.end());
    }
};

const FalsoCoracaoBrain kFalsoCoracao;

}  // namespace

}  // namespace kestrova::core::falso_coracao

namespace kestrova::core {

// Hands out the one shared brain. Its lifetime is the program's, so callers may keep the
// reference.
const Brain& falso_coracao_brain() { return falso_coracao::kFalsoCoracao; }

}  // namespace kestrova::core
