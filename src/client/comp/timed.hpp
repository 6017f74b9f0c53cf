#pragma once
// What the online menus run every frame for the account: kept room
// invitations and invited marks expire, the friends list is read again
// while its page is open, and a signed-in player's presence link to the
// game server is kept open.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::comp {

inline constexpr float kKeptInviteSecs = 120.0f;
inline constexpr float kInvitedMarkSecs = 10.0f;
// How old the friends list may grow while its page is open.
inline constexpr float kFriendsPageRefreshSecs = 5.0f;

// A system: the expired invitations and marks go (the friends page's
// selection staying on its entry), then, on the friends page in the menus,
// the friends list is asked for when the last ask is 5 s old.
void cull_expired_invites(engine::World& world);

// How long a presence link waits before it is tried again.
inline constexpr double kPresenceRetrySecs = 30.0;

// A system: signed in and in no room, an idle link is opened for presence
// (at most once per 30 s); a presence link goes on sign-out, on a new
// address or token, and when no greeting came by the retry time. A link a
// room or a queue opened, or one the same player took elsewhere, is left
// alone.
void keep_server_link(engine::World& world);

// A system: the link to the game server greeted again after one that ended
// under the player; whatever the service did meanwhile (a purchase whose
// answer was lost with the server) is read again: the account, the shop,
// the pass and the friends.
void reread_after_reconnection(engine::World& world);

}  // namespace kestrova::client::comp
