#pragma once
// The pad relay's four message families: the game as host and the relay,
// a pad and the relay. Every message is one JSON object tagged by its member
// "t". The readers are strict (a listed member given twice, a wrong type,
// an integer out of its range, text after the object: the whole text is
// refused); the writers are compact, with the members of every object in
// ascending byte order of their keys, so that two equal states give equal
// texts. The game and our own relay share these, so both refuse the same
// texts.
//
// Every message and record is described once beside its members (`name`,
// the tag of a message; `names`, each member's key with its bound; and
// `fields()`); one reader and one writer walk the descriptions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "protocol/json/json_enum.hpp"
#include "protocol/json/member_key.hpp"

namespace kestrova::protocol::pad {

// The relay's websocket path on the game server.
inline constexpr std::string_view kPadPath = "/ws/pad";

// The member "b" of "in": bits 0 to 5 are the match's action bits.
inline constexpr std::uint8_t kBitUp = 1;
inline constexpr std::uint8_t kBitDown = 2;
inline constexpr std::uint8_t kBitLeft = 4;
inline constexpr std::uint8_t kBitRight = 8;
inline constexpr std::uint8_t kBitBomb = 16;
inline constexpr std::uint8_t kBitDetonate = 32;
// A held button the host keeps apart from the action bits.
inline constexpr std::uint8_t kBitExtra = 64;
inline constexpr std::uint8_t kActionBits = 63;

// The menu events, in the order of their codes 0 to 7 (the menu actions).
inline constexpr std::array<std::string_view, 8> kMenuEvents = {"up",   "down", "left",     "right",
                                                               "confirm", "back", "tab_prev", "tab_next"};
inline constexpr std::string_view kPauseEvent = "pause";
inline constexpr std::string_view kEmoteEvent = "emote";
// The code 0 to 7 of a menu event's name; none for any other name.
std::optional<std::uint8_t> menu_event_code(std::string_view name);

enum class HapticKind : std::uint8_t { Bomb, Death, Win };
inline constexpr std::array<std::string_view, 3> kHapticKinds{"bomb", "death", "win"};
std::string_view haptic_kind_name(HapticKind kind);
std::optional<HapticKind> haptic_kind_from_name(std::string_view name);

// One seat as the relay reports it in "hosted".
struct PadSlot {
    std::uint64_t slot = 0;
    bool connected = false;
    bool reserved = false;  // held for a pad that left and may come back with its token
    static constexpr std::string_view name = "PadSlot";
    static constexpr std::array<json::Key, 3> names{"slot", "connected", "reserved"};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.connected, v.reserved); }
    friend bool operator==(const PadSlot&, const PadSlot&) = default;
};

// One seat inside a screen state.
struct PadSlotView {
    bool active = false;
    std::string color;  // "#rrggbb", lowercase
    bool detonator = false;
    bool alive = true;
    bool holding = false;
    bool can_emote = false;
    std::vector<std::string> emotes;
    static constexpr std::string_view name = "PadSlotView";
    static constexpr std::array<json::Key, 7> names{"active", "color", "detonator", "alive", "holding", "can_emote", "emotes"};
    static constexpr auto fields(auto& v) { return std::tie(v.active, v.color, v.detonator, v.alive, v.holding, v.can_emote, v.emotes); }
    friend bool operator==(const PadSlotView&, const PadSlotView&) = default;
};

// The host's screen that its pads follow.
struct PadView {
    std::string ui;  // "menu", "match" or "pause"
    bool br = false;
    std::vector<PadSlotView> slots;
    static constexpr std::string_view name = "PadView";
    static constexpr std::array<json::Key, 3> names{"ui", json::Key("br").or_default(), json::Key("slots").or_default()};
    static constexpr auto fields(auto& v) { return std::tie(v.ui, v.br, v.slots); }
    friend bool operator==(const PadView&, const PadView&) = default;
};

// ---- game host to relay ----
namespace host_client {
struct HostOpen {
    std::optional<std::string> token;
    bool accepting = true;
    static constexpr std::string_view name = "host_open";
    static constexpr std::array<json::Key, 2> names{"token", "accepting"};
    static constexpr auto fields(auto& v) { return std::tie(v.token, v.accepting); }
    friend bool operator==(const HostOpen&, const HostOpen&) = default;
};
struct HostAccept {
    bool open = true;
    static constexpr std::string_view name = "host_accept";
    static constexpr std::array<json::Key, 1> names{"open"};
    static constexpr auto fields(auto& v) { return std::tie(v.open); }
    friend bool operator==(const HostAccept&, const HostAccept&) = default;
};
struct Kick {
    std::uint8_t slot = 0;  // 0 to 3
    static constexpr std::string_view name = "kick";
    static constexpr std::array<json::Key, 1> names{json::Key("slot").at_most(3)};
    static constexpr auto fields(auto& v) { return std::tie(v.slot); }
    friend bool operator==(const Kick&, const Kick&) = default;
};
struct State {
    PadView view;
    // Its screen's members stand beside the tag.
    using embeds = PadView;
    static constexpr std::string_view name = "state";
    static constexpr const auto& names = PadView::names;
    static constexpr auto fields(auto& v) { return PadView::fields(v.view); }
    friend bool operator==(const State&, const State&) = default;
};
struct Haptic {
    std::uint8_t slot = 0;  // 0 to 3
    HapticKind kind = HapticKind::Bomb;
    static constexpr std::string_view name = "haptic";
    static constexpr std::array<json::Key, 2> names{json::Key("slot").at_most(3), "kind"};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.kind); }
    friend bool operator==(const Haptic&, const Haptic&) = default;
};
struct Ping {
    std::uint64_t n = 0;
    static constexpr std::string_view name = "ping";
    static constexpr std::array<json::Key, 1> names{"n"};
    static constexpr auto fields(auto& v) { return std::tie(v.n); }
    friend bool operator==(const Ping&, const Ping&) = default;
};
}  // namespace host_client
using HostClientMsg = std::variant<host_client::HostOpen, host_client::HostAccept, host_client::Kick,
                                   host_client::State, host_client::Haptic, host_client::Ping>;

// ---- relay to game host ----
namespace host_server {
struct Hosted {
    std::string code;
    std::string token;
    std::vector<PadSlot> slots;
    static constexpr std::string_view name = "hosted";
    static constexpr std::array<json::Key, 3> names{"code", "token", "slots"};
    static constexpr auto fields(auto& v) { return std::tie(v.code, v.token, v.slots); }
    friend bool operator==(const Hosted&, const Hosted&) = default;
};
struct PadJoined {
    std::uint64_t slot = 0;
    static constexpr std::string_view name = "pad_joined";
    static constexpr std::array<json::Key, 1> names{"slot"};
    static constexpr auto fields(auto& v) { return std::tie(v.slot); }
    friend bool operator==(const PadJoined&, const PadJoined&) = default;
};
struct PadLeft {
    std::uint64_t slot = 0;
    std::string reason;  // "timeout" keeps the seat reserved
    static constexpr std::string_view name = "pad_left";
    static constexpr std::array<json::Key, 2> names{"slot", "reason"};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.reason); }
    friend bool operator==(const PadLeft&, const PadLeft&) = default;
};
struct Input {
    std::uint64_t slot = 0;
    std::uint8_t b = 0;
    std::optional<std::uint32_t> s;  // none: the seat's input is released
    static constexpr std::string_view name = "in";
    static constexpr std::array<json::Key, 3> names{"slot", "b", json::Key("s").unsent_when_empty()};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.b, v.s); }
    friend bool operator==(const Input&, const Input&) = default;
};
struct Event {
    std::uint64_t slot = 0;
    std::string ev;
    std::uint8_t arg = 0;
    static constexpr std::string_view name = "ev";
    static constexpr std::array<json::Key, 3> names{"slot", "ev", json::Key("arg").or_default()};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.ev, v.arg); }
    friend bool operator==(const Event&, const Event&) = default;
};
struct Pong {
    std::uint64_t n = 0;
    static constexpr std::string_view name = "pong";
    static constexpr std::array<json::Key, 1> names{"n"};
    static constexpr auto fields(auto& v) { return std::tie(v.n); }
    friend bool operator==(const Pong&, const Pong&) = default;
};
struct Err {
    std::string code;
    static constexpr std::string_view name = "err";
    static constexpr std::array<json::Key, 1> names{"code"};
    static constexpr auto fields(auto& v) { return std::tie(v.code); }
    friend bool operator==(const Err&, const Err&) = default;
};
}  // namespace host_server
using HostServerMsg = std::variant<host_server::Hosted, host_server::PadJoined, host_server::PadLeft,
                                   host_server::Input, host_server::Event, host_server::Pong, host_server::Err>;

// ---- pad to relay ----
namespace pad_client {
struct PadJoin {
    std::string code;
    std::optional<std::string> token;
    static constexpr std::string_view name = "pad_join";
    static constexpr std::array<json::Key, 2> names{"code", "token"};
    static constexpr auto fields(auto& v) { return std::tie(v.code, v.token); }
    friend bool operator==(const PadJoin&, const PadJoin&) = default;
};
struct Input {
    std::uint8_t b = 0;  // 0 to 127
    // A pad always numbers its inputs; the relay passes an "in" without
    // "s" on as a release.
    std::optional<std::uint32_t> s;
    static constexpr std::string_view name = "in";
    static constexpr std::array<json::Key, 2> names{json::Key("b").at_most(127), json::Key("s").unsent_when_empty()};
    static constexpr auto fields(auto& v) { return std::tie(v.b, v.s); }
    friend bool operator==(const Input&, const Input&) = default;
};
struct Event {
    std::string ev;
    // The game as a pad writes none; the relay passes one on when given.
    std::optional<std::uint8_t> arg;
    static constexpr std::string_view name = "ev";
    static constexpr std::array<json::Key, 2> names{"ev", json::Key("arg").unsent_when_empty()};
    static constexpr auto fields(auto& v) { return std::tie(v.ev, v.arg); }
    friend bool operator==(const Event&, const Event&) = default;
};
// Its own type, not the host's, so a ping converts to one family alone.
struct Ping {
    std::uint64_t n = 0;
    static constexpr std::string_view name = "ping";
    static constexpr std::array<json::Key, 1> names{"n"};
    static constexpr auto fields(auto& v) { return std::tie(v.n); }
    friend bool operator==(const Ping&, const Ping&) = default;
};
struct Leave {
    static constexpr std::string_view name = "leave";
    static constexpr std::array<json::Key, 0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const Leave&, const Leave&) = default;
};
}  // namespace pad_client
using PadClientMsg = std::variant<pad_client::PadJoin, pad_client::Input, pad_client::Event, pad_client::Ping,
                                  pad_client::Leave>;

// ---- relay to pad ----
namespace pad_server {
struct Joined {
    std::uint64_t slot = 0;
    std::string token;
    PadView state;
    static constexpr std::string_view name = "joined";
    static constexpr std::array<json::Key, 3> names{"slot", "token", "state"};
    static constexpr auto fields(auto& v) { return std::tie(v.slot, v.token, v.state); }
    friend bool operator==(const Joined&, const Joined&) = default;
};
struct HostStatus {
    bool online = false;
    static constexpr std::string_view name = "host_status";
    static constexpr std::array<json::Key, 1> names{"online"};
    static constexpr auto fields(auto& v) { return std::tie(v.online); }
    friend bool operator==(const HostStatus&, const HostStatus&) = default;
};
// The relay hands a pad the host's screen as the host gave it, and answers
// a pad's ping and refuses it as it does a host's.
using State = host_client::State;
using Pong = host_server::Pong;
using Err = host_server::Err;
}  // namespace pad_server
using PadServerMsg =
    std::variant<pad_server::Joined, pad_server::State, pad_server::HostStatus, pad_server::Pong, pad_server::Err>;

// Why a text was refused; its wording is for tests and logs only, and it
// never quotes the text (which may hold a token).
struct DecodeError {
    std::string what;
};

template <typename T>
struct Decoded {
    std::optional<T> msg;
    DecodeError error;  // when there is no message
    explicit operator bool() const { return msg.has_value(); }
};

// The game's readers: what the relay sends to a host and to a pad.
Decoded<HostServerMsg> host_server_msg_from_json(std::string_view text);
Decoded<PadServerMsg> pad_server_msg_from_json(std::string_view text);
// The relay's readers: what a host and a pad send.
Decoded<HostClientMsg> host_client_msg_from_json(std::string_view text);
Decoded<PadClientMsg> pad_client_msg_from_json(std::string_view text);

// The compact writers, members sorted by key, an absent token as null.
std::string to_json(const HostClientMsg& msg);
std::string to_json(const PadClientMsg& msg);
std::string to_json(const HostServerMsg& msg);
std::string to_json(const PadServerMsg& msg);
// The relay hands a host's cue to the seat's pad as {"kind":…,"t":"haptic"},
// a tag outside the pad family, which the game acting as a pad drops.
std::string pad_haptic_json(HapticKind kind);

}  // namespace kestrova::protocol::pad

namespace kestrova::protocol::json {
template <>
struct JsonEnum<pad::HapticKind> {
    static constexpr std::string_view type = "HapticKind";
    static constexpr const auto& names = pad::kHapticKinds;
};
}  // namespace kestrova::protocol::json
