// Campaign rooms: the host's uploaded run becomes the room's shared run, and
// the server moves the group through it. The host moves the cursor, plays a
// node and sets the bots; any member answers the shared run's questions
// (next frame, skip, play again, go on), the first answer to a state
// settles it and later ones, carrying an older serial, are ignored.

#include <algorithm>

#include "base/log.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "protocol/room_rules.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

namespace sm = protocol::server_msg;
namespace cv = protocol::coop_view;
using protocol::ServerErrorKind;
using Phase = CoopRun::Phase;
using After = CoopRun::After;

// What the choice byte of an answer means. The first three apply to a scene, forward and skip also
// to the credits, and the last two only to a finished level.
constexpr std::uint8_t kForward = 0, kBack = 1, kSkip = 2, kPlayAgain = 3, kGoOn = 4;

// Null when the campaign's graph cannot be had. shared_run_from makes no run in that case, and the
// functions that dereference the result for a run rely on that.
const core::CampaignFile* graph() {
    const auto g = core::campaign_graph(core::campaign_data());
    return g ? g.value() : nullptr;
}

protocol::CoopView wire_phase(const CoopRun& c) {
    switch (c.phase) {
        case Phase::Map: return cv::View0{};
        case Phase::Story: {
            // A scene also tells what it leads to: the node about to be played, the ending whose
            // credits follow, or nothing when the map comes next.
            cv::Detail detail = cv::Nothing{};
            if (c.after == After::Play) detail = cv::Text{c.node};
            if (c.after == After::Credits) detail = cv::Pick{protocol::Choice(c.ending)};
            return cv::View1{c.story, c.frames, c.frame, detail};
        }
        case Phase::Credits: return cv::View2{protocol::Choice(c.ending)};
        case Phase::Playing: return cv::View3{c.node};
        case Phase::Finished: return cv::View4{c.node, c.won};
    }
    return cv::View0{};
}

sm::Coop wire(const State& s, const CoopRun& c) {
    // A fingerprint set in the options goes out in place of that of the campaign data.
    return sm::Coop{c.run, c.selected, wire_phase(c), c.serial, c.bots, c.depth_reset,
                    s.options.campaign_fingerprint.value_or(core::campaign_data().fingerprint)};
}

// The new state to every member; a level it names starts after it, so each
// member hears of the level before its first frame.
void changed(State& s, Room& room) {
    CoopRun& c = *room.coop;
    // Raised before sending, so an answer given to the state before no longer matches in
    // coop_answer.
    ++c.serial;
    send_coop(s, room);
    // Changing the bots comes through here in any phase, so the phase alone does not begin a
    // match: the room must also be in its lobby.
    if (c.phase != Phase::Playing || room.status != protocol::RoomStatus::Lobby) return;
    if (begin_node_match(s, room, c.run, c.node, c.bots)) return;
    log::warn("sala {}: a fase {} não começou", room.code, c.node);
    // Members were already told that the level is being played, so the return to the map needs a
    // serial and a send of its own. From serial 7, a failed start sends 8 as playing and then 9 as
    // the map.
    c.phase = Phase::Map;
    ++c.serial;
    send_coop(s, room);
}

// The host's campaign room, or none (and the error that says why not).
Room* hosted_campaign(State& s, ServerLink& link) {
    Seat* seat = seat_of(s, link);
    // A link without a seat and a seat without a room both end as "not in a room".
    auto it = seat && seat->room ? s.rooms.find(*seat->room) : s.rooms.end();
    if (it == s.rooms.end()) {
        send_error(s, link, ServerErrorKind::NotInRoom);
        return nullptr;
    }
    Room& room = it->second;
    if (!room.coop) {
        send_error(s, link, ServerErrorKind::CampaignOff);
        return nullptr;
    }
    const auto& members = room.members;
    const auto at = std::find_if(members.begin(), members.end(), [&](const RoomMember& m) { return m.seat == seat->id; });
    // The host is kept as an index into the members, so the seat's position is compared and not
    // its id. A seat that is not found gives the size of the list, which is no member's index.
    if (std::size_t(at - members.begin()) != room.host) {
        send_error(s, link, ServerErrorKind::NotHost);
        return nullptr;
    }
    return &room;
}

// The scene told from its first frame; false when it shows none.
bool tell(CoopRun& c, const core::Story& story, After after) {
    const auto frames = core::story_frames_for(story, std::uint16_t(std::min<std::uint32_t>(core::samples_collected(c.run), 0xFFFF)),
                                               core::max_samples_needed(*graph()));
    // Nothing in the run has been touched yet, so on false the caller's own choice of phase stands
    // and the story is not marked as seen.
    if (frames.empty()) return false;
    c.phase = Phase::Story;
    c.story = story.id;
    c.frames.clear();
    // Frame numbers are stored in one byte, with anything above 255 held at 255.
    for (std::size_t f : frames) c.frames.push_back(std::uint8_t(std::min<std::size_t>(f, 255)));
    c.frame = 0;
    c.after = after;
    core::mark_story_seen(c.run, story.id);
    return true;
}

// Moves on from a scene to what tell was asked to put after it. It only sets the phase; the
// caller's changed sends it and begins the level if there is one.
void after_scene(CoopRun& c) {
    switch (c.after) {
        case After::Map: c.phase = Phase::Map; break;
        case After::Play: c.phase = Phase::Playing; break;
        case After::Credits: c.phase = Phase::Credits; break;
    }
}

}  // namespace

void send_coop_to(State& s, const Room& room, std::size_t index) {
    if (!room.coop || index >= room.members.size()) return;
    auto it = s.seats.find(room.members[index].seat);
    // A member without a link is passed over, and the others still get the state.
    if (it == s.seats.end() || !it->second.link) return;
    if (ServerLink* link = find_link(s, *it->second.link)) send(s, *link, wire(s, *room.coop));
}

void send_coop(State& s, const Room& room) {
    for (std::size_t i = 0; i < room.members.size(); ++i) send_coop_to(s, room, i);
}

std::optional<CoopRun> shared_run_from(const protocol::RoomSettings& settings) {
    const core::CampaignFile* g = graph();
    // The uploaded run must stand on a node that the graph knows; otherwise no shared run is made.
    if (g == nullptr || !settings.campaign || !core::node_by_id(*g, settings.campaign->node)) return std::nullopt;
    CoopRun coop;
    coop.run = *settings.campaign;
    coop.selected = core::resume_node(core::campaign_data(), coop.run);
    return coop;
}

void coop_select(State& s, ServerLink& link, const std::string& node) {
    Room* room = hosted_campaign(s, link);
    // Picking the node already selected, or an unknown one, leaves the serial alone, so answers
    // under way stay valid.
    if (!room || room->coop->phase != Phase::Map || room->coop->selected == node) return;
    if (!core::node_by_id(*graph(), node)) return;
    room->coop->selected = node;
    changed(s, *room);
}

void coop_bots(State& s, ServerLink& link, std::uint8_t bots) {
    Room* room = hosted_campaign(s, link);
    if (!room) return;
    // Held between 1 and 4 so that the subtraction below cannot go negative and wrap in the
    // unsigned byte. With 3 people, a request for 2 bots gives 1; with 4 people, none.
    const int people = int(std::clamp<std::size_t>(room->members.size(), 1, 4));
    room->coop->bots = std::uint8_t(std::min<int>(bots, 4 - people));
    changed(s, *room);
}

void coop_play(State& s, ServerLink& link, const std::string& node) {
    Room* room = hosted_campaign(s, link);
    if (!room || room->coop->phase != Phase::Map) return;
    CoopRun& c = *room->coop;
    // The automatic host's pick may be empty: the cursor's node then.
    const std::string target = node.empty() ? c.selected : node;
    if (!core::node_playable(c.run, *graph(), target)) return;
    c.node = target;
    c.selected = target;
    c.depth_reset = false;
    const core::Node* n = core::node_by_id(*graph(), target);
    const core::Story* story = n ? core::next_story(c.run, *graph(), core::enter_trigger(n->profundidade)) : nullptr;
    // With no story, or one that shows no frames, the level starts at once through changed.
    // Otherwise members first see the scene, and after_scene leads to the level later.
    if (!story || !tell(c, *story, After::Play)) c.phase = Phase::Playing;
    changed(s, *room);
}

void coop_answer(State& s, ServerLink& link, std::uint32_t serial, std::uint8_t choice) {
    Seat* seat = seat_of(s, link);
    auto it = seat && seat->room ? s.rooms.find(*seat->room) : s.rooms.end();
    if (it == s.rooms.end() || !it->second.coop) return;
    Room& room = it->second;
    CoopRun& c = *room.coop;
    // An answer to an earlier state is dropped in silence: when two members both answer serial 8,
    // the first makes it 9 and the second no longer matches.
    if (serial != c.serial) return;
    switch (c.phase) {
        case Phase::Story:
            // With three frames, forward goes from 0 to 1 to 2, and one more fails this test and
            // ends the scene below. Back on frame 0 reaches the last branch and returns, leaving
            // the serial as it was.
            if (choice == kForward && c.frame + 1u < c.frames.size()) ++c.frame;
            else if (choice == kBack && c.frame > 0) --c.frame;
            else if (choice == kForward || choice == kSkip) after_scene(c);
            else return;
            break;
        case Phase::Credits:
            if (choice != kForward && choice != kSkip) return;
            c.phase = Phase::Map;
            break;
        case Phase::Finished:
            // The node is kept, so changed begins the same level again, with no story before it.
            if (choice == kPlayAgain) {
                c.phase = Phase::Playing;
            } else if (choice == kGoOn) {
                // The map is the outcome unless a story takes over below, since tell replaces the
                // phase only when it has frames to show.
                c.phase = Phase::Map;
                if (c.won) {
                    const core::Story* story = core::story_after_win(c.run, *graph(), c.node);
                    const core::Node* n = core::node_by_id(*graph(), c.node);
                    const bool ending = n && core::node_ending(*n);
                    // The ending is set only once its scene is being told, and before changed
                    // sends the state that carries it.
                    if (story && tell(c, *story, ending ? After::Credits : After::Map) && ending)
                        c.ending = std::uint8_t(*core::node_ending(*n));
                }
            } else {
                return;
            }
            break;
        // The map and a level being played take no answers.
        default: return;
    }
    changed(s, room);
}

void coop_level_over(State& s, Room& room, const core::Game& game) {
    // The room must have a shared run; it is dereferenced without a test.
    CoopRun& c = *room.coop;
    const auto result = core::end_kits(game);
    const auto* level = core::mode_as<core::LevelState>(game);
    const core::Stage* stage = level ? core::current_level(*level) : nullptr;
    // A loss is recorded too, with won false in the result. Without a result or a stage the run is
    // left as it was, but the level still finishes.
    if (result && stage) {
        core::complete_stage(c.run, c.node, *stage, *result);
        if (result->alt_revealed) core::unlock_alt_exits(c.run, c.node);
        c.run.node = c.node;
    }
    c.won = result && result->won;
    c.phase = Phase::Finished;
    // Read after the run was updated, so this game's medals are in. A node with no entry sends the
    // defaults.
    const core::Medals medals = c.run.medals.contains(c.node) ? c.run.medals.at(c.node) : core::Medals{};
    log::info("sala {}: fase {} {}", room.code, c.node, c.won ? "vencida" : "perdida");
    for (const RoomMember& member : room.members) {
        auto it = s.seats.find(member.seat);
        if (it == s.seats.end() || !it->second.link) continue;
        if (ServerLink* to = find_link(s, *it->second.link))
            send(s, *to, sm::LevelResult{c.node, medals.cleared, medals.target, medals.sample});
    }
    // Comes after the results, so each member has its LevelResult before the finished state.
    changed(s, room);
}

}  // namespace kestrova::server::detail
