/*
 * Declares one function giving the library's name, which callers never free.
 */
#pragma once

namespace kestrova::protocol {
const char* library_name();
}
