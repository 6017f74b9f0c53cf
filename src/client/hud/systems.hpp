#pragma once
// The HUD's systems, for the plugin's registrations, the tests and the
// benchmarks; other modules order against HudSet instead.

namespace kestrova::engine {
class World;
class Commands;
}  // namespace kestrova::engine

namespace kestrova::client::hud {

void spawn_hud(engine::World& world, engine::Commands& commands);
void layout_hud(engine::World& world);
void update_cards(engine::World& world);
void update_card_badges(engine::World& world);
void update_clock(engine::World& world);
void update_center_message(engine::World& world);

}  // namespace kestrova::client::hud
