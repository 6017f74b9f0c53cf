#pragma once
// Short texts the service notices share: a wait time and the notice of a
// suspended account.

#include <cstdint>
#include <optional>
#include <string>

#include "client/texts.hpp"

namespace kestrova::client {

// A wait rounded up to one unit: "59 s", "2 min", "24 h", "1 dia".
std::string duration_text(Lang lang, std::uint32_t secs);
// "Conta suspensa" alone, or "Conta suspensa até <date>" with the end.
std::string account_suspended_text(Lang lang, std::optional<std::int64_t> until);

}  // namespace kestrova::client
