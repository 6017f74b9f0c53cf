// The reading of the match events lives apart from their writing
// (events_wire_encode.cpp): each walks every event kind, and apart they
// compile side by side.
#include "protocol/events_wire.hpp"

#include <algorithm>

namespace kestrova::protocol {

std::vector<core::GameEvent> decode_events(Reader& r, std::uint64_t count) {
    std::vector<core::GameEvent> events;
    // A count the input could hold is made at once and the events are read
    // in place, not each into a scratch event and copied in.
    const std::size_t made = count <= r.remaining() ? std::size_t(std::min<std::uint64_t>(count, kEventReserveLimit)) : 0;
    events.resize(made);
    for (core::GameEvent& event : events) {
        read_value(r, event);
        if (!r.ok()) break;
    }
    for (std::uint64_t i = made; i < count && r.ok(); ++i) read_value(r, events.emplace_back());
    if (!r.ok()) events.clear();
    return events;
}

}  // namespace kestrova::protocol
