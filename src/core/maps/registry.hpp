#pragma once
// The process-wide registry of playable player-made maps. Maps are registered
// once and live for the rest of the program at a fixed address, so a pointer
// from find_map stays valid on every thread without reference counting.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/game/map_id.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

struct Stage;  // a built campaign stage, defined by the campaign model

inline constexpr std::uint8_t kNoTrick = 255;

// The playable build of a player-made map.
struct MapDef {
    MapLayout layout;
    std::vector<GridCell> starts;  // team start points of a battle-royale map
    CustomMap map;                  // the source map, kept whole
    std::array<std::uint8_t, 2> tricks{kNoTrick, kNoTrick};  // ascending, 255 where absent
    bool gold_rush = false;
    std::uint8_t symmetry = 0;
    std::shared_ptr<const Stage> stage;  // the level part built as a stage (challenge maps)
    MapId id;
    MapId layout_id;
};

// The registered map of that id, or the thread's map under test when its id
// matches; null when unknown.
const MapDef* find_map(const MapId& id);

// Keeps the map under its id and returns the kept record: this one, or the
// one registered first under the same id (a different body is warned about
// on standard error and dropped).
const MapDef& register_map(MapDef def);

// Puts a candidate map in this thread's map-under-test slot for the life of
// the object, so that find_map of its id sees the candidate; the previous
// content comes back when it ends.
class MapUnderTest {
public:
    explicit MapUnderTest(const MapDef& candidate);
    ~MapUnderTest();
    MapUnderTest(const MapUnderTest&) = delete;
    MapUnderTest& operator=(const MapUnderTest&) = delete;

private:
    const MapDef* previous_;
};

}  // namespace kestrova::core
