#pragma once
// The campaign's mine map: the scene drawn behind the campaign menu's mine-map
// page (tunnels, walls, lamps, a plate per discovered node, signs, the party
// walking to the selected node, a cursor and two bats), and the cache of level
// pictures the page's card shows.
//
// The scene lives in world pixels, 16 to a cell, y upwards: the centre of cell
// (c, r) is (16c + 8, -(16r + 8)) and row r's bottom edge is y = -16(r + 1).
// Only the chunks of 4 x 4 cells around the view exist as entities; the plates
// and depth labels are UI nodes under one full-window root, kept over their
// world anchors as the view moves.
//
// Words of the scene:
//   layout         the run's mine as the layout computed it (mine_layout.hpp)
//   plates, nodes  per layout plate: how it looks, and where its node stands
//   chunks         the layout's pieces filed by chunk; live_chunks, what is spawned
//   marker         the party's position and the node it walks to or stands on
//   camera_pos     the eased view centre; pan, the player's push away from the focus
//   bounds         min x, min y, max x, max y of what the view may show

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/campaign/mine_layout.hpp"
#include "engine/app/entity.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::campaign_map {

using campaign::ChunkIndex;
using campaign::ChunkKey;
using campaign::MineCell;

struct Light {
    float radius = 0;
    float intensity = 0;
    std::array<float, 3> color{};
    friend bool operator==(const Light&, const Light&) = default;
};

// How a node's plate looks.
struct PlateInfo {
    std::string label;
    std::vector<std::uint64_t> icons;  // requirement icons
    std::optional<Light> light;
    std::uint64_t sprite = 0;  // the node sprite's first frame
    std::uint64_t frames = 1;
    bool playable = false;
    std::array<bool, 3> medals{};  // cleared, target, sample
    friend bool operator==(const PlateInfo&, const PlateInfo&) = default;
};

struct SignText {
    std::string text;  // the depth's name, empty for an unknown depth
    bool lit = false;
    friend bool operator==(const SignText&, const SignText&) = default;
};

struct NodeSpot {
    std::string id;
    std::int32_t col = 0;
    std::int32_t row = 0;
    bool big = false;  // a boss node
    friend bool operator==(const NodeSpot&, const NodeSpot&) = default;
};

enum class Facing : std::uint8_t { Up, Down, Left, Right };

using ChunkWindow = std::array<std::int32_t, 4>;  // min cx, min cy, max cx, max cy

// Resource, inserted when absent.
struct MapScene {
    std::optional<std::uint64_t> touch_id;
    float drag_distance = 0;  // logical window pixels along the press's path
    bool mouse_down = false;
    bool dragging = false;
    campaign::MineLayout layout;
    std::vector<PlateInfo> plates;
    std::vector<SignText> sign_texts;
    std::vector<NodeSpot> nodes;
    std::deque<MineCell> walk_path;
    std::string marker_node;
    std::string seen_selection;
    ChunkIndex chunks;
    std::unordered_map<ChunkKey, std::vector<engine::Entity>, campaign::MineCellHash> live_chunks;
    std::optional<engine::Entity> ui_root;
    std::array<float, 4> bounds{};
    std::array<float, 2> marker_pos{};
    std::array<float, 2> camera_pos{};
    std::array<float, 2> pan{};
    std::optional<ChunkWindow> chunk_window;
    float walk_speed = 110.0f;
    std::uint8_t opening = 0;  // the frames of the scene's making so far, the picture held
    bool holding = false;      // the window's picture held by the making
    bool active = false;
    bool walking = false;
    Facing facing = Facing::Up;
};

// Resource, inserted when absent.
struct Thumbs {
    std::unordered_map<std::string, engine::render::ImageId> images;  // by stage id
    engine::render::GpuStores gpu;                                    // makes the pictures
};

// ---- components

struct Piece {};       // a single entity of the map: the UI root, entrance, bats, miners, shadows, cursor
struct ChunkPiece {};  // a top-level entity spawned for a chunk
struct Plate {
    float x = 0, y = 0;  // world anchor
};
struct PlateBack {
    std::string node;
};
struct SignLabel {
    float x = 0, y = 0;  // world anchor
};
struct Lamp {
    std::array<float, 3> color{};
    bool lit = false;
};
struct PortalLight {
    float radius = 0;
    float intensity = 0;
    std::array<float, 3> color{};
};
struct Anim {
    std::uint64_t first = 0;
    std::uint64_t frames = 1;
    float fps = 0;
};
struct Miner {
    std::uint64_t index = 0;
    std::array<float, 2> offset{};
};
struct MinerShadow {
    std::uint64_t index = 0;
};
struct Cursor {};
struct FarBat {
    float phase = 0;
};
// Resource: what the campaign menu lends the mine map. While empty, a
// plate's press does nothing.
struct Hooks {
    // A plate pressed: its node selected, or played when it is already.
    void (*node_click)(engine::World&, const std::string& node) = nullptr;
};

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_map
