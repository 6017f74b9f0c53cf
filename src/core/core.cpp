/*
 * Returns the library's name as a literal, valid for the whole run.
 */
#include "core/core.hpp"

namespace kestrova::core {
const char* library_name() { return "kestrova_core"; }
}  // namespace kestrova::core
