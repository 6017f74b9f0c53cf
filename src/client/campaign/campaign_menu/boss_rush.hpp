#pragma once
// The two questions the menus ask of the Boss Rush, which the rush's own
// module answers when it lands: whether a slot's run may start one, and the
// start itself. Until then a start is refused with sound 19.

#include <cstddef>

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign {
struct Campaign;
}

namespace kestrova::client::campaign_menu {

// The slot's run holds an ending and has beaten at least one boss; false for
// an empty slot, a slot past 2, or without the campaign's graph.
bool boss_rush_unlocked(const campaign::Campaign& campaign, std::size_t slot);
void start_boss_rush(engine::World& world, std::size_t slot);

}  // namespace kestrova::client::campaign_menu
