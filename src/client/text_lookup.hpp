#pragma once
// The short texts of the pages about player-made maps (the level browser and
// its cards, the rating overlay, the editor's publish and test panels, the
// results of community matches), in the three languages, compiled in.

#include <cstdint>
#include <string_view>

namespace kestrova::client::text_lookup {

// A one-byte key; the keys in use are 10 to 147. Several keys carry the same
// English word on different pages and stay separate keys.
enum class CommunityText : std::uint8_t {};

// Language 0 is Portuguese, 1 English, any other Spanish. A key outside
// 10..147 gives the empty text. The texts are constants: nothing is allocated.
std::string_view text_lookup(std::uint8_t lang, CommunityText key);

}  // namespace kestrova::client::text_lookup
