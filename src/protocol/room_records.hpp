#pragma once
// The records that describe a room on the game server and the people in it,
// and the small records the client keeps about matchmaking, social notices
// and a friend's presence. Field order is wire order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/campaign/run/campaign_run.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "protocol/core_wire.hpp"
#include "protocol/looks.hpp"

namespace kestrova::protocol {

enum class RoomStatus : std::uint8_t { Lobby, Playing };

// The settings of a room, chosen by its host. Two settings are equal when
// mode, rules, bots and map are, and the campaign run is absent in both or
// equal.
struct RoomSettings {
    core::Mode mode = core::Mode::Classic;
    core::Rules rules;
    bool bots = false;
    core::MapChoice map = core::map_choice::Random{};
    std::optional<core::CampaignRun> campaign;  // co-op campaign rooms only
    friend bool operator==(const RoomSettings&, const RoomSettings&) = default;
};

struct RankBadge {
    std::int32_t points = 0;
    std::optional<std::uint32_t> position;
    friend bool operator==(const RankBadge&, const RankBadge&) = default;
};

struct ClanEmblem {
    std::uint8_t icon = 0;
    std::uint8_t color = 0;
    friend bool operator==(const ClanEmblem&, const ClanEmblem&) = default;
};

struct MemberView {
    std::string name;
    bool ready = false;
    bool connected = false;
    std::optional<std::uint8_t> slot;  // the member's player slot, once assigned
    std::optional<RankBadge> rank;     // signed-in players only
    std::optional<std::uint8_t> team;  // in team play
    Looks looks;
    std::optional<ClanEmblem> clan;
    friend bool operator==(const MemberView&, const MemberView&) = default;
};

// The whole state of the player's room. `host` and `you` index `members`
// and are not checked against it on arrival: test them before use.
struct RoomView {
    std::string code;
    bool ranked = false;
    RoomSettings settings;
    RoomStatus status = RoomStatus::Lobby;
    std::vector<MemberView> members;  // in seat order
    std::uint8_t host = 0;
    std::uint8_t you = 0;
    bool searching = false;
    friend bool operator==(const RoomView&, const RoomView&) = default;
};

// The matchmaking queue; the server sends it as an optional value, absent
// when the player is not queued.
struct QueueStatus {
    std::vector<core::Mode> modes;
    std::uint32_t waited_secs = 0;
    std::uint32_t in_queue = 0;
    friend bool operator==(const QueueStatus&, const QueueStatus&) = default;
};

namespace social_notice {
// `serial` is the client's own number for the invitation; the server's
// invitation message carries no such field.
struct Invite {
    std::uint32_t serial = 0;
    std::string from;
    std::string code;
    core::Mode mode = core::Mode::Classic;
    friend bool operator==(const Invite&, const Invite&) = default;
};
struct Request {
    std::string nick;
    friend bool operator==(const Request&, const Request&) = default;
};
struct Accepted {
    std::string nick;
    friend bool operator==(const Accepted&, const Accepted&) = default;
};
struct Gift {
    std::string nick;
    std::string skin;  // a catalogue key
    friend bool operator==(const Gift&, const Gift&) = default;
};
struct Coins {
    std::uint32_t coins = 0;
    friend bool operator==(const Coins&, const Coins&) = default;
};
}  // namespace social_notice

using SocialNotice = std::variant<social_notice::Invite, social_notice::Request, social_notice::Accepted,
                                  social_notice::Gift, social_notice::Coins>;
// The server's social message: the four notices that follow the invitation.
using SocialPayload =
    std::variant<social_notice::Request, social_notice::Accepted, social_notice::Gift, social_notice::Coins>;

// A match found by matchmaking, kept by the client; `at` is the client's
// clock in seconds.
struct Found {
    core::Mode mode = core::Mode::Classic;
    double at = 0.0;
    friend bool operator==(const Found&, const Found&) = default;
};

// Where a friend is, as the web service reports it.
namespace presence {
struct Offline {
    friend bool operator==(const Offline&, const Offline&) = default;
};
struct Online {
    friend bool operator==(const Online&, const Online&) = default;
};
struct Lobby {
    std::string code;
    core::Mode mode = core::Mode::Classic;
    std::uint8_t members = 0;
    std::uint8_t capacity = 0;
    friend bool operator==(const Lobby&, const Lobby&) = default;
};
struct Playing {
    core::Mode mode = core::Mode::Classic;
    friend bool operator==(const Playing&, const Playing&) = default;
};
}  // namespace presence

using Presence = std::variant<presence::Offline, presence::Online, presence::Lobby, presence::Playing>;

// ---- the readers the server-message decoder calls ----

// Each reads one value from the front of `input` and advances past it.
Result<RoomView, DecodeError> decode_room_view(std::span<const std::uint8_t>& input);
Result<RoomSettings, DecodeError> decode_room_settings(std::span<const std::uint8_t>& input);
Result<std::optional<QueueStatus>, DecodeError> decode_queue_status(std::span<const std::uint8_t>& input);
// The invitation message's payload: `from`, `code`, `mode` (serial 0; the
// client numbers invitations itself).
Result<social_notice::Invite, DecodeError> decode_invite(std::span<const std::uint8_t>& input);
// The social-notice message's payload: a four-variant enumeration of
// Request, Accepted, Gift and Coins.
Result<SocialNotice, DecodeError> decode_social_payload(std::span<const std::uint8_t>& input);

// The mirror images, for peers that speak the server's side.
void encode_invite(const social_notice::Invite& invite, std::vector<std::uint8_t>& out);
// An invitation has no social-payload form: it is refused (false, nothing
// written).
bool encode_social_payload(const SocialNotice& notice, std::vector<std::uint8_t>& out);

// ---- wire descriptions ----

template <>
struct WireEnum<RoomStatus> {
    static constexpr std::array<std::string_view, 2> names{"Lobby", "Playing"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(RoomStatus v) { return enum_name(names, v); }
};

template <>
struct Wire<RoomSettings> : RecordWire<Wire<RoomSettings>> {
    static constexpr std::string_view name = "RoomSettings";
    static constexpr std::array<std::string_view, 5> names{"mode", "rules", "bots", "map", "campaign"};
    static auto fields(auto& v) { return std::tie(v.mode, v.rules, v.bots, v.map, v.campaign); }
};

template <>
struct Wire<RankBadge> : RecordWire<Wire<RankBadge>> {
    static constexpr std::string_view name = "RankBadge";
    static constexpr std::array<std::string_view, 2> names{"points", "position"};
    static auto fields(auto& v) { return std::tie(v.points, v.position); }
};

template <>
struct Wire<ClanEmblem> : RecordWire<Wire<ClanEmblem>> {
    static constexpr std::string_view name = "ClanEmblem";
    static constexpr std::array<std::string_view, 2> names{"icon", "color"};
    static auto fields(auto& v) { return std::tie(v.icon, v.color); }
};

template <>
struct Wire<MemberView> : RecordWire<Wire<MemberView>> {
    static constexpr std::string_view name = "MemberView";
    static constexpr std::array<std::string_view, 8> names{"name", "ready", "connected", "slot",
                                                           "rank", "team",  "looks",     "clan"};
    static auto fields(auto& v) {
        return std::tie(v.name, v.ready, v.connected, v.slot, v.rank, v.team, v.looks, v.clan);
    }
};

template <>
struct Wire<RoomView> : RecordWire<Wire<RoomView>> {
    static constexpr std::string_view name = "RoomView";
    static constexpr std::array<std::string_view, 8> names{"code",    "ranked", "settings", "status",
                                                           "members", "host",   "you",      "searching"};
    static auto fields(auto& v) {
        return std::tie(v.code, v.ranked, v.settings, v.status, v.members, v.host, v.you, v.searching);
    }
};

template <>
struct Wire<QueueStatus> : RecordWire<Wire<QueueStatus>> {
    static constexpr std::string_view name = "QueueStatus";
    static constexpr std::array<std::string_view, 3> names{"modes", "waited_secs", "in_queue"};
    static auto fields(auto& v) { return std::tie(v.modes, v.waited_secs, v.in_queue); }
};

// On the wire an invitation is `from`, `code` and `mode`; the serial is the
// client's and shows only in debug text.
template <>
struct Wire<social_notice::Invite> : RecordWire<Wire<social_notice::Invite>> {
    static auto fields(auto& v) { return std::tie(v.from, v.code, v.mode); }
};
template <>
struct Debug<social_notice::Invite> {
    static void append(std::string& out, const social_notice::Invite& v) {
        out += "Invite { serial: ";
        debug_append(out, v.serial);
        out += ", from: ";
        debug_append(out, v.from);
        out += ", code: ";
        debug_append(out, v.code);
        out += ", mode: ";
        debug_append(out, v.mode);
        out += " }";
    }
};
template <>
struct Wire<social_notice::Request> : RecordWire<Wire<social_notice::Request>> {
    static constexpr std::string_view name = "Request";
    static constexpr std::array<std::string_view, 1> names{"nick"};
    static auto fields(auto& v) { return std::tie(v.nick); }
};
template <>
struct Wire<social_notice::Accepted> : RecordWire<Wire<social_notice::Accepted>> {
    static constexpr std::string_view name = "Accepted";
    static constexpr std::array<std::string_view, 1> names{"nick"};
    static auto fields(auto& v) { return std::tie(v.nick); }
};
template <>
struct Wire<social_notice::Gift> : RecordWire<Wire<social_notice::Gift>> {
    static constexpr std::string_view name = "Gift";
    static constexpr std::array<std::string_view, 2> names{"nick", "skin"};
    static auto fields(auto& v) { return std::tie(v.nick, v.skin); }
};
template <>
struct Wire<social_notice::Coins> : RecordWire<Wire<social_notice::Coins>> {
    static constexpr std::string_view name = "Coins";
    static constexpr std::array<std::string_view, 1> names{"coins"};
    static auto fields(auto& v) { return std::tie(v.coins); }
};

template <>
struct Wire<presence::Offline> : RecordWire<Wire<presence::Offline>> {
    static constexpr std::string_view name = "Offline";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<presence::Online> : RecordWire<Wire<presence::Online>> {
    static constexpr std::string_view name = "Online";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<presence::Lobby> : RecordWire<Wire<presence::Lobby>> {
    static constexpr std::string_view name = "Lobby";
    static constexpr std::array<std::string_view, 4> names{"code", "mode", "members", "capacity"};
    static auto fields(auto& v) { return std::tie(v.code, v.mode, v.members, v.capacity); }
};
template <>
struct Wire<presence::Playing> : RecordWire<Wire<presence::Playing>> {
    static constexpr std::string_view name = "Playing";
    static constexpr std::array<std::string_view, 1> names{"mode"};
    static auto fields(auto& v) { return std::tie(v.mode); }
};

template <>
struct Debug<Found> {
    static void append(std::string& out, const Found& v) {
        out += "Found { mode: ";
        debug_append(out, v.mode);
        out += ", at: " + std::to_string(v.at) + " }";
    }
};

}  // namespace kestrova::protocol
