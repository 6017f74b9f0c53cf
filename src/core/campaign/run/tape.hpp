#pragma once
// A recorded campaign match: what recreates it (stage or player-made map,
// seed, kits, the run's shape) and the inputs of its human players,
// run-length coded. A ten-minute match on one held input is one entry.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/campaign/run/campaign_run.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::core {

// count steps of one input word, whose byte i is human slot i's input; a
// count of 0 marks a pause that was resumed with that word.
struct TapeEntry {
    std::uint32_t count = 0;
    std::uint32_t word = 0;
    friend bool operator==(const TapeEntry&, const TapeEntry&) = default;
};

struct Tape {
    std::string stage;  // empty for a player-made map
    std::vector<TapeEntry> inputs;
    std::array<Kit, 4> kits{kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    std::uint64_t check = 0;  // the stage's text digest when recorded; 0 when it did not build
    std::uint64_t seed = 0;
    std::map<std::string, std::string> last_branch;
    bool on_map = false;
    MapId map;
    bool friendly_fire = false;
    Difficulty difficulty = Difficulty::Normal;
    std::uint8_t humans = 1;
    std::uint8_t bots = 0;
    std::uint8_t lives = 0;
    friend bool operator==(const Tape&, const Tape&) = default;
};

Tape new_stage_tape(std::string stage_id, const CampaignRun& run, std::uint8_t humans, std::uint8_t bots,
                    std::uint64_t seed);
Tape new_map_tape(const MapId& map, const CampaignRun& run, std::uint8_t humans, std::uint8_t bots,
                  std::uint64_t seed);
void tape_push_input(Tape& tape, std::uint32_t word);
void tape_push_pause(Tape& tape, std::uint32_t word);
// The run a tape's match is made from.
CampaignRun tape_run(const Tape& tape);
std::optional<Game> tape_match(const Tape& tape);

// The text digest the tape's stage or map has now; 0 when it is gone.
std::uint64_t tape_stage_digest(const Tape& tape);

}  // namespace kestrova::core
