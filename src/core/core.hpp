/*
 * Declares the call that gives the core library's name.
 */
#pragma once

namespace kestrova::core {
const char* library_name();
}
