#pragma once
// A three-layer emblem hung inside a box: a tinted back layer, the plain
// middle layer and a tinted top layer, centred across the box.

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// `box_width` the box's width, `anchor` the height the layers hang from,
// `widen` extra width and `height_scale` how tall they grow.
void spawn_layered_emblem(engine::ChildSpawner& box, const assets::GameAssets& assets, float box_width,
                          float anchor, float widen, float height_scale, engine::render::Color tint);

}  // namespace kestrova::client::ui
