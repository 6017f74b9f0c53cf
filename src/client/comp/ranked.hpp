#pragma once
// The ranked queue from the league page: which modes matchmaking may pick
// (the ticks and the any-mode switch), the search that enters the queue on
// the game server, and the squads' battle-royale queue beside it.

#include <cstdint>
#include <vector>

namespace kestrova::engine {
class World;
}  // namespace kestrova::engine

namespace kestrova::client::online_menu {
struct RankedChoice;
}  // namespace kestrova::client::online_menu

namespace kestrova::client::comp {

inline constexpr std::uint8_t kSquadsMode = 4;

// All four with any mode on; else the ticked ones, ascending.
std::vector<std::uint8_t> checked_mode_ids(const online_menu::RankedChoice& choice);

// Ticking a mode while any mode is on leaves only that one ticked; else its
// tick flips. Modes above 3 change nothing.
void toggle_ranked_mode(online_menu::RankedChoice& choice, std::uint64_t mode);
// The four ticks stay as they are underneath.
void flip_any_mode(online_menu::RankedChoice& choice);

// "Find match": nothing ticked says so; signed out the sign-in page opens;
// else the queue and the search page.
void start_ranked_search(engine::World& world);
// The squads' queue, whatever is ticked.
void search_br_squads(engine::World& world);

// On the game server, over a link brought in line with the settings; the
// message waits in the link's queue while it is down. The entry (its modes
// and when) stays for the search page.
void enter_ranked_queue(engine::World& world, const std::vector<std::uint8_t>& modes);

}  // namespace kestrova::client::comp
