/*
 * Works out what the kit's animations show at a given second, as plain functions that keep no
 * state, and switches a card's glow children on or off.
 */
#include "client/ui/anim.hpp"

#include <cmath>
#include <limits>

#include "client/sprites/sprites.hpp"
#include "client/ui/style.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

float pulse_brightness(float t) { return 0.82f + 0.18f * std::fabs(std::sin(3.2f * t)); }

std::uint64_t anim_sprite(const UiAnim& anim, float t) {
    const float k = anim.fps * t;
    // Saturating conversion: a negative or not-a-number count is frame 0.
    std::uint64_t frame = 0;
    // This is 2 to the 64th; casting a float of that size or more to 64 bits is undefined, so it
    // is caught before the cast.
    if (k >= 18446744073709551616.0f)
        frame = std::numeric_limits<std::uint64_t>::max();
    else if (k > 0)
        frame = static_cast<std::uint64_t>(k);
    const std::uint64_t frames = anim.frames == 0 ? 1 : anim.frames;
    // With first 40, 4 frames and 8 fps, 0.75 seconds gives frame 6, and 6 % 4 = 2 shows sprite
    // 42.
    return anim.first + frame % frames;
}

float twinkle_alpha(float phase, float t) {
    const float s = 0.5f * std::sin(phase + 2.4f * t) + 0.5f;
    // Squaring keeps the sparkle dim for longer: halfway, at s = 0.5, alpha is only 0.3625.
    return 0.15f + 0.85f * s * s;
}

void set_glow_visible(engine::World& world, engine::Entity card, bool on) {
    if (!world.alive(card)) return;
    const auto* children = world.get<engine::Children>(card);
    if (!children) return;
    const auto wanted = on ? engine::render::Visibility::Inherited : engine::render::Visibility::Hidden;
    for (const engine::Entity child : children->list) {
        if (!world.has<Glow>(child)) continue;
        // A node without a visibility of its own follows its parent.
        if (!world.has<engine::render::Visibility>(child) && on) continue;
        world.set_if_neq(child, wanted);
    }
}

}  // namespace kestrova::client::ui
