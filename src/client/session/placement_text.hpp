#pragma once
// The line that tells a player where their team finished: "You placed 3rd
// of 8". The HUD shows it once a battle-royale player is out; the results
// screen shows it for every local player.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::client::session {

// The English ordinal ending of n: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st.
std::string_view ordinal_suffix(std::uint32_t n);

std::string placement_text(Lang lang, std::uint32_t place, std::uint32_t players);

}  // namespace kestrova::client::session
