#include "engine/os/clock.hpp"

#include <chrono>

namespace kestrova::engine::os {

int64_t unix_time_100ns() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t unix_time_seconds() { return unix_time_100ns() / 10'000'000; }

}  // namespace kestrova::engine::os
