#pragma once
// Comparisons of player-facing texts, such as names and nicknames, and the
// date the pages write.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::client {

// The text in lower case by the full Unicode mapping (ß stays, İ becomes
// i̇); malformed UTF-8 is compared as it is.
std::string lower_text(std::string_view text);

// Equal once both are lower-cased; nothing else is normalised, so a
// surrounding blank makes two names differ.
bool same_text_loose(std::string_view a, std::string_view b);

// UTC date, day/month/year (month/day/year in English).
std::string format_date(bool english, std::int64_t unix_secs);

}  // namespace kestrova::client
