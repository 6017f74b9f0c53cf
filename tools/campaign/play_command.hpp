#pragma once
// Plays a campaign stage headless: scripted inputs in, every step's events
// and the outcome out.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/game/game.hpp"

namespace kestrova::tools::campaign {

struct PlayOptions {
    std::string id;
    std::uint8_t humans = 1;
    std::uint8_t bots = 0;
    std::uint64_t seed = 1;
    std::optional<std::string> script;  // a file of "STEP SLOT KEYS" lines
    std::uint32_t steps = 3600;         // round steps at most
    kestrova::core::Difficulty difficulty = kestrova::core::Difficulty::Normal;
    // The branches taken at the depths 2 to 5 (a run's last_branch), for the
    // modules of an arena that has some; empty: the boss's own route.
    std::map<std::string, std::string> route;
};

int play_command(const PlayOptions& options);

// The held input of each slot from a round step on. A script line is
// "STEP SLOT KEYS": KEYS of u d l r (directions), a (action), x (detonate),
// or "-" for nothing; "#" starts a comment.
using Script = std::map<std::uint32_t, std::map<std::uint8_t, kestrova::core::PlayerInput>>;
std::optional<Script> read_script(const std::string& path, std::string& error);

}  // namespace kestrova::tools::campaign
