#pragma once
// The match running at this machine and the per-frame records through which
// the camera, drawing, HUD, audio, feed and online code see it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "core/game/map_choice.hpp"
#include "protocol/looks.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::session {

// A seated member's league standing.
struct Rank {
    std::int32_t rating = 0;  // points; may be negative
    friend bool operator==(const Rank&, const Rank&) = default;
};

// The online part of a match played with people elsewhere; the online client
// fills it. Its presence is what marks an online match.
struct Online {
    std::uint8_t seat = 0;  // this machine's player slot
    // Per player slot: the member seated there (none: a computer player) and
    // what they wear (the default record for an empty seat).
    std::vector<std::optional<std::string>> names;
    std::vector<protocol::Looks> looks;
    // Per seat: the member's rank, when the room told it.
    std::vector<std::optional<Rank>> ranks;
    bool can_pause = false;        // the server pauses for the players (casual rooms but battle royale)
    bool ranked = false;           // a ranked room's match
    std::uint8_t ranked_mode = 0;  // the mode the ranked search was for
    bool group_match = false;      // the match was started from a private room
    friend bool operator==(const Online&, const Online&) = default;
};

// Four invented online players that a scripted capture shows over a match
// played at this machine: the match stays local and is stepped here, while
// the names, looks and ranks read as an online room's would. Fields in the
// order the capture writes them.
struct ShownOnline {
    std::array<std::string, 4> names;
    std::array<Rank, 4> ranks;
    std::array<protocol::Looks, 4> looks;
    std::uint32_t word = 0;
    bool seat_capture = false;    // the players' own seats
    bool ranked_capture = false;  // a ranked result
    bool spare = false;
    friend bool operator==(const ShownOnline&, const ShownOnline&) = default;
};

// Resource: the running match. Present from the start of a match until the
// application leaves InGame.
struct Match {
    core::Game game;
    std::optional<Online> online;
    // Slots 0 .. local_players - 1 take their input from controls at this
    // machine; the input feed reads at most four.
    std::uint64_t local_players = 0;
    // Only without `online`, and only in scripted captures.
    std::optional<ShownOnline> shown = std::nullopt;
};

// The name, looks and rank a seat shows: the online part's, else the shown
// players' of a capture; none for a computer player or a local seat.
const std::string* seat_name(const Match& match, std::size_t slot);
const protocol::Looks* seat_looks(const Match& match, std::size_t slot);
std::optional<Rank> seat_rank(const Match& match, std::size_t slot);

// A match at this machine: no online part.
inline bool is_local(const Match& match) { return !match.online.has_value(); }
// A campaign match: its game carries the campaign mode state.
bool is_campaign(const Match& match);

// The set-up the game was made from, as new_match takes it.
core::MatchSetup match_config(const core::Game& game);

// Announced (triggered for observers, and written as a message) each time
// the session puts a new match in place: on entering the match screen, and
// on play again with `restart` set. Modules that prepare for a match react
// to it (the camera frames the new arena, and fades in on a restart); the
// session calls none of them.
struct MatchStarted {
    bool restart = false;
};

// Message: a match is on its way: a screen that leads into one is open (New
// match and its pages, a room, the ranked search, the campaign, the editor),
// or one begins. Modules that hold back what only a match needs (its
// pictures, its sounds) start readying it off the frame; written by the
// session, which calls none of them.
struct MatchOnItsWay {};

// Message: back on Home after a match's way was taken: what only a match
// needs (its pictures, its sounds) may go until the next is on its way.
// Written by the session.
struct MatchWayLeft {};

// Announces the match now in place; for modules that put one in place
// themselves (a campaign level started again from inside the game).
void announce_match_started(engine::World& world, bool restart);

// Resource: every event of the steps run in this frame, in step order; emptied
// in the frame's last stage.
struct FrameEvents {
    std::vector<core::GameEvent> events;
};

// A position in 1/256 of a cell.
using Pos = core::Position;

struct BombBefore {
    std::uint32_t id = 0;
    Pos pos;
    friend bool operator==(const BombBefore&, const BombBefore&) = default;
};

// Resource: where players and bombs stood before the latest step, and how
// far into the next step the frame is, for drawing between steps.
struct Interp {
    std::vector<Pos> players_before;       // by slot
    std::vector<BombBefore> bombs_before;  // ascending id
    float alpha = 0;

    // A bomb's position before the latest step; none for a new bomb.
    const Pos* bomb_before(std::uint32_t id) const;
};

// Resource: the set-up of the next match at this machine, mirrored into the
// settings.
struct LocalSetup {
    std::map<core::Mode, core::Rules> rules;  // absent: the mode's default rules
    std::map<core::Mode, core::MapChoice> maps;  // absent: the galeria arena
    std::uint8_t humans = 1;
    std::uint8_t bots = 3;
    core::Mode mode = core::Mode::Classic;
    bool community = false;  // the map row points at the community maps; never saved
    friend bool operator==(const LocalSetup&, const LocalSetup&) = default;
};

}  // namespace kestrova::client::session
