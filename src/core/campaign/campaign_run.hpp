#pragma once
// One save's progress through the campaign graph: where the party stands,
// what it has beaten and opened, the medals per node, what each player slot
// carries into the next stage, the shared lives, the time played, the
// branches taken, the stories told and the endings reached. Saves keep it as
// JSON and co-op rooms carry it on the wire; the order of the fields is the
// order of both forms.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "core/game/level_state.hpp"

namespace kestrova::core {

enum class Ending : std::uint8_t { FoolsGold, True };

// The medals of one node; only ever set, never taken back.
struct Medals {
    bool cleared = false;  // the node was beaten
    bool target = false;   // a level was beaten within its target time
    bool sample = false;   // the level's sample was taken
    friend bool operator==(const Medals&, const Medals&) = default;
};

// A kit with nothing in it: what a run carries before its first stage.
inline constexpr Kit kEmptyKit{0, 0, 0, false, false, false, false, false, false, false, false, false};

// Ordered sets and maps keep their keys sorted (texts byte by byte), which is
// also the order both stored forms write them in. The defaults are those of a
// new run on Normal with friendly fire off and one person, standing nowhere
// until the campaign names its first node.
struct CampaignRun {
    Difficulty difficulty = Difficulty::Normal;
    bool friendly_fire = false;
    std::string node;
    std::set<std::string> cleared;
    std::set<std::string> unlocked;
    std::map<std::string, Medals> medals;
    std::array<Kit, 4> kits{kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    std::uint8_t lives = 3;
    std::uint8_t people = 1;
    std::map<std::string, std::uint8_t> continues_used;  // kept on Hard only
    std::uint64_t ticks_played = 0;
    std::map<std::string, std::string> last_branch;  // depth number -> lettered depth
    std::set<std::string> story_seen;
    std::set<Ending> endings;
    friend bool operator==(const CampaignRun&, const CampaignRun&) = default;
};

}  // namespace kestrova::core
