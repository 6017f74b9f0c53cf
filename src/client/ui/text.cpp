/*
 * Spawns text entities from a TextLook, choosing font, wrapping and shadow, and returns the
 * entity's commands so callers can add components.
 */
#include "client/ui/text.hpp"

#include "client/assets/assets.hpp"
#include "client/ui/style.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
namespace tx = engine::text;

// Looked up on each call, so a text spawned before the font has loaded is given font id 0.
tx::FontId ui_font() { return assets::ui_font_cell().value_or(tx::FontId{0}); }

engine::EntityCommands spawn_text(engine::ChildSpawner& parent, std::string value, const TextLook& look,
                                  const eui::Node& node) {
    engine::EntityCommands e = parent.spawn(
        node, tx::Text{std::move(value)},
        tx::TextFont{look.default_font ? tx::FontId{} : ui_font(), look.size}, tx::TextColor{look.color},
        tx::TextLayoutSettings{look.justify, look.wrap ? tx::LineBreak::WordBoundary : tx::LineBreak::NoWrap},
        eui::Pickable::ignore());
    // Shadow::None matches neither test, so the text gets no shadow component.
    if (look.shadow == Shadow::Standard) e.insert(standard_shadow());
    if (look.shadow == Shadow::Strong) e.insert(strong_shadow());
    return e;
}

}  // namespace kestrova::client::ui
