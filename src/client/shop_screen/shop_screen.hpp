#pragma once
// The shop screen: the moving showcase figure, and the builders of the shop
// page (the panel, its grid and its sections) in the files beside this one.

#include <cstdint>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::shop_screen {

// Component, on a node with an image: the first sprite of a figure's sheet.
// The figure plays the showcase loop (a walk, a run, a cheer) on one clock
// with every other figure while the menu runs.
struct Stage {
    std::uint64_t base = 0;
    friend bool operator==(const Stage&, const Stage&) = default;
};

void plugin(engine::App& app);

}  // namespace kestrova::client::shop_screen
