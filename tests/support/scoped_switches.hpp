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
    ~ScopedSwitches() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) engine::os::set_env_override(it->first, *it->second);
            else engine::os::drop_env_override(it->first);
        }
    }
    ScopedSwitches& set(const std::string& name, const std::string& value) {
        save(name);
        engine::os::set_env_override(name, value);
        return *this;
    }
    ScopedSwitches& unset(const std::string& name) {
        save(name);
        engine::os::set_env_override(name, std::nullopt);
        return *this;
    }

private:
    // The name's override as it was: none, or its value (itself none for a
    // variable that read as unset).
    using Saved = std::optional<std::optional<std::string>>;
    void save(const std::string& name) {
        Saved was;
        for (auto& [n, v] : engine::os::env_overrides())
            if (n == name) was = std::move(v);
        saved_.emplace_back(name, std::move(was));
    }
    std::vector<std::pair<std::string, Saved>> saved_;
};

// The process's environment with the switches set by ScopedSwitches in
// force, as NAME=VALUE entries for a child process.
inline std::vector<std::string> child_environment() {
    std::vector<std::pair<std::string, std::optional<std::string>>> overrides = engine::os::env_overrides();
    std::vector<std::string> entries;
    for (char** e = ::environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const auto& o : overrides) overridden = overridden || o.first == name;
        if (!overridden) entries.push_back(entry);
    }
    for (const auto& [name, value] : overrides)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

// The entries as posix_spawn and execve take them, valid while they live.
inline std::vector<char*> entry_pointers(std::vector<std::string>& entries) {
    std::vector<char*> pointers;
    for (std::string& e : entries) pointers.push_back(e.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace kestrova::testing
