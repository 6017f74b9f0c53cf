#include "core/bots/bot_campaign.hpp"

#include <algorithm>

#include "core/bots/bot_hazards.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/enemy_threats.hpp"
#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {

const BossState* live_boss(const Game& game) {
    const auto* level = mode_as<LevelState>(game);
    if (!level || !level->boss) return nullptr;
    if (level->boss->phase.kind == BossPhaseKind::Dying) return nullptr;
    return &*level->boss;
}

bool live_boss_covers(const Game& game, std::int32_t col, std::int32_t row) {
    const BossState* boss = live_boss(game);
    return boss && boss_covers_cell(*boss, col, row);
}

bool cages_disabled_by_boss(const Game& game) {
    const auto* level = mode_as<LevelState>(game);
    return level && level->boss &&
           (level->boss->kind == BossKind::MaoDoPoco || level->boss->kind == BossKind::MaeKelmita);
}

// The bosses' own intervals come with the boss behaviours.
void add_boss_hazards(const Game&, std::uint8_t, BotHazards&) {}
std::optional<BotHint> boss_bot_hint(const Game&, std::uint8_t) { return std::nullopt; }
std::int32_t boss_bomb_score_extra(const Game&, std::int32_t, std::int32_t) { return 0; }
std::int32_t boss_hazard_value(const Game&, std::int32_t, std::int32_t, std::uint32_t) { return 0; }
std::int32_t boss_bomb_score_bonus(const Game&, const BlastCells&) { return 0; }
bool boss_values_bombs(const Game&) { return false; }
bool slowing_cell(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* level = mode_as<LevelState>(game);
    return level && std::any_of(level->grease.begin(), level->grease.end(), [&](const GreaseCell& g) {
               return g.cell == GridCell{col, row};
           });
}

std::size_t open_exits(const Game& game, std::uint8_t slot, std::span<GridCell> out) {
    const std::vector<GridCell> cells = campaign_goal_cells(game, slot);
    const std::size_t n = std::min(cells.size(), out.size());
    std::copy_n(cells.begin(), n, out.begin());
    return n;
}

std::array<std::optional<GridCell>, 4> rescue_points(const Game& game) {
    std::array<std::optional<GridCell>, 4> out{};
    const auto* level = mode_as<LevelState>(game);
    if (!level) return out;
    for (std::size_t s = 0; s < out.size(); ++s)
        if (level->revive_marks[s].armed)
            out[s] = GridCell{level->revive_marks[s].x, level->revive_marks[s].y};
    return out;
}

std::size_t hostile_cells(const Game& game, std::span<GridCell> out) { return enemy_threat_cells(game, out); }

std::optional<GridCell> locomotive_follow(const Game&, const Bomb&, std::uint32_t) { return std::nullopt; }

}  // namespace kestrova::core
