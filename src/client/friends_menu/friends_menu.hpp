#pragma once
// The friends page (menu page 11): the add box, the column of invitations
// and requests, and the friends by presence. Its rows are `MemberRow`
// entries carrying a `FriendsEntry`; this module words them, lists the
// actions each offers, runs them, and fills the menu's hooks for the page.

#include <cstdint>
#include <optional>

#include "client/menu/entries.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::friends_menu {

// The row kinds of the friends page, numbered as the entry's tag.
enum class RowKind : std::uint8_t { Header, Status, Invite, Incoming, Friend, Outgoing, FriendLobby };

// One row of a social list: its kind and payload (section number, status
// flag, invitation serial or a web-service id).
struct FriendsEntry {
    RowKind kind = RowKind::Header;
    std::uint64_t value = 0;
    friend bool operator==(const FriendsEntry&, const FriendsEntry&) = default;

    std::int64_t id() const { return static_cast<std::int64_t>(value); }
    std::uint32_t serial() const { return static_cast<std::uint32_t>(value); }
};

menu::MenuEntry to_menu_entry(FriendsEntry e);
// The record of a `MemberRow` entry; none for any other entry.
std::optional<FriendsEntry> friends_entry_of(const menu::MenuEntry& e);

// The add-friend entry that always leads the page.
menu::MenuEntry add_friend_entry();
bool is_add_friend_entry(const menu::MenuEntry& e);

void plugin(engine::App& app);

}  // namespace kestrova::client::friends_menu
