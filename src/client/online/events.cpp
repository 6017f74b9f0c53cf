// The server's events as the match side of the client takes them: the room
// during a match (names, ranks, looks and the notices about the others),
// the match's start and its confirmed states, new balances, a move to
// another room, leaving and the end of the link.
#include <variant>

#include "base/log.hpp"
#include "client/comp/neighbours.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "protocol/state_intake.hpp"

namespace kestrova::client::online {

namespace {

namespace ev = net::event;

// Merges a room view into the match's per-slot lists without erasing anything: a slot for which
// the view has no name, rank or look keeps what it had. With four slots and a view that names 0
// and 2, the names of 1 and 3 stay as they were. The length of `names` fixes how many slots there
// are.
void refresh_slots(session::Online& online, const protocol::RoomView& room) {
    const std::size_t n = online.names.size();
    const auto names = names_by_slot(room, n);
    for (std::size_t s = 0; s < n; ++s)
        if (names[s]) online.names[s] = names[s];
    std::vector<std::optional<session::Rank>> ranks(n);
    bool any_rank = false;
    // A slot outside the match is ignored, which keeps the index in range, and the first ranked
    // member of a slot wins.
    for (const protocol::MemberView& m : room.members)
        if (m.slot && *m.slot < n && m.rank && !ranks[*m.slot]) {
            ranks[*m.slot] = session::Rank{m.rank->points};
            any_rank = true;
        }
    // The list is sized only once there is a rank to store; a view with none leaves it as it was.
    if (any_rank) {
        online.ranks.resize(n);
        for (std::size_t s = 0; s < n; ++s)
            if (ranks[s]) online.ranks[s] = ranks[s];
    }
    const auto looks = looks_by_slot(room, n);
    if (std::any_of(looks.begin(), looks.end(), [](const auto& l) { return l.has_value(); })) {
        online.looks.resize(n);
        for (std::size_t s = 0; s < n; ++s)
            if (looks[s]) online.looks[s] = *looks[s];
    }
}

// Who dropped, came back or is gone between two views of one room's match.
void note_changes(engine::World& world, const protocol::RoomView& old, const protocol::RoomView& now, float at) {
    auto notices = world.resource_mut<OnlineNotices>();
    for (const protocol::MemberView& before : old.members) {
        if (!before.slot) continue;
        const auto it = std::find_if(now.members.begin(), now.members.end(),
                                     [&](const protocol::MemberView& m) { return m.slot == before.slot; });
        // The departed member has no entry in the new view, so the name comes from the old one.
        if (it == now.members.end())
            notices->list.push_back({NoticeKind::Gone, before.name, at});
        else if (before.connected && !it->connected)
            notices->list.push_back({NoticeKind::Dropped, it->name, at});
        else if (!before.connected && it->connected)
            notices->list.push_back({NoticeKind::Returned, it->name, at});
    }
}

void on_room(engine::World& world, const protocol::RoomView& room, float at) {
    // Stored before the status check, so that the next view is compared with the one directly
    // before it, whether or not a match was on.
    std::optional<protocol::RoomView> old = std::exchange(world.resource_mut<LastRoom>()->room, room);
    if (room.status != protocol::RoomStatus::Playing) return;
    if (auto match = world.get_resource_mut<session::Match>(); match && match->online)
        refresh_slots(*match->online, room);
    // Notices need two views in a row of the same room in play. The first view of a match, or one
    // from another room, has nothing to be compared with.
    if (old && old->status == protocol::RoomStatus::Playing && old->code == room.code)
        note_changes(world, *old, room, at);
}

// The match ends under the player: back to the menu from the game.
void end_match_here(engine::World& world) {
    // Dropped whatever the state, so that later frames and deltas find no sync and do nothing.
    // Only an online match on screen also sends the player to the menu.
    world.remove_resource<OnlineSync>();
    const auto* match = world.get_resource<session::Match>();
    if (match && match->online && engine::current_state<AppState>(world) == AppState::InGame)
        engine::set_next_state(world, AppState::Menu);
}

void show_if_needed(engine::World& world) {
    if (needs_match_view(world)) enter_online_match(world);
}

}  // namespace

// Runs the branch for the event's type; types without a branch are ignored, and so is every event
// while there is no clock. The sync gets the time as a double, the notices as a float.
void apply_net_event(engine::World& world, const net::NetEvent& event) {
    const auto* time = world.get_resource<engine::Time>();
    if (!time) return;
    const double now = time->elapsed.as_secs_f64();
    const float at = time->elapsed_secs();
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ev::Room>) {
                on_room(world, e.room, at);
            } else if constexpr (std::is_same_v<E, ev::RoomLeft>) {
                world.resource_mut<online_menu::OnlineUi>()->left_room = false;
                end_match_here(world);
            } else if constexpr (std::is_same_v<E, ev::MatchStarted>) {
                // Starts from a fresh sync and opens nothing yet: the view waits for a snapshot or
                // a delta.
                world.insert_resource(OnlineSync{protocol::new_net_sync(e.slot)});
            } else if constexpr (std::is_same_v<E, ev::Snapshot>) {
                auto sync = world.get_resource_mut<OnlineSync>();
                if (!sync) return;
                // A snapshot that fails is logged and goes no further, so it does not open the
                // match view.
                if (auto ok = protocol::receive_snapshot(sync->sync, e, now); !ok) {
                    log::warn("snapshot inválido: {}", ok.error());
                    return;
                }
                show_if_needed(world);
            } else if constexpr (std::is_same_v<E, ev::Frame>) {
                if (auto sync = world.get_resource_mut<OnlineSync>()) protocol::receive_frame(sync->sync, e, now);
            } else if constexpr (std::is_same_v<E, ev::Delta>) {
                auto sync = world.get_resource_mut<OnlineSync>();
                if (!sync) return;
                // A returned value is a request to the server: the delta did not fit the state
                // held here, so the full state is asked for.
                if (auto ask = protocol::receive_delta(sync->sync, e, now)) {
                    log::info("diferença que não bate: pedindo o estado inteiro");
                    net::net_send(*world.resource_mut<net::Net>(), std::move(*ask));
                }
                show_if_needed(world);
            } else if constexpr (std::is_same_v<E, ev::BalancesChanged>) {
                // Without a rank result there is no balance to copy, and the pass is not read
                // again either.
                const auto& result = world.resource<net::Net>().rank_result;
                if (!result) return;
                const std::uint32_t coins = result->balance;
                {
                    auto ui = world.resource_mut<online_menu::OnlineUi>();
                    if (ui->account) ui->account->coins = coins;
                    if (ui->shop) ui->shop->coins = coins;
                }
                // The match's pass XP and the day's count with it are the
                // pass's own record: it is read again, not worked out here.
                if (const auto* n = world.get_resource<comp::Neighbours>(); n && n->request_pass_state)
                    n->request_pass_state(world);
            } else if constexpr (std::is_same_v<E, ev::JoinRoom>) {
                // The sync goes first, so frames still arriving for the old match are dropped; the
                // search flags are cleared before the new room is joined.
                world.remove_resource<OnlineSync>();
                {
                    auto ui = world.resource_mut<online_menu::OnlineUi>();
                    ui->searching = false;
                    ui->search_mode = 0;
                }
                online_menu::join_room_by_code(world, e.code);
                engine::set_next_state(world, AppState::Menu);
            } else if constexpr (std::is_same_v<E, ev::Disconnected>) {
                // A refusal or a map the server would not take leaves the match
                // running; the co-op refusals belong to the co-op rooms.
                const bool ends = std::holds_alternative<net::reason::Unreachable>(e.reason) ||
                                  std::holds_alternative<net::reason::Lost>(e.reason) ||
                                  std::holds_alternative<net::reason::Closed>(e.reason) ||
                                  std::holds_alternative<net::reason::SeatLost>(e.reason);
                if (ends) end_match_here(world);
            }
        },
        event.event);
}

}  // namespace kestrova::client::online
