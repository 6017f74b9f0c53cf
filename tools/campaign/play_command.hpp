#pragma once
// Plays a campaign stage headless: scripted inputs in, every step's events
// and the outcome out.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::tools::campaign {

struct PlayOptions {
    std::string id;
    std::uint8_t humans = 1;
    std::uint8_t bots = 0;
    std::uint64_t seed = 1;
    std::optional<std::string> script;  // a file of "STEP SLOT KEYS" lines
    std::uint32_t steps = 3600;         // round steps at most
};

int play_command(const PlayOptions& options);

}  // namespace kestrova::tools::campaign
