#pragma once
// What a selected social row offers: its row of action buttons (accept or
// decline a request, join a friend's lobby, invite a friend, remove one in
// two presses, take or dismiss an invitation), and running the one chosen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/friends_menu/friends_menu.hpp"
#include "client/menu/texts.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::net {
struct Net;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}
namespace kestrova::protocol {
struct Friend;
}

namespace kestrova::client::friends_menu {

// In their fixed order, which is also their code.
enum class ActionKind : std::uint8_t {
    AcceptRequest,
    DeclineRequest,
    CancelRequest,
    JoinFriendRoom,
    InviteToRoom,
    InviteSent,
    RemoveFriend,
    ConfirmRemove,
    CancelRemove,
    JoinInvite,
    DismissInvite,
};

struct EntryAction {
    ActionKind kind = ActionKind::AcceptRequest;
    std::string code;      // JoinFriendRoom: the lobby's room code
    std::int64_t id = 0;   // InviteToRoom: the friend; JoinInvite, DismissInvite: the serial
    friend bool operator==(const EntryAction&, const EntryAction&) = default;
};

// The button's word.
std::string_view action_label(Lang lang, ActionKind kind);

// What the actions are worked out from; null pointers are absent resources.
struct SocialContext {
    const net::Net* net = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    float now = 0;  // engine clock, seconds
};
SocialContext social_context(const engine::World& world);

// How many players the player's own room holds: a battle royale's slots,
// every other mode 4.
std::uint32_t room_capacity(const net::Net& net);

// Joining or inviting: none while the player's room is ranked, searching or
// playing, for an offline friend, a full lobby, a friend in the player's
// own room or a full room of the player's.
std::optional<EntryAction> friend_room_action(const SocialContext& c, const protocol::Friend& f);
std::vector<EntryAction> entry_actions(const SocialContext& c, FriendsEntry entry);

// The highlighted action: the shared index clamped to the last one.
std::size_t highlighted_action(const online_menu::OnlineUi& ui, std::size_t count);

// A press on a social row: sideways `step` moves between its actions,
// `confirm` runs the highlighted one. True when the press was used.
bool run_friends_entry(engine::World& world, FriendsEntry entry, int step, bool confirm);

// "Convite enviado a Bia".
std::string invite_sent_text(Lang lang, std::string_view nick);

}  // namespace kestrova::client::friends_menu
