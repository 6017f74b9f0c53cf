#pragma once
// Replays a challenge text headless and tells what its result word says.

#include <string>

namespace kestrova::tools::campaign {

int replay_command(const std::string& path);

}  // namespace kestrova::tools::campaign
