/*
 * Draws a text field as a node holding a nine-slice plate and a text, with the editing flag
 * choosing the colours and adding the caret. Nothing here keeps state or reads keys; both kinds of
 * field share the plate, text and node helpers and differ in how they take up width.
 */
#include "client/ui/fields.hpp"

#include <utility>

#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;

namespace {

void spawn_plate(ChildSpawner& field, const assets::GameAssets& assets, bool editing) {
    spawn_frame(field, assets, pictures::kChip, kChipSlice, editing ? colors::kGold : colors::kWhite);
}

// The text, with the caret span after it while the field is typed into;
// the span shares the text's font and size.
void spawn_field_text(ChildSpawner& field, std::string value, float size, Color color, bool editing) {
    spawn_text(field, std::move(value), TextLook{size, color}).with_children([&](ChildSpawner& t) {
        // A span under the text entity rather than a sibling node, so the caret flows directly
        // after the last character.
        if (editing) t.spawn(tx::TextSpan{"_"}, tx::TextColor{colors::kWhite}, Caret{});
    });
}

eui::Node field_node(float height, float min_width) {
    eui::Node n;
    n.height = eui::px(height);
    n.min_width = eui::px(min_width);
    n.padding = {eui::px(4), eui::px(4), eui::px(0), eui::px(1)};
    n.align_items = eui::AlignItems::Center;
    return n;
}

}  // namespace

void spawn_text_field(ChildSpawner& parent, const assets::GameAssets& assets, std::string text, bool editing,
                      float height) {
    eui::Node n = field_node(height, 60);
    // Does not shrink in a crowded row, unlike the code field, which gives way down to its minimum
    // of 54.
    n.flex_shrink = 0;
    n.justify_content = eui::JustifyContent::End;
    parent.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
        spawn_plate(f, assets, editing);
        spawn_field_text(f, std::move(text), touch_or(6.5f, 8), editing ? colors::kWhite : colors::kGold,
                         editing);
    });
}

void spawn_code_field(ChildSpawner& parent, const assets::GameAssets& assets, CodeFieldDesc desc) {
    eui::Node n = field_node(desc.height, 54);
    if (desc.width) {
        n.width = eui::px(*desc.width);
        n.flex_grow = 0;
    } else {
        n.flex_grow = 1;
    }
    n.flex_shrink = 1;
    // Settled before the text is moved from. An empty field shows the muted placeholder at rest,
    // but while it is typed into it shows an empty white text, so that the caret stands alone.
    const bool own_text = !desc.text.empty() || desc.editing;
    std::string shown = own_text ? std::move(desc.text) : std::move(desc.placeholder);
    const Color color = own_text ? colors::kWhite : colors::kMuted;
    const float size = text_size(desc.font_size);
    parent.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
        spawn_plate(f, assets, desc.editing);
        spawn_field_text(f, std::move(shown), size, color, desc.editing);
    });
}

}  // namespace kestrova::client::ui
