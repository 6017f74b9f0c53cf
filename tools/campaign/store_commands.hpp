#pragma once
// The commands over the loaded campaign: what the store holds, and one
// built stage with the grid it rolls.

#include <cstdint>
#include <string>

namespace kestrova::tools::campaign {

int info_command(bool stages);
int stage_command(const std::string& id, std::uint8_t humans);

}  // namespace kestrova::tools::campaign
