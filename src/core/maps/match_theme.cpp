/*
 * Picks the theme byte of a match by trying sources in order and taking the first that answers.
 * Campaign matches try a registered map, then go through level_theme to the stage's theme, its
 * first trick and its own trick; other matches use the chosen custom map or the arena trick.
 */
#include "core/maps/match_theme.hpp"

#include "core/maps/campaign_link.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

std::uint8_t arena_theme(const Game& game) {
    const auto* level = std::get_if<LevelState>(&game.mode_state);
    if (!level) {
        if (const auto* custom = std::get_if<map_choice::Custom>(&game.map_choice))
            if (const MapDef* def = find_map(custom->id)) return def->map.theme;
        // A custom choice whose map is not registered also ends up here.
        return static_cast<std::uint8_t>(static_cast<std::uint8_t>(game.trick) - 1);
    }
    if (level->from_map)
        if (const MapDef* def = find_map(level->map_id)) return def->map.theme;
    return level_theme(game);
}

std::uint8_t level_theme(const Game& game) {
    const auto* level = std::get_if<LevelState>(&game.mode_state);
    if (!level) return kNoTheme;
    const Stage* stage = current_level(*level);
    if (!stage) return kNoTheme;
    const CampaignLink& campaign = campaign_link();
    const std::uint8_t theme = campaign.stage_theme(*stage);
    if (theme != kNoTheme) return theme;
    const auto tricks = campaign.stage_tricks(*stage);
    if (!tricks.empty()) return static_cast<std::uint8_t>(tricks.front() - 1);
    const std::uint8_t own = campaign.stage_own_trick(*stage);
    // 255 is tested first because subtracting one would turn it into 254, no longer the no-theme
    // value.
    return own == 255 ? kNoTheme : static_cast<std::uint8_t>(own - 1);
}

}  // namespace kestrova::core
