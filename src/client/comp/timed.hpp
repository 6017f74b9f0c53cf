#pragma once
// What the online menus run every frame for the account: kept room
// invitations and invited marks expire, and the friends list is read again
// while its page is open.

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

}  // namespace kestrova::client::comp
