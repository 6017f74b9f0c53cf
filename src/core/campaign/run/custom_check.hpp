#pragma once
// The validation of a built player-made map: every problem that decides
// whether it may be played, test-run or published, errors and advice in one
// list, in the order of the checks. A challenge level is also set up as a
// one-player campaign match so that the level checker can walk its live grid.

#include <array>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/problems.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

inline constexpr std::size_t kMaxBorderProblems = 32;
inline constexpr std::int32_t kSpawnsApart = 8;
inline constexpr std::uint32_t kLeastFloorCells = 50;
inline constexpr std::uint16_t kMaxChallengeTempo = 600;
inline constexpr std::size_t kMaxChallengeEnemies = 24;
// The floor a level may give: what picked-up items could raise a miner to.
inline constexpr std::uint8_t kMaxFloorBombs = 8;
inline constexpr std::uint8_t kMaxFloorFire = 8;
inline constexpr std::uint8_t kMaxFloorSpeed = 6;
// The music tracks a level may name; the carried levels keep to them too.
inline constexpr std::array<std::string_view, 14> kMusicNames = {
    "boca",    "mapa",    "chefe",   "paiol",    "ramal",    "termal",      "coracao",
    "cristal", "gaiolas", "alagada", "britagem", "escorada", "mae_kelmita", "chefe_fundo"};

// Never fails; an empty list is a clean map. The trial match puts the map in
// this thread's map-under-test slot for its duration and restores the slot's
// previous content afterwards, also when the match set-up throws.
std::vector<MapProblem> check_custom_level(const MapDef& map);

struct CheckedMap {
    MapDef map;
    std::vector<MapProblem> problems;  // of check_custom_level
};

// The whole validation of a map that has been read: the build's problems
// when it does not build, else the built map and its level check.
Result<CheckedMap, std::vector<MapProblem>> build_and_check_custom_map(const CustomMap& map);

}  // namespace kestrova::core
