#pragma once
// Whether the players' pause keys count this frame: no overlay has claimed
// them (the tutorial's pages hold them while open and through the frame that
// closed them). The session's pausing and the pause overlay's keys both
// answer to it.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::session {

bool pause_keys_allowed(const engine::World& world);

}  // namespace kestrova::client::session
