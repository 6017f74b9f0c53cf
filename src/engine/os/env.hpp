#pragma once
// The process environment, read only. A value that is not valid UTF-8 counts
// as absent: every reader treats text as UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::engine::os {

bool is_valid_utf8(std::string_view bytes);

// The variable's value when it is set and valid UTF-8 (an empty value is set).
std::optional<std::string> env_var(const std::string& name);

}  // namespace kestrova::engine::os
