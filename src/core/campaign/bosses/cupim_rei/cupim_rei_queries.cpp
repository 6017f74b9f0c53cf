// What the termite king answers the match and the bots: where blasts and
// falling ceilings reach it, what its body covers and blocks, its warnings,
// and what the computer players should fear, aim at and value.
#include <algorithm>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/cupim_rei/cupim_rei_brain.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::cupim_rei {

namespace {

// Once fewer steps than a fuse and some are left in its window, a bomb laid
// now would go off after the boss got up.
constexpr std::uint16_t kAimCutoff = 165;
constexpr std::int32_t kExposedBonus = 240;
constexpr std::int32_t kPropBonus = 260;
constexpr std::int32_t kHazardTail = 12;
constexpr std::uint32_t kFuseSteps = 150;
constexpr std::uint32_t kLongStand = 151;  // out of the floor this long, it may have moved a cell more
constexpr std::int32_t kFallbackSpeed = 4;

bool exposed(const BossState& boss) {
    return !boss.hidden && (boss.phase.kind == BossPhaseKind::Crushed || boss.phase.kind == BossPhaseKind::Gnaw);
}

// Where the boss will stand once the ceiling of a prop cracked now comes
// down: from where it stops, dug toward its goal for the rest of a fuse.
// None when it has no goal.
std::optional<GridCell> stand_after_fuse(const Game& game, const BossState& boss, const BossSpec& def,
                                         std::uint32_t still) {
    const move::Bote* bote = first_bote(boss, def);
    const move::Comer* comer = first_comer(boss, def);
    const bool to_meal = boss.counters[kMode] == kToMeal;
    std::int32_t speed = kFallbackSpeed;
    if (to_meal && comer) speed = comer->velocidade;
    if (!to_meal && bote) speed = bote->velocidade;
    std::optional<Position> goal;
    if (to_meal && boss.spot) goal = Position{cell_centre(boss.spot->col), cell_centre(boss.spot->row)};
    else if (const std::optional<std::uint8_t> slot = closest_player(game, {boss.x, boss.y}, false))
        goal = Position{game.players[*slot].x, game.players[*slot].y};
    if (!goal) return std::nullopt;
    Position at{boss.x, boss.y};
    if (still <= kFuseSteps - 1) {
        const DigBounds bounds = dig_bounds(game);
        for (std::uint32_t k = still; k < kFuseSteps; ++k) {
            const Position next = dig_toward(at, *goal, dig_speed(speed), bounds);
            if (next == at) break;
            at = next;
        }
    }
    return GridCell{cell_of(at.x), cell_of(at.y)};
}

}  // namespace

bool CupimReiBrain::weak_point_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row) const {
    return exposed(boss) && body_rect(boss).contains(col, row);
}

// A falling ceiling reaches it wherever it is, under the floor too, except
// while it already lies crushed; flames only on the body while exposed.
bool CupimReiBrain::hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                            std::uint8_t source) const {
    if (source == kHitCollapse) {
        const BossPhaseKind k = boss.phase.kind;
        return k != BossPhaseKind::Intro && k != BossPhaseKind::Dying && k != BossPhaseKind::Crushed;
    }
    return weak_point_at(boss, def, col, row);
}

std::optional<GridCell> CupimReiBrain::collapse_hit(const BossState& boss, std::span<const GridCell> cells) const {
    if (boss.phase.kind == BossPhaseKind::Intro || boss.phase.kind == BossPhaseKind::Dying) return std::nullopt;
    const GridCell at = boss_cell(boss);
    for (std::int32_t r = at.row - 1; r <= at.row + 1; ++r)
        for (std::int32_t c = at.col - 1; c <= at.col + 1; ++c)
            if (std::find(cells.begin(), cells.end(), GridCell{c, r}) != cells.end()) return GridCell{c, r};
    return std::nullopt;
}

// A prop is not put back where the body stands or is about to come up.
bool CupimReiBrain::blocks_prop(const BossState& boss, std::int32_t col, std::int32_t row) const {
    if (boss.hidden && boss.phase.kind != BossPhaseKind::Bulge) return false;
    return chebyshev({col, row}, boss_cell(boss)) <= 1;
}

bool CupimReiBrain::covers(const BossState& boss, std::int32_t col, std::int32_t row) const {
    return shown_body_covers(boss, col, row);
}

bool CupimReiBrain::warning_into(const Game&, const BossState& boss, WarningCells& out) const {
    if (boss.phase.kind != BossPhaseKind::Bulge || boss.cells.empty()) return false;
    return set_warning(out, boss.cells, boss.phase.ticks, boss.phase.total);
}

void CupimReiBrain::add_bot_hazards(const Game&, const BossState& boss, std::vector<BossHazard>& out) const {
    if (boss.phase.kind != BossPhaseKind::Bulge) return;
    const std::int32_t t = boss.phase.ticks;
    for (const GridCell c : boss.cells) out.push_back({c.col, c.row, t, t + kHazardTail});
}

void CupimReiBrain::add_bot_targets(const Game&, const BossState& boss, std::vector<GridCell>& out) const {
    if (!exposed(boss) || boss.phase.ticks <= kAimCutoff) return;
    for (const GridCell c : body_cells(boss)) out.push_back(c);
}

// Bombing the body while it lies exposed, or knocking down a prop whose
// ceiling will fall where it is headed.
std::int32_t CupimReiBrain::blast_bonus(const Game& game, const BossState& boss, const BossSpec& def,
                                        std::span<const GridCell> cells) const {
    const BossPhase& p = boss.phase;
    if (p.kind == BossPhaseKind::Crushed || p.kind == BossPhaseKind::Gnaw) {
        if (boss.hidden || p.ticks <= kAimCutoff) return 0;
        const BodyRect body = body_rect(boss);
        const bool on_body = std::any_of(cells.begin(), cells.end(), [&](GridCell c) { return body.contains(c.col, c.row); });
        return on_body ? kExposedBonus : 0;
    }
    if (p.kind != BossPhaseKind::Burrow && p.kind != BossPhaseKind::Bulge && p.kind != BossPhaseKind::Surface) return 0;
    std::uint32_t still = 0;
    if (p.kind == BossPhaseKind::Surface) still = p.ticks;
    if (p.kind == BossPhaseKind::Bulge) {
        const move::Bote* bote = first_bote(boss, def);
        still = std::uint32_t{p.ticks} + (bote ? bote->subida : 0);
    }
    const std::int32_t reach = still >= kLongStand ? 2 : 1;
    const GridCell at = stand_after_fuse(game, boss, def, still).value_or(boss_cell(boss));
    for (const GridCell c : cells) {
        if (!in_grid(game, c.col, c.row) || game.tiles[cell_index(game, c.col, c.row)].kind != TileKind::Prop) continue;
        if (!collapse_pending(game, c) && chebyshev(c, at) <= reach) return kPropBonus;
    }
    return 0;
}

}  // namespace kestrova::core::cupim_rei
