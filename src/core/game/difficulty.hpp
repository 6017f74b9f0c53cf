#pragma once
// The campaign difficulty a level is played on.

#include <cstdint>

namespace kestrova::core {

enum class Difficulty : std::uint8_t { Easy, Normal, Hard };

}  // namespace kestrova::core
