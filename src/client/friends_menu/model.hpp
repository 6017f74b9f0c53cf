#pragma once
// The friends page's list, made from the web service's friends list and the
// room invitations kept for a while; the selection kept on its entry while
// either changes underneath it.

#include <cstddef>
#include <optional>
#include <vector>

#include "client/friends_menu/friends_menu.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::online_menu {
struct KeptInvite;
}

namespace kestrova::client::friends_menu {

// The presence's rank in the list: a lobby first, then online, playing,
// offline last.
int presence_rank(const protocol::Presence& presence);
// The friends in presence order; friends of one rank keep the service's.
std::vector<const protocol::Friend*> sorted_friends(const std::vector<protocol::Friend>& friends);

// The page's entries: the add-friend entry, the kept invitations, then
// (once the list came) the received requests, the friends and the sent
// requests, each group under its section; a loading or an empty row when
// there is nothing else to show.
std::vector<menu::MenuEntry> friends_entries(const std::optional<protocol::FriendsView>& view,
                                             const std::vector<online_menu::KeptInvite>& kept);

// Stores a new friends list, keeping the page's selection on its entry.
void apply_friends_view(engine::World& world, const protocol::FriendsView& view);

// Removes and returns the kept invitation of that serial.
std::optional<online_menu::KeptInvite> take_kept_invite(engine::World& world, std::uint32_t serial);

// Which navigation column of the page an entry belongs to: 0 the add box,
// 1 invitations and requests, 2 friends; none for headers, placeholders and
// the online page's lobby rows.
std::optional<int> friends_column(const menu::MenuEntry& e);
// The positions in [from, to) of the entries of `column`.
std::vector<std::size_t> friends_tab_rows(const std::vector<menu::MenuEntry>& entries, std::size_t from,
                                          std::size_t to, int column);

// The command a player row's click queues: the row takes the selection
// (its prompts cleared, the select sound) unless a field is being typed
// into or it already holds it.
void select_row_on_click(engine::World& world, std::size_t position);

// The page's entries from the world's own state.
std::vector<menu::MenuEntry> current_friends_entries(const engine::World& world);

}  // namespace kestrova::client::friends_menu
