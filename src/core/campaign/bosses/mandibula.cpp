// Mandíbula, the crusher's jaw across the top of its arena. It never moves.
// It bites up through warned floor cells; between bites it lowers its jaw
// and holds its mouth open, and a bomb the belts carry into the cell before
// the mouth is swallowed and hurts it 30 steps later. In its later stages it
// throws the arena's lever itself, so that the belts carry the bombs away.
//
// The record's counters: 0 steps until a lever throw takes effect, 1 the
// shut mouth's clock for the pictures, 2 failed starts of the move, 3 steps
// the last bite stays shown, 4 the pending throw's way (1 reverses the
// belts, 0 puts them back), 5 steps until the pending bite lands. `cells`
// holds the bite, `markers` at most the one swallowed bomb (its gullet cell,
// its owner as the tag, the steps until it hurts as the timer).
#include <algorithm>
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
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/britagem.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::mandibula {

namespace {

enum Counter : std::size_t { kThrow, kShut, kFailed, kShown, kThrowWay, kBite };

constexpr std::uint16_t kThrowSteps = 60;
constexpr std::uint16_t kShutSteps = 24;
constexpr std::uint16_t kBiteShown = 50;
constexpr std::uint8_t kSwallowSteps = 30;
constexpr std::uint16_t kRetryPause = 30;
constexpr std::uint16_t kUnknownMovePause = 60;
constexpr RetryThenSkip kJawRetry{8};
constexpr int kBiteAttempts = 8;
constexpr std::size_t kFewestBiteCells = 3;
constexpr std::uint16_t kBiteSpan = 30;         // steps of the window a bite may start in
constexpr std::int32_t kBiteHazardTail = 12;
constexpr std::int32_t kBeltStepSteps = 32;     // a belt carries a bomb one cell in this many steps
constexpr std::int32_t kLongestBeltRide = 6;
constexpr std::int32_t kFuseLeft = 150;         // a bomb must reach the mouth before it bursts
constexpr std::int32_t kFeedSettle = 14;
constexpr std::int32_t kWindowNeeded = 45;
constexpr std::int32_t kBeforeThrow = 4;
constexpr std::int32_t kSwallowBonus = 260;
constexpr std::uint8_t kCycleBeforeFirst = 255;
constexpr std::uint16_t kIntroCueAt = 56;

enum ThrowWay : std::uint16_t { kBack = 0, kReverse = 1 };

// The mouth: its middle column and bottom row, taken from the body.
struct Mouth {
    std::int32_t col = 0;
    std::int32_t row = 0;
    GridCell cue_point() const { return {col, row + 1}; }
    bool gullet(GridCell c) const { return c.row == row && c.col >= col - 1 && c.col <= col + 1; }
    bool feed(GridCell c) const { return c.row == row + 1 && c.col >= col - 1 && c.col <= col + 1; }
};
Mouth mouth_of(const BossState& boss) {
    const BodyRect r = body_rect(boss);
    return {static_cast<std::int32_t>((r.col0 + r.col1) / 2), static_cast<std::int32_t>(r.row1)};
}

void cue(Game& game, const BossState& boss, std::uint8_t which) {
    const GridCell at = mouth_of(boss).cue_point();
    game.events.push_back(ev::BossCue{BossKind::Mandibula, which, at.col, at.row});
}
void cue_at(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::Mandibula, which, at.col, at.row});
}

std::optional<GridCell> first_lever(const Game& game) {
    const MapLayout& layout = trick_grid(game);
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c)
            if (const auto cell = layout_cell(layout, c, r); cell && cell->kind == CellKind::Lever) return GridCell{c, r};
    return std::nullopt;
}

void throw_lever(Game& game, BossState& boss, ThrowWay way) {
    boss.counters[kThrow] = kThrowSteps;
    boss.counters[kThrowWay] = way;
    if (const auto lever = first_lever(game)) cue_at(game, 6, *lever);
}

// The mouth shuts: a reversed belt is thrown back unless a throw is under way.
void shut_mouth(Game& game, BossState& boss) {
    boss.counters[kShut] = kShutSteps;
    cue(game, boss, 3);
    boss.counters[kThrowWay] = kBack;
    if (boss.counters[kThrow] == 0 && belts_reversed(game)) throw_lever(game, boss, kBack);
}

// The lever takes effect: the belts turn to the wanted way, once the
// lever's cooldown lets them.
void lever_takes_effect(Game& game, BossState& boss) {
    auto* belts = trick_state_as<trick_state::Britagem>(game);
    if (!belts) return;
    const bool wanted = boss.counters[kThrowWay] == kReverse;
    if (belts->reversed == wanted) return;
    if (belts->lever_cooldown != 0) {
        boss.counters[kThrow] = 1;
        return;
    }
    const auto lever = first_lever(game);
    if (!lever) return;
    belts->reversed = !belts->reversed;
    belts->lever_cooldown = kLeverCooldown;
    game.events.push_back(ev::BeltsReversed{lever->col, lever->row});
}

// A bite of up to `celulas` cells: under the miners first, then with
// `esteiras` on the belts, each keeping a way out; eight shuffles at most to
// find one that leaves every cell a fair way out in its warning.
bool choose_bite_cells(Game& game, BossState& boss, const move::Mordida& bite) {
    if (boss.counters[kThrow] != 0) return false;
    std::vector<GridCell> targets;
    for (const Player& p : game.players)
        if (player_standing(p)) targets.push_back({cell_of(p.x), cell_of(p.y)});
    for (int attempt = 0; attempt < kBiteAttempts; ++attempt) {
        std::vector<GridCell> cells = marked_strike_cells(game, boss, bite.celulas, targets, bite.esteiras);
        if (cells.size() < kFewestBiteCells || !audit_attack(game, boss, cells, bite.aviso).empty()) continue;
        boss.cells = std::move(cells);
        boss.counters[kBite] = bite.aviso;
        boss.counters[kShown] = 0;
        game.events.push_back(ev::BossAlert{});
        return true;
    }
    return false;
}

void fail_start(BossState& boss) {
    boss.phase = phase_of(BossPhaseKind::Pause, kRetryPause);
    ++boss.counters[kFailed];
}

void start_jaw_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const MoveDef* move = current_move(boss, def);
    if (const auto* wait = move ? std::get_if<move::Pausa>(move) : nullptr) {
        boss.phase = phase_of(BossPhaseKind::Pause, std::max<std::uint16_t>(scale_by_difficulty(wait->duracao, difficulty), 1));
        boss.counters[kFailed] = 0;
        return;
    }
    if (const auto* open = move ? std::get_if<move::Abrir>(move) : nullptr) {
        if (boss.counters[kThrow] != 0 || belts_reversed(game)) return fail_start(boss);
        boss.phase = phase_of(BossPhaseKind::Gape, open->aviso, open->aviso);
        game.events.push_back(ev::BossWarning{});
        cue(game, boss, 0);
        boss.counters[kFailed] = 0;
        return;
    }
    if (const auto* bite = move ? std::get_if<move::Mordida>(move) : nullptr) {
        if (!choose_bite_cells(game, boss, *bite)) return fail_start(boss);
        boss.phase = phase_of(BossPhaseKind::Bite, bite->aviso, bite->aviso);
        boss.counters[kFailed] = 0;
        return;
    }
    boss.phase = phase_of(BossPhaseKind::Pause, kUnknownMovePause);
    boss.counters[kFailed] = 0;
}

void next_in_cycle(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    ++boss.cycle;
    boss.counters[kFailed] = 0;
    start_jaw_move(game, boss, def, difficulty);
}

void bite_lands(Game& game, BossState& boss) {
    strike_players_on(game, boss.cells);
    for (std::size_t i = 0; i < boss.cells.size(); ++i) cue_at(game, i == 0 ? 4 : 5, boss.cells[i]);
    boss.counters[kShown] = kBiteShown;
}

// The first bomb resting on the centre of a feed cell goes down the gullet
// without going off.
bool swallow(Game& game, BossState& boss) {
    const Mouth m = mouth_of(boss);
    for (std::size_t i = 0; i < game.bombs.size(); ++i) {
        const Bomb& b = game.bombs[i];
        if (!is_live(b.state) || b.barrel) continue;
        const GridCell at{cell_of(b.x), cell_of(b.y)};
        if (!m.feed(at) || b.x != cell_centre(at.col) || b.y != cell_centre(at.row)) continue;
        const std::uint8_t owner = b.owner;
        game.bombs.erase(game.bombs.begin() + static_cast<std::ptrdiff_t>(i));
        boss.markers.assign(1, BossMarker{at.col, m.row, owner, kSwallowSteps});
        cue_at(game, 2, {at.col, m.row});
        return true;
    }
    return false;
}

void open_mouth(Game& game, BossState& boss, const BossSpec& def, std::uint8_t stage) {
    BossPhase& ph = boss.phase;
    if (!boss.markers.empty()) return;  // the window waits on a swallowed bomb
    if (boss.invulnerable == 0 && swallow(game, boss)) return;
    const auto* open = first_cycle_move<move::Abrir>(def, stage);
    if (open) {
        const std::uint16_t elapsed = static_cast<std::uint16_t>(ph.total - ph.ticks);
        if (open->inverte_em != 0 && open->inverte_em == elapsed) throw_lever(game, boss, kReverse);
        if (open->morde_em != 0 && elapsed >= open->morde_em && elapsed < open->morde_em + kBiteSpan &&
            boss.counters[kBite] == 0 && boss.counters[kShown] == 0 && boss.counters[kThrow] == 0)
            if (const auto* bite = first_cycle_move<move::Mordida>(def, stage)) (void)choose_bite_cells(game, boss, *bite);
    }
    if (ph.ticks < 2) {
        shut_mouth(game, boss);
        ph = phase_of(BossPhaseKind::Pause, 1);
        return;
    }
    --ph.ticks;
}

// The move after the one in play, in the stage the health selects.
const MoveDef* next_jaw_move(const BossState& boss, const BossSpec& def) {
    const std::uint8_t stage = stage_for_health(boss, def);
    if (stage >= def.etapa.size() || def.etapa[stage].ciclo.empty()) return nullptr;
    const std::vector<std::string>& cycle = def.etapa[stage].ciclo;
    const auto at = def.moves.find(cycle[static_cast<std::uint8_t>(boss.cycle + 1) % cycle.size()]);
    return at == def.moves.end() ? nullptr : &at->second;
}

class MandibulaBrain final : public Brain {
  public:
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        boss.cycle = 0;
        start_jaw_move(game, boss, def, difficulty);
        return boss.phase;
    }

    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        if (steps_left == kIntroCueAt) cue(game, boss, 8);
    }

    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        tick_down(boss.counters[kShut]);
        if (!boss.markers.empty()) {
            BossMarker& swallowed = boss.markers.front();
            if (swallowed.timer > 0) --swallowed.timer;
            if (swallowed.timer == 0) {
                const BossMarker m = swallowed;
                boss.markers.clear();
                hit_boss_at(game, boss, def, difficulty, m.col, m.row, m.tag, kHitBlast);
            }
        }
        if (boss.phase.kind == BossPhaseKind::Dying) return;
        const std::uint16_t shown = boss.counters[kShown];
        tick_down(boss.counters[kShown]);
        if (boss.counters[kBite] == 0) {
            if (shown <= 1) boss.cells.clear();
        } else if (--boss.counters[kBite] == 0) {
            bite_lands(game, boss);
        }
        if (boss.counters[kThrow] != 0 && --boss.counters[kThrow] == 0) lever_takes_effect(game, boss);

        const std::uint8_t stage = stage_for_health(boss, def);
        BossPhase& ph = boss.phase;
        switch (ph.kind) {
            case BossPhaseKind::Pause: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                // A move that would not start is tried again after a short
                // pause, and skipped after its eighth try.
                if (kJawRetry.moves_on(boss.counters[kFailed])) ++boss.cycle;
                return start_jaw_move(game, boss, def, difficulty);
            }
            case BossPhaseKind::Gape: {
                if (ph.ticks > 1) {
                    --ph.ticks;
                    return;
                }
                const auto* open = first_cycle_move<move::Abrir>(def, stage);
                if (!open) {
                    ph = phase_of(BossPhaseKind::Pause, 1);
                    return;
                }
                ph = phase_of(BossPhaseKind::Maw, open->duracao, open->duracao);
                game.events.push_back(ev::BossExposed{});
                return cue(game, boss, 1);
            }
            case BossPhaseKind::Maw: return open_mouth(game, boss, def, stage);
            case BossPhaseKind::Bite:
                if (boss.counters[kBite] != 0) {
                    ph.ticks = boss.counters[kBite];
                    return;
                }
                return next_in_cycle(game, boss, def, difficulty);
            default: ph = phase_of(BossPhaseKind::Pause, 1); return;
        }
    }

    // A hurt shuts the mouth at once, drops a bomb still in the gullet and
    // ends the move; a bite already warned still lands.
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        boss.markers.clear();
        shut_mouth(game, boss);
        boss.phase = phase_of(BossPhaseKind::Pause, 1);
        boss.counters[kFailed] = 0;
        const std::uint8_t stage = stage_for_health(boss, def);
        if (stage == boss.stage) return;
        boss.stage = stage;
        boss.cycle = kCycleBeforeFirst;
        boss.stage_steps = 0;
        game.events.push_back(ev::BossStage{stage});
        cue(game, boss, 7);
    }

    void on_defeated(Game& game, BossState& boss) const override {
        boss.markers.clear();
        boss.counters[kThrow] = 0;
        boss.counters[kBite] = 0;
        cue(game, boss, 9);
    }

    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override {
        return hurt_at(boss, def, col, row, kHitBlast);
    }

    // Only the open gullet, and not while it holds a swallowed bomb.
    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t) const override {
        return boss.phase.kind == BossPhaseKind::Maw && boss.markers.empty() && mouth_of(boss).gullet({col, row});
    }

    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override {
        const std::uint16_t left = boss.counters[kBite];
        if (left == 0 || boss.cells.empty()) return false;
        const BossSpec* def = game.mode == Mode::Campaign ? current_boss_def(game) : nullptr;
        if (!def) return false;
        const auto* bite = first_cycle_move<move::Mordida>(*def, stage_for_health(boss, *def));
        return set_warning(out, boss.cells, left, bite ? std::max(left, bite->aviso) : left);
    }

    void add_bot_hazards(const Game&, const BossState& boss, std::vector<BossHazard>& out) const override {
        const std::int32_t left = boss.counters[kBite];
        if (left == 0) return;
        for (const GridCell c : boss.cells) out.push_back({c.col, c.row, left, left + kBiteHazardTail});
    }

    // A bomb laid on a belt is worth the swallow when the belt carries it to
    // the mouth while the mouth is open, the belts still run toward it, and
    // before its fuse runs out.
    std::int32_t belt_bomb_score(const Game& game, const BossState& boss, const BossSpec& def, std::int32_t col,
                                 std::int32_t row) const override {
        if (boss.invulnerable != 0 || !boss.markers.empty()) return 0;
        const Mouth m = mouth_of(boss);
        const bool reversed = belts_reversed(game);
        GridCell at{col, row};
        std::int32_t moves = 0;
        while (!m.feed(at)) {
            if (moves == kLongestBeltRide) return 0;
            const std::uint8_t code = trick_cell_code(game, at.col, at.row, reversed);
            if (code >= kDirCount) return 0;
            const Dir d = static_cast<Dir>(code);
            at = {at.col + dir_dx(d), at.row + dir_dy(d)};
            ++moves;
        }
        const std::int32_t ride = kBeltStepSteps * moves;
        const auto* open = first_cycle_move<move::Abrir>(def, stage_for_health(boss, def));
        if (!open) return 0;
        const std::uint16_t l = boss.phase.ticks, t = boss.phase.total;
        const std::uint16_t v = open->inverte_em;
        std::uint16_t opens_in = 0, shuts_in = 0, reverses_in = 0;
        switch (boss.phase.kind) {
            case BossPhaseKind::Maw: {
                shuts_in = l;
                const auto elapsed = static_cast<std::uint16_t>(t - l);
                if (v != 0)
                    reverses_in = static_cast<std::uint16_t>(v + kThrowSteps) < elapsed
                                      ? 0
                                      : static_cast<std::uint16_t>(v - elapsed + kThrowSteps);
                break;
            }
            case BossPhaseKind::Gape:
            case BossPhaseKind::Pause: {
                if (boss.phase.kind == BossPhaseKind::Pause) {
                    const MoveDef* after = next_jaw_move(boss, def);
                    if (!after || !std::holds_alternative<move::Abrir>(*after)) return 0;
                    opens_in = static_cast<std::uint16_t>(open->aviso + l);
                } else {
                    opens_in = l;
                }
                shuts_in = static_cast<std::uint16_t>(opens_in + open->duracao);
                if (v != 0) reverses_in = static_cast<std::uint16_t>(opens_in + v + kThrowSteps);
                break;
            }
            default: return 0;
        }
        const std::int32_t lies = std::max<std::int32_t>(opens_in, ride);
        const bool late = lies + kFeedSettle > kFuseLeft;
        const bool short_window = shuts_in < lies + kWindowNeeded;
        if (late || short_window) return 0;
        const bool reversing_throw = boss.counters[kThrow] != 0 && boss.counters[kThrowWay] == kReverse;
        if (reversing_throw) return lies + kBeforeThrow >= boss.counters[kThrow] ? 0 : kSwallowBonus;
        if (v != 0) return lies + kBeforeThrow >= reverses_in ? 0 : kSwallowBonus;
        return kSwallowBonus;
    }
};

const MandibulaBrain kMandibula;

}  // namespace

}  // namespace kestrova::core::mandibula

namespace kestrova::core {

const Brain& mandibula_brain() { return mandibula::kMandibula; }

}  // namespace kestrova::core
