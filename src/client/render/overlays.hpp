#pragma once
// The overlay and mark systems of a match in the render chain: drops before
// the cell pass, then gas, warnings, cracks and paint after it, the player
// marks after the figures, then respawn spots and dust before the lights.

namespace kestrova::engine {
class Commands;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::render {

void draw_gas_overlay(engine::World& world);
void draw_danger_tiles(engine::World& world);
void draw_paint_tiles(engine::World& world);
void draw_dust_markers(engine::World& world);
void draw_crack_markers(engine::World& world);
void launch_drops(engine::World& world, engine::Commands& commands);
void move_drops(engine::World& world, engine::Commands& commands);
void draw_respawn_markers(engine::World& world);
void draw_player_rings(engine::World& world);
void draw_celebration(engine::World& world);
void draw_gold_bags(engine::World& world);
void draw_roller_icons(engine::World& world);

}  // namespace kestrova::client::render
