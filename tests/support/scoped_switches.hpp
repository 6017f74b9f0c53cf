#pragma once
// Sets or unsets the program's switches for one test, at any time, and puts
// the previous ones back afterwards: the program reads them (through
// engine::os::env_var) in place of the environment's variables, which a test
// may not change while another thread runs. A program the test starts as a
// child process gets them in its environment (child_environment()).

#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/os/env.hpp"

namespace kestrova::testing {

class ScopedSwitches {
public:
    ScopedSwitches() = default;
    ScopedSwitches(const ScopedSwitches&) = delete;
    ScopedSwitches& operator=(const ScopedSwitches&) = delete;
    ~ScopedSwitches();
    ScopedSwitches& set(const std::string& name, const std::string& value);
    ScopedSwitches& unset(const std::string& name);

private:
    // The name's override as it was: none, or its value (itself none for a
    // variable that read as unset).
    using Saved = std::optional<std::optional<std::string>>;
    void save(const std::string& name);
    std::vector<std::pair<std::string, Saved>> saved_;
};

// The process's environment with the switches set by ScopedSwitches in
// force, as NAME=VALUE entries for a child process.
std::vector<std::string> child_environment();

// The entries as posix_spawn and execve take them, valid while they live.
std::vector<char*> entry_pointers(std::vector<std::string>& entries);

}  // namespace kestrova::testing
