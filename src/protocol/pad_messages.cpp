#include "protocol/pad_messages.hpp"

#include <utility>

#include "protocol/json/json_read.hpp"
#include "protocol/json/message_json.hpp"

namespace kestrova::protocol::pad {
namespace {

using json::JsonRead;
using json::Step;

// ---- reading ----

// One object: its tag, and every other member buffered. Only white space
// may follow it.
bool split(std::string_view text, std::string& tag, std::vector<json::Member>& members, std::string& why) {
    JsonRead in(text);
    bool tagged = false;
    if (in.begin_object()) {
        std::string_view key;
        for (;;) {
            const Step step = in.next_key(key);
            if (step != Step::Item) break;
            if (key == "t") {
                json::Kind kind{};
                if (tagged) {
                    why = "member given twice: t";
                    return false;
                }
                if (!in.peek(kind)) break;
                if (kind != json::Kind::String) {
                    why = "the tag is not a string";
                    return false;
                }
                if (!in.string(tag)) break;
                tagged = true;
                continue;
            }
            json::Member m;
            m.key = std::string(key);
            if (!json::buffer_value(in, m.value)) break;
            members.push_back(std::move(m));
        }
    }
    if (!in.failed()) in.finish();
    if (in.failed()) {
        why = "not one JSON object: " + json::describe(in.error());
        return false;
    }
    if (!tagged) {
        why = "no tag";
        return false;
    }
    return true;
}

template <typename Msg>
Decoded<Msg> refused(std::string why) {
    Decoded<Msg> out;
    out.error.what = std::move(why);
    return out;
}

// The message of the family `Msg` the text holds, read by its description.
template <typename Msg>
Decoded<Msg> decode(std::string_view text) {
    std::string tag, why;
    std::vector<json::Member> members;
    if (!split(text, tag, members, why)) return refused<Msg>(std::move(why));
    json::TreeRead in(members, json::Position{});
    std::optional<Msg> msg = json::message::read_tagged<Msg>(in, tag);
    if (!msg) return refused<Msg>(in.failed() ? json::describe(in.error()) : "unknown tag");
    Decoded<Msg> out;
    out.msg = std::move(msg);
    return out;
}

template <typename Msg>
std::string encode(const Msg& msg) {
    return std::visit([](const auto& m) { return json::message::write(m); }, msg);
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
    for (std::size_t i = 0; i < kMenuEvents.size(); ++i)
        if (kMenuEvents[i] == name) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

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

std::string pad_haptic_json(HapticKind kind) { return json::message::write(HapticCue{kind}); }

}  // namespace kestrova::protocol::pad
