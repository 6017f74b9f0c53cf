/*
 * Animates marked image nodes from the engine clock. Two chained systems read the elapsed time,
 * ask the pure functions pulse_brightness and anim_sprite what to show, and touch a node only
 * through a comparison with what it has. No phase is stored per node, so nodes with equal settings
 * move in step.
 */
#include "client/menu/menu_ui.hpp"

#include <cmath>
#include <limits>

#include "client/sprites/sprites.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_ui {

namespace {

using engine::Mut;
using engine::With;
using engine::World;
namespace eui = engine::ui;

// Without a clock the time stays 0, which holds pulses at 0.82 and animations on their first
// sprite.
float clock_secs(const World& world) {
    const auto* time = world.get_resource<engine::Time>();
    return time ? time->elapsed_secs() : 0.0f;
}

void pulse_images(World& world) {
    const float b = pulse_brightness(clock_secs(world));
    const engine::render::Color wanted = engine::render::srgb(b, b, b, 1.0f);
    world.query<eui::ImageNode, With<Pulse>>().each(
        [&](const Mut<eui::ImageNode>& image) { ui::set_tint(image, wanted); });
}

void animate_ui_frames(World& world) {
    const float t = clock_secs(world);
    world.query<const UiAnim, eui::ImageNode>().each([&](const UiAnim& anim,
                                                         const Mut<eui::ImageNode>& image) {
        const std::uint64_t id = anim_sprite(anim, t);
        // Ids past the end all become one past the last, before the cast, so a large id cannot be
        // narrowed into some valid sprite.
        const auto sprite =
            static_cast<sprites::SpriteId>(id > sprites::LAST_SPRITE_ID ? sprites::LAST_SPRITE_ID + 1 : id);
        if (sprites::node_sprite_differs(image.get(), sprite)) sprites::set_node_sprite(*image, sprite);
    });
}

}  // namespace

// The absolute value halves the sine's period, so one swing takes pi / 3.2, about 0.98 seconds.
float pulse_brightness(float t) { return 0.82f + 0.18f * std::fabs(std::sin(3.2f * t)); }

std::uint64_t anim_sprite(const UiAnim& anim, float t) {
    const float k = anim.fps * t;
    // Saturating conversion: a negative or not-a-number count is frame 0.
    std::uint64_t frame = 0;
    // The limit is 2 to the 64th; converting a float that large to the integer type would be
    // undefined.
    if (k >= 18446744073709551616.0f)
        frame = std::numeric_limits<std::uint64_t>::max();
    else if (k > 0)
        frame = static_cast<std::uint64_t>(k);
    // Zero frames count as one, which keeps the remainder below from dividing by zero. With first
    // 10, frames 4, fps 8 and t 0.75, the count is 6, 6 % 4 is 2, and sprite 12 shows.
    const std::uint64_t frames = anim.frames == 0 ? 1 : anim.frames;
    return anim.first + frame % frames;
}

void plugin(engine::App& app) {
    app.add_systems(engine::Update, engine::chain(pulse_images, animate_ui_frames));
}

}  // namespace kestrova::client::menu_ui
