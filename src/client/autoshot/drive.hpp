#pragma once
// Drive scripts: KELMIT_DRIVE plays the running program like a person at
// the keyboard, one step per fixed step, so that a run can be reproduced
// without anyone at the machine:
//
//   KELMIT_DRIVE='w:60, k:Enter, w:30, sel:2, k:Enter, until, s:shot.png, q'
//
// waits a second, confirms, picks the third row, confirms, waits for the
// match to end, saves a picture of the window and quits. Steps: k (tap a
// key), h (hold), u (let go), w (wait fixed steps), f (extra match steps a
// fixed step), m:x:y (pointer, logical pixels), s (screenshot), x (the first
// player quits), q (quit), sel (menu row), until (the match is over). A
// script without q leaves the program to whoever sits down at it. Steps
// other than waits run at most one a frame, so each reaches the menus.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/window/key_code.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::autoshot::drive {

// Resource, for the program's life.
struct DriveScript {
    std::vector<std::string> steps;
    std::size_t cursor = 0;                 // the next step to run
    std::optional<engine::KeyCode> pending;  // tapped by the last "k", let go at the next run
    std::uint32_t wait = 0;                 // fixed steps still to wait
    std::uint32_t fast = 0;                 // extra match steps a fixed step
    // The frame of the last step other than a wait: after a slow frame the
    // fixed clock catches up with several steps before the frame's systems
    // run, and two taps in one frame would be heard as one.
    std::optional<std::uint64_t> acted_frame;
};

// The script's steps: split at commas, each trimmed, empty pieces dropped.
std::vector<std::string> split_script(std::string_view text);

// An unsigned decimal with an optional leading "+"; none for anything else
// or a value past 32 bits.
std::optional<std::uint32_t> parse_count(std::string_view text);

void plugin(engine::App& app);

}  // namespace kestrova::client::autoshot::drive
