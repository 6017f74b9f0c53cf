#pragma once
// A room as the server holds it. Members are kept by seat: a member's name,
// account and link belong to its seat, so a member who drops and comes back
// is the same member, and the view each member is sent is built from the
// room and the seats at the moment it is sent.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/room_records.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::server {

// What a welcome hands a client to take its place back after a drop; as
// good as the place itself, so it is never logged.
using SeatId = std::array<std::uint8_t, 16>;

struct RoomMember {
    SeatId seat{};
    bool ready = false;
    std::optional<std::uint8_t> team;  // the team the member asked for
    std::optional<std::uint8_t> slot;  // its player in a running match
    std::optional<std::uint8_t> watch;  // the player it follows there, once it said
    friend bool operator==(const RoomMember&, const RoomMember&) = default;
};

// A campaign room's shared run and what its group is doing; every change
// takes the next `serial`, which the members' answers carry back.
struct CoopRun {
    enum class Phase : std::uint8_t { Map, Story, Credits, Playing, Finished } phase = Phase::Map;
    enum class After : std::uint8_t { Map, Play, Credits } after = After::Map;  // the scene's
    core::CampaignRun run;
    std::string selected;               // the host's cursor
    std::string node;                   // Playing, Finished, and a scene before a level
    std::string story;                  // Story
    std::vector<std::uint8_t> frames;   // Story
    std::uint8_t frame = 0;             // Story
    std::uint8_t ending = 0;            // Credits, and a scene before them
    bool won = false;                   // Finished
    bool depth_reset = false;
    std::uint8_t bots = 0;
    std::uint32_t serial = 1;
    friend bool operator==(const CoopRun&, const CoopRun&) = default;
};

struct Room {
    std::string code;
    bool ranked = false;
    protocol::RoomSettings settings;
    protocol::RoomStatus status = protocol::RoomStatus::Lobby;
    std::vector<RoomMember> members;  // in seat order
    std::uint8_t host = 0;            // index into members
    bool searching = false;
    std::optional<CoopRun> coop;  // campaign rooms only
    // The player-made map the room last took, as its members were sent it;
    // the room plays it while its settings name it.
    std::optional<protocol::server_msg::MapData> map;
    // Where the link that opened it came from (none for a ranked room): one
    // address holds a share of the rooms.
    std::string address;
    friend bool operator==(const Room&, const Room&) = default;
};

// The most people a room takes: four, or the battle royale's slots; never
// more than a room can list.
inline constexpr std::size_t kMaxMembers = 32;
std::size_t room_capacity(const protocol::RoomSettings& settings);
// What a room weighs against the server's room limit: the players its match
// may hold (its capacity, bots filling what people leave free), against
// this many a room the limit counts.
inline constexpr std::size_t kRoomWeight = 4;

// How many teams a member may choose among: as many as the seats make up
// teams, but no more than there are members (the client steps through the
// same count).
std::uint8_t team_count(const protocol::RoomSettings& settings, std::size_t members);

}  // namespace kestrova::server
