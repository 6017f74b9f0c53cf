#pragma once
// Plays a campaign stage headless and writes its tape as a challenge text:
// idle, from a hand-written script, played by the campaign's computer player
// on slot 0, or a script first and the pilot after it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game/level_state.hpp"

namespace kestrova::tools::campaign {

struct RecordOptions {
    std::string id;
    std::uint8_t humans = 1;
    std::uint64_t seed = 1;
    kestrova::core::Difficulty difficulty = kestrova::core::Difficulty::Normal;
    bool pilot = false;
    std::map<std::string, std::string> route;  // as play's, kept in the tape
    std::optional<std::string> script;  // the lines of play's --script
    std::optional<std::string> out;     // standard output when absent
};

// The options of "record ID ...", none when one is unknown or malformed.
std::optional<RecordOptions> record_options(const std::vector<std::string>& args);

int record_command(const RecordOptions& options);

}  // namespace kestrova::tools::campaign
