#pragma once
// What the mine map draws for one run: the campaign graph dug as tunnels
// through rock, with its walls, shadows, wall lamps, a plate per discovered
// node, a sign at each branch depth's entrance and the junction spots. A pure
// function of the content and the run: every variation between neighbouring
// pieces comes from a fixed hash of the cell, so the same run always draws
// the same map. The map scene files the pieces by 4 x 4-cell chunk.
//
// The scene's names for these lists, and the ones used here:
//   paths -> tiles (its overlay is `shape`)     flats -> shadows (sprite = code)
//   uprights -> walls                          props -> junctions (variant = on_vertical)
//   walkable -> cells                          min/max col/row -> bounds
//   a plate's `big` -> `boss`
// Walls keep their column-then-row order: the scene places each piece at its
// own depth, so list order does not decide what covers what.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/theme_lights.hpp"

namespace kestrova::core {
struct CampaignFile;
struct CampaignRun;
struct CampaignData;
}  // namespace kestrova::core

namespace kestrova::client::campaign {

using MineCell = std::array<std::int32_t, 2>;  // column, row

struct MineCellHash {
    std::size_t operator()(const MineCell& c) const {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c[0])) << 32 |
                                          static_cast<std::uint32_t>(c[1]));
    }
};
using MineCellSet = std::unordered_set<MineCell, MineCellHash>;

struct MineTile {
    MineCell cell{};
    std::uint64_t sprite = 0;
    std::optional<std::uint64_t> shape;  // themed tiles: the tunnel drawn over the floor
    friend bool operator==(const MineTile&, const MineTile&) = default;
};
struct MineWall {
    MineCell cell{};
    std::uint64_t sprite = 0;
    friend bool operator==(const MineWall&, const MineWall&) = default;
};
struct MineShadow {
    MineCell cell{};
    std::uint64_t code = 0;  // 11..17
    friend bool operator==(const MineShadow&, const MineShadow&) = default;
};
struct MineLamp {
    MineCell cell{};  // the rock cell it hangs on
    std::uint64_t sprite = 0;
    std::array<float, 3> colour{};
    bool lit = false;
    friend bool operator==(const MineLamp&, const MineLamp&) = default;
};
struct MinePlate {
    std::string node;
    MineCell cell{};
    bool boss = false;
    std::uint8_t theme = 255;
    friend bool operator==(const MinePlate&, const MinePlate&) = default;
};
struct MineSign {
    std::string depth;
    MineCell cell{};
    std::uint8_t theme = 255;
    friend bool operator==(const MineSign&, const MineSign&) = default;
};
struct MineJunction {
    MineCell cell{};
    bool on_vertical = false;
    friend bool operator==(const MineJunction&, const MineJunction&) = default;
};
struct MineBounds {
    std::int32_t min_x = 2147483647, min_y = 2147483647;
    std::int32_t max_x = -2147483647 - 1, max_y = -2147483647 - 1;
    friend bool operator==(const MineBounds&, const MineBounds&) = default;
};

struct MineLayout {
    std::vector<MineTile> tiles;
    std::vector<MineWall> walls;
    std::vector<MineShadow> shadows;
    std::vector<MineLamp> lamps;
    std::vector<MinePlate> plates;
    std::vector<MineSign> signs;
    std::vector<MineJunction> junctions;
    MineCellSet cells;  // the tunnel cells
    MineBounds bounds;
    friend bool operator==(const MineLayout&, const MineLayout&) = default;
};

// The cell's variation number: the same cell always gives the same one.
std::uint32_t mine_cell_hash(MineCell cell);

// The region light colours are the themes' lantern colours.
inline constexpr const auto& kRegionLights = kThemeLights;
inline constexpr std::array<std::uint64_t, 10> kLampSprites{109, 3847, 3863, 3879, 3895, 3911, 3927, 3943, 3959, 3975};
inline std::size_t region_row(std::uint8_t theme) { return theme_light_row(theme); }

MineLayout layout_mine_map(const core::CampaignFile& graph, const core::CampaignRun& run);
// The same against a given campaign's stages (the map's own data).
MineLayout layout_mine_map(const core::CampaignData& data, const core::CampaignFile& graph,
                           const core::CampaignRun& run);

// ---- the chunk index of the map scene

enum class PieceKind : std::uint64_t { Tile, Shadow, Wall, Lamp, Junction, Sign, Plate };

struct ChunkEntry {
    PieceKind kind = PieceKind::Tile;
    std::uint64_t item = 0;  // index into the layout's list of that kind
    friend bool operator==(const ChunkEntry&, const ChunkEntry&) = default;
};
using ChunkKey = std::array<std::int32_t, 2>;
using ChunkIndex = std::unordered_map<ChunkKey, std::vector<ChunkEntry>, MineCellHash>;

// The chunk of a cell: 4 x 4 cells, counted down toward minus infinity.
ChunkKey chunk_of(MineCell cell);
void push_to_chunk(ChunkIndex& index, MineCell cell, PieceKind kind, std::uint64_t item);
// Every piece of the layout, tiles, shadows, walls, lamps, junctions, signs,
// then plates, each list in its order.
void file_layout(ChunkIndex& index, const MineLayout& layout);

}  // namespace kestrova::client::campaign
