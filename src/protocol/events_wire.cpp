// The reading of the match events lives apart from their writing
// (events_wire_encode.cpp): each walks every event kind, and apart they
// compile side by side.
#include "protocol/events_wire.hpp"

#include <algorithm>
#include <array>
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

// A cell event made without a branch on its kind: the kind's blank event
// (both coordinates 0), and where in its bytes the two coordinates lie. The
// events are trivially copyable, so a copy of the blank with the two
// written into their places is the event the reader would make.
static_assert(std::is_trivially_copyable_v<core::GameEvent>);
struct CellEventForm {
    core::GameEvent blank;
    std::uint8_t first = 0, second = 0;
    bool cell = false;
};
template <std::size_t I>
CellEventForm cell_event_form() {
    CellEventForm form;
    if constexpr (kCellEvent<I>) {
        auto [first, second] = std::variant_alternative_t<I, core::GameEvent>::fields(form.blank.emplace<I>());
        const auto* base = reinterpret_cast<const unsigned char*>(&form.blank);
        form.first = std::uint8_t(reinterpret_cast<const unsigned char*>(&first) - base);
        form.second = std::uint8_t(reinterpret_cast<const unsigned char*>(&second) - base);
        form.cell = true;
    }
    return form;
}
template <std::size_t... I>
std::array<CellEventForm, sizeof...(I)> cell_event_forms(std::index_sequence<I...>) {
    return {cell_event_form<I>()...};
}

}  // namespace

std::vector<core::GameEvent> decode_events(Reader& r, std::uint64_t count) {
    static const auto kForms = cell_event_forms(std::make_index_sequence<std::variant_size_v<core::GameEvent>>{});
    std::vector<core::GameEvent> events;
    // Room for a count the input could hold, taken once; an event is made
    // as it is read.
    events.reserve(count <= r.remaining() ? std::size_t(std::min<std::uint64_t>(count, kEventReserveLimit)) : 0);
    const auto unzigzag = [](std::uint32_t u) { return std::int32_t((u >> 1) ^ (0u - (u & 1u))); };
    // The cell events are read through a position of our own, which the
    // compiler keeps in a register (the reader's would be fetched again
    // after every byte an event writes); the reader is brought up to it for
    // any other event.
    const std::uint8_t* p = r.position();
    const std::uint8_t* const end = p + r.remaining();
    for (std::uint64_t i = 0; i < count; ++i) {
        // A cell event whose kind and coordinates each fit one byte (every
        // cell of a grid up to 64 wide) is taken off its three bytes, as the
        // reader would read it field by field; any other event the reader
        // reads.
        if (end - p >= 3 && p[0] < kForms.size() && kForms[p[0]].cell && p[1] < 0x80 && p[2] < 0x80) {
            const CellEventForm& form = kForms[p[0]];
            auto* const event = reinterpret_cast<unsigned char*>(&events.emplace_back(form.blank));
            // Stores of the coordinates' own type, which the compiler knows
            // leave the reader and the list alone.
            *reinterpret_cast<std::int32_t*>(event + form.first) = unzigzag(p[1]);
            *reinterpret_cast<std::int32_t*>(event + form.second) = unzigzag(p[2]);
            p += 3;
            continue;
        }
        r.skip(std::size_t(p - r.position()));
        read_value(r, events.emplace_back());
        if (!r.ok()) break;
        p = r.position();
    }
    if (r.ok()) r.skip(std::size_t(p - r.position()));
    else events.clear();
    return events;
}

}  // namespace kestrova::protocol
