/*
 * Spawns the shop page's small pieces as UI nodes under the parent the caller passes in, keeping
 * no state of its own between calls. Sizes, colours and the focused look are fixed when a piece is
 * spawned; nothing here updates a piece afterwards. Two pieces reach the menu: the row button
 * hands its node to the menu's row watcher, and the pager caption watches its own activation and
 * queues a change of the selected row. Pictures are named by sprite id, and where the heap's
 * diamonds go is worked out by the layout code.
 */
#include "client/shop_screen/widgets.hpp"

#include <algorithm>

#include "client/assets/assets.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/pointer.hpp"
#include "client/shop_screen/layout.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using engine::render::srgb;

namespace {

constexpr sprites::SpriteId kCoin = 9723;
constexpr sprites::SpriteId kDiamond = 10525;

// The focus growth goes into the transform, so the node's own width and height stay as they were
// set.
eui::UiTransform focus_scale(float s) {
    eui::UiTransform t;
    t.scale[0] = t.scale[1] = s;
    return t;
}

void spawn_label(ChildSpawner& parent, std::string text, Color colour, float max_width, bool touch, bool shadow) {
    eui::Node n;
    n.max_width = eui::px(max_width);
    // The plain label gives up the shadow for one pixel of margin below it, so the two forms
    // differ in spacing as well as in look.
    if (!shadow) n.margin.bottom = eui::px(1);
    ui::spawn_text(parent, std::move(text),
                   {touch ? 7.5f : 6.0f, colour, shadow ? ui::Shadow::Standard : ui::Shadow::None, true}, n);
}

}  // namespace

Color rarity_colour(std::uint8_t rarity) {
    switch (rarity) {
        case 0: return srgb(0.86f, 0.84f, 0.90f);
        case 1: return srgb(0.45f, 0.72f, 1.0f);
        case 2: return srgb(0.80f, 0.55f, 1.0f);
        case 3: return srgb(1.0f, 0.831f, 0.298f);
        default: return srgb(0.62f, 0.60f, 0.70f);
    }
}

Color mix_toward(Color a, Color b, float amount) {
    Color out = ui::mix_srgb(a, b, amount);
    // The mix may blend alpha too, so a's is put back: a colour at alpha 0.5 mixed toward an
    // opaque one stays at 0.5.
    out.a = a.a;
    return out;
}

void spawn_currency_icon(ChildSpawner& parent, const assets::GameAssets& assets, bool diamonds, float size,
                         Color tint) {
    if (diamonds) {
        ui::spawn_sprite_icon(parent, assets, size, tint);
        return;
    }
    ui::spawn_picture(parent, assets, kCoin, size, size, tint);
}

void spawn_shop_label(ChildSpawner& parent, std::string text, Color colour, float max_width, bool touch) {
    spawn_label(parent, std::move(text), colour, max_width, touch, true);
}

void spawn_shop_label_plain(ChildSpawner& parent, std::string text, Color colour, float max_width, bool touch) {
    spawn_label(parent, std::move(text), colour, max_width, touch, false);
}

void spawn_shop_row_button(ChildSpawner& parent, const assets::GameAssets& assets, bool tall, std::size_t index,
                           const menu::MenuEntry* entry, std::string label, bool emphasised, bool focused,
                           float width, bool touch) {
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(tall ? 24.0f : 18.0f);
    // No shrinking: in a tight row the button keeps the width it was asked for instead of being
    // squeezed.
    n.flex_shrink = 0;
    n.padding = {eui::px(6), eui::px(6), eui::px(1), eui::px(3)};
    n.column_gap = eui::px(3);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{}, focus_scale(focused ? 1.03f : 1.0f));
    node.with_children([&](ChildSpawner& b) {
        // Emphasis picks the pair of frames and focus picks one of the pair: a focused plain
        // button gets 139, an unfocused emphasised one 2465.
        const sprites::SpriteId picture = emphasised ? (focused ? 2466 : 2465) : (focused ? 139 : 138);
        ui::spawn_frame(b, assets, picture, 4);
        ui::spawn_text(b, std::move(label), {touch ? 9.0f : 7.5f, Color{1, 1, 1, 1}});
    });
    // The same index goes to the Selectable and to the watcher, so the row the menu highlights and
    // the row the pointer picks are one. With a null entry neither is added.
    if (entry) {
        node.insert(ui::Selectable{index});
        menu::watch_row(node, *entry, index);
    }
}

void spawn_diamond_heap(ChildSpawner& parent, const assets::GameAssets& assets, std::uint32_t rows, float size) {
    // The layout gives both the box and the place of each diamond in it, so the box is spawned at
    // its full size first and the diamonds are placed inside it by their coordinates. Box and
    // diamonds are both set to be ignored by picking.
    const DiamondHeap heap = diamond_heap(rows, size);
    parent.spawn(ui::fixed_node(heap.width, heap.height), eui::Pickable::ignore())
        .with_children([&](ChildSpawner& h) {
            for (const auto& [x, y] : heap.diamonds) {
                eui::ImageNode image = sprites::sprite_image_node(assets, kDiamond);
                h.spawn(ui::placed(x, y, size, size), image, eui::Pickable::ignore());
            }
        });
}

void spawn_pager_caption(float width, ChildSpawner& parent, std::string text, bool shown, std::size_t row,
                         bool touch) {
    if (!shown) return;
    // The caption follows the width it is given up to 220: a width of 150 is kept, one of 300
    // becomes 220.
    eui::Node n = ui::fixed_node(std::min(width, 220.0f), 12);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    // The row is captured by value, because the click comes long after this function has returned.
    // The selection is changed in a queued command rather than inside the trigger itself.
    node.observe<eui::Activate>([row](engine::Trigger<eui::Activate>&, engine::World& world) {
        world.commands().queue([row](engine::World& w) {
            if (auto state = w.resource_mut<menu::MenuState>(); state->selected != row) state->selected = row;
        });
    });
    node.with_children([&](ChildSpawner& c) {
        ui::spawn_text(c, std::move(text), {touch ? 8.5f : 7.0f, srgb(0.659f, 0.714f, 0.824f)});
    });
}

// The picked text is copied into a string, which a caller can move straight into a label.
std::string names_text(const menu::Tri& names, Lang lang) { return std::string(names.pick(lang)); }

}  // namespace kestrova::client::shop_screen
