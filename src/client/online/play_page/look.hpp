#pragma once
// The online play page's own colours and its small text helper, shared by
// the cards and the friends column.

#include <string>

#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::play_page::look {

using engine::render::Color;

inline const Color kGold = engine::render::srgb(1.0f, 0.831f, 0.298f);
inline const Color kWarmGold = engine::render::srgb(0.95f, 0.80f, 0.45f);
inline const Color kPaleBlue = engine::render::srgb(0xA8 / 255.0f, 0xB6 / 255.0f, 0xD2 / 255.0f);
inline const Color kOffWhite = engine::render::srgb(0xEC / 255.0f, 0xF2 / 255.0f, 0xFC / 255.0f);
inline const Color kWhite = engine::render::linear(1, 1, 1, 1);
inline const Color kNight = engine::render::srgb(0x0C / 255.0f, 0x10 / 255.0f, 0x1C / 255.0f, 0.843f);
inline const Color kSlate = engine::render::srgb(0.55f, 0.52f, 0.62f);

// The value for the mouse and keys, or the larger one of the touch layout.
inline float sized(bool touch, float normal, float large) { return ui::touch_or(touch, normal, large); }

// One line of text, or a block wrapped within `wrap_width` when given.
inline void words(engine::ChildSpawner& parent, std::string value, float size, Color color, float wrap_width = 0) {
    engine::ui::Node n;
    n.flex_shrink = 0;
    if (wrap_width > 0) n.max_width = engine::ui::px(wrap_width);
    ui::spawn_text(parent, std::move(value), {size, color, ui::Shadow::Standard, wrap_width > 0}, n);
}

}  // namespace kestrova::client::play_page::look
