#pragma once
// Network workers run on detached threads of their own: nobody joins them,
// and everything they report travels through channels.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "base/result.hpp"

namespace kestrova::engine::net {

// Starts `body` on a new detached thread carrying `name` (cut to the 15
// characters the system keeps). A stack size of 0 takes the system's default.
// On failure the error is the system's description and `body` never runs.
Result<void, std::string> start_worker_thread(const std::string& name, std::size_t stack_size,
                                              std::function<void()> body);

// Workers still running. A worker counts from its start until its last
// report is sent and its channel ends are dropped.
std::size_t live_workers();

// The names of the workers still running, comma-separated, for a report of
// one that did not end.
std::string live_worker_names();

// Waits, at most `limit`, for every worker to end; true when none is left.
// The program calls it on its way out so that no worker is still logging or
// inside the TLS library while the process tears down its globals; tests
// call it so that no worker outlives the test that started it.
bool wait_for_workers(std::chrono::milliseconds limit);

}  // namespace kestrova::engine::net
