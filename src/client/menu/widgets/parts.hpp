#pragma once
// What the menu's widget builders share: the touch layout's sizes, the
// shadowed text they all write, and the colour blend of their tinted plates.
// Private to the widgets.

#include <string>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::menu::parts {

using engine::render::Color;

// `normal` outside the touch layout, `touch` in it.
float touch_or(float normal, float touch);
// A requested text size, grown by the touch layout's rule while it is on.
float text_size(float size);

// Blends each sRGB component and alpha `t` of the way from `a` to `b`.
Color mix_srgb(Color a, Color b, float t);
// The colour with its alpha replaced.
Color with_alpha(Color c, float alpha);

struct TextLook {
    float size = 6;
    Color color{1, 1, 1, 1};
    bool shadow = true;
    bool wrap = false;
    engine::text::Justify justify = engine::text::Justify::Left;
};
// A text of the UI font that pointers pass through; its shadow is the
// menus' standard one.
engine::EntityCommands spawn_text(engine::ChildSpawner& parent, std::string value, const TextLook& look);

// An absolutely placed node at (left, top).
engine::ui::Node placed(float left, float top, float width, float height);

}  // namespace kestrova::client::menu::parts
