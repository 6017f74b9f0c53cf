// What the steam salamander answers the match: where a blast hurts it, what
// its body covers, a hit and its defeat, the warnings it shows, what the
// bots must keep off and the clock of its arena's vents.
#include <algorithm>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/salamandra/salamandra_brain.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core::salamandra {

namespace {

constexpr std::uint16_t kHeatAfterHit = 60;
constexpr std::uint32_t kDefaultPeriod = 480;
constexpr std::int32_t kLandingTail = 8;
constexpr std::int32_t kBallsTail = 10;

BossPhase heat(std::uint16_t ticks) {
    BossPhase p;
    p.kind = BossPhaseKind::Heat;
    p.ticks = ticks;
    return p;
}

std::optional<WarningCells> warning_of(const Game& game, const BossState& boss, const BossSpec& def) {
    const BossPhase& p = boss.phase;
    const MoveDef* move = salamandra_cycle_move(boss, def, 0);
    switch (p.kind) {
        case BossPhaseKind::Crouch:
        case BossPhaseKind::Leap: {
            const std::optional<WarningClock> clock = landing_warning_clock(game, boss, def);
            if (!clock) return std::nullopt;
            const std::vector<Perch> perches = perch_list(trick_grid(game), def);
            return WarningCells{landing_cells(game, perches[*next_perch(perches.size(), boss)]), clock->ticks,
                                clock->total};
        }
        case BossPhaseKind::Breath: {
            const auto* sopro = move ? std::get_if<move::Sopro>(move) : nullptr;
            const std::uint16_t fire = sopro ? sopro->sopro : 0;
            if (p.ticks <= fire) return std::nullopt;
            return WarningCells{boss.cells, static_cast<std::uint16_t>(p.ticks - fire),
                                static_cast<std::uint16_t>(p.total - fire)};
        }
        case BossPhaseKind::Steam: return WarningCells{boss.cells, p.ticks, p.total};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<WarningClock> landing_warning_clock(const Game& game, const BossState& boss, const BossSpec& def) {
    const BossPhase& p = boss.phase;
    if (p.kind != BossPhaseKind::Crouch && p.kind != BossPhaseKind::Leap) return std::nullopt;
    // The perches counted as perch_list would list them, without the list.
    const MapLayout& layout = trick_grid(game);
    std::size_t perches = 0;
    for (const auto& [col, row] : def.postos)
        if (perch_at(layout, {col, row})) ++perches;
    if (!next_perch(perches, boss)) return std::nullopt;
    WarningClock w{p.ticks, p.total};
    const bool crouching = p.kind == BossPhaseKind::Crouch;
    const MoveDef* move = salamandra_cycle_move(boss, def, 0);
    if (const auto* salto = move ? std::get_if<move::Salto>(move) : nullptr) {
        if (crouching) w.ticks = static_cast<std::uint16_t>(p.ticks + salto->voo);
        w.total = static_cast<std::uint16_t>(salto->aviso + salto->voo);
    } else if (crouching) {
        w.ticks = static_cast<std::uint16_t>(p.ticks + p.total);
    }
    return w;
}

// Only the rear edge, and only while it is cold.
bool SalamandraBrain::weak_point_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row) const {
    if (boss.phase.kind != BossPhaseKind::Cold || boss.flag) return false;
    const std::vector<GridCell> rear = rear_edge_cells(boss);
    return std::find(rear.begin(), rear.end(), GridCell{col, row}) != rear.end();
}

bool SalamandraBrain::hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                              std::uint8_t) const {
    return weak_point_at(boss, def, col, row);
}

// A hit ends the cold window at once.
void SalamandraBrain::on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const {
    boss.flag = true;
    boss.phase = heat(kHeatAfterHit);
    boss.counters[kRetries] = 0;
    cue(game, kCueHurt, boss_cell(boss));
    if (const std::uint8_t stage = stage_for_health(boss, def); stage != boss.stage) {
        boss.stage = stage;
        boss.cycle = 255;  // the move after the heat is the new stage's first
        boss.stage_steps = 0;
        game.events.push_back(ev::BossStage{stage});
        cue(game, kCueStage, boss_cell(boss));
    }
}

void SalamandraBrain::on_defeated(Game& game, BossState& boss) const {
    boss.flag = false;
    boss.spot.reset();
    boss.counters[kLinger] = 0;
    cue(game, kCueDefeated, boss_cell(boss));
}

// In the air nothing is under it: the miners may cross its old perch.
bool SalamandraBrain::covers(const BossState& boss, std::int32_t col, std::int32_t row) const {
    return boss.phase.kind != BossPhaseKind::Leap && boss_covers_cell(boss, col, row);
}

bool SalamandraBrain::warning_into(const Game& game, const BossState& boss, WarningCells& out) const {
    const BossSpec* def = current_boss_def(game);
    const std::optional<WarningCells> w = def ? warning_of(game, boss, *def) : std::nullopt;
    return w && set_warning(out, w->cells, w->ticks, w->total);
}

void SalamandraBrain::add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const {
    const BossSpec* def = current_boss_def(game);
    if (!def) return;
    const BossPhase& p = boss.phase;
    switch (p.kind) {
        case BossPhaseKind::Crouch:
        case BossPhaseKind::Leap:
            if (const std::optional<WarningCells> w = warning_of(game, boss, *def))
                for (const GridCell c : w->cells) out.push_back({c.col, c.row, w->ticks, w->ticks + kLandingTail});
            return;
        case BossPhaseKind::Breath: {
            const MoveDef* move = salamandra_cycle_move(boss, *def, 0);
            const auto* sopro = move ? std::get_if<move::Sopro>(move) : nullptr;
            const std::int32_t fire = sopro ? sopro->sopro : 0, left = p.ticks;
            for (const GridCell c : boss.cells) out.push_back({c.col, c.row, std::max(left - fire, 0), left});
            return;
        }
        case BossPhaseKind::Steam:
            for (const GridCell c : boss.cells) out.push_back({c.col, c.row, p.ticks, p.ticks + kBallsTail});
            return;
        default: return;
    }
}

// The vents keep the period of the stage's cooling and the phase the last
// jump into a cold window set, so that they erupt while it is cold.
std::optional<VentTiming> SalamandraBrain::vent_timing_override(const BossState& boss, const BossSpec& def) const {
    std::uint32_t period = kDefaultPeriod;
    if (!def.etapa.empty()) {
        const std::size_t stage = std::min<std::size_t>(boss.stage, def.etapa.size() - 1);
        for (const std::string& name : def.etapa[stage].ciclo) {
            const auto at = def.moves.find(name);
            if (at == def.moves.end()) continue;
            if (const auto* cold = std::get_if<move::Esfria>(&at->second)) {
                period = cold->periodo;
                break;
            }
        }
    }
    // A period under 3 divides as 2, as the vents' own clock counts it.
    const std::uint32_t divides = period < 3 ? 2 : period;
    const std::uint16_t mark = boss.counters[kVentMark];
    return VentTiming{period, mark != 0 ? (mark - 1u) % divides : period / 2};
}

}  // namespace kestrova::core::salamandra
