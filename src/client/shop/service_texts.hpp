#pragma once
// What the player reads when a web-service request fails, and the small
// texts it is made of: a wait rounded up to one unit and the notice of a
// suspended account. Pure functions of the language and plain values.

#include <cstdint>
#include <optional>
#include <string>

#include "client/api/reply.hpp"
#include "client/texts.hpp"

namespace kestrova::client::shop {

// No answer, an answer that does not read (its status), or the service's
// own error record. The level problems read as an unreadable answer: the
// level pages word them themselves.
std::string api_error_text(Lang lang, const api::ApiFailure& failure);

// "59 s", "2 min", "1 h", "2 dias": every division rounds up.
std::string duration_text(Lang lang, std::uint32_t secs);

std::string account_suspended_text(Lang lang, std::optional<std::int64_t> until);

}  // namespace kestrova::client::shop
