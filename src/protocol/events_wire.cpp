// The reading of the match events lives apart from their writing
// (events_wire_encode.cpp): each walks every event kind, and apart they
// compile side by side.
#include "protocol/events_wire.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace kestrova::protocol {

namespace {

// An event that is a cell alone, two 32-bit coordinates: a bomb laid, a
// blast, a crate broken and the like, most of what a state's list holds.
template <std::size_t I>
constexpr bool kCellEvent =
    std::is_same_v<decltype(std::variant_alternative_t<I, core::GameEvent>::fields(
                       std::declval<std::variant_alternative_t<I, core::GameEvent>&>())),
                   std::tuple<std::int32_t&, std::int32_t&>>;

template <std::size_t I>
bool take_cell_event(std::uint8_t kind, std::int32_t a, std::int32_t b, core::GameEvent& event) {
    if constexpr (kCellEvent<I>) {
        if (kind != I) return false;
        auto [first, second] = std::variant_alternative_t<I, core::GameEvent>::fields(event.emplace<I>());
        first = a, second = b;
        return true;
    } else {
        return false;
    }
}

// A cell event whose kind and coordinates each fit one byte (every cell of
// a grid up to 64 wide), read off its three bytes as the reader would read
// it field by field; false for any other, which the reader then reads.
template <std::size_t... I>
bool read_short_cell_event(Reader& r, core::GameEvent& event, std::index_sequence<I...>) {
    const std::uint8_t* const p = r.position();
    if (r.remaining() < 3 || p[0] >= 0x80 || p[1] >= 0x80 || p[2] >= 0x80) return false;
    const auto unzigzag = [](std::uint32_t u) { return std::int32_t((u >> 1) ^ (0u - (u & 1u))); };
    const std::int32_t a = unzigzag(p[1]), b = unzigzag(p[2]);
    if (!(take_cell_event<I>(p[0], a, b, event) || ...)) return false;
    r.skip(3);
    return true;
}

}  // namespace

std::vector<core::GameEvent> decode_events(Reader& r, std::uint64_t count) {
    std::vector<core::GameEvent> events;
    // A count the input could hold is made at once and the events are read
    // in place, not each into a scratch event and copied in.
    const std::size_t made = count <= r.remaining() ? std::size_t(std::min<std::uint64_t>(count, kEventReserveLimit)) : 0;
    events.resize(made);
    constexpr auto kKinds = std::make_index_sequence<std::variant_size_v<core::GameEvent>>{};
    for (core::GameEvent& event : events) {
        if (read_short_cell_event(r, event, kKinds)) continue;
        read_value(r, event);
        if (!r.ok()) break;
    }
    for (std::uint64_t i = made; i < count && r.ok(); ++i) read_value(r, events.emplace_back());
    if (!r.ok()) events.clear();
    return events;
}

}  // namespace kestrova::protocol
