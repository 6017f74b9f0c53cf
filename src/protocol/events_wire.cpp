#include "protocol/events_wire.hpp"

#include <algorithm>

namespace kestrova::protocol {

std::vector<core::GameEvent> decode_events(Reader& r, std::uint64_t count) {
    std::vector<core::GameEvent> events;
    if (count <= r.remaining()) events.reserve(std::size_t(std::min<std::uint64_t>(count, kEventReserveLimit)));
    for (std::uint64_t i = 0; i < count && r.ok(); ++i) {
        core::GameEvent event;
        read_value(r, event);
        if (r.ok()) events.push_back(std::move(event));
    }
    if (!r.ok()) events.clear();
    return events;
}

void encode_events(Writer& w, std::span<const core::GameEvent> events) {
    w.count(events.size());
    for (const auto& e : events) write_value(w, e);
}

}  // namespace kestrova::protocol
