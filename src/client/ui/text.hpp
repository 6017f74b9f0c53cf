#pragma once
// Texts of the UI: one line (or a wrapped block) of the UI font that
// pointers pass through, with the shadow every screen shares.

#include <string>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::ui {

// The UI font once loaded, else the default font.
engine::text::FontId ui_font();

enum class Shadow : std::uint8_t {
    None,
    Standard,  // the screens' soft drop
    Strong,    // deeper, for titles and figures over busy pictures
};

struct TextLook {
    float size = 6;  // UI pixels
    engine::render::Color color{1, 1, 1, 1};
    Shadow shadow = Shadow::Standard;
    // Texts keep to one line unless asked: a row or a title that wraps reads
    // as broken, and a centred text may otherwise lose its last word to the
    // pixel snapping of its box.
    bool wrap = false;
    engine::text::Justify justify = engine::text::Justify::Left;
    // The match screens write in the default font; every other screen in the
    // UI font.
    bool default_font = false;
};

// The text node on `node` (an auto-sized node unless given); a marker or a
// shadow of its own goes on with `insert`.
engine::EntityCommands spawn_text(engine::ChildSpawner& parent, std::string value, const TextLook& look,
                                  const engine::ui::Node& node = {});

}  // namespace kestrova::client::ui
