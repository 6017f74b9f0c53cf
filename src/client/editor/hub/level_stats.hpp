#pragma once
// The small pieces a community level's numbers are shown with: the rating
// (its mean in tenths, or "new" below three votes), the detail page's stats
// block of five stars, votes, players, description and tags, a tag chip, a
// star, a mode key's mode and the call-to-action button with an icon.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/editor/editor.hpp"
#include "client/texts.hpp"
#include "core/game/mode.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::protocol {
struct LevelDetail;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

// The mean of `sum` over `votes` in tenths, rounded half up ("4,7", "4.7" in
// English); "Novo" / "New" / "Nuevo" below three votes.
std::string rating_text(Lang lang, std::int32_t sum, std::int32_t votes);
// How many of five stars are lit: none below three votes, else those the
// mean passes by more than a quarter.
std::uint8_t lit_stars(std::int32_t sum, std::int32_t votes);

// "classic", "deathmatch", "gold", "paint", "br", "campaign"; none else.
std::optional<core::Mode> level_mode_from_key(std::string_view key);

void spawn_star_icon(engine::ChildSpawner& parent, const panels::PanelContext& context, bool filled, float size);
void spawn_tag_chip(engine::ChildSpawner& parent, std::string text);
// The stars and votes, the players, the description (at most 6 lines when
// `tall`, else 4) and the level's tags.
void spawn_level_detail_stats(engine::ChildSpawner& parent, const panels::PanelContext& context, bool tall,
                              const protocol::LevelDetail& detail, float width);

// A call-to-action button with a 9 px icon and its label, white; without an
// action it is dimmed and does nothing.
engine::EntityCommands spawn_icon_text_button(engine::ChildSpawner& parent, const panels::PanelContext& context,
                                              const std::optional<EditorAction>& action, float width, float height,
                                              std::uint8_t icon, std::string_view text);

}  // namespace kestrova::client::editor::hub
