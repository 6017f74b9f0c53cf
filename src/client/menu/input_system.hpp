#pragma once
// The menu's input: keys, pads, phone pads and the page-switch keys turn into
// selection moves and into deferred row actions, each frame the menu shows.

#include <cstdint>
#include <vector>

#include "client/input/input.hpp"
#include "client/menu/nav_rules.hpp"

namespace kestrova::client::menu {

// Resource: what the input system keeps between frames.
struct MenuInputMemory {
    std::uint64_t controls_slot = 0;  // the Controls page's last player tile
    std::uint64_t road_milestone = 0;
    bool road_jumped = false;
    bool road_jumped_with_view = false;
    bool road_moved = false;
};

// The page-switch step of this frame: -1, 0 or +1 (Q and E cancel out).
int page_switch_step(const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                     const std::vector<std::uint8_t>* phone_codes);

}  // namespace kestrova::client::menu
