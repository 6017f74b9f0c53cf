/*
 * Defines the client's messages as plain structs gathered into one variant, and describes the
 * fields each puts on the wire. A sender fills a struct and passes it as a ClientMsg to
 * encode_client_msg; the variant's index tells which struct follows, and that struct's Wire
 * specialisation lists its members. decode_client_msg goes the opposite way. The order of the
 * variant's alternatives is therefore part of the protocol, as is the order of the members tied in
 * each fields function. The helpers for pings, ranked modes, bots and teams compute payload values
 * and keep no state.
 */
#pragma once
// The one enumeration the game client sends to the game server. Each message
// travels alone in one binary websocket message: its variant index, then its
// payload in the order declared here.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "protocol/room_records.hpp"

namespace kestrova::protocol {

// The protocol version every hello announces.
inline constexpr std::uint16_t kProtocolVersion = 24;

namespace client_msg {
// First in the variant, so it has index 0, and a default-constructed ClientMsg is a Hello with an
// empty name and no seat or token. The defaulted comparison, repeated in each struct here, lets
// two ClientMsg values be compared, since == on a std::variant needs == on every alternative.
struct Hello {
    std::uint16_t version = kProtocolVersion;
    std::string name;
    std::optional<std::array<std::uint8_t, 16>> seat;  // only when resuming a seat a welcome gave
    std::optional<std::string> token;                  // the account token, when signed in
    friend bool operator==(const Hello&, const Hello&) = default;
};
struct CreateRoom {
    RoomSettings settings;
    friend bool operator==(const CreateRoom&, const CreateRoom&) = default;
};
struct JoinRoom {
    std::string code;
    friend bool operator==(const JoinRoom&, const JoinRoom&) = default;
};
// ranked_search_modes fills the list by casting each ticked position to a Mode: the flags {true,
// false, true, false} give modes 0 and 2, and any_mode gives 0 to 3 whatever is ticked.
struct SearchRanked {
    std::vector<core::Mode> modes;  // ascending
    friend bool operator==(const SearchRanked&, const SearchRanked&) = default;
};
// Has no payload, so the variant index alone is the message. It must stay a type of its own, as
// must the other structs without members, because std::get by type needs the alternative to occur
// exactly once.
struct StopSearch {
    friend bool operator==(const StopSearch&, const StopSearch&) = default;
};
struct SearchAsTeam {
    friend bool operator==(const SearchAsTeam&, const SearchAsTeam&) = default;
};
struct BackToRoom {
    friend bool operator==(const BackToRoom&, const BackToRoom&) = default;
};
struct Claim {
    std::string ticket;
    friend bool operator==(const Claim&, const Claim&) = default;
};
struct Leave {
    friend bool operator==(const Leave&, const Leave&) = default;
};
struct Ready {
    bool ready = false;
    friend bool operator==(const Ready&, const Ready&) = default;
};
struct UpdateSettings {
    RoomSettings settings;
    friend bool operator==(const UpdateSettings&, const UpdateSettings&) = default;
};
struct SetName {
    std::string name;
    friend bool operator==(const SetName&, const SetName&) = default;
};
// set_team_step picks the number, counted from 0. In a BattleRoyale room with 8 slots, teams of 2
// and 3 members, the 8 / 2 = 4 teams are capped by the members to 3; with no current team, a step
// of -1 starts from 0 and wraps to 2. In other modes the slots are not divided, so the smaller of
// slots and members is the limit.
struct SetTeam {
    std::uint8_t team = 0;
    friend bool operator==(const SetTeam&, const SetTeam&) = default;
};
struct Watch {
    std::uint8_t slot = 0;
    friend bool operator==(const Watch&, const Watch&) = default;
};
struct Start {
    friend bool operator==(const Start&, const Start&) = default;
};
struct Input {
    std::uint32_t seq = 0;  // the count of inputs sent, this one included
    std::uint8_t bits = 0;
    friend bool operator==(const Input&, const Input&) = default;
};
struct Pause {
    friend bool operator==(const Pause&, const Pause&) = default;
};
struct Resume {
    friend bool operator==(const Resume&, const Resume&) = default;
};
struct Ping {
    // ping_millis makes this from seconds: 1.2345 becomes 1234. It handles negative, NaN and too
    // large times before its cast, because converting an out-of-range double to an unsigned
    // integer is undefined.
    std::uint64_t t = 0;  // the client's clock in milliseconds
    friend bool operator==(const Ping&, const Ping&) = default;
};
struct InviteFriend {
    std::int64_t account = 0;
    friend bool operator==(const InviteFriend&, const InviteFriend&) = default;
};
struct CoopPlay {
    std::string node;
    friend bool operator==(const CoopPlay&, const CoopPlay&) = default;
};
// Has the same payload as CoopPlay; in the bytes only the variant index, 21 here and 20 there,
// tells them apart.
struct CoopSelect {
    std::string node;
    friend bool operator==(const CoopSelect&, const CoopSelect&) = default;
};
// coop_bots_step keeps one to four people and their bots at 4 or fewer together. With 2 people the
// modulus is 3: a step up from 2 gives 0, and a step down from 0 gives 2. A count left from when
// fewer people played is reduced first, so 3 bots count as 0 before the step.
struct CoopBots {
    std::uint8_t bots = 0;
    friend bool operator==(const CoopBots&, const CoopBots&) = default;
};
struct CoopAnswer {
    std::uint32_t serial = 0;
    std::uint8_t choice = 0;
    friend bool operator==(const CoopAnswer&, const CoopAnswer&) = default;
};
struct RequestState {
    friend bool operator==(const RequestState&, const RequestState&) = default;
};
struct RoomLevel {
    std::string code;
    friend bool operator==(const RoomLevel&, const RoomLevel&) = default;
};
struct UploadMap {
    std::string body;  // the canonical text of a player-made map
    friend bool operator==(const UploadMap&, const UploadMap&) = default;
};
// Last in the variant, with index 27. A new message added after it leaves the existing indices as
// they are.
struct Emote {
    std::string key;
    friend bool operator==(const Emote&, const Emote&) = default;
};
}  // namespace client_msg

using ClientMsg =
    std::variant<client_msg::Hello, client_msg::CreateRoom, client_msg::JoinRoom, client_msg::SearchRanked,
                 client_msg::StopSearch, client_msg::SearchAsTeam, client_msg::BackToRoom, client_msg::Claim,
                 client_msg::Leave, client_msg::Ready, client_msg::UpdateSettings, client_msg::SetName,
                 client_msg::SetTeam, client_msg::Watch, client_msg::Start, client_msg::Input,
                 client_msg::Pause, client_msg::Resume, client_msg::Ping, client_msg::InviteFriend,
                 client_msg::CoopPlay, client_msg::CoopSelect, client_msg::CoopBots, client_msg::CoopAnswer,
                 client_msg::RequestState, client_msg::RoomLevel, client_msg::UploadMap, client_msg::Emote>;

// Stops the build when an alternative is added or removed without a change here. It checks the
// count alone: exchanging two alternatives still compiles but renumbers both, and inserting one in
// the middle shifts each later index, so both ends must share the same list.
static_assert(std::variant_size_v<ClientMsg> == 28);

// One message's bytes: the variant index, then the payload.
std::vector<std::uint8_t> encode_client_msg(const ClientMsg& msg);

// Encodes one message and hands it to the connection. `link` is the sending
// end of the network worker's channel, null when there is no connection (then
// nothing is encoded); bytes the worker can no longer take are dropped
// without a word.
template <typename Link>
void encode_client_msg(Link* link, const ClientMsg& msg) {
    // Lets callers send without checking for a connection first. The pointer still needs a type,
    // since Link is deduced from it: a bare nullptr does not compile.
    if (link == nullptr) return;
    // The single argument selects the non-template overload declared above, so this call does not
    // recurse.
    auto bytes = encode_client_msg(msg);
    // Chosen at compile time by what send accepts; the test runs nothing, so bytes is still whole
    // after it. A link that takes the vector gets it as an rvalue and can take over the buffer.
    // Otherwise the braces build send's own parameter type from the iterator range, as for a
    // std::string holding binary data.
    if constexpr (requires { link->send(std::move(bytes)); }) {
        (void)link->send(std::move(bytes));
    } else {
        (void)link->send({bytes.begin(), bytes.end()});
    }
}

// The server's peer reads client messages with this: one whole message, so
// bytes after its encoding are refused, as a client never sends them.
Result<ClientMsg, DecodeError> decode_client_msg(ByteSpan input);

// ---- how some messages are made ----

// The ping's `t`: the clock in seconds as whole milliseconds, truncated;
// negative times give 0 and times beyond the range the largest value.
std::uint64_t ping_millis(double now_secs);

// The ranked search's modes from the four ticked flags (Classic, Deathmatch,
// GoldRush, Paint) and the any-mode flag: ascending, all four for any mode;
// empty means nothing is to be sent.
std::vector<core::Mode> ranked_search_modes(const std::array<bool, 4>& ticked, bool any_mode);

// The co-op bot count after a step: wraps modulo 5 - people (modulo 1, so
// always 0, when four or more people play).
std::uint8_t coop_bots_step(std::uint8_t current, int step, std::uint8_t people);

// The team a member asks for after a step through the room's teams.
std::uint8_t set_team_step(const RoomSettings& settings, std::size_t member_count,
                           std::optional<std::uint8_t> current, int step);

// ---- wire descriptions ----

template <>
struct Wire<client_msg::StopSearch> : RecordWire<Wire<client_msg::StopSearch>> {
    static constexpr std::string_view name = "StopSearch";
    static constexpr std::array<std::string_view, 0> names{};
    // std::tie() without arguments is an empty tuple, matching the zero labels in names. The
    // parameter is still there so that fields is called alike for each record.
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::SearchAsTeam> : RecordWire<Wire<client_msg::SearchAsTeam>> {
    static constexpr std::string_view name = "SearchAsTeam";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::BackToRoom> : RecordWire<Wire<client_msg::BackToRoom>> {
    static constexpr std::string_view name = "BackToRoom";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::Leave> : RecordWire<Wire<client_msg::Leave>> {
    static constexpr std::string_view name = "Leave";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::Start> : RecordWire<Wire<client_msg::Start>> {
    static constexpr std::string_view name = "Start";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::Pause> : RecordWire<Wire<client_msg::Pause>> {
    static constexpr std::string_view name = "Pause";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::Resume> : RecordWire<Wire<client_msg::Resume>> {
    static constexpr std::string_view name = "Resume";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<client_msg::RequestState> : RecordWire<Wire<client_msg::RequestState>> {
    static constexpr std::string_view name = "RequestState";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};

template <>
struct Wire<client_msg::Hello> : RecordWire<Wire<client_msg::Hello>> {
    static constexpr std::string_view name = "Hello";
    // One label for each tied member, in the same order. The size is written out, so a member
    // added to the struct needs a change to the size, the labels and the tie together.
    static constexpr std::array<std::string_view, 4> names{"version", "name", "seat", "token"};
    // Taking auto& lets one function serve both directions: a const Hello yields const references
    // to read from, a mutable one yields references to assign to. They point into v, so the tuple
    // must not outlive it. The version is tied first, ahead of the members of varying length.
    static auto fields(auto& v) { return std::tie(v.version, v.name, v.seat, v.token); }
};
// The account token never shows in debug text.
template <>
struct Debug<client_msg::Hello> {
    // Written by hand, without the labels in names, so a member added to Hello shows in debug text
    // only once it is added here too.
    static void append(std::string& out, const client_msg::Hello& v) {
        out += "Hello { version: ";
        debug_append(out, v.version);
        out += ", name: ";
        debug_append(out, v.name);
        // Shows only whether a seat is present: its sixteen bytes stay out of the text, as the
        // token does.
        out += v.seat ? ", seat: Some(..)" : ", seat: None";
        out += v.token ? ", token: Some(..) }" : ", token: None }";
    }
};
template <>
struct Wire<client_msg::CreateRoom> : RecordWire<Wire<client_msg::CreateRoom>> {
    static constexpr std::string_view name = "CreateRoom";
    static constexpr std::array<std::string_view, 1> names{"settings"};
    static auto fields(auto& v) { return std::tie(v.settings); }
};
template <>
struct Wire<client_msg::JoinRoom> : RecordWire<Wire<client_msg::JoinRoom>> {
    static constexpr std::string_view name = "JoinRoom";
    static constexpr std::array<std::string_view, 1> names{"code"};
    static auto fields(auto& v) { return std::tie(v.code); }
};
template <>
struct Wire<client_msg::SearchRanked> : RecordWire<Wire<client_msg::SearchRanked>> {
    static constexpr std::string_view name = "SearchRanked";
    static constexpr std::array<std::string_view, 1> names{"modes"};
    // Nothing here sorts the modes. They are ascending because ranked_search_modes appends them by
    // rising index, and a list built any other way must keep to that.
    static auto fields(auto& v) { return std::tie(v.modes); }
};
template <>
struct Wire<client_msg::Claim> : RecordWire<Wire<client_msg::Claim>> {
    static constexpr std::string_view name = "Claim";
    static constexpr std::array<std::string_view, 1> names{"ticket"};
    static auto fields(auto& v) { return std::tie(v.ticket); }
};
// The match ticket lets whoever holds it take the seat: it never shows in
// debug text either.
template <>
struct Debug<client_msg::Claim> {
    // The ticket is not read, so the text is the same for each Claim, even one with an empty
    // ticket.
    static void append(std::string& out, const client_msg::Claim&) { out += "Claim { ticket: .. }"; }
};
template <>
struct Wire<client_msg::Ready> : RecordWire<Wire<client_msg::Ready>> {
    static constexpr std::string_view name = "Ready";
    static constexpr std::array<std::string_view, 1> names{"ready"};
    static auto fields(auto& v) { return std::tie(v.ready); }
};
template <>
struct Wire<client_msg::UpdateSettings> : RecordWire<Wire<client_msg::UpdateSettings>> {
    static constexpr std::string_view name = "UpdateSettings";
    static constexpr std::array<std::string_view, 1> names{"settings"};
    // The settings are tied as a whole, so an update carries the unchanged values too and the
    // sender must fill them in.
    static auto fields(auto& v) { return std::tie(v.settings); }
};
template <>
struct Wire<client_msg::SetName> : RecordWire<Wire<client_msg::SetName>> {
    static constexpr std::string_view name = "SetName";
    static constexpr std::array<std::string_view, 1> names{"name"};
    static auto fields(auto& v) { return std::tie(v.name); }
};
template <>
struct Wire<client_msg::SetTeam> : RecordWire<Wire<client_msg::SetTeam>> {
    static constexpr std::string_view name = "SetTeam";
    static constexpr std::array<std::string_view, 1> names{"team"};
    static auto fields(auto& v) { return std::tie(v.team); }
};
template <>
struct Wire<client_msg::Watch> : RecordWire<Wire<client_msg::Watch>> {
    static constexpr std::string_view name = "Watch";
    static constexpr std::array<std::string_view, 1> names{"slot"};
    static auto fields(auto& v) { return std::tie(v.slot); }
};
template <>
struct Wire<client_msg::Input> : RecordWire<Wire<client_msg::Input>> {
    static constexpr std::string_view name = "Input";
    static constexpr std::array<std::string_view, 2> names{"seq", "bits"};
    // Swapping these two would change the payload while the struct and its users still compile, so
    // the order can only change on both ends at once.
    static auto fields(auto& v) { return std::tie(v.seq, v.bits); }
};
template <>
struct Wire<client_msg::Ping> : RecordWire<Wire<client_msg::Ping>> {
    static constexpr std::string_view name = "Ping";
    static constexpr std::array<std::string_view, 1> names{"t"};
    static auto fields(auto& v) { return std::tie(v.t); }
};
template <>
struct Wire<client_msg::InviteFriend> : RecordWire<Wire<client_msg::InviteFriend>> {
    static constexpr std::string_view name = "InviteFriend";
    static constexpr std::array<std::string_view, 1> names{"account"};
    static auto fields(auto& v) { return std::tie(v.account); }
};
template <>
struct Wire<client_msg::CoopPlay> : RecordWire<Wire<client_msg::CoopPlay>> {
    static constexpr std::string_view name = "CoopPlay";
    static constexpr std::array<std::string_view, 1> names{"node"};
    static auto fields(auto& v) { return std::tie(v.node); }
};
template <>
struct Wire<client_msg::CoopSelect> : RecordWire<Wire<client_msg::CoopSelect>> {
    static constexpr std::string_view name = "CoopSelect";
    static constexpr std::array<std::string_view, 1> names{"node"};
    static auto fields(auto& v) { return std::tie(v.node); }
};
template <>
struct Wire<client_msg::CoopBots> : RecordWire<Wire<client_msg::CoopBots>> {
    static constexpr std::string_view name = "CoopBots";
    static constexpr std::array<std::string_view, 1> names{"bots"};
    // Carries the count as it stands. Its range depends on the number of people, which the message
    // does not hold, so the wrapping is done beforehand in coop_bots_step.
    static auto fields(auto& v) { return std::tie(v.bots); }
};
template <>
struct Wire<client_msg::CoopAnswer> : RecordWire<Wire<client_msg::CoopAnswer>> {
    static constexpr std::string_view name = "CoopAnswer";
    static constexpr std::array<std::string_view, 2> names{"serial", "choice"};
    static auto fields(auto& v) { return std::tie(v.serial, v.choice); }
};
template <>
struct Wire<client_msg::RoomLevel> : RecordWire<Wire<client_msg::RoomLevel>> {
    static constexpr std::string_view name = "RoomLevel";
    static constexpr std::array<std::string_view, 1> names{"code"};
    static auto fields(auto& v) { return std::tie(v.code); }
};
template <>
struct Wire<client_msg::UploadMap> : RecordWire<Wire<client_msg::UploadMap>> {
    static constexpr std::string_view name = "UploadMap";
    static constexpr std::array<std::string_view, 1> names{"body"};
    static auto fields(auto& v) { return std::tie(v.body); }
};
template <>
struct Wire<client_msg::Emote> : RecordWire<Wire<client_msg::Emote>> {
    static constexpr std::string_view name = "Emote";
    static constexpr std::array<std::string_view, 1> names{"key"};
    static auto fields(auto& v) { return std::tie(v.key); }
};

}  // namespace kestrova::protocol
