// The match-state messages in the layout their records declare (server_msg.hpp):
// the variant index, frame, aux and events, then what each carries.

#include "protocol/server_msg.hpp"

#include <type_traits>

namespace kestrova::protocol {
namespace {

// The buffer is emptied first, so a reused one carries nothing over from the message before. The
// returned writer stands just after the events, where each encoder adds its own payload.
Writer start(std::vector<std::uint8_t>& out, std::uint32_t index, std::uint32_t frame, std::uint32_t aux,
             std::span<const core::GameEvent> events) {
    out.clear();
    Writer w(out);
    w.variant_index(index);
    w.varint(frame);
    w.varint(aux);
    encode_events(w, events);
    return w;
}

// The length goes before the bytes, so a reader knows where they end; an empty span is still
// written, as a count of 0.
void bytes(Writer& w, std::span<const std::uint8_t> b) {
    w.count(b.size());
    w.raw(b);
}

// These positions in ServerMsg go on the wire. The asserts stop the build if a reordered variant
// would send a message under another one's index.
constexpr std::uint32_t kSnapshot = 5, kUpdate = 6, kDelta = 15;
static_assert(std::is_same_v<std::variant_alternative_t<kSnapshot, ServerMsg>, server_msg::Snapshot>);
static_assert(std::is_same_v<std::variant_alternative_t<kUpdate, ServerMsg>, server_msg::Update>);
static_assert(std::is_same_v<std::variant_alternative_t<kDelta, ServerMsg>, server_msg::Delta>);

}  // namespace

void encode_snapshot(std::vector<std::uint8_t>& out, std::uint32_t frame, std::uint32_t aux,
                     std::span<const core::GameEvent> events, std::span<const std::uint8_t> state) {
    Writer w = start(out, kSnapshot, frame, aux, events);
    bytes(w, state);
}

void encode_update(std::vector<std::uint8_t>& out, std::uint32_t frame, std::uint32_t aux,
                   std::span<const core::GameEvent> events, const StatePatch& patch) {
    Writer w = start(out, kUpdate, frame, aux, events);
    write_value(w, patch);
}

void encode_delta(std::vector<std::uint8_t>& out, std::uint32_t frame, std::uint32_t aux,
                  std::span<const core::GameEvent> events, std::uint32_t base, std::uint32_t check,
                  std::span<const std::uint8_t> patch) {
    Writer w = start(out, kDelta, frame, aux, events);
    // receive_delta matches `base` against its key frame, and rebuild_from_delta compares `check`
    // with the FNV-1a hash of the bytes it rebuilt.
    w.varint(base);
    w.varint(check);
    bytes(w, patch);
}

}  // namespace kestrova::protocol
