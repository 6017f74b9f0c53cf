/*
 * Encodes an event list, count first because decode_events is handed it beforehand.
 */
#include "protocol/events_wire.hpp"

namespace kestrova::protocol {

void encode_events(Writer& w, std::span<const core::GameEvent> events) {
    w.count(events.size());
    for (const auto& e : events) write_value(w, e);
}

}  // namespace kestrova::protocol
