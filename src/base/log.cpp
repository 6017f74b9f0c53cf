/*
 * Filters messages by one atomic level, then copies each to a capture buffer while one is on and
 * hands it to a coloured stderr logger. The level is read without a lock. The capture buffer has
 * its own mutex, so writers on several threads can share it.
 */
#include "base/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <string>

namespace kestrova::log {
namespace {

std::atomic<Level> g_level{Level::Info};

// Built on first use; a function-local static is initialised once even when threads race to it.
spdlog::logger& sink() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("kestrova");
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

struct Capture {
    std::mutex mutex;
    bool on = false;
    std::string text;
};
Capture& capture() {
    static Capture c;
    return c;
}

spdlog::level::level_enum to_spd(Level l) {
    switch (l) {
        case Level::Trace: return spdlog::level::trace;
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
        case Level::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

// A message below the level returns before the capture, so a test catches only what the level lets
// through.
void write(Level l, std::string_view message) {
    if (l < g_level.load(std::memory_order_relaxed)) return;
    {
        auto& c = capture();
        std::lock_guard lock(c.mutex);
        if (c.on) {
            c.text.append(message);
            c.text.push_back('\n');
        }
    }
    // Passed as an argument, so braces in the message are not parsed as a format.
    sink().log(to_spd(l), "{}", message);
}

void set_level(Level l) { g_level.store(l, std::memory_order_relaxed); }
Level level() { return g_level.load(std::memory_order_relaxed); }
void flush() { sink().flush(); }

void begin_capture() {
    auto& c = capture();
    std::lock_guard lock(c.mutex);
    c.on = true;
    c.text.clear();
}

std::string end_capture() {
    auto& c = capture();
    std::lock_guard lock(c.mutex);
    c.on = false;
    return std::move(c.text);
}

}  // namespace kestrova::log
