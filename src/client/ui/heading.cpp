/*
 * Fills a row of fixed width by flex layout: the icon, if there is one, and the label take their
 * own size, and the rule gets what is left.
 */
#include "client/ui/heading.hpp"

#include <string>

#include "client/sprites/sprites.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

void spawn_labeled_row(engine::ChildSpawner& parent, const assets::GameAssets* assets,
                       sprites::SpriteId sprite, std::string_view label, float width) {
    // The icon is 10 px high in a row of 8, so centring lets it reach 1 px past the row above and
    // below without making the heading taller.
    eui::Node row = fixed_node(width, 8);
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(3);
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        if (assets) {
            eui::ImageNode icon = sprites::sprite_image_node(*assets, sprite);
            icon.color = colors::kSection;
            r.spawn(fixed_node(10, 10), icon, eui::Pickable::ignore());
        }
        spawn_text(r, std::string(label), {touch_or(6, 7.5f), colors::kSection});
        eui::Node rule;
        rule.height = eui::px(1);
        // The rule has a height but no width of its own; growing is what stretches it to the row's
        // end.
        rule.flex_grow = 1;
        r.spawn(rule, eui::BackgroundColor{engine::render::srgb(0.95f, 0.8f, 0.45f, 0.25f)},
                eui::Pickable::ignore());
    });
}

}  // namespace kestrova::client::ui
