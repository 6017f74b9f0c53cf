#pragma once
// One room's match as the server plays it: the core's match stepped with the
// outer step, exactly as a match at one machine is, so the clients'
// re-simulation of it agrees; the people's inputs put in each step; and, for
// every member's link, the one message of each step that brings what that
// link holds up to the server's state: a per-step patch when the patch
// rebuilds the state, a whole state (or in campaign matches a byte delta
// against the link's key state) when it does not.
//
// Nothing here knows links or rooms: the server's state (matches.cpp) says
// which seats have a link and sends the messages; the benchmarks drive it
// alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/game/game.hpp"
#include "server/room.hpp"

namespace kestrova::server {

// A state as a link will hold it once a message brings it there, with its
// whole encoding. Links that got the same messages share one.
struct SentState {
    core::Game game;  // without the step's events, which travel beside it
    std::vector<std::uint8_t> bytes;
};
using SentPtr = std::shared_ptr<const SentState>;

// A whole state goes to each link at least this often, in steps.
inline constexpr std::uint32_t kWholeEvery = 60;

// A member's place in the match.
struct MatchSeat {
    SeatId seat{};
    std::uint8_t slot = 0;
    // The link that plays the seat; none while the member is away or gone,
    // and then a bot plays it.
    std::optional<std::uint64_t> link;
    core::PlayerInput input = 0;  // put in every step the person plays
    std::uint32_t last_seq = 0;   // of the newest input taken
    // What the link holds, as far as what reached it says.
    SentPtr held;  // its newest confirmed state; none before its first whole state
    SentPtr key;   // campaign matches: the state its deltas are made against
    std::uint32_t since_whole = 0;  // steps since a whole state reached it
    bool want_whole = false;        // it asked for one
    // It asked since the step under way began: taken in before the next,
    // while the step may be reading want_whole.
    bool asked = false;
};

struct RoomMatch {
    core::Game game;  // between steps: the events of pauses and resumes alone
    std::uint64_t seed = 0;
    std::vector<MatchSeat> seats;  // the members at the start, in member order
    SentPtr now;                   // the state after the last step
    std::vector<core::GameEvent> events;  // the last step's
    bool over = false;
    // Bots play the members' seats too (the server's campaign pilot).
    bool piloted = false;
    // The thread whose step storage was last sized for this match (a serial
    // of this process's threads; 0 before its first step).
    std::uint64_t sized_on = 0;

    // Out of line: made here, they would build the match events' variant in
    // every file of the server's state.
    RoomMatch();
    RoomMatch(RoomMatch&&) noexcept;
    RoomMatch& operator=(RoomMatch&&) noexcept;
    ~RoomMatch();
};

// What a room's settings and members make: the match set-up, and each
// member's slot from its preferred team.
struct MatchPlan {
    core::MatchSetup setup;
    std::vector<std::uint8_t> slots;  // per member
};
MatchPlan plan_match(const protocol::RoomSettings& settings, std::span<const std::optional<std::uint8_t>> teams);

// Moves the bots' minds so that exactly the people's slots have none: the
// core seats its bots last, a room seats its members by team. False, and
// nothing moved, when a slot falls outside the match.
bool seat_people(core::Game& game, std::span<const std::uint8_t> slots);
// The match of a plan: `new_match`, its people seated.
std::optional<core::Game> seated_match(const MatchPlan& plan, std::uint64_t seed);

// A fresh match on its first state; every seat without a link.
RoomMatch begin_match(core::Game game, std::uint64_t seed, std::span<const SeatId> members,
                      std::span<const std::uint8_t> slots);

// A seat's link from now on. A new link holds nothing of the match yet and
// starts its inputs anew; without one a bot plays the seat. True when the
// link is another than before.
bool set_seat_link(RoomMatch& m, MatchSeat& seat, std::optional<std::uint64_t> link);

// One outer step with the people's inputs; the step's events and the new
// state become the match's `events` and `now`.
void step_match(RoomMatch& m);
// Its parts: the people's inputs into the match; the step alone, which takes
// nothing from the heap on any thread; and the new state as links will hold
// it.
void put_inputs(RoomMatch& m);
void step_game(RoomMatch& m);
SentPtr sent_state(const core::Game& game);

// One step's messages: each linked seat's, as the index of its bytes.
struct Outgoing {
    std::size_t seat = 0;
    std::size_t message = 0;
    bool whole = false;
};
struct StepMessages {
    std::vector<std::string> messages;  // shared by the seats that get the same
    std::vector<Outgoing> out;
};
// The messages that bring every linked seat to `now`. `every_whole` sends
// whole states to all (a round starts, the match ends); a match's last state
// goes as a `Snapshot` even in campaign matches, where a delta that could not
// be applied would have nothing left to ask.
StepMessages build_messages(RoomMatch& m, bool every_whole, bool last);
// Whether this step's state calls for whole states to every link.
bool wants_every_whole(const RoomMatch& m, std::uint16_t round_before);
// A message reached its link, which now holds `now`.
void delivered(RoomMatch& m, const Outgoing& o);

}  // namespace kestrova::server
