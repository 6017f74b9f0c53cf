#pragma once
// Short cues: the 14 emote sounds (by emote number) and the 9 jingles (by
// the number their users ask for).

#include <vector>

#include "catalogue.hpp"

namespace kestrova::sound {

std::vector<Row> emote_rows();
std::vector<Row> jingle_rows();

}  // namespace kestrova::sound
