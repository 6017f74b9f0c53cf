// Compiled once in the test helpers' library: the bodies were emitted again
// in every test batch that set a switch.
#include "support/scoped_switches.hpp"

#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/os/env.hpp"

namespace kestrova::testing {

// Undoes the changes last first, so a name changed twice ends as it began: with no override
// before, setting "1" then "2" puts "1" back, then drops it.
ScopedSwitches::~ScopedSwitches() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        // A saved value means an override existed, even one that unset the name; with none saved,
        // the override is dropped rather than set to nothing.
        if (it->second) engine::os::set_env_override(it->first, *it->second);
        else engine::os::drop_env_override(it->first);
    }
}

ScopedSwitches& ScopedSwitches::set(const std::string& name, const std::string& value) {
    save(name);
    engine::os::set_env_override(name, value);
    return *this;
}

ScopedSwitches& ScopedSwitches::unset(const std::string& name) {
    save(name);
    engine::os::set_env_override(name, std::nullopt);
    return *this;
}

void ScopedSwitches::save(const std::string& name) {
    Saved was;
    for (auto& [n, v] : engine::os::env_overrides())
        if (n == name) was = std::move(v);
    saved_.emplace_back(name, std::move(was));
}

std::vector<std::string> child_environment() {
    std::vector<std::pair<std::string, std::optional<std::string>>> overrides = engine::os::env_overrides();
    std::vector<std::string> entries;
    for (char** e = ::environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const auto& o : overrides) overridden = overridden || o.first == name;
        // An overridden name is skipped even when its override holds no value, so a variable unset
        // by a switch stays out of the child's entries.
        if (!overridden) entries.push_back(entry);
    }
    for (const auto& [name, value] : overrides)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

// The pointers reach into the strings of `entries`, which must outlive them and stay unchanged;
// the null marks the end of the array.
std::vector<char*> entry_pointers(std::vector<std::string>& entries) {
    std::vector<char*> pointers;
    for (std::string& e : entries) pointers.push_back(e.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace kestrova::testing
