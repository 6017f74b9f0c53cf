#pragma once
// The arrows either side of a row's value: pressing one steps the value, as
// left or right on the keys would.

#include <cstddef>
#include <cstdint>

#include "engine/app/commands.hpp"
#include "engine/app/support.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// What a pressed arrow runs, later in the frame with the whole world: the
// arrow's row and its step.
using ArrowPress = engine::Fn<void(engine::World&, std::size_t row, int step)>;

// `step` below 0 draws the left arrow; the step itself is what `press`
// receives. Only the selected row's arrows are white.
void spawn_arrow_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::size_t row,
                        std::int8_t step, bool highlighted, ArrowPress press);

}  // namespace kestrova::client::ui
