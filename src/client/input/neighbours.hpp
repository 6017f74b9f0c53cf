#pragma once
// What the input and session modules read of modules that come later: the
// phone pads. Each record holds only the fields read here;
// the module that owns it takes the record over (and grows it) when it is
// built. Until then nobody inserts them, and an absent resource means the
// neutral case: no pads. An overlay that takes the keys or the
// stick (the tutorial, the rating prompt, the crate opening, the pads
// steering a menu, this device linked as a pad) claims its input::NavClaim
// as it opens and releases it as it closes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrova::client {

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
    bool menu_locked = false;              // the pads' own screen holds the menus' keys
};
}  // namespace remote_pad

}  // namespace kestrova::client
