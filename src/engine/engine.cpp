/*
 * Returns a string literal, valid for the program's whole run.
 */
#include "engine/engine.hpp"

namespace kestrova::engine {
const char* library_name() { return "kestrova_engine"; }
}  // namespace kestrova::engine
