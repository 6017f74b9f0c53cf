/*
 * Compiles fmt's type-erased formatter once, appending its output to the caller's string.
 */
#include "base/format.hpp"

#include <fmt/format.h>

#include <iterator>

namespace kestrova {

void vformat_append(std::string& out, fmt::string_view format, fmt::format_args args) {
    fmt::vformat_to(std::back_inserter(out), format, args);
}

}  // namespace kestrova
