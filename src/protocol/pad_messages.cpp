/*
 * Turns the relay's JSON texts into typed messages and back. Each public reader or writer only
 * picks a message family and hands over to one template, `decode` or `encode`; the description
 * beside each message drives the rest. Menu codes and haptic kinds are positions in the header's
 * name tables, so reordering a table changes what its names mean.
 */
#include "protocol/pad_messages.hpp"

#include <utility>

#include "protocol/json/body_json.hpp"

namespace kestrova::protocol::pad {
namespace {

// The message of the family `Msg` the text holds, read by its description.
template <typename Msg>
Decoded<Msg> decode(std::string_view text) {
    Decoded<Msg> out;
    auto read = json::read_message<Msg>(text);
    // Either `msg` or the error text is filled, so callers test the result before reading it.
    if (read) out.msg = std::move(*read);
    else out.error.what = std::move(read.error());
    return out;
}

template <typename Msg>
std::string encode(const Msg& msg) {
    return std::visit([](const auto& m) { return json::write_message(m); }, msg);
}

// The cue the relay hands a seat's pad: a host's haptic without its seat.
struct HapticCue {
    HapticKind kind = HapticKind::Bomb;
    static constexpr std::string_view name = "haptic";
    static constexpr std::array<json::Key, 1> names{"kind"};
    static constexpr auto fields(auto& v) { return std::tie(v.kind); }
};

}  // namespace

std::optional<std::uint8_t> menu_event_code(std::string_view name) {
    // The match is exact and the index is the code: "confirm" gives 4. "pause" and "emote" are not
    // in the table and give none.
    for (std::size_t i = 0; i < kMenuEvents.size(); ++i)
        if (kMenuEvents[i] == name) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// `kind` must be a declared enumerator, as it indexes the table directly.
std::string_view haptic_kind_name(HapticKind kind) { return kHapticKinds[static_cast<std::size_t>(kind)]; }

std::optional<HapticKind> haptic_kind_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kHapticKinds.size(); ++i)
        if (kHapticKinds[i] == name) return static_cast<HapticKind>(i);
    return std::nullopt;
}

Decoded<HostServerMsg> host_server_msg_from_json(std::string_view text) { return decode<HostServerMsg>(text); }
Decoded<PadServerMsg> pad_server_msg_from_json(std::string_view text) { return decode<PadServerMsg>(text); }
Decoded<HostClientMsg> host_client_msg_from_json(std::string_view text) { return decode<HostClientMsg>(text); }
Decoded<PadClientMsg> pad_client_msg_from_json(std::string_view text) { return decode<PadClientMsg>(text); }

std::string to_json(const HostClientMsg& msg) { return encode(msg); }
std::string to_json(const PadClientMsg& msg) { return encode(msg); }
std::string to_json(const HostServerMsg& msg) { return encode(msg); }
std::string to_json(const PadServerMsg& msg) { return encode(msg); }

// Written directly, since the cue is no alternative of `PadServerMsg` and cannot go through
// `encode`.
std::string pad_haptic_json(HapticKind kind) { return json::write_message(HapticCue{kind}); }

}  // namespace kestrova::protocol::pad
