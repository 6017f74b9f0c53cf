#pragma once
// The render module: draws a running match with pooled world sprites that are
// spawned once when the match screen opens and afterwards only re-pointed,
// moved, tinted and shown or hidden. Its resources and the components its
// systems share live here.

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "client/render/br_scenery.hpp"
#include "client/render/player_moods.hpp"
#include "engine/app/entity.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::render {

// The system set of every drawing system of a match.
enum class RenderSet : std::uint8_t { Draw };

struct CellKey {
    std::int32_t col = 0;
    std::int32_t row = 0;
    friend bool operator==(const CellKey&, const CellKey&) = default;
};
struct CellKeyHash {
    std::size_t operator()(const CellKey& k) const noexcept {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.col)) << 32 |
                                          static_cast<std::uint32_t>(k.row));
    }
};

// Resource: bomb id to the entity of its sprite.
struct BombSprites {
    std::unordered_map<std::uint32_t, engine::Entity> by_bomb;
};

// Resource: real-time starts of the cell animations.
struct CellAnims {
    std::unordered_map<CellKey, float, CellKeyHash> pop_in;     // an item first drawn
    std::unordered_map<CellKey, float, CellKeyHash> wall_drop;  // a wall dropped onto the cell
};

inline constexpr float kNever = -std::numeric_limits<float>::infinity();

// Components: the window of 32 x 25 cell tiles that follows the camera.
struct Slot {
    std::int32_t col = 0;
    std::int32_t row = 0;
};
struct FloorTile {};
struct ShadowTile {};
struct OverlayTile {};
struct BlobTile {};
struct FlameTile {};
struct GasTile {};
struct GasPuffTile {};
struct WarnTile {};

struct PaintTile {
    std::int32_t col = 0;
    std::int32_t row = 0;
    float changed_at = kNever;
    std::optional<std::uint8_t> shown;
};

// Player-slot markers: the slot 0..31 drawn.
struct PlayerSprite { std::uint32_t slot = 0; };
struct RaceBack { std::uint32_t slot = 0; };
struct RaceOutfit { std::uint32_t slot = 0; };
struct RaceFace { std::uint32_t slot = 0; };
struct RaceHat { std::uint32_t slot = 0; };
struct PlayerShadow { std::uint32_t slot = 0; };
struct PlayerRing { std::uint32_t slot = 0; };
struct RollerIcon { std::uint32_t slot = 0; };
struct RespawnMarker { std::uint32_t slot = 0; };
struct BagSprite { std::uint32_t slot = 0; };
struct CrackSprite { std::uint32_t slot = 0; };

struct DustSprite { std::uint32_t index = 0; };
struct Celebration {};

// A drop in flight from a dying or hit miner to the cell it lands on.
struct DropFlight {
    float from[2] = {0, 0};  // world pixels
    std::int32_t to[2] = {0, 0};
    float start = 0;
    float duration = 0;
    std::uint8_t gold = 0;
    bool banked = false;
};

struct BombShadow {};

void plugin(engine::App& app);

}  // namespace kestrova::client::render
