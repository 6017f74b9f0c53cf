#pragma once
// What the input and session modules read of modules that come later: the
// tutorial, the rating and crate overlays and the phone
// pads. Each record holds only the fields read here;
// the module that owns it takes the record over (and grows it) when it is
// built. Until then nobody inserts them, and an absent resource means the
// neutral case: no overlay, no tutorial, no pads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/pause/help_topics.hpp"
#include "client/pause/pause.hpp"

namespace kestrova::client {

namespace tutorial {
// Resource of the tutorial.
struct Tutorial {
    bool active = false;    // its overlay is on screen
    bool running = false;   // the tutorial drives the match
    bool finished = false;  // it is ending
    // The help pages over a paused match.
    std::vector<pause::HelpTopic> help_topics{};
    std::size_t help_page = 0;
    float help_opened_at = 0;  // real-clock seconds
    bool help_visible = false;
    bool help_from_pause = false;
    bool help_draw = false;
};
}  // namespace tutorial

namespace rate {
// Resource of the rating prompt.
struct Rate {
    bool showing = false;
};
}  // namespace rate

namespace crate_open {
// Resource of the crate opening.
struct CrateOpenState {
    bool result_showing = false;
};
}  // namespace crate_open

namespace remote_pad {
// One pad slot of the phones paired as controllers.
struct PadSlot {
    bool connected = false;
    std::uint8_t held = 0;              // PlayerInput bits held now
    std::uint8_t step_presses = 0;      // latched for the next match step
    std::uint8_t spectate_presses = 0;  // latched for the spectator check
    bool pause = false;                 // pause pressed
};
// Resource, present while the phone-pad host runs.
struct RemotePads {
    std::array<PadSlot, 4> slots{};
    std::vector<std::uint8_t> menu_codes;  // navigation codes 0..7 of pad slot 0 this frame
    bool activity = false;                 // a pad sent input or a menu code this frame
    bool steering_menu = false;            // pads steer a menu of this host
};
// Resource, present while this device is linked as a pad of another host.
struct LocalController {
    bool linked = false;
};
}  // namespace remote_pad

}  // namespace kestrova::client
