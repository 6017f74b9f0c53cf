#pragma once
// The game modes. The value is the wire byte and the index of the mode's
// member in ModeState.

#include <cstdint>

namespace kestrova::core {

enum class Mode : std::uint8_t { Classic, Deathmatch, GoldRush, Paint, BattleRoyale, Campaign };
inline constexpr int kModeCount = 6;

const char* mode_name(Mode mode);

}  // namespace kestrova::core
