#pragma once
// Buttons and rows: the focusable items of a screen. Either is focused by
// the pointer passing over it or by up and down on the keys, a pad or a
// phone, and sends `Activated` when pressed (a click, a touch, or confirm on
// the focused one). A row is a wide button with a label on the left and,
// when it has one, a value on the right.

#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "client/ui/context.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::ui {

struct ButtonStyle {
    float width = 120, height = 20;  // UI pixels
    float font_size = 9.5f;
    sprites::SpriteId picture = 2465, focused_picture = 2466;
    float border = 4;
};

// A call to action: the text centred on its picture, white.
engine::EntityCommands spawn_button(engine::ChildSpawner& parent, const Context& ctx, std::uint16_t index,
                                    const Names& text, const ButtonStyle& style = {});

struct RowStyle {
    float width = 200, height = 16;  // UI pixels
    float font_size = 8;
    sprites::SpriteId picture = 138, focused_picture = 139;
    float border = 4;
};

// A row: the label (white when focused) and the value in gold, or, for a row
// that opens a page, the arrow that says so.
engine::EntityCommands spawn_row(engine::ChildSpawner& parent, const Context& ctx, std::uint16_t index,
                                 const Names& label, const std::optional<Names>& value, const RowStyle& style = {});

}  // namespace kestrova::client::ui
