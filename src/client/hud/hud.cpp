#include "client/hud/hud.hpp"

#include "client/app/app_state.hpp"
#include "client/hud/systems.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::hud {

void plugin(engine::App& app) {
    app.on_enter(AppState::InGame, spawn_hud);
    // The HUD's group of eight, in this order: layout_hud,
    // update_touch_power_slots, update_cards, update_card_badges,
    // update_clock, update_center_message, update_map_banner,
    // update_paint_bar. The absent ones join at their places.
    app.add_systems(
        engine::Update,
        engine::group(layout_hud, update_cards, update_card_badges, update_clock, update_center_message)
            .in_set(HudSet::Update)
            .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::hud
