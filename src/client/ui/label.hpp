#pragma once
// Labels: a text of the UI font in the player's language. The kit re-picks
// every label's text when the language changes, so screens never rebuild
// for it.

#include "client/texts.hpp"
#include "client/ui/context.hpp"
#include "client/ui/ui.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace kestrova::client::ui {

// The UI font once loaded, else the default font.
engine::text::FontId ui_font();

struct LabelStyle {
    float size = 8;  // UI pixels
    engine::render::Color color{1, 1, 1, 1};
    bool shadow = true;
    engine::text::Justify justify = engine::text::Justify::Left;
    // Labels keep to one line unless asked: a row or a title that wraps reads
    // as broken, and a centred text may otherwise lose its last word to the
    // pixel snapping of its box.
    bool wrap = false;
};

engine::EntityCommands spawn_label(engine::ChildSpawner& parent, const Context& ctx, const Names& text,
                                   const LabelStyle& style);
// A text that names what to press on the device in use.
engine::EntityCommands spawn_hints(engine::ChildSpawner& parent, const Context& ctx, const InputHints& hints,
                                   const LabelStyle& style);

// The text of the hints for a device.
const Names& hints_for(const InputHints& hints, input::InputKind kind);

}  // namespace kestrova::client::ui
