/*
 * Reads the wall clock in 100 ns ticks or whole seconds, and finds the process's age by
 * subtracting its recorded start from the time since boot.
 */
#include "engine/os/clock.hpp"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrova::engine::os {

int64_t unix_time_100ns() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t unix_time_seconds() { return unix_time_100ns() / 10'000'000; }

double seconds_since_process_start() {
    // Field 22 of /proc/self/stat: the start in clock ticks since boot. The
    // command name (field 2) may hold spaces, so fields count from its ")".
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searches from the end because the command name may itself contain ")".
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    unsigned long long start_ticks = 0;
    // Counting starts at 3, the first field after the name. If the text ends early, start_ticks
    // stays 0 and the result is -1.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) start_ticks = std::stoull(field);
    const long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (start_ticks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    // With 100 ticks a second, a start at 5000 ticks and 62.5 s since boot give 12.5 s.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start_ticks) / double(hz);
}

}  // namespace kestrova::engine::os
