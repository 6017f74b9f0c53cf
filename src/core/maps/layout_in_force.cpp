/*
 * Finds the layout that applies to a running game and prepares the starting state of a campaign
 * level. A lookup goes from the mode state to the stage and its variant, or to the chosen custom
 * map, and falls back to the built-in arena of the trick when that gives nothing. Trick cells and
 * open cells are both read through this one lookup, so they agree on the grid. Level preparation
 * scans a stage's layout for switches, keys, targets and miners and then adds the boss.
 */
#include "core/maps/layout_in_force.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "core/game/boss_state.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

// Variant 0 means the base layout, and numbers from 1 pick a variant. One above the stage's count
// falls back to the base, as does a null variant: with 2 variants, asking for 3 gives the base.
// The result can still be null.
const MapLayout* stage_layout_by_variant(const Stage& stage, std::uint8_t variant) {
    const CampaignLink& campaign = campaign_link();
    if (variant >= 1 && campaign.stage_variant_count(stage) >= variant)
        if (const MapLayout* v = campaign.stage_variant(stage, variant)) return v;
    return campaign.stage_layout(stage);
}

// Null when the map is not registered, has no stage, or the stage index is out of range; callers
// have to test it.
const Stage* current_level(const LevelState& level) {
    if (level.from_map) {
        const MapDef* def = find_map(level.map_id);
        return def ? def->stage.get() : nullptr;
    }
    const CampaignLink& campaign = campaign_link();
    if (level.stage >= campaign.stage_count()) return nullptr;
    return campaign.stage(level.stage);
}

const MapLayout& trick_grid(const Game& game) {
    if (const auto* level = std::get_if<LevelState>(&game.mode_state)) {
        // A level whose stage or layout cannot be found goes to the built-in arena; the custom map
        // choice is consulted only when the mode state is not a level.
        if (const Stage* stage = current_level(*level))
            if (const MapLayout* layout = stage_layout_by_variant(*stage, level->variant)) return *layout;
    } else if (const auto* custom = std::get_if<map_choice::Custom>(&game.map_choice)) {
        if (const MapDef* def = find_map(custom->id)) return def->layout;
    }
    return builtin_trick_layout(static_cast<std::uint8_t>(game.trick));
}

TrickCell trick_cell(const Game& game, std::int32_t column, std::int32_t row) {
    // Battle royale is answered before the lookup, which would otherwise supply the grid of an
    // arena.
    if (game.mode == Mode::BattleRoyale) return {};
    const MapLayout& layout = trick_grid(game);
    if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return {};
    const std::size_t i = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * layout.width;
    return i < layout.trick_cells.size() ? layout.trick_cells[i] : TrickCell{};
}

std::vector<GridCell> open_cells_in_force(const Game& game) { return open_cells(trick_grid(game)); }

// Difficulty is applied first, then each player after the first adds a quarter, rounded to
// nearest. Base 5 on Hard with 3 players: 6, plus (2 * 6 + 2) / 4 = 3, gives 9. Easy takes one off
// but leaves at least 2.
std::uint8_t scaled_boss_health(std::uint8_t base, Difficulty difficulty, std::uint8_t players) {
    std::uint32_t h = base;
    if (difficulty == Difficulty::Easy) h = std::max<std::uint32_t>(h, 3) - 1;
    if (difficulty == Difficulty::Hard) h += 1;
    const std::uint32_t extra = players > 1 ? players - 1u : 0u;
    h += (extra * h + 2) / 4;
    // No stage reaches past one byte; should one, it stays at full strength.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(h, 255));
}

LevelState level_state_from_stage(std::uint16_t stage_index, const Stage& stage, std::uint8_t players,
                                  Difficulty difficulty, bool friendly_fire, std::uint8_t lives,
                                  const std::array<Kit, 4>& kits) {
    return level_state_from_stage(campaign_link(), stage_index, stage, players, difficulty, friendly_fire, lives, kits);
}

LevelState level_state_from_stage(const CampaignLink& campaign, std::uint16_t stage_index, const Stage& stage,
                                  std::uint8_t players, Difficulty difficulty, bool friendly_fire, std::uint8_t lives,
                                  const std::array<Kit, 4>& kits) {
    LevelState level;
    level.stage = stage_index;
    level.player_count = players;
    level.difficulty = difficulty;
    level.friendly_fire = friendly_fire;
    level.lives = lives;
    level.kits = kits;
    level.outcome = kLevelUndecided;

    const MapLayout* layout = campaign.stage_layout(stage);
    const std::optional<StageObjective> objective = campaign.stage_objective(stage);
    // Points into the local objective above, which must outlive the loop. It is null for other
    // objectives, and then no switch springs back.
    const auto* switches = objective ? std::get_if<objective::Interruptores>(&*objective) : nullptr;
    if (layout && layout->width > 0) {
        const auto width = static_cast<std::size_t>(layout->width);
        for (std::size_t i = 0; i < layout->cells.size(); ++i) {
            const GridCell cell{static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width)};
            switch (layout->cells[i].kind) {
                case CellKind::Switch: {
                    LevelSwitch s;
                    s.column = cell.col;
                    s.row = cell.row;
                    // The pairs in voltam are (column, row), matched against the position of the
                    // switch in the layout.
                    s.springs = switches && std::any_of(switches->voltam.begin(), switches->voltam.end(),
                                                        [&](const auto& p) {
                                                            return p.first == cell.col && p.second == cell.row;
                                                        });
                    level.switches.push_back(s);
                    break;
                }
                case CellKind::Key: ++level.keys; break;
                case CellKind::Target: ++level.targets; break;
                case CellKind::Miner: {
                    StrandedMiner m;
                    m.x = cell_centre(cell.col);
                    m.y = cell_centre(cell.row);
                    level.miners.push_back(m);
                    break;
                }
                default: break;
            }
        }
    }

    if (const auto boss = campaign.stage_boss(stage)) {
        BossState b;
        b.kind = static_cast<BossKind>(boss->kind);
        b.hp = b.hp_max = scaled_boss_health(boss->health, difficulty, players);
        b.x = cell_centre(boss->column);
        b.y = cell_centre(boss->row);
        b.w = boss->width;
        b.h = boss->height;
        // Comes after position, size and health are filled in, so that the set-up has a complete
        // boss to work with, and before b is moved into the level. Without a layout the step is
        // left out and the boss is still added.
        if (layout) campaign.setup_boss(b, *layout);
        level.boss = std::move(b);
    }
    return level;
}

}  // namespace kestrova::core
