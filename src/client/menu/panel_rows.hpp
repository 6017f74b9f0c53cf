#pragma once
// The pieces of the standard entry list that are not ordinary rows: section
// headers, the player slot strip, the mode picker, the hint lines under the
// map and mode rows, and the small text and box helpers the rows share.
// Private to the panel builder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "client/menu/entries.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::menu {

struct PageBuild;

// A frame of the row's pictures behind the parent's content; nothing without
// the pictures.
void spawn_row_frame(engine::ChildSpawner& parent, const PageBuild& build, sprites::SpriteId id, float slice,
                     engine::render::Color tint);

// The icon of a power-up kind in its row; none past the pictured kinds.
std::optional<sprites::SpriteId> power_up_icon(std::uint8_t kind);

void spawn_section_header(engine::ChildSpawner& wrapper, const PageBuild& build, std::uint8_t section);
void spawn_slot_strip(engine::ChildSpawner& panel, const PageBuild& build);
void spawn_mode_picker(engine::ChildSpawner& row, const PageBuild& build, const MenuEntry& entry, std::size_t index,
                       bool focused);
// The lines under a row, and the map's thumbnail inline when there is no
// room beside the list.
void spawn_hint_lines(engine::ChildSpawner& wrapper, const PageBuild& build, const MenuEntry& entry);
// The map's thumbnail beside the row, when there is room for it.
void spawn_side_thumbnail(engine::ChildSpawner& row, const PageBuild& build, const MenuEntry& entry);

}  // namespace kestrova::client::menu
