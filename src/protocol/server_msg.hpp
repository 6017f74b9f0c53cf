/*
 * Defines the messages as plain value structs gathered in one variant, then describes the wire
 * form of each. A struct holds the data and its defaults, and the matching `Wire` specialisation
 * lists the members to send, with one list serving both writing and reading. Enums get a table of
 * names instead, and the server error has hand-written functions. Both peers must agree on the
 * order of the variant and of every list, because the bytes carry no field names.
 */
#pragma once
// The one enumeration the game server sends to the game client. Each message
// arrives alone in one binary websocket message: its variant index, then its
// payload in the order declared here. The client decodes; the encoders exist
// for peers that speak the server's side (test servers, tools).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/campaign/run/campaign_run.hpp"
#include "core/game/map_id.hpp"
#include "core/game/mode.hpp"
#include "protocol/core_wire.hpp"
#include "protocol/debug_text.hpp"
#include "protocol/encoding.hpp"
#include "protocol/events_wire.hpp"
#include "protocol/room_records.hpp"
#include "protocol/state_wire.hpp"

namespace kestrova::protocol {

// Why the server refused a request. Three kinds carry a figure; the others
// are their kind alone.
enum class ServerErrorKind : std::uint8_t {
    // The position is the number sent, counted from 0: VersionMismatch is 0, QueueCooldown 16,
    // Banned 17. A kind inserted in the middle renumbers those after it, and the name table in
    // server_msg.cpp has to follow the same order.
    VersionMismatch, BadName, BadMessage, RoomNotFound, RoomFull, MatchInProgress, TooManyRooms,
    AlreadyInRoom, NotInRoom, NotHost, NotReady, PauseNotAllowed, ResumeExpired, NeedAccount, BadToken,
    TicketInvalid, QueueCooldown, Banned, NickTaken, Unavailable, NotFriends, FriendOffline, CampaignOff,
    BadCampaign, BadMap, MapNotFound, MapNotAllowed,
};
// Kept by hand, so it must be raised together with the enum. The name table takes its size from
// it, and the reader passes it along when it asks for the kind's index.
inline constexpr std::uint32_t kServerErrorCount = 27;
std::string_view server_error_name(ServerErrorKind kind);

// One flat struct serves all kinds, and `kind` tells which figure counts. Only that figure is
// sent: a value set in another member is lost on the way, and the error read back then compares
// unequal to the one written.
struct ServerError {
    ServerErrorKind kind = ServerErrorKind::BadMessage;
    std::uint16_t server = 0;  // VersionMismatch: the server's protocol version
    std::uint32_t secs = 0;    // QueueCooldown: seconds before queueing is allowed again
    std::int64_t until = 0;    // Banned: when the ban ends
    friend bool operator==(const ServerError&, const ServerError&) = default;
};

// The names in `WireEnum<CloseReason>` are listed in this same order; change both together.
enum class CloseReason : std::uint8_t { VersionMismatch, Timeout, Flood, Replaced, TooSlow, ServerShutdown };
// Whether the client may take its seat back after a drop for this reason.
constexpr bool may_resume(CloseReason reason) {
    // Lists the reasons that allow a return, so a newly added reason is refused until it is named
    // here. VersionMismatch, Flood and Replaced give false.
    return reason == CloseReason::Timeout || reason == CloseReason::TooSlow ||
           reason == CloseReason::ServerShutdown;
}

// A two-way choice of the server's whose meaning belongs to its consumer.
enum class Choice : std::uint8_t { First, Second };

struct AccountRef {
    std::int64_t id = 0;
    std::string nick;
    friend bool operator==(const AccountRef&, const AccountRef&) = default;
};

// What the shared co-operative campaign shows; the screens are the
// co-operative campaign's business, the wire fixes only the shapes.
namespace coop_view {
// Has no data. As the first alternative it is also what a default-built `CoopView` holds.
struct View0 {
    friend bool operator==(const View0&, const View0&) = default;
};
// First alternative of `Detail`, so a `View1` whose detail was not set holds this one.
struct Nothing {
    friend bool operator==(const Nothing&, const Nothing&) = default;
};
struct Text {
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};
struct Pick {
    Choice choice = Choice::First;
    friend bool operator==(const Pick&, const Pick&) = default;
};
using Detail = std::variant<Nothing, Text, Pick>;
// The one view with a variant inside it: a consumer has to resolve the alternative of `CoopView`
// first and then that of `detail`.
struct View1 {
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::uint8_t value = 0;
    Detail detail;
    friend bool operator==(const View1&, const View1&) = default;
};
struct View2 {
    Choice choice = Choice::First;
    friend bool operator==(const View2&, const View2&) = default;
};
struct View3 {
    std::string text;
    friend bool operator==(const View3&, const View3&) = default;
};
struct View4 {
    std::string text;
    bool flag = false;
    friend bool operator==(const View4&, const View4&) = default;
};
}  // namespace coop_view
using CoopView = std::variant<coop_view::View0, coop_view::View1, coop_view::View2, coop_view::View3,
                              coop_view::View4>;

namespace server_msg {
// The braces on `seat` zero its 16 bytes in a default-built message. An absent `account` is a
// different value from one that is present with an id of 0.
struct Welcome {
    std::uint64_t session = 0;
    std::array<std::uint8_t, 16> seat{};
    bool resumed = false;
    std::optional<AccountRef> account;
    friend bool operator==(const Welcome&, const Welcome&) = default;
};
struct Room {
    RoomView room;
    friend bool operator==(const Room&, const Room&) = default;
};
// Has no payload, so the message's index says everything.
struct Left {
    friend bool operator==(const Left&, const Left&) = default;
};
struct Error {
    ServerError error;
    friend bool operator==(const Error&, const Error&) = default;
};
struct MatchStart {
    std::uint8_t you = 0;  // this client's slot in the match
    std::optional<std::string> note;
    friend bool operator==(const MatchStart&, const MatchStart&) = default;
};
// Carries the state in full, so it needs no earlier state to be understood, whereas `Update` and
// `Delta` carry a patch. All three begin with the same frame, aux and events.
struct Snapshot {
    std::uint32_t frame = 0;
    std::uint32_t aux = 0;
    EventList events;
    std::vector<std::uint8_t> state;  // the whole match state, encoded
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};
// The patch here is a typed `StatePatch` with a wire description of its own; the one in `Delta` is
// a plain run of bytes.
struct Update {
    std::uint32_t frame = 0;
    std::uint32_t aux = 0;
    EventList events;
    StatePatch patch;
    friend bool operator==(const Update&, const Update&) = default;
};
struct Pong {
    std::uint64_t t = 0;
    friend bool operator==(const Pong&, const Pong&) = default;
};
struct Closing {
    // Spelt out because Timeout has the value 1; a zeroed enum would read as VersionMismatch.
    CloseReason reason = CloseReason::Timeout;
    friend bool operator==(const Closing&, const Closing&) = default;
};
struct Queue {
    // Empty is a valid message: it reports that there is no status to show.
    std::optional<QueueStatus> status;
    friend bool operator==(const Queue&, const Queue&) = default;
};
struct Redirect {
    core::Mode mode = core::Mode::Classic;
    std::optional<std::string> server;
    std::string ticket;
    friend bool operator==(const Redirect&, const Redirect&) = default;
};
// The ranked outcome of one match for this player: points before and after,
// the place among the people, what held a drop, the Black Diamond board's
// place, an abandon and the abandons of the last 24 h, the coins and their
// balance, and the season pass's part.
using Protection = Choice;
// `Protection` is only another name for `Choice`, so the compiler accepts any `Choice` in its
// place and the debug text still says First or Second. These two constants are what tie the values
// to a meaning.
inline constexpr Protection kGate = Choice::First;
inline constexpr Protection kShield = Choice::Second;
struct Outcome {
    core::Mode mode = core::Mode::Classic;
    // Signed, as is the difference between the two: going from 120 to 95 gives -25.
    std::int32_t points_before = 0;
    std::int32_t points_after = 0;
    std::uint8_t position = 0;
    std::uint8_t humans = 0;
    // Empty means that nothing held the drop. The optionals below work alike: no board place is
    // not the same as place 0.
    std::optional<Protection> protection;
    std::optional<std::uint32_t> board_position;
    bool abandoned = false;
    std::uint8_t abandons = 0;
    std::uint32_t coins = 0;
    std::uint32_t balance = 0;
    std::optional<OutcomeExtra> pass;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};
using RankedResult = Outcome;
struct GoToRoom {
    std::string code;
    friend bool operator==(const GoToRoom&, const GoToRoom&) = default;
};
struct Invite {
    std::string from;
    std::string code;
    core::Mode mode = core::Mode::Classic;
    friend bool operator==(const Invite&, const Invite&) = default;
};
struct Social {
    SocialPayload notice;
    friend bool operator==(const Social&, const Social&) = default;
};
// The patch applies to the encoded state of frame `base`, not to whatever state came last, so a
// receiver has to keep that key state. Once the patch is applied, the FNV-1a hash of the resulting
// bytes must equal `check`; a mismatch means that the two sides hold different states.
struct Delta {
    std::uint32_t frame = 0;
    std::uint32_t aux = 0;
    EventList events;
    std::uint32_t base = 0;   // the key state's frame
    std::uint32_t check = 0;  // FNV-1a of the resulting encoded state
    std::vector<std::uint8_t> patch;
    friend bool operator==(const Delta&, const Delta&) = default;
};
// Brings the run and the view to show in one message, so a receiver never has to pair them up from
// two.
struct Coop {
    core::CampaignRun run;
    std::string node;
    CoopView view;
    std::uint32_t serial = 0;
    std::uint8_t mark = 0;
    bool flag = false;
    std::uint64_t fingerprint = 0;
    friend bool operator==(const Coop&, const Coop&) = default;
};
// The flags are independent bools; nothing in the type ties `target` or `sample` to `cleared`.
struct LevelResult {
    std::string level;
    bool cleared = false;
    bool target = false;
    bool sample = false;
    friend bool operator==(const LevelResult&, const LevelResult&) = default;
};
// `code` and `author` may be absent, which a receiver can tell apart from an empty string.
struct MapData {
    core::MapId key;
    std::string body;
    std::optional<std::string> code;
    std::string name;
    std::optional<std::string> author;
    friend bool operator==(const MapData&, const MapData&) = default;
};
struct Emote {
    std::uint8_t slot = 0;
    std::string key;
    friend bool operator==(const Emote&, const Emote&) = default;
};
}  // namespace server_msg

using ServerMsg =
    std::variant<server_msg::Welcome, server_msg::Room, server_msg::Left, server_msg::Error,
                 server_msg::MatchStart, server_msg::Snapshot, server_msg::Update, server_msg::Pong,
                 server_msg::Closing, server_msg::Queue, server_msg::Redirect, server_msg::Outcome,
                 server_msg::GoToRoom, server_msg::Invite, server_msg::Social, server_msg::Delta,
                 server_msg::Coop, server_msg::LevelResult, server_msg::MapData, server_msg::Emote>;
// Notices a message added or removed, but not two that trade places. The indices run from Welcome
// at 0 through Snapshot at 5 and Delta at 15 to Emote at 19, and a message appended at the end
// leaves them all as they are.
static_assert(std::variant_size_v<ServerMsg> == 20);

// One websocket message from the server. Bytes after the message are not
// looked at; any fault rejects the whole message.
Result<ServerMsg, DecodeError> decode_server_msg(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encode_server_msg(const ServerMsg& msg);

// The three match-state messages, written from their parts into `out`
// (emptied first): a server sends one state to many links every step, and
// builds no message to do it, nor copies the step's events.
void encode_snapshot(std::vector<std::uint8_t>& out, std::uint32_t frame, std::uint32_t aux,
                     std::span<const core::GameEvent> events, std::span<const std::uint8_t> state);
void encode_update(std::vector<std::uint8_t>& out, std::uint32_t frame, std::uint32_t aux,
                   std::span<const core::GameEvent> events, const StatePatch& patch);
// The spans only borrow their memory, which must stay valid until the call returns. `patch` must
// not point into `out`, because emptying `out` comes first. Four of the arguments are plain 32-bit
// numbers, so a call that mixes up `base` and `check` still compiles.
void encode_delta(std::vector<std::uint8_t>& out, std::uint32_t frame, std::uint32_t aux,
                  std::span<const core::GameEvent> events, std::uint32_t base, std::uint32_t check,
                  std::span<const std::uint8_t> patch);

// ---- wire descriptions ----

template <>
struct Wire<ServerError> {
    // Written by hand rather than as a field list, because what follows the kind depends on the
    // kind: a figure for three of them and nothing for the rest.
    static void write(Writer& w, const ServerError& v);
    static void read(Reader& r, ServerError& v);
};
template <>
struct Debug<ServerError> {
    static void append(std::string& out, const ServerError& v);
};

template <>
struct WireEnum<CloseReason> {
    // Entry n names the reason whose value is n, so Flood, at 2, is the third. The size is written
    // out and `variants` is taken from it, so a new reason needs a name here and a larger size.
    static constexpr std::array<std::string_view, 6> names{"VersionMismatch", "Timeout",  "Flood",
                                                           "Replaced",        "TooSlow", "ServerShutdown"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(CloseReason v) { return enum_name(names, v); }
};
template <>
struct WireEnum<Choice> {
    // Serves `Protection` as well, since that is the same type.
    static constexpr std::array<std::string_view, 2> names{"First", "Second"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(Choice v) { return enum_name(names, v); }
};

template <>
struct Wire<AccountRef> : RecordWire<Wire<AccountRef>> {
    // `auto&` binds to a const record for writing and to a mutable one for reading. `std::tie`
    // then yields references to the members themselves, so reading through the tuple fills the
    // record in place and writing copies nothing.
    static auto fields(auto& v) { return std::tie(v.id, v.nick); }
};

template <>
struct Wire<coop_view::View0> : RecordWire<Wire<coop_view::View0>> {
    // The empty tuple means that no bytes are written or read for this type. The parameter is
    // still needed, so that the function is called like the others.
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<coop_view::Nothing> : RecordWire<Wire<coop_view::Nothing>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<coop_view::Text> : RecordWire<Wire<coop_view::Text>> {
    static auto fields(auto& v) { return std::tie(v.text); }
};
template <>
struct Wire<coop_view::Pick> : RecordWire<Wire<coop_view::Pick>> {
    static auto fields(auto& v) { return std::tie(v.choice); }
};
template <>
struct Wire<coop_view::View1> : RecordWire<Wire<coop_view::View1>> {
    // The alternatives of `detail` are described above. An explicit specialisation has to be
    // declared before anything instantiates it, so keep those ahead of this one.
    static auto fields(auto& v) { return std::tie(v.text, v.bytes, v.value, v.detail); }
};
template <>
struct Wire<coop_view::View2> : RecordWire<Wire<coop_view::View2>> {
    static auto fields(auto& v) { return std::tie(v.choice); }
};
template <>
struct Wire<coop_view::View3> : RecordWire<Wire<coop_view::View3>> {
    static auto fields(auto& v) { return std::tie(v.text); }
};
template <>
struct Wire<coop_view::View4> : RecordWire<Wire<coop_view::View4>> {
    static auto fields(auto& v) { return std::tie(v.text, v.flag); }
};

// The messages: their fields in wire order.

template <>
struct Wire<server_msg::Welcome> : RecordWire<Wire<server_msg::Welcome>> {
    // A member missing from such a list still compiles but is never sent, so a new member of the
    // struct has to be added here too.
    static auto fields(auto& v) { return std::tie(v.session, v.seat, v.resumed, v.account); }
};
template <>
struct Wire<server_msg::Room> : RecordWire<Wire<server_msg::Room>> {
    static auto fields(auto& v) { return std::tie(v.room); }
};
template <>
struct Wire<server_msg::Left> : RecordWire<Wire<server_msg::Left>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<server_msg::Error> : RecordWire<Wire<server_msg::Error>> {
    static auto fields(auto& v) { return std::tie(v.error); }
};
template <>
struct Wire<server_msg::MatchStart> : RecordWire<Wire<server_msg::MatchStart>> {
    static auto fields(auto& v) { return std::tie(v.you, v.note); }
};
template <>
struct Wire<server_msg::Snapshot> : RecordWire<Wire<server_msg::Snapshot>> {
    // `encode_snapshot` takes its parts in this same order. The two produce the same message, so a
    // change here has to be made there as well.
    static auto fields(auto& v) { return std::tie(v.frame, v.aux, v.events, v.state); }
};
template <>
struct Wire<server_msg::Update> : RecordWire<Wire<server_msg::Update>> {
    static auto fields(auto& v) { return std::tie(v.frame, v.aux, v.events, v.patch); }
};
template <>
struct Wire<server_msg::Pong> : RecordWire<Wire<server_msg::Pong>> {
    static auto fields(auto& v) { return std::tie(v.t); }
};
template <>
struct Wire<server_msg::Closing> : RecordWire<Wire<server_msg::Closing>> {
    static auto fields(auto& v) { return std::tie(v.reason); }
};
template <>
struct Wire<server_msg::Queue> : RecordWire<Wire<server_msg::Queue>> {
    static auto fields(auto& v) { return std::tie(v.status); }
};
template <>
struct Wire<server_msg::Redirect> : RecordWire<Wire<server_msg::Redirect>> {
    static auto fields(auto& v) { return std::tie(v.mode, v.server, v.ticket); }
};
template <>
struct Wire<server_msg::Outcome> : RecordWire<Wire<server_msg::Outcome>> {
    static auto fields(auto& v) {
        // Both points fields share one type, as do `coins` and `balance`. Swapping such a pair on
        // one side compiles and quietly exchanges the values.
        return std::tie(v.mode, v.points_before, v.points_after, v.position, v.humans, v.protection, v.board_position,
                        v.abandoned, v.abandons, v.coins, v.balance, v.pass);
    }
};
template <>
struct Wire<server_msg::GoToRoom> : RecordWire<Wire<server_msg::GoToRoom>> {
    static auto fields(auto& v) { return std::tie(v.code); }
};
template <>
struct Wire<server_msg::Invite> : RecordWire<Wire<server_msg::Invite>> {
    static auto fields(auto& v) { return std::tie(v.from, v.code, v.mode); }
};
template <>
struct Wire<server_msg::Social> : RecordWire<Wire<server_msg::Social>> {
    static auto fields(auto& v) { return std::tie(v.notice); }
};
template <>
struct Wire<server_msg::Delta> : RecordWire<Wire<server_msg::Delta>> {
    // `base` and `check` come ahead of the patch, matching the argument order of `encode_delta`.
    static auto fields(auto& v) { return std::tie(v.frame, v.aux, v.events, v.base, v.check, v.patch); }
};
template <>
struct Wire<server_msg::Coop> : RecordWire<Wire<server_msg::Coop>> {
    static auto fields(auto& v) {
        // `run` and `view` are records within this record, and each is laid out by its own
        // description.
        return std::tie(v.run, v.node, v.view, v.serial, v.mark, v.flag, v.fingerprint);
    }
};
template <>
struct Wire<server_msg::LevelResult> : RecordWire<Wire<server_msg::LevelResult>> {
    static auto fields(auto& v) { return std::tie(v.level, v.cleared, v.target, v.sample); }
};
template <>
struct Wire<server_msg::MapData> : RecordWire<Wire<server_msg::MapData>> {
    // `body` and `name` are both strings with an optional one between them, so moving one of them
    // shifts how all that follows is read.
    static auto fields(auto& v) { return std::tie(v.key, v.body, v.code, v.name, v.author); }
};
template <>
struct Wire<server_msg::Emote> : RecordWire<Wire<server_msg::Emote>> {
    // A further message needs the same parts as this one: a struct, a place in `ServerMsg`, a new
    // count in the assertion and a field list.
    static auto fields(auto& v) { return std::tie(v.slot, v.key); }
};

}  // namespace kestrova::protocol
