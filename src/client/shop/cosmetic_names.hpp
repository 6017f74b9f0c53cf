#pragma once
// The worded names of the catalogue's cosmetics in the three languages.

#include <string_view>

#include "client/menu/texts.hpp"

namespace kestrova::client::shop {

// None for a key the catalogue does not hold.
const menu::Tri* worded_cosmetic_name(std::string_view key);

}  // namespace kestrova::client::shop
