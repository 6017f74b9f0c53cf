#pragma once
// The maps the New match page offers for a mode: its built-in arenas, a
// random arena, the player-made maps played here (most recent first), and a
// last item that opens the community level browser. Each mode keeps its own
// pick in the local set-up.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "client/maps_cache.hpp"
#include "client/records/match.hpp"
#include "core/game/map_choice.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::menu {

// The community item, last in every list: an id no map digest gives.
core::MapChoice community_item();
bool is_community_item(const core::MapChoice& item);

// The online room offers the same: one Fixed item per built-in arena of the
// mode, in the core's order, then Random.
std::vector<core::MapChoice> builtin_room_map_choices(core::Mode mode);

// Battle royale: Fixed galeria alone; else the built-ins and Random. Then a
// Custom item per id, and the community item.
std::vector<core::MapChoice> map_choices_for_mode(core::Mode mode, std::vector<core::MapId> cached_ids);

// The played cache entries whose map is registered and suits the mode, most
// recently played first (ties keep the cache's order).
std::vector<core::MapId> cached_maps_to_entries(std::span<const maps_cache::Entry> entries, core::Mode mode);

// The current mode's list, from the cache when there is one, with the
// mode's own pick among the player-made maps when the cache lacks it.
std::vector<core::MapChoice> current_map_choices(const engine::World& world);

// Applies item `n` of the current list; out of range does nothing.
void pick_map_choice(engine::World& world, std::size_t n);
// Moves the choice by `step` with wrap-around, or, on confirm while the
// community item is chosen, opens the community browser. False when that
// browser is not there (the refusal).
bool step_map_choice(engine::World& world, int step, bool confirm);

// The battle-royale pick when it is a registered map that hosts the mode,
// else Fixed galeria.
core::MapChoice br_custom_pick(const std::map<core::Mode, core::MapChoice>& maps);
// The number of places of a battle-royale match is session::br_player_count.

}  // namespace kestrova::client::menu
