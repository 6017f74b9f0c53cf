#pragma once
// The wall clock: real calendar time, which can jump when the user sets the
// clock. Never used by the simulation; frame timing has its own monotonic clock.

#include <cstdint>

namespace kestrova::engine::os {

// Hundreds of nanoseconds since 1970-01-01 00:00:00 UTC.
int64_t unix_time_100ns();

// Whole seconds since 1970-01-01 00:00:00 UTC.
int64_t unix_time_seconds();

// Seconds since this process started (as the system counts it, so the time
// spent loading libraries and building static objects is included); a
// negative value when the system does not say.
double seconds_since_process_start();

}  // namespace kestrova::engine::os
