/*
 * Streams the text event_text gives for an event, so the wording comes from there.
 */
#include "support/event_printer.hpp"

#include <ostream>

namespace testing::internal {

void UniversalPrinter<kestrova::core::GameEvent>::Print(const kestrova::core::GameEvent& event, std::ostream* os) {
    *os << kestrova::core::event_text(event);
}

}  // namespace testing::internal
