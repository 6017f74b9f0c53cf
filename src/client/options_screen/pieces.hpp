#pragma once
// What the options pages' builders share: their colours, key caps,
// chevrons, the players' name colours, and the binding of a node to its
// entry. Private to the options pages.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::options_screen {

struct OptionsContext;

// The controls page's pieces (controls_page.cpp), on the caller's node.
void spawn_player_card(engine::ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot,
                       engine::ui::Node style, bool compact);
void spawn_controls_button(engine::ChildSpawner& parent, const OptionsContext& c,
                           const menu::MenuEntry& entry, engine::ui::Node style);
// The player controls page's pieces (player_controls_page.cpp).
void spawn_player_header(engine::ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot,
                         engine::ui::Node style, bool compact);
void spawn_binding_section(engine::ChildSpawner& parent, const OptionsContext& c, bool pad,
                           const std::vector<std::size_t>& rows, float width);
void spawn_binding_help(engine::ChildSpawner& parent, const OptionsContext& c, float width);

using engine::ChildSpawner;
using engine::render::Color;

Color pale();
Color dim();
Color gold();
Color grey();
Color warm();
// The slot colour mixed 30 % towards white.
Color slot_name_colour(std::uint64_t slot);

// The arrow sprite turned to point right, 6 x 6 with 2 px before it.
void spawn_link_chevron(ChildSpawner& parent, const assets::GameAssets& assets, bool selected);
// A key of a binding on a light cap: the arrow keys as a turned arrow, any
// other key by its name, an unbound one as "—".
void key_cap(ChildSpawner& parent, const OptionsContext& c, std::optional<engine::KeyCode> key, float size,
             float font, bool highlighted);

// The gamepad icon, gold with a gamepad, and "Controle 1" in pale, or
// "Controle: nenhum" in grey.
void gamepad_line(ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot, float font);

// The entry is selected and drawn so (focus or a pending capture).
bool is_selected(const OptionsContext& c, std::size_t index);
std::optional<std::size_t> find_entry(const OptionsContext& c, const menu::MenuEntry& entry);

// The content column of an options page, on the caller's style with 4 px
// between its children; in the one-column layout it covers the content area
// instead and scrolls vertically from the saved offset, by drag and wheel.
void spawn_content_column(engine::ChildSpawner& parent, const OptionsContext& c, engine::ui::Node style,
                          const std::function<void(engine::ChildSpawner&)>& build);
}  // namespace kestrova::client::options_screen
