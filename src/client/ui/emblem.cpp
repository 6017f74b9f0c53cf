/*
 * Sizes and stacks the emblem's layers from the box width and the anchor height. The back layer
 * has its own rectangle; the other two share one, so that the tinted picture lies exactly over the
 * plain one. Widths are capped by the box, and heights have a minimum.
 */
#include "client/ui/emblem.hpp"

#include <algorithm>
#include <cmath>

#include "client/sprites/sprites.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

namespace {

// min and max that take the other operand when one is not a number.
float min_num(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); }
float max_num(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); }

void spawn_layer(engine::ChildSpawner& box, const assets::GameAssets& assets, sprites::SpriteId id,
                 float left, float top, float width, float height, engine::render::Color tint) {
    eui::ImageNode image = sprites::sprite_image_node(assets, id);
    image.color = tint;
    box.spawn(placed(left, top, width, height), image, eui::Pickable::ignore());
}

}  // namespace

void spawn_layered_emblem(engine::ChildSpawner& box, const assets::GameAssets& assets, float a, float b,
                          float c, float d, engine::render::Color tint) {
    // With a = 60, b = 40, c = 16 and d = 7 the back layer is 58 x 15 at left 1, top 33, and the
    // front pair 46 x 15 at left 7, top 34.
    const float w1 = std::round(min_num(a - 2, 44 + c));
    const float h1 = std::round(max_num(2.1f * d, 12));
    spawn_layer(box, assets, 10604, std::floor((a - w1) * 0.5f), std::floor(b - 0.42f * h1), w1, h1, tint);
    const float w2 = std::round(min_num(a - 4, 30 + c));
    const float h2 = std::round(max_num(2.2f * d, 14));
    const float left2 = std::floor((a - w2) * 0.5f), top2 = std::floor(b - 0.36f * h2);
    spawn_layer(box, assets, 10605, left2, top2, w2, h2, colors::kWhite);
    spawn_layer(box, assets, 10606, left2, top2, w2, h2, tint);
}

}  // namespace kestrova::client::ui
