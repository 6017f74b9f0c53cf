#pragma once
// The one logging facade. Messages are formatted with fmt here and handed to
// the sink in log.cpp, so no logging library reaches the includers.
// Never pass a secret (token, sign-in code, e-mail) to these functions.

#include <fmt/core.h>

#include <string_view>
#include <utility>

namespace kestrova::log {

enum class Level : unsigned char { Trace, Debug, Info, Warn, Error, Off };

void write(Level level, std::string_view message);
void set_level(Level level);
Level level();
void flush();

// Capture every message written from now on, for tests; returns what was caught
// when stopped. Messages still reach the normal sink.
void begin_capture();
std::string end_capture();

template <typename... Args>
void trace(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Trace) write(Level::Trace, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Debug) write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Info) write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Warn) write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Error) write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace kestrova::log
