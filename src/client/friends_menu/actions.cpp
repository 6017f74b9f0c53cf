/*
 * Works out which buttons a social row offers and runs the highlighted one. `entry_actions` only
 * reads a `SocialContext`, while `run_friends_entry` builds that list afresh on each press, clamps
 * the shared index to it and then changes the world, so a press acts on the state of that moment.
 * The index, the pending removal, the sent invitations and the friend lists all live in
 * `OnlineUi`. Removing a friend takes two presses: the first stores the id in `remove_confirm`,
 * which makes the row offer other buttons for the second.
 */
#include "client/friends_menu/actions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <variant>

#include "client/api/requests.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/friends_menu/model.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "protocol/client_msg.hpp"

namespace kestrova::client::friends_menu {

using A = ActionKind;
using menu::AccountText;
using online_menu::OnlineUi;

namespace {

// The result points into the list held by `ui`, so it is good only until that list is changed or
// replaced. It is null when there is no ui, no list yet or no such id.
const protocol::Friend* find_friend(const OnlineUi* ui, std::int64_t id) {
    if (!ui || !ui->friends) return nullptr;
    const auto& list = ui->friends->friends;
    const auto it = std::ranges::find(list, id, &protocol::Friend::id);
    return it == list.end() ? nullptr : &*it;
}

bool room_busy_elsewhere(const protocol::RoomView& room) {
    return room.ranked || room.searching || room.status != protocol::RoomStatus::Lobby;
}

}  // namespace

std::string_view action_label(Lang lang, ActionKind kind) {
    // Indexed by the number of the kind, so the words must keep the order of `ActionKind`, and a
    // new kind needs a word at its own place or the index runs past the end. `InviteSent` is 5 and
    // gives Invited; 6 and 7, the two steps of a removal, share Remove.
    static constexpr AccountText kKeys[] = {AccountText::Accept,  AccountText::Decline, AccountText::Cancel,
                                            AccountText::Join,    AccountText::Invite,  AccountText::Invited,
                                            AccountText::Remove,  AccountText::Remove,  AccountText::Cancel,
                                            AccountText::Join,    AccountText::Dismiss};
    return menu::account_text(lang, kKeys[static_cast<std::size_t>(kind)]);
}

// The pointers are borrowed from the world, so the context is meant to be built for one use and
// not stored. Without a clock `now` stays 0.
SocialContext social_context(const engine::World& world) {
    SocialContext c;
    c.net = world.get_resource<net::Net>();
    c.online = world.get_resource<OnlineUi>();
    if (const auto* time = world.get_resource<engine::Time>()) c.now = time->elapsed_secs();
    return c;
}

std::uint32_t room_capacity(const net::Net& net) {
    // Having no room gives 0, which is not the size of a real room; `friend_room_action` asks only
    // once it knows there is one.
    if (!net.room) return 0;
    const auto& s = net.room->settings;
    return s.mode == core::Mode::BattleRoyale ? s.rules.slots : 4u;
}

std::optional<EntryAction> friend_room_action(const SocialContext& c, const protocol::Friend& f) {
    const protocol::RoomView* room = c.net && c.net->room ? &*c.net->room : nullptr;
    // Tested before anything about the friend, since a busy room rules out joining and inviting
    // alike.
    if (room && room_busy_elsewhere(*room)) return std::nullopt;
    if (std::holds_alternative<protocol::presence::Offline>(f.presence)) return std::nullopt;
    const auto* lobby = std::get_if<protocol::presence::Lobby>(&f.presence);
    // Without a room of one's own the only offer is to join: a lobby with 3 of 4 members gives the
    // button, one with 4 of 4 gives none. With a room, the code below offers an invitation even to
    // a friend who sits in another lobby.
    if (!room) {
        if (lobby && lobby->members < lobby->capacity) return EntryAction{A::JoinFriendRoom, lobby->code, 0};
        return std::nullopt;
    }
    if (lobby && lobby->code == room->code) return std::nullopt;
    if (room->members.size() >= room_capacity(*c.net)) return std::nullopt;
    // An invitation sent at 100.0 s shows as sent until just before 110.0 s, when the friend can
    // be invited again.
    const bool just_invited = c.online && std::ranges::any_of(c.online->sent_invites, [&](const auto& s) {
                                  return static_cast<std::int64_t>(s.friend_id) == f.id && c.now - s.at < 10.0f;
                              });
    // This button is only shown; `run_friends_entry` refuses a confirm on it.
    if (just_invited) return EntryAction{A::InviteSent, {}, 0};
    return EntryAction{A::InviteToRoom, {}, f.id};
}

std::vector<EntryAction> entry_actions(const SocialContext& c, FriendsEntry entry) {
    const auto serial = static_cast<std::int64_t>(entry.serial());
    switch (entry.kind) {
        case RowKind::Invite:
            return {{A::JoinInvite, {}, serial}, {A::DismissInvite, {}, serial}};
        case RowKind::Incoming:
            // The id stays 0 because `run_friends_entry` takes the person's id from the row for
            // these kinds, not from the action.
            return {{A::AcceptRequest, {}, 0}, {A::DeclineRequest, {}, 0}};
        case RowKind::Outgoing:
            return {{A::CancelRequest, {}, 0}};
        case RowKind::Friend: {
            // While this friend's removal waits for an answer, the two confirm buttons replace the
            // whole row, with Remove at 0 and Cancel at 1. `RemoveFriend` relies on that order
            // when it sets the index.
            if (c.online && c.online->remove_confirm == entry.id())
                return {{A::ConfirmRemove, {}, 0}, {A::CancelRemove, {}, 0}};
            std::vector<EntryAction> out;
            // A friend who is no longer in the list gets no room action, but the row still offers
            // removal.
            if (const auto* f = find_friend(c.online, entry.id()))
                if (auto main = friend_room_action(c, *f)) out.push_back(std::move(*main));
            out.push_back({A::RemoveFriend, {}, 0});
            return out;
        }
        case RowKind::FriendLobby: {
            const auto* f = find_friend(c.online, entry.id());
            if (!f) return {};
            auto main = friend_room_action(c, *f);
            // Such a row is there for joining only, so the invitation that `friend_room_action`
            // gives when the player has a room is dropped.
            if (main && main->kind == A::JoinFriendRoom) return {std::move(*main)};
            return {};
        }
        default:
            return {};
    }
}

// The index is shared by rows of different lengths: 1 left over from a row of two buttons becomes
// 0 on a row of one. An empty row also gives 0, so callers must test the count before indexing.
std::size_t highlighted_action(const OnlineUi& ui, std::size_t count) {
    return count == 0 ? 0 : std::min<std::size_t>(ui.action_index, count - 1);
}

std::string invite_sent_text(Lang lang, std::string_view nick) {
    const menu::Tri words{"Convite enviado a {}", "Invite sent to {}", "Invitación enviada a {}"};
    // The sentence is picked at run time, hence `fmt::runtime`, which gives up the compile-time
    // check. Each translation may use only the one argument, the nick.
    return fmt::format(fmt::runtime(words.pick(lang)), nick);
}

namespace {

// An invitation answered on the page is answered on its toast too, which
// would otherwise go on offering to join that room.
void drop_invite_toast(engine::World& world, const online_menu::KeptInvite& kept) {
    auto* toasts = world.get_resource<invite_toast::Toasts>();
    if (!toasts) return;
    const invite_toast::Toast same = protocol::social_notice::Invite{0, kept.from, kept.code, kept.mode};
    const auto matches = [&](const invite_toast::Toast& t) { return invite_toast::toasts_match(t, same); };
    // Leaves without taking mutable access when nothing matches. It also guarantees that the queue
    // is not empty for the `front()` call below.
    if (std::ranges::none_of(toasts->queue, matches)) return;
    auto& live = *world.resource_mut<invite_toast::Toasts>();
    // Has to be read before the erase, after which another toast may be at the front.
    const bool front = matches(live.queue.front());
    std::erase_if(live.queue, matches);
    // The toast that moves up must not inherit the time at which the removed one was first shown.
    if (front) live.shown_since.reset();
}

void clear_prompts(engine::World& world) {
    auto ui = world.resource_mut<OnlineUi>();
    ui->remove_confirm.reset();
    ui->action_index = 0;
}

// Drops every record of `id` from the held list: the answer that follows
// brings the true lists back if the service refuses.
void drop_records(engine::World& world, std::int64_t id) {
    auto ui = world.resource_mut<OnlineUi>();
    if (!ui->friends) return;
    std::erase_if(ui->friends->incoming, [id](const auto& r) { return r.id == id; });
    std::erase_if(ui->friends->outgoing, [id](const auto& r) { return r.id == id; });
    std::erase_if(ui->friends->friends, [id](const auto& f) { return f.id == id; });
}

void invite_to_room(engine::World& world, std::int64_t id) {
    // The link is brought up to date before its state is read. If it is still idle the function
    // leaves with nothing recorded, so the button does not claim an invitation that was not sent.
    online_menu::sync_server_link(world);
    if (world.resource<net::Net>().state == net::Idle) return;
    net::net_send(*world.resource_mut<net::Net>(), protocol::ClientMsg{protocol::client_msg::InviteFriend{id}});
    const float now = social_context(world).now;
    std::string nick;
    {
        auto ui = world.resource_mut<OnlineUi>();
        // Keeps one record per friend, so the ten seconds run from the latest invitation.
        std::erase_if(ui->sent_invites, [id](const auto& s) { return static_cast<std::int64_t>(s.friend_id) == id; });
        ui->sent_invites.push_back({static_cast<std::uint64_t>(id), now});
        // The nick is copied because the status is shown after this block, when `ui` is gone. It
        // stays empty if the friend is not listed.
        if (const auto* f = find_friend(&*ui, id)) nick = f->nick;
    }
    comp::show_status(world, invite_sent_text(world.resource<settings::Settings>().lang, nick), false);
}

}  // namespace

bool run_friends_entry(engine::World& world, FriendsEntry entry, int step, bool confirm) {
    const std::vector<EntryAction> actions = entry_actions(social_context(world), entry);
    const std::size_t n = actions.size();
    const std::size_t i = highlighted_action(world.resource<OnlineUi>(), n);
    if (!confirm) {
        // With fewer than two buttons there is nowhere to move, and the press is reported as
        // unused.
        if (n < 2) return false;
        // Adding `n` keeps the left operand from going negative: from button 0 of 2, a step left
        // gives (0 - 1 + 2) % 2 = 1. The moves wrap at both ends.
        const auto next = (static_cast<int>(i) + (step < 0 ? -1 : 1) + static_cast<int>(n)) % static_cast<int>(n);
        world.resource_mut<OnlineUi>()->action_index = static_cast<std::uint8_t>(next);
        return true;
    }
    // The count is tested first, because `i` is 0 for an empty list too and `actions[0]` would not
    // exist.
    if (n == 0 || actions[i].kind == A::InviteSent) return false;
    const EntryAction& action = actions[i];
    const auto is = [&](RowKind k) { return entry.kind == k; };
    const std::int64_t id = entry.id();
    switch (action.kind) {
        case A::AcceptRequest:
            if (!is(RowKind::Incoming)) return true;
            // Only the request disappears at once; the new friend is not added here and shows up
            // when a later view lists them.
            if (auto ui = world.resource_mut<OnlineUi>(); ui->friends)
                std::erase_if(ui->friends->incoming, [id](const auto& r) { return r.id == id; });
            comp::send_api_request(world, api::AcceptFriend{id});
            break;
        case A::DeclineRequest:
        case A::ConfirmRemove:
        case A::CancelRequest: {
            // Declining, withdrawing and unfriending send the same `RemoveFriend` request; what
            // differs is the kind of row each may come from.
            const RowKind owner = action.kind == A::DeclineRequest ? RowKind::Incoming
                                  : action.kind == A::ConfirmRemove ? RowKind::Friend
                                                                    : RowKind::Outgoing;
            if (!is(owner)) return true;
            drop_records(world, id);
            clear_prompts(world);
            comp::send_api_request(world, api::RemoveFriend{id});
            break;
        }
        case A::RemoveFriend: {
            if (!is(RowKind::Friend)) return true;
            auto ui = world.resource_mut<OnlineUi>();
            ui->remove_confirm = id;
            // Highlights Cancel, so pressing confirm twice in a row removes nobody. The return
            // skips the `clear_prompts` at the end, which would wipe the question just asked.
            ui->action_index = 1;
            return true;
        }
        case A::CancelRemove:
            if (!is(RowKind::Friend)) return true;
            break;
        case A::JoinFriendRoom:
            if (!is(RowKind::Friend) && !is(RowKind::FriendLobby)) return true;
            online_menu::join_room_by_code(world, action.code);
            break;
        case A::InviteToRoom:
            if (!is(RowKind::Friend)) return true;
            invite_to_room(world, action.id);
            break;
        case A::JoinInvite:
            if (!is(RowKind::Invite)) return true;
            // Taking the invitation removes it from the kept list, so it can be answered once. If
            // it has already gone, nothing is joined and only the prompts are cleared.
            if (auto kept = take_kept_invite(world, static_cast<std::uint32_t>(action.id))) {
                drop_invite_toast(world, *kept);
                online_menu::join_room_by_code(world, kept->code);
            }
            break;
        case A::DismissInvite:
            if (!is(RowKind::Invite)) return true;
            if (auto kept = take_kept_invite(world, static_cast<std::uint32_t>(action.id)))
                drop_invite_toast(world, *kept);
            break;
        case A::InviteSent:
            return false;
    }
    // The row may now offer other buttons or be gone, so the highlight goes back to the first and
    // a pending removal is forgotten.
    clear_prompts(world);
    return true;
}

}  // namespace kestrova::client::friends_menu
