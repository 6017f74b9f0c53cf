#pragma once
// Formatting onto the end of a string without a temporary. fmt::format_to
// through a string's back inserter compiles fmt's whole formatting engine
// (float writing included, some 180 kB of code at -O3) into every file that
// calls it; through this helper it is compiled once, in format.cpp, and the
// format string is still checked where it is written.

#include <fmt/core.h>

#include <string>

namespace kestrova {

void vformat_append(std::string& out, fmt::string_view format, fmt::format_args args);

template <typename... T>
void format_append(std::string& out, fmt::format_string<T...> format, T&&... args) {
    vformat_append(out, format, fmt::make_format_args(args...));
}

}  // namespace kestrova
