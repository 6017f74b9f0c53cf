#pragma once
// The small pieces the hub's tabs, cards and the editor's panels repeat: an
// icon, a small icon-and-label button, a card's map-type badge and the icon
// on a panel plate.

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/editor/editor.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::editor::icons {
struct Icons;
}

namespace kestrova::client::editor::hub {

inline constexpr std::uint8_t kNoIcon = 255;

// A `size` square of the icon tinted `tint`; an icon the table lacks shows
// the plain white image.
engine::EntityCommands spawn_icon_node(engine::ChildSpawner& parent, const icons::Icons& icons, std::uint8_t icon,
                                       float size, engine::render::Color tint);

// A `width` x `height` button of frame kind `style` with a 7 px icon (none
// for kNoIcon) and a one-line label; without an action it is dimmed to 0.45
// and does nothing.
engine::EntityCommands spawn_icon_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                         const icons::Icons& icons, float width, float height, std::uint8_t icon,
                                         std::string_view label, std::uint8_t style,
                                         const std::optional<EditorAction>& action, engine::render::Color color);

// The type's name framed in its colour ("?" for an unknown type, 255); with
// `corner` it sits 2 px into its parent's top-left corner.
void spawn_map_type_badge(engine::ChildSpawner& parent, Lang lang, std::uint8_t map_type, bool corner);
engine::render::Color map_type_color(std::uint8_t map_type);

// A panel plate with the icon centred: 18 px when the plate's smaller side
// is at least 22, else 9.
engine::EntityCommands spawn_table_icon(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                        const icons::Icons& icons, float width, float height, std::uint8_t icon,
                                        bool selected, const std::optional<EditorAction>& action);
float table_icon_size(float width, float height);

}  // namespace kestrova::client::editor::hub
