#pragma once
// The small pieces the editor's panels are put together from: the plate
// every panel button stands on, the dark backdrop of the panels, the
// labelled text-field row of the properties, and each enemy kind's picture.
// They spawn under a given parent and keep nothing.

#include <optional>
#include <string>
#include <string_view>

#include "client/editor/editor.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/text_input.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::editor::panels {

struct PanelContext;

inline constexpr sprites::SpriteId kPlate = 138;
inline constexpr sprites::SpriteId kPlateHighlighted = 139;
inline constexpr sprites::SpriteId kPlateInert = 2467;

// A width x height button on its plate; without an action it is drawn
// inert and does nothing. The caller adds its content.
engine::EntityCommands spawn_panel_sprite(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                          float width, float height, bool highlighted,
                                          const std::optional<EditorAction>& action);
// The same button, at least min_width wide and wider when its content needs
// it: for a label whose length depends on the language.
engine::EntityCommands spawn_fitted_panel_sprite(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                                 float min_width, float height, bool highlighted,
                                                 const std::optional<EditorAction>& action);

// A dark rectangle, corners in pixels (top-left, bottom-right).
void spawn_panel_backdrop(engine::ChildSpawner& parent, float x0, float y0, float x1, float y1);

// A label over a field that shows `value` (or the placeholder when empty),
// or the live text with its caret while `field` is being typed; pressing
// the field runs `action` (the one that opens it for typing).
void spawn_text_field_row(engine::ChildSpawner& parent, const PanelContext& context, float width,
                          std::string_view label, std::string_view value, text_input::TextField field,
                          const std::optional<EditorAction>& action);

// The picture of an enemy kind by its key; the mole's for any other key.
sprites::SpriteId enemy_sprite_index(std::string_view key);

}  // namespace kestrova::client::editor::panels
