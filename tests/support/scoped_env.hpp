#pragma once
// Sets or unsets variables of the process's environment for one test and
// puts the previous values back afterwards. Only while no other thread runs:
// before the first window, sound device, server or worker of the test starts,
// and back after the last has ended (tests/support/env_guard.cpp fails the
// test otherwise). A switch of the program goes through ScopedSwitches.

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::testing {

// Waits, at most `limit`, until no other thread of the process runs (a
// worker finishing its last report ends on its own); true when none does.
bool wait_until_alone(std::chrono::milliseconds limit);

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (!saved_.empty()) (void)wait_until_alone(std::chrono::seconds(10));
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }
    ScopedEnv& set(const std::string& name, const std::string& value) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
        return *this;
    }
    ScopedEnv& unset(const std::string& name) {
        save(name);
        ::unsetenv(name.c_str());
        return *this;
    }

private:
    void save(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace kestrova::testing
