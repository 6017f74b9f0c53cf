/*
 * Spawns a text in the current language and attaches its source, the names or the hints, to the
 * same entity, so that the text can be picked again later. Labels choose by language alone; hints
 * first choose the names for the input device, then the language.
 */
#include "client/ui/label.hpp"

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/ui/style.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace text = engine::text;

namespace {

engine::EntityCommands spawn_text(engine::ChildSpawner& parent, const std::string& value, const LabelStyle& style) {
    engine::EntityCommands e = parent.spawn(engine::ui::Node{}, text::Text{value}, text::TextFont{ui_font(), style.size},
                                            text::TextColor{style.color},
                                            text::TextLayoutSettings{style.justify, style.wrap ? text::LineBreak::WordBoundary
                                                                                   : text::LineBreak::NoWrap},
                                            engine::ui::Pickable::ignore());
    // The shadow is a component of its own, so a style without one simply never gets it.
    if (style.shadow) e.insert(text::TextShadow{colors::kShadow, {0, kShadowOffsetY}});
    return e;
}

}  // namespace

// The cell is empty until the font is there; a text spawned before that is given font 0.
text::FontId ui_font() { return assets::ui_font_cell().value_or(text::FontId{0}); }

engine::EntityCommands spawn_label(engine::ChildSpawner& parent, const Context& ctx, const Names& names,
                                   const LabelStyle& style) {
    return spawn_text(parent, pick(names, ctx.lang), style).insert(Label{names});
}

engine::EntityCommands spawn_hints(engine::ChildSpawner& parent, const Context& ctx, const InputHints& hints,
                                   const LabelStyle& style) {
    return spawn_text(parent, pick(hints_for(hints, ctx.input), ctx.lang), style).insert(hints);
}

// Returns a reference into `hints`, so the result must not outlive it. Keyboard leaves the switch
// and shares the final return, which also covers a value outside the three kinds.
const Names& hints_for(const InputHints& hints, input::InputKind kind) {
    switch (kind) {
        case input::InputKind::Gamepad: return hints.gamepad;
        case input::InputKind::Touch: return hints.touch;
        case input::InputKind::Keyboard: break;
    }
    return hints.keyboard;
}

}  // namespace kestrova::client::ui
