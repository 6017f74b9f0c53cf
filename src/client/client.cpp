/*
 * Returns a string literal with static lifetime, which callers must not free.
 */
#include "client/client.hpp"

namespace kestrova::client {
const char* library_name() { return "kestrova_client"; }
}  // namespace kestrova::client
