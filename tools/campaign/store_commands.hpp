#pragma once
// The commands over the loaded campaign: what the store holds, and one
// built stage with the grid it rolls.

#include <cstdint>
#include <string>

namespace kestrova::core {
struct CampaignData;
}

namespace kestrova::tools::campaign {

int info_command(bool stages);
// One line for each graph node whose stage has no document: "nó 1-1: falta
// a fase 1-1". Prints nothing when the graph did not load.
void print_nodes_without_stage(const kestrova::core::CampaignData& data);
int stage_command(const std::string& id, std::uint8_t humans);

}  // namespace kestrova::tools::campaign
