#pragma once
// What the mine map shows for a run, worked out once when the page opens: the
// layout, how every node's plate looks, the depth signs' words, the chunk
// index, the view's bounds and the node the map opens on.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/texts.hpp"

namespace kestrova::core {
struct CampaignData;
struct CampaignFile;
struct CampaignRun;
struct Node;
}  // namespace kestrova::core

namespace kestrova::client::campaign_map {

enum class PlateState : std::uint8_t { Locked, Open, Cleared, Side };

// The plate sprite of a region by the plate's theme (255, no theme, is the
// unthemed row).
std::uint64_t plate_sprite(std::uint8_t theme, PlateState state);
// A boss node's first frame by its id (the second is the next id).
std::uint64_t boss_node_sprite(std::string_view node_id);
// A depth's requirement icon by its region's theme, dimmed once its boss is beaten.
std::uint64_t requirement_icon(std::uint8_t theme, bool beaten);

// Whether the false heart shows its own name on the map: its scene seen, or an
// ending other than the true one reached.
bool heart_revealed(const core::CampaignRun& run);

// The plate of one layout plate.
PlateInfo plate_info(const core::CampaignData& data, const core::CampaignFile& graph, const core::CampaignRun& run,
                     const campaign::MinePlate& plate, Lang lang, bool heart_known);

// The world area the view may show, from the layout's cell bounds: two empty
// rows above the top row.
std::array<float, 4> scene_bounds(const campaign::MineBounds& cells);

// The node the map opens on: the selection when it is playable, else where
// the run stands, else the start; none when the graph has none of them.
const core::Node* map_focus(const core::CampaignData& data, const core::CampaignFile& graph,
                            const core::CampaignRun& run, std::string_view selected);

// A cell's centre in world pixels.
std::array<float, 2> cell_centre(std::int32_t col, std::int32_t row);

struct MapContent {
    campaign::MineLayout layout;
    std::vector<PlateInfo> plates;
    std::vector<SignText> sign_texts;
    std::vector<NodeSpot> nodes;
    ChunkIndex chunks;
    std::array<float, 4> bounds{};
    std::optional<MineCell> entrance;  // the start node's cell
    std::optional<std::string> focus;   // node id
    std::array<float, 2> focus_pos{};
};
MapContent map_content(const core::CampaignData& data, const core::CampaignFile& graph, const core::CampaignRun& run,
                       Lang lang, std::string_view selected);
// Its two halves, for a map made over two frames: the layout alone, then the
// rest worked out from it.
MapContent map_layout(const core::CampaignData& data, const core::CampaignFile& graph, const core::CampaignRun& run);
void fill_map_content(MapContent& out, const core::CampaignData& data, const core::CampaignFile& graph,
                      const core::CampaignRun& run, Lang lang, std::string_view selected);

}  // namespace kestrova::client::campaign_map
