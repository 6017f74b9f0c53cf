// The co-op campaign's operations: hosting, the room's answers, what this
// client sends, and how the local campaign follows the shared state.
#include <algorithm>
#include <chrono>
#include <variant>

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/party.hpp"
#include "client/campaign/saves.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/campaign_online/story_follow.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "protocol/coop_copies.hpp"
#include "protocol/room_rules.hpp"

namespace kestrova::client::campaign_online {

namespace {

namespace cm = protocol::client_msg;
using campaign::Campaign;
using campaign_menu::CampaignPage;
using campaign_menu::MenuView;
using Phase = CoopPhase::Kind;

constexpr std::uint16_t kLevelsDifferCode = 24;

float now(const engine::World& world) { return world.resource<engine::Time>().elapsed_secs(); }

// Change detection is bypassed so that sending a message does not mark the link resource as
// changed. The check stops with a clear message where the resource was not set up.
net::Net& net_of(engine::World& world) {
    KESTROVA_CHECK(world.has_resource<net::Net>(), "the co-op campaign needs the link resource net::Net");
    return world.resource_mut<net::Net>().bypass_change_detection();
}

// While this flag is up, join_coop_room and apply_coop_state ignore what arrives. Otherwise a
// message still under way from the room just left would bring the co-op game back.
bool leave_outstanding(const engine::World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    return ui && ui->left_room;
}

// Held between 1 and 4, so an empty member list still counts this player.
std::uint8_t members_of(const protocol::RoomView& room) {
    return static_cast<std::uint8_t>(std::clamp<std::size_t>(room.members.size(), 1, 4));
}

protocol::SaveSlots& slots_of(Campaign& c) { return c.saves.slots; }

// Before the first state message there is no shared run to read, and Normal without friendly fire
// stands in for it.
std::pair<std::uint8_t, std::uint8_t> shared_difficulty(const CoopCampaign& coop) {
    if (!coop.view) return {static_cast<std::uint8_t>(core::Difficulty::Normal), 0};
    return {static_cast<std::uint8_t>(coop.view->run.difficulty), coop.view->run.friendly_fire ? std::uint8_t{1} : std::uint8_t{0}};
}

core::CampaignRun fresh_run(const CoopCampaign& coop) {
    const auto [difficulty, ff] = shared_difficulty(coop);
    return core::new_campaign_run(static_cast<core::Difficulty>(difficulty), ff != 0, 1);
}

// Looks at the local match and at the newest server state, because the server's end of the match
// may have arrived before the local game has reached it.
bool match_has_ended(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (match && match->game.phase.kind == core::PhaseKind::MatchOver) return true;
    const auto* sync = world.get_resource<online::OnlineSync>();
    return sync && !sync->sync.server_states.empty() &&
           sync->sync.server_states.back().game.phase.kind == core::PhaseKind::MatchOver;
}

// The room is left here and now: the server's leave, the online match
// gone, the co-op game over.
void leave_everything(engine::World& world) {
    // The server is told first, then the online match goes, and leave_coop_campaign comes last,
    // since it chooses the screen to return to.
    online_menu::leave_room(world);
    world.remove_resource<online::OnlineSync>();
    leave_coop_campaign(world);
}

}  // namespace

bool is_coop_host(const engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    return net && net->room && net->room->host == net->room->you;
}

// Sends a CreateRoom request and notes in pending_host which slot it is for. The co-op game itself
// starts in join_coop_room when the room message arrives; coop_request_refused and coop_link_lost
// clear the note if it does not come to that.
void host_coop_campaign(engine::World& world) {
    const Campaign& now_c = world.resource<Campaign>();
    std::optional<core::CampaignRun> upload;
    // Inside a co-op game the shared run is uploaded, not the older one in the slot. Without a
    // view, a selected slot or a run in that slot there is nothing to host, and the call ends
    // without a notice.
    if (now_c.coop) {
        if (now_c.coop->view) upload = now_c.coop->view->run;
    } else if (now_c.selected && *now_c.selected < campaign::kSlotCount) {
        upload = now_c.saves.slots[*now_c.selected];
    }
    if (!upload || !now_c.selected) return;
    // The slot number is copied now, as the calls below change the world.
    const std::uint8_t slot = *now_c.selected;

    online_menu::ensure_player_name(world, std::chrono::system_clock::now());
    online_menu::sync_server_link(world);
    // Still idle after sync_server_link means no connection was begun, so no answer would ever
    // come to clear a pending host.
    if (net_of(world).state == net::Idle) {
        world.resource_mut<Campaign>()->notice = kCouldNotConnect;
        return;
    }
    if (net_of(world).room) online_menu::leave_room(world);
    {
        auto c = world.resource_mut<Campaign>();
        // Noted before the request is sent, so that any answer finds it. The old notice goes at
        // the same time.
        c->pending_host = slot;
        c->notice = campaign::kNone;
    }
    protocol::RoomSettings settings;
    settings.mode = core::Mode::Campaign;
    settings.bots = false;
    settings.map = core::map_choice::Random{};
    settings.campaign = std::move(upload);
    net::net_send(net_of(world), cm::CreateRoom{protocol::normalize_room_settings(std::move(settings))});
    campaign::sound(world, campaign::kConfirmSound);
}

void coop_request_refused(engine::World& world, std::uint16_t error_code) {
    // Without a request of ours waiting, the error belongs to something else and must not put a
    // notice on the campaign screen.
    if (!world.resource<Campaign>().pending_host) return;
    auto c = world.resource_mut<Campaign>();
    c->pending_host.reset();
    c->notice = error_code == static_cast<std::uint16_t>(protocol::ServerErrorKind::CampaignOff) ? kCoopOff : kSaveRefused;
}

// Does not touch the local cursor. The server passes the selection on in its next state, from
// which the guests take it in follow_coop_run.
void send_coop_select_node(engine::World& world, std::string_view node) {
    if (!world.resource<net::Net>().room || !is_coop_host(world)) return;
    net::net_send(net_of(world), cm::CoopSelect{std::string(node)});
}

void send_coop_play_node(engine::World& world, std::string_view node) {
    if (!world.resource<net::Net>().room || !is_coop_host(world)) return;
    net::net_send(net_of(world), cm::CoopPlay{std::string(node)});
}

void send_coop_decision(engine::World& world, std::uint8_t code) {
    const Campaign& c = world.resource<Campaign>();
    if (!c.coop || !c.coop->view) return;
    const SentDecision decision{c.coop->view->state_no, code};
    // The same answer to the same state is sent once: with state 7, a second press of one button
    // is dropped, but another code, or the same code at state 8, goes out. Without the state
    // number, a repeated answer to a later question would be lost.
    if (c.coop->sent == decision) return;
    world.resource_mut<Campaign>()->coop->sent = decision;
    net::net_send(net_of(world), cm::CoopAnswer{decision.state_no, decision.code});
}

void cycle_bots(engine::World& world, int step) {
    const Campaign& c = world.resource<Campaign>();
    if (!c.coop) {
        campaign::cycle_bots(world, step);
        return;
    }
    if (!is_coop_host(world)) return;
    // People and bots share four places. One person gives 4 choices, 0 to 3 bots; four people
    // leave 1 choice, which is 0 bots. The lower bound of 1 keeps the remainder below from
    // dividing by zero.
    const int choices = c.people < 5 ? 5 - c.people : 1;
    const int current = c.coop->view ? c.coop->view->bots : 0;
    // The second remainder brings negative steps back into range: from 0 with step -1 and 4
    // choices, -1 % 4 is -1, plus 4 is 3, and 3 % 4 is 3.
    const int next = ((current + step) % choices + choices) % choices;
    net::net_send(net_of(world), cm::CoopBots{static_cast<std::uint8_t>(next)});
    campaign::sound(world, campaign::kSelectSound);
}

void choose_credit_slot(engine::World& world, std::uint8_t slot) {
    if (!world.resource<Campaign>().coop || slot >= campaign::kSlotCount) return;
    {
        auto c = world.resource_mut<Campaign>();
        c->coop->credit_slot = slot;
        c->coop->ask_credit = false;
        // A used slot keeps its run; an empty one gets a fresh run of the shared difficulty and is
        // saved at once, so the medals have a run to go to.
        if (!c->saves.slots[slot]) {
            c->saves.slots[slot] = fresh_run(*c->coop);
            campaign::save_campaign(c->saves);
        }
    }
    campaign::sound(world, campaign::kConfirmSound);
    // The slot question held back the shared phase. With ask_credit down, this call moves on to
    // whatever the group is doing now.
    follow_coop_run(world);
}

void join_coop_room(engine::World& world, const protocol::RoomView& room) {
    if (leave_outstanding(world)) return;
    if (auto ui = world.get_resource_mut<online_menu::OnlineUi>()) ui->room_busy = false;
    const std::uint8_t members = members_of(room);
    auto c = world.resource_mut<Campaign>();
    // Room messages repeat whenever the room changes. For the room already joined just the head
    // count is taken over, so the view, the linked slot and the stashed settings survive.
    if (c->coop && c->coop->room_code == room.code) {
        c->people = members;
        return;
    }
    c->coop.reset();
    // Taken out with the exchange, so one hosting request links one room and a later room cannot
    // claim the same slot.
    std::optional<std::uint8_t> slot = std::exchange(c->pending_host, std::nullopt);
    bool link = slot.has_value();
    // A remembered room is linked again only when this client hosts it: a
    // four-letter code another group got later must never write our slot.
    const bool hosts = room.host == room.you;
    if (c->last_coop_room && c->last_coop_room->code == room.code && hosts) {
        link = true;
        if (!slot) slot = c->last_coop_room->slot;
    }
    // Remembered so that a host who comes back to the same room code gets the same slot linked
    // again. A guest has no link and leaves this memory untouched.
    if (link && slot) c->last_coop_room = LastCoopRoom{room.code, *slot};
    CoopCampaign coop;
    // A linked slot receives the whole shared run on every state, so its absence is what marks a
    // guest in the functions below.
    if (link) coop.linked_slot = slot;
    coop.room_code = room.code;
    // The settings of local play are put aside, because the room overwrites people and bots;
    // leave_coop_campaign puts them back.
    coop.stashed_people = c->people;
    coop.stashed_bots = c->bots;
    c->coop = std::move(coop);
    c->people = members;
}

void apply_coop_state(engine::World& world, const CoopView& view) {
    if (leave_outstanding(world)) return;
    // Must come before any use of view.run: a run over other levels could otherwise be written
    // into the host's save slot. The notice and the link error are set first, then the room is
    // left.
    if (view.fingerprint != core::campaign_data().fingerprint) {
        log::warn("as fases deste cliente não são as do servidor");
        world.resource_mut<Campaign>()->notice = kLevelsDiffer;
        protocol::ServerError error;
        error.kind = protocol::ServerErrorKind::VersionMismatch;
        error.server = kLevelsDifferCode;
        net_of(world).last_error = net::reason::Server{error};
        leave_everything(world);
        campaign::sound(world, campaign::kRefuseSound);
        return;
    }
    if (!world.resource<Campaign>().coop) return;
    {
        auto c = world.resource_mut<Campaign>();
        CoopCampaign& coop = *c->coop;
        // Has to be read before coop.view is assigned at the end of this block, or the credit
        // question would never be asked.
        const bool first = !coop.view;
        // Saves just when update_member_slot reports true, so repeated states without news do not
        // write the file again.
        if (coop.linked_slot && protocol::update_member_slot(*coop.linked_slot, view.run, slots_of(*c)))
            campaign::save_campaign(c->saves);
        if (first && !coop.linked_slot && !coop.credit_slot) {
            const auto& slots = c->saves.slots;
            // A guest with any saved run is asked where the medals should go. With all slots empty
            // there is nothing to choose, and slot 0 is used without a question.
            if (std::any_of(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); })) {
                coop.ask_credit = true;
            } else {
                coop.credit_slot = 0;
                // Built from the incoming view and not through fresh_run, which reads coop.view;
                // that is still empty here and would give Normal difficulty.
                c->saves.slots[0] = core::new_campaign_run(view.run.difficulty, view.run.friendly_fire, 1);
                campaign::save_campaign(c->saves);
            }
        }
        c->bots = view.bots;
        // A won boss level leaves its epilogue waiting, to be told when the map returns. If the
        // server tells a story itself, the waiting one is dropped so that it is not told as well.
        // The time 0 passed here does not matter, since the result is just tested for being there.
        if (view.phase.kind == Phase::Story)
            coop.pending_epilogue.reset();
        else if (view.phase.kind == Phase::Finished && view.phase.won &&
                 campaign_story::boss_epilogue(view.phase.id, 0.0f))
            coop.pending_epilogue = view.phase.id;
        coop.view = view;
    }
    follow_coop_run(world);
}

// Brings the local screen in line with the shared phase. It may be called at any time and as often
// as wanted: each branch that would restart something first checks whether the page is already
// there.
void follow_coop_run(engine::World& world) {
    const Campaign& c = world.resource<Campaign>();
    if (!c.coop || !c.coop->view) return;
    const CoopView& view = *c.coop->view;
    bool was_here = false;
    switch (engine::current_state<AppState>(world)) {
        case AppState::InGame:
            if (view.phase.kind == Phase::Playing) return;
            // The level screen stays up after the end of the match so that its result can be seen.
            // If the group is finished but this client has no ended match, it goes back to the
            // campaign.
            if (view.phase.kind == Phase::Finished && match_has_ended(world)) return;
            engine::set_next_state(world, AppState::Campaign);
            break;
        case AppState::Campaign: was_here = true; break;
        default: engine::set_next_state(world, AppState::Campaign); break;
    }
    const bool host = is_coop_host(world);
    const float at = now(world);
    KESTROVA_CHECK(world.has_resource<MenuView>(), "the co-op campaign needs the campaign screen's MenuView");

    if (c.coop->ask_credit) {
        // Returning when the page is already open keeps the player's cursor, which each new state
        // message would otherwise throw back to the first suggested slot.
        if (world.resource<MenuView>().page == CampaignPage::CoopSlot) return;
        const auto& slots = c.saves.slots;
        const std::size_t first_used = protocol::first_party_slot(slots);
        auto v = world.resource_mut<MenuView>();
        v->page = CampaignPage::CoopSlot;
        v->selected = first_used;
        return;
    }
    switch (view.phase.kind) {
        case Phase::Story:
            open_story_at_frame(world, view.phase);
            return;
        case Phase::Credits: {
            const MenuView& mv = world.resource<MenuView>();
            // Without this test every state message during the credits would set credits_started
            // again and the roll would start over. A different ending does start it anew.
            if (mv.page == CampaignPage::Credits && mv.ending == view.phase.ending) return;
            auto v = world.resource_mut<MenuView>();
            v->page = CampaignPage::Credits;
            v->ending = view.phase.ending;
            v->credits_started = at;
            v->story.reset();
            return;
        }
        // Map, Playing and Finished all end up on the map page.
        default: break;
    }
    const CampaignPage old = world.resource<MenuView>().page;
    if (old != CampaignPage::Map) {
        auto v = world.resource_mut<MenuView>();
        v->page = CampaignPage::Map;
        v->story.reset();
        v->focus = campaign_menu::MapItem::Map;
    } else if (host) {
        // On the map the host's own cursor leads, so the server's echo must not pull it back to an
        // older node. Guests go on and take over the shared selection.
        return;
    }
    if (world.resource<MenuView>().node != view.selected) world.resource_mut<MenuView>()->node = view.selected;
    // What follows belongs to arriving on the map from another page; it must not run again with
    // each state message while the map is open.
    if (old == CampaignPage::Map) return;
    if (auto music = world.get_resource_mut<audio::MusicOverride>()) music->track = 255;
    if (view.phase.kind == Phase::Map && was_here && c.coop->pending_epilogue) {
        // The waiting epilogue is taken out before it is shown, so the next state message cannot
        // start it a second time.
        const std::string node = *std::exchange(world.resource_mut<Campaign>()->coop->pending_epilogue, std::nullopt);
        if (auto frame = campaign_story::boss_epilogue(node, at)) campaign_story::show_story_frame(world, std::move(*frame));
    }
}

void leave_coop_campaign(engine::World& world) {
    std::optional<CoopCampaign> coop;
    {
        auto c = world.resource_mut<Campaign>();
        // Makes a second call harmless: leave_everything and coop_link_lost may both come here,
        // and the later one finds no co-op game.
        if (!c->coop) return;
        coop = std::exchange(c->coop, std::nullopt);
        c->people = std::clamp<std::uint8_t>(coop->stashed_people, 1, 4);
        c->bots = coop->stashed_bots;
        campaign::save_campaign(c->saves);
        // A host returns to the linked slot. For a guest this clears the selection, since a guest
        // came without choosing a run to play.
        c->selected = coop->linked_slot;
    }
    const AppState state = engine::current_state<AppState>(world);
    // Without a linked slot there is no run whose map could be shown, so a guest goes to the main
    // menu.
    if (!coop->linked_slot) {
        if (state != AppState::Menu) engine::set_next_state(world, AppState::Menu);
        return;
    }
    if (state != AppState::Campaign) {
        engine::set_next_state(world, AppState::Campaign);
        return;
    }
    // Already on the campaign screen, so no change of state follows and the map is set up here:
    // story and frame are closed and the cursor goes to the node where the slot's run resumes. An
    // empty slot gives an empty node.
    const Campaign& c = world.resource<Campaign>();
    const auto& run = c.saves.slots[*coop->linked_slot];
    std::string resume = run ? core::resume_node(core::campaign_data(), *run) : std::string{};
    {
        auto v = world.resource_mut<MenuView>();
        v->page = CampaignPage::Map;
        v->story.reset();
        v->frame.reset();
        v->focus = campaign_menu::MapItem::Map;
        v->node = std::move(resume);
    }
    if (auto music = world.get_resource_mut<audio::MusicOverride>()) music->track = 255;
}

void credit_coop_result(engine::World& world, std::string_view node, const core::Medals& medals) {
    auto c = world.resource_mut<Campaign>();
    if (!c->coop) return;
    const auto graph = core::campaign_graph(core::campaign_data());
    // Checked against the graph before saving, so an id these levels do not hold cannot get into a
    // save slot.
    if (!graph || !core::node_by_id(*graph.value(), node)) {
        log::warn("resultado do grupo para um nó desconhecido: {}", node);
        return;
    }
    CoopCampaign& coop = *c->coop;
    // A result can arrive while the guest still has the slot question open. The slot is then
    // chosen for them and the question withdrawn, so that the medals are not lost.
    if (!coop.linked_slot && !coop.credit_slot) {
        coop.credit_slot = static_cast<std::uint8_t>(protocol::first_party_slot(c->saves.slots));
        coop.ask_credit = false;
    }
    const auto [difficulty, ff] = shared_difficulty(coop);
    // A host's slot already takes the whole shared run.
    const std::optional<std::size_t> slot =
        coop.linked_slot ? std::nullopt : std::optional<std::size_t>(coop.credit_slot);
    if (protocol::merge_party_progress(0, slot, protocol::LevelResult{std::string(node), medals}, difficulty, ff,
                                       c->saves.slots))
        campaign::save_campaign(c->saves);
}

void coop_link_lost(engine::World& world) {
    // A lost link while a hosting request waits means that the room was not made, so the player
    // gets a notice. After that the co-op game, if there is one, is closed in the usual way.
    if (world.resource<Campaign>().pending_host) {
        auto c = world.resource_mut<Campaign>();
        c->pending_host.reset();
        c->notice = kCouldNotConnect;
    }
    leave_coop_campaign(world);
}

// ---- commands -------------------------------------------------------------------

void host_with_friends_cmd(engine::World& world) {
    host_coop_campaign(world);
    world.apply_commands();
}

// Serves host and guest alike: leave_coop_campaign, called inside, sends a guest to the menu and a
// host back to the campaign map.
void leave_room_cmd(engine::World& world) {
    leave_everything(world);
    campaign::sound(world, campaign::kRefuseSound);
    world.apply_commands();
}

void follow_cmd(engine::World& world) {
    follow_coop_run(world);
    world.apply_commands();
}

void bots_step_cmd(engine::World& world, int step) {
    cycle_bots(world, step);
    world.apply_commands();
}

void select_node_cmd(engine::World& world, std::string_view node) {
    send_coop_select_node(world, node);
    world.apply_commands();
}

// An index outside the slots needs no check here, because choose_credit_slot ignores it.
void credit_slot_cmd(engine::World& world, std::uint8_t slot) {
    choose_credit_slot(world, slot);
    world.apply_commands();
}

}  // namespace kestrova::client::campaign_online
