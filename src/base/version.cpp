/*
 * Returns the KESTROVA_VERSION macro, expanded here and not in callers.
 */
#include "base/version.hpp"

namespace kestrova {
const char* version() { return KESTROVA_VERSION; }
}  // namespace kestrova
