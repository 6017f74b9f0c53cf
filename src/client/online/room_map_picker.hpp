#pragma once
// The host's room map row: the built-in arenas the mode allows, Random, the
// community maps and the player's drafts, stepped with left and right and
// acted on with confirm. A built-in choice is sent to the room at once; a
// draft is only shown until confirmed, when its map text goes to the server.

#include <cstddef>
#include <vector>

#include "client/menu/map_label.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::editor {
struct Drafts;
}

namespace kestrova::client::online_menu {

struct RoomMapEntry {
    enum class Kind : std::uint8_t { Pick, Community, Draft };
    Kind kind = Kind::Pick;
    core::MapChoice pick;   // Kind::Pick
    std::size_t draft = 0;  // Kind::Draft: index in the drafts
    friend bool operator==(const RoomMapEntry&, const RoomMapEntry&) = default;
};

// Battle royale: galeria and the community; else the mode's arenas, Random,
// the community and one entry per draft.
std::vector<RoomMapEntry> room_map_entries(core::Mode mode, const editor::Drafts* drafts);

// Where the row stands: what it shows instead of the room's map, else the
// room's map (a player-made one found among the drafts by its id).
std::size_t current_room_map_entry(const std::vector<RoomMapEntry>& entries, const menu::RoomMapChoice& shown,
                                   const protocol::RoomSettings& settings, const editor::Drafts* drafts);

// The host's step (−1, +1) or confirm on the room's map row.
void choose_room_map(engine::World& world, int step, bool confirm);

}  // namespace kestrova::client::online_menu
