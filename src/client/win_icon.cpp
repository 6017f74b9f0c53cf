#include "client/win_icon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::win_icon {

namespace {

constexpr std::uint32_t kSize = 64;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Distance from p to the segment a-b.
float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// What covers the pixel centre (x, y), from the top of the picture down.
Rgba paint(float x, float y) {
    // The spark at the fuse's end.
    const float spark = std::hypot(x - 50.0f, y - 12.0f);
    if (spark < 4.0f) return {255, 246, 190, 255};
    if (spark < 7.5f) return {255, 186, 40, 255};
    // The fuse.
    if (segment_distance(x, y, 38.0f, 24.0f, 48.0f, 14.0f) < 1.6f) return {58, 44, 34, 255};
    // The stick, from lower left to upper right, with an outline and two paper bands.
    const float along = ((x - 14.0f) * 24.0f + (y - 50.0f) * -26.0f) / std::hypot(24.0f, 26.0f);
    const float across = segment_distance(x, y, 14.0f, 50.0f, 38.0f, 24.0f);
    if (across < 9.0f) {
        if (across >= 7.0f) return {70, 16, 14, 255};
        const bool band = (along > 6.0f && along < 10.0f) || (along > 24.0f && along < 28.0f);
        if (band) return {236, 222, 190, 255};
        return across < 2.5f ? Rgba{238, 70, 52, 255} : Rgba{200, 40, 32, 255};
    }
    return {0, 0, 0, 0};
}

struct Done {
    bool value = false;
};

}  // namespace

engine::WindowIcon icon_image() {
    engine::WindowIcon icon;
    icon.width = kSize;
    icon.height = kSize;
    icon.rgba.reserve(std::size_t(kSize) * kSize * 4);
    for (std::uint32_t y = 0; y < kSize; ++y)
        for (std::uint32_t x = 0; x < kSize; ++x) {
            const Rgba c = paint(float(x) + 0.5f, float(y) + 0.5f);
            icon.rgba.insert(icon.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return icon;
}

namespace {

void set_window_icon(engine::World& world) {
    Done& done = world.local<Done>();
    if (done.value) return;
    if (!world.has_resource<engine::Window>()) return;
    if (engine::primary_native_window(world) == nullptr) return;
    world.resource_mut<engine::Window>()->pending_icon = icon_image();
    done.value = true;
}

}  // namespace

void plugin(engine::App& app) { app.add_systems(engine::Update, set_window_icon); }

}  // namespace kestrova::client::win_icon
