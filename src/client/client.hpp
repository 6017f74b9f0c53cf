/*
 * Declares library_name, whose returned string callers borrow and must not free.
 */
#pragma once

namespace kestrova::client {
const char* library_name();
}
