#pragma once
// The process environment, read only. A value that is not valid UTF-8 counts
// as absent: every reader treats text as UTF-8.
//
// The C library lets nobody change the environment while another thread may
// read it, and a driver's or a sound library's threads read it whenever they
// like. A program built inside another process (the tests') therefore takes
// its switches from overrides of this process's own, which env_var reads
// first and which may change at any time, from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::engine::os {

bool is_valid_utf8(std::string_view bytes);

// The variable's value when it is set and valid UTF-8 (an empty value is set):
// its override's when it has one, otherwise the environment's.
std::optional<std::string> env_var(const std::string& name);

// From now on env_var reads `value` for the variable; none reads as unset.
void set_env_override(const std::string& name, std::optional<std::string> value);
// The variable reads from the environment again.
void drop_env_override(const std::string& name);
// Every override, by name, for a child process's environment.
std::vector<std::pair<std::string, std::optional<std::string>>> env_overrides();

}  // namespace kestrova::engine::os
