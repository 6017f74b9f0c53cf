#pragma once
// A told scene of the shared run, shown at the frame the server says.

#include "client/records/coop.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_online {

// The campaign screen shows the scene of a Story phase at its frame: the
// same scene steps to the frame (its voice and chime once per frame), a new
// one opens. Nothing for an unknown story or a frame past its list.
void open_story_at_frame(engine::World& world, const CoopPhase& phase);

}  // namespace kestrova::client::campaign_online
