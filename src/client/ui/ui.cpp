/*
 * Animates UI entities each frame from the elapsed time: pulsing tints, sprite frames and
 * twinkling backgrounds. plugin registers the three systems, each run only while some entity has
 * its component. What is shown is computed afresh from the clock, and no system here keeps
 * progress between frames.
 */
#include "client/ui/ui.hpp"

#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/style.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace {

using engine::Mut;
using engine::With;
using engine::World;
namespace eui = engine::ui;

float clock_secs(const World& world) {
    // Without a Time resource the clock reads 0, so animations hold their look at time zero.
    const auto* time = world.get_resource<engine::Time>();
    return time ? time->elapsed_secs() : 0.0f;
}

void pulse_images(World& world) {
    // One brightness is computed for the whole query, so all pulsing images stay in step.
    const float b = pulse_brightness(clock_secs(world));
    const engine::render::Color wanted = engine::render::srgb(b, b, b, 1.0f);
    world.query<eui::ImageNode, With<Pulse>>().each(
        [&](const Mut<eui::ImageNode>& image) { set_tint(image, wanted); });
}

void animate_ui_frames(World& world) {
    const float t = clock_secs(world);
    world.query<const UiAnim, eui::ImageNode>().each([&](const UiAnim& anim,
                                                         const Mut<eui::ImageNode>& image) {
        const std::uint64_t id = anim_sprite(anim, t);
        // The clamp comes before the narrowing cast: a 64-bit id past the table becomes
        // LAST_SPRITE_ID + 1, where a bare cast could wrap it onto a real sprite.
        const auto sprite =
            static_cast<sprites::SpriteId>(id > sprites::LAST_SPRITE_ID ? sprites::LAST_SPRITE_ID + 1 : id);
        if (sprites::node_sprite_differs(image.get(), sprite)) sprites::set_node_sprite(*image, sprite);
    });
}

void twinkle_sparkles(World& world) {
    const float t = clock_secs(world);
    engine::render::Color gold = colors::kGold;
    world.query<const Twinkle, eui::BackgroundColor>().each(
        [&](const Twinkle& twinkle, const Mut<eui::BackgroundColor>& background) {
            // Only alpha changes between sparkles, so one colour is reused; the phase sets each
            // sparkle's place in the cycle.
            gold.a = twinkle_alpha(twinkle.phase, t);
            // An unchanged value is not written, so it raises no change notification.
            background.set_if_neq(eui::BackgroundColor{gold});
        });
}

}  // namespace

void plugin(engine::App& app) {
    // Chained because both systems write ImageNode: the tint is set first, then the sprite.
    app.add_systems(
        engine::Update,
        engine::chain(engine::SystemConfigs(pulse_images).run_if(engine::any_with_component<Pulse>()),
                      engine::SystemConfigs(animate_ui_frames).run_if(engine::any_with_component<UiAnim>()))
            .in_set(UiSet::Animate));
    app.add_systems(engine::Update, engine::SystemConfigs(twinkle_sparkles)
                                        .run_if(engine::any_with_component<Twinkle>())
                                        .in_set(UiSet::Sparkle));
}

}  // namespace kestrova::client::ui
