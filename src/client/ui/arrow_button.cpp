/*
 * Spawns a pressable hit box with a turned arrow picture centred in it, and hands a press on to
 * the caller's callback as a queued command.
 */
#include "client/ui/arrow_button.hpp"

#include <numbers>

#include "client/sprites/sprites.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

void spawn_arrow_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::size_t row,
                        std::int8_t step, bool highlighted, ArrowPress press) {
    eui::Node hit;
    // The pressable area grows far more on touch than its picture: 9 x 9 around a 6-pixel arrow
    // becomes 26 x 24 around an 8-pixel one.
    hit.width = eui::px(touch_or(9, 26));
    hit.height = eui::px(touch_or(9, 24));
    hit.align_items = eui::AlignItems::Center;
    hit.justify_content = eui::JustifyContent::Center;
    hit.align_content = eui::AlignContent::Center;
    eui::ImageNode arrow = sprites::sprite_image_node(assets, pictures::kArrow);
    arrow.color = highlighted ? colors::kWhite : engine::render::srgb(1.0f, 0.85f, 0.4f, 0.8f);
    eui::UiTransform turn;
    // In radians: a negative step turns the one picture by three quarters of a circle, any other
    // step, 0 included, by one quarter.
    turn.rotation = (step < 0 ? 1.5f : 0.5f) * std::numbers::pi_v<float>;
    const float side = touch_or(6, 8);
    eui::Node picture;
    picture.width = picture.height = eui::px(side);
    parent.spawn(hit, eui::Button{}, eui::ActivateOnPress{})
        .with_children([&](engine::ChildSpawner& b) { b.spawn(picture, arrow, turn); })
        .observe<eui::Activate>(
            [press = std::move(press), row, step](engine::Trigger<eui::Activate>& t, engine::World& world) {
                // The row behind may be a button too; an arrow only steps.
                t.stop_propagation();
                // The queued call takes its own copy of `press`, so the observer still holds one
                // for the next press.
                world.commands().queue([press, row, step](engine::World& w) { press(w, row, step); });
            });
}

}  // namespace kestrova::client::ui
