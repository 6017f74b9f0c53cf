/*
 * Declares the function that returns the library's name.
 */
#pragma once

namespace kestrova::engine {
const char* library_name();
}
