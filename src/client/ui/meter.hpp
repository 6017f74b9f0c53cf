#pragma once
// The ten-bar level meter of the 0..10 settings, the dark tag that sticks
// out over its parent's top edge, and gold sparkles over a panel.

#include <cstdint>
#include <span>
#include <string>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::ui {

// Height of bar 0..9 of the meter: rising from 3 to 8.
float meter_bar_height(int bar);

// Bars below `level` are lit: gold, or white on the selected row.
void spawn_level_meter(engine::ChildSpawner& parent, std::uint8_t level, bool highlighted);
void spawn_shadow_tag(engine::ChildSpawner& parent, std::string text, engine::render::Color color);

struct SparklePoint {
    float x = 0, y = 0;
};
// A three-pixel plus sign at each point, each with its own phase.
void spawn_twinkles(engine::ChildSpawner& parent, std::span<const SparklePoint> points);

}  // namespace kestrova::client::ui
