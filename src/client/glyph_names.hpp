#pragma once
// The words for the characters of a player-made map's layout, in the three
// languages: the level editor lists them, and the menus' map legends and
// level browser name the pieces a map holds with them.

#include <cstdint>
#include <string_view>

namespace kestrova::client {

// 0 Portuguese, 1 English, any other value Spanish. A character without a
// name (everything outside '#'..'~' among them) gives "?".
std::string_view glyph_name(std::uint8_t lang, char32_t glyph);

}  // namespace kestrova::client
