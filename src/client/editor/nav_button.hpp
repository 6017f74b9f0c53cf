#pragma once
// The buttons of the level hub's family, for the hub, the editor's panels
// and the rating prompt: a node on a nine-slice frame that, when it carries
// an editor action, is a button and a target of the hub's key and pad
// navigation, and runs the action once when activated. Without an action the
// button is drawn inert and nothing reaches it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/editor/editor.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// Frame kinds: 0 the plain plate, 1 the marked one (the current choice, a
// lit star), 2 the call to action, 3 the chip.
struct NavFrame {
    sprites::SpriteId with_action;
    sprites::SpriteId without_action;
    float slice;
};
NavFrame nav_frame(std::uint8_t kind);

// The colour of this family's outlines and carets (#FFD44C).
engine::render::Color nav_gold();

struct NavButtonSpec {
    std::string_view label;
    std::optional<editor::EditorAction> action;
    float font_size = 6.5f;  // before the touch layout's rule
    float height = 13;       // also the least width
    bool checked = false;
    bool outlined = false;
};

// The caller's node, used as given, on the kind's frame; the returned node
// takes the caller's content.
engine::EntityCommands spawn_nav_image_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                              const engine::ui::Node& node, std::uint8_t frame_kind,
                                              const std::optional<editor::EditorAction>& action);

// A small pill with a label; checked, it is filled with the chip colour.
void spawn_filter_chip(engine::ChildSpawner& parent, const assets::GameAssets& assets, const NavButtonSpec& nav,
                       engine::render::Color chip_color);

// A chip of a row of choices on one line: the plain plate, or the marked one
// when checked; the label white when checked, light blue-white otherwise,
// faded without an action; a gold outline while outlined (focused).
engine::EntityCommands spawn_stars_row(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                       const NavButtonSpec& nav);

// A labelled button whose label wraps at word boundaries.
engine::EntityCommands spawn_labeled_nav_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                                const NavButtonSpec& nav);

// A selectable card: the chosen one stands 2 px higher on a pulsing frame;
// the pointer over a card lights its outline. It draws its own focus, so the
// navigation draws no ring around it.
engine::EntityCommands spawn_glow_card(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                       const engine::ui::Node& node, bool selected,
                                       const editor::EditorAction& action);

}  // namespace kestrova::client::ui
