/*
 * Returns the library's name as a literal that lives throughout the program.
 */
#include "protocol/protocol.hpp"

namespace kestrova::protocol {
const char* library_name() { return "kestrova_protocol"; }
}  // namespace kestrova::protocol
