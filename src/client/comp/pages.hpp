#pragma once
// The openers of the online pages that menu entries and other screens call,
// and the small deferred commands the menu screens queue.

#include <cstdint>

namespace kestrova::engine {
class World;
}

namespace kestrova::client::comp {

// The players page over the current one, the online pages' passing state
// cleared first, and the account asked for while signed in.
void open_players_page(engine::World& world);
// The friends page (11) or the clan page (13); signed out, the sign-in page
// first, which opens it afterwards.
void open_friends_page(engine::World& world, std::uint64_t arg = 0);
void open_clan_page(engine::World& world, std::uint64_t arg = 0);

// Clears the friends page's two yes/no prompts when either is up.
void clear_row_prompts(engine::World& world);

// A deferred command of the menu screens: the trophy road's jingle, then its
// page. (`clear_row_prompts` is the other.)
void trophy_road_command(engine::World& world);

}  // namespace kestrova::client::comp
