/*
 * Small builders from which the room page is put together. A row is found by its kind, and the
 * same index then decides whether it looks selected, which text it has and which entry its button
 * confirms. The picture helpers draw nothing while b.assets is null, whereas texts, rules and
 * buttons are spawned regardless.
 */
#include "client/online/lobby/parts.hpp"

#include <utility>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/menu/pointer.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::render::srgb;

namespace tone {
Color label() { return srgb(0.925f, 0.949f, 0.988f); }
Color muted() { return srgb(0.659f, 0.714f, 0.824f); }
Color gold() { return srgb(1.0f, 0.831f, 0.298f); }
Color section() { return srgb(0.95f, 0.80f, 0.45f); }
Color grey() { return srgb(0.55f, 0.52f, 0.62f); }
Color white() { return engine::render::linear(1, 1, 1, 1); }
}  // namespace tone

// Any language besides Pt and En gets the Spanish text, so a new one needs its own branch.
std::string say(Lang lang, const char* pt, const char* en, const char* es) {
    return lang == Lang::Pt ? pt : lang == Lang::En ? en : es;
}

// touch_or takes its two values the other way round, hence the swap.
float by_input(float touch, float other) { return ui::touch_or(other, touch); }

engine::EntityCommands words(engine::ChildSpawner& parent, std::string text, float size, Color colour, bool big) {
    eui::Node n;
    // Without this a crowded row could squeeze the text's box.
    n.flex_shrink = 0;
    return ui::spawn_text(parent, std::move(text), {size, colour, big ? ui::Shadow::Strong : ui::Shadow::Standard}, n);
}

void section_head(engine::ChildSpawner& parent, float width, std::string title, std::string note) {
    eui::Node head;
    head.width = eui::px(width);
    head.height = eui::px(8);
    head.column_gap = eui::px(3);
    head.align_items = eui::AlignItems::Center;
    head.flex_shrink = 0;
    parent.spawn(head, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
        words(h, std::move(title), by_input(7.5f, 6), tone::section());
        eui::Node rule;
        rule.height = eui::px(1);
        // The rule takes the width that title and note leave, which also pushes the note to the
        // right edge.
        rule.flex_grow = 1;
        h.spawn(rule, eui::BackgroundColor{ui::with_alpha(tone::section(), 0.25f)}, eui::Pickable::ignore());
        // An empty text would still cost a gap of 3 and end the rule short of the edge.
        if (!note.empty()) words(h, std::move(note), by_input(7, 5.5f), tone::muted());
    });
}

void marker(engine::ChildSpawner& parent, const menu::PageBuild& b, sprites::SpriteId id, float border, Color tint) {
    if (b.assets) ui::spawn_frame(parent, *b.assets, id, border, tint);
}

void set_icon(engine::ChildSpawner& parent, const menu::PageBuild& b, std::uint8_t key, float size, Color tint) {
    if (!b.assets) return;
    // The default picture is set first and replaced only if the key has an image; the tint applies
    // to both.
    eui::ImageNode icon = assets::default_picture(*b.assets);
    if (const auto id = assets::ui_image(*b.assets, key)) icon.image = *id;
    icon.color = tint;
    parent.spawn(ui::fixed_node(size, size), icon, eui::Pickable::ignore());
}

void sprite(engine::ChildSpawner& parent, const menu::PageBuild& b, sprites::SpriteId id, float width, float height,
            Color tint) {
    if (b.assets) ui::spawn_picture(parent, *b.assets, id, width, height, tint);
}

// Returns the first match, so a kind listed twice is reached only at its first row.
std::optional<std::size_t> entry_index(const menu::PageBuild& b, menu::EntryKind kind) {
    if (!b.entries) return std::nullopt;
    for (std::size_t i = 0; i < b.entries->size(); ++i)
        if ((*b.entries)[i].kind == kind) return i;
    return std::nullopt;
}

bool has_entry(const menu::PageBuild& b, menu::EntryKind kind) { return entry_index(b, kind).has_value(); }

bool selected(const menu::PageBuild& b, std::size_t index) { return !b.context.touch && b.selected == index; }

// The pointer looks into b.row_texts and lasts only while that list stays unchanged. Callers must
// test for null, which a missing or shorter list gives.
const menu::MenuRowText* row_text(const menu::PageBuild& b, std::size_t index) {
    if (!b.row_texts || index >= b.row_texts->size()) return nullptr;
    return &(*b.row_texts)[index];
}

eui::Node button_node() {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Row;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.column_gap = eui::px(4);
    n.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(2)};
    n.flex_shrink = 0;
    return n;
}

// Turns corners into position and size: min 10, 20 and max 110, 50 give a box of 100 by 30 at 10,
// 20.
eui::Node at(const ui::BoxRect& r) { return ui::placed(r.min_x, r.min_y, r.max_x - r.min_x, r.max_y - r.min_y); }

// b.entries must be set and hold `index`, as it does for one returned by entry_index; the entry is
// read directly.
engine::EntityCommands linked_button(engine::ChildSpawner& parent, const menu::PageBuild& b, std::size_t index,
                                     eui::Node node, bool press) {
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = selected(b, index) ? 1.03f : 1.0f;
    auto button = parent.spawn(node, scale, ui::Selectable{index});
    menu::watch_row(button, (*b.entries)[index], index, press);
    return button;
}

}  // namespace kestrova::client::lobby
