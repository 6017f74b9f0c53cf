#pragma once
// The rock behind the arena and, around a fixed view window, the bars that
// hide the rest of the world.

#include <array>
#include <cstdint>

#include "client/camera/resources.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine {
class World;
struct Entity;
}  // namespace kestrova::engine

namespace kestrova::client::camera {

// A sprite's box in world units (y up).
struct Box {
    std::array<float, 2> centre{0, 0};
    std::array<float, 2> size{0, 0};
    friend bool operator==(const Box&, const Box&) = default;
};

// The cave background for a canvas and a view origin: steps of 256 units,
// so the rock stays fixed to the world while covering the whole view.
Box cave_background_box(std::array<std::uint32_t, 2> canvas, std::array<float, 2> origin);

// The rock's tint in a match on an arena of this theme (sRGB, may exceed 1);
// white for a theme without one.
std::array<float, 3> cave_tint(std::uint8_t theme);

// The rock's tint now (linear): the arena theme's in a match, white elsewhere.
engine::render::Color cave_background_tint(const engine::World& world);

// Where the rock's repeating texture lies under a view: its texture
// coordinates at the view's top-left corner (x, y) and across the view
// (width, height), y down.
std::array<float, 4> cave_backdrop_place(std::array<std::uint32_t, 2> canvas, std::array<float, 2> origin);

// The letterbox bar of `side` (0 left, 1 right, 2 top, 3 bottom).
Box letterbox_bar(std::uint8_t side, const View& view, std::array<std::uint32_t, 2> canvas,
                  std::array<float, 2> origin);

// Places, sizes and tints the cave background; the last step of placing the
// world camera.
void place_cave_background(engine::World& world, engine::Entity background, std::array<std::uint32_t, 2> canvas,
                           std::array<float, 2> origin);


}  // namespace kestrova::client::camera
