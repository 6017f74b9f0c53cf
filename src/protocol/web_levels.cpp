/*
 * Defaults the level card's construction, copy, move and destruction out of line, member by
 * member, so a new field needs no line here.
 */
#include "protocol/web_levels.hpp"

namespace kestrova::protocol {

LevelCard::LevelCard() = default;
LevelCard::LevelCard(const LevelCard&) = default;
LevelCard::LevelCard(LevelCard&&) noexcept = default;
LevelCard& LevelCard::operator=(const LevelCard&) = default;
LevelCard& LevelCard::operator=(LevelCard&&) noexcept = default;
LevelCard::~LevelCard() = default;

}  // namespace kestrova::protocol
