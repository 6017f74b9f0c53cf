#include "core/game/events.hpp"

#include <variant>

namespace kestrova::core::ev {

// The standard comparison of the variant, named so that it does not find this one.
bool operator==(const GameEvent& a, const GameEvent& b) { return std::operator==(a, b); }

}  // namespace kestrova::core::ev
