/*
 * Defaults the level state's special members, so a copy owns its own vectors while a move hands
 * them over.
 */
#include "core/game/level_state.hpp"

namespace kestrova::core {

LevelState::LevelState() = default;
LevelState::LevelState(const LevelState&) = default;
LevelState::LevelState(LevelState&&) noexcept = default;
LevelState& LevelState::operator=(const LevelState&) = default;
LevelState& LevelState::operator=(LevelState&&) noexcept = default;
LevelState::~LevelState() = default;

}  // namespace kestrova::core
