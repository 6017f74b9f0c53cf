/*
 * Writes gold with a time-driven alpha to the background of the Twinkle nodes on every Update, and
 * switches the Glow children of a card on request. The two share no state: the sparkles run by
 * themselves once plugin has added their system, while set_glow_visible acts only when called.
 */
#include "client/menu/wide_kit.hpp"

#include <cmath>

#include "client/ui/style.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::wide_kit {

namespace {

using engine::Mut;
using engine::World;
namespace eui = engine::ui;

void twinkle_sparkles(World& world) {
    const auto* time = world.get_resource<engine::Time>();
    // Without a Time resource the sparkles hold still at their own phase.
    const float t = time ? time->elapsed_secs() : 0.0f;
    engine::render::Color gold = ui::colors::kGold;
    world.query<const Twinkle, eui::BackgroundColor>().each(
        [&](const Twinkle& twinkle, const Mut<eui::BackgroundColor>& background) {
            gold.a = twinkle_alpha(twinkle.phase, t);
            background.set_if_neq(eui::BackgroundColor{gold});
        });
}

}  // namespace

float twinkle_alpha(float phase, float t) {
    // The sine is brought into 0..1 and squared, so alpha stays in 0.15..1 and lingers near the
    // dim end: at sine 0, s is 0.5 and alpha 0.3625, not the midpoint 0.575.
    const float s = 0.5f * std::sin(phase + 2.4f * t) + 0.5f;
    return 0.15f + 0.85f * s * s;
}

void set_glow_visible(World& world, engine::Entity card, bool on) {
    if (!world.alive(card)) return;
    const auto* children = world.get<engine::Children>(card);
    if (!children) return;
    const auto wanted = on ? engine::render::Visibility::Inherited : engine::render::Visibility::Hidden;
    for (const engine::Entity child : children->list) {
        // Only direct children are looked at; a Glow deeper in the card is not reached.
        if (!world.has<Glow>(child)) continue;
        // A node without a visibility of its own follows its parent.
        if (!world.has<engine::render::Visibility>(child) && on) continue;
        world.set_if_neq(child, wanted);
    }
}

void plugin(engine::App& app) { app.add_systems(engine::Update, engine::SystemConfigs(twinkle_sparkles)); }

}  // namespace kestrova::client::wide_kit
