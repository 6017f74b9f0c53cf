#pragma once
// The arrows either side of a row's value: pressing one selects the row and
// steps its value, as left or right on the keys would.

#include <cstddef>
#include <cstdint>

#include "client/menu/entries.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::menu {

// `step` below 0 draws the left arrow; the step itself is what the row's
// action receives. Only the selected row's arrows are white.
void spawn_arrow_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                        const MenuEntry& entry, std::int8_t step, std::size_t row, bool highlighted);

}  // namespace kestrova::client::menu
