#pragma once
// What a run may see and do on the campaign graph: lookups of nodes and
// depths, the requirements of a node, whether it may be entered or shown on
// the mine map, where a run continues, and the tunnels the mine map draws.
// The questions asked against a campaign use its graph index for the nodes
// (the mine map asks them for every node on each rebuild); the rest is
// linear over the graph's lists (about a hundred nodes). A missing node,
// depth or stage is a negative answer, never a failure.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::core {

struct CampaignData;

enum class ExitKind : std::uint8_t { A, B };

// A node that lists the target in one of its exit lists.
struct Predecessor {
    const Node* node = nullptr;
    ExitKind kind = ExitKind::A;
    friend bool operator==(const Predecessor&, const Predecessor&) = default;
};

using MapCell = std::array<std::int32_t, 2>;  // column, row on the mine map

const Node* node_by_id(const CampaignFile& graph, std::string_view id);
const Depth* depth_by_id(const CampaignFile& graph, std::string_view id);
std::optional<std::size_t> depth_index(const CampaignFile& graph, std::string_view id);
// The first lettered depth whose region has that name.
const Depth* depth_by_region(const CampaignFile& graph, std::string_view name);
// The leading digits of the id, 0 when there are none or they pass 255.
std::uint8_t depth_number(const Depth& depth);
std::uint8_t depth_number(std::string_view depth_id);
// Whether the id holds a lower-case letter: one of two branches of a number.
bool lettered_depth(std::string_view depth_id);

std::vector<Predecessor> node_predecessors(const CampaignFile& graph, std::string_view id);
// Exits a, then exits b.
std::vector<std::string> node_exits(const Node& node);
std::vector<const Node*> depth_entry_nodes(const CampaignFile& graph, std::string_view depth_id);
std::uint16_t max_samples_needed(const CampaignFile& graph);

// fase, else chefe, else empty.
std::string_view node_stage_id(const Node& node);
// Whether the campaign has a stage entry under the node's stage id (the
// stage is not built).
bool node_has_stage(const CampaignData& data, const Node& node);
// The nodes, in graph order, whose stage has no document in the campaign:
// the levels still to be written, which no run can enter.
std::vector<const Node*> nodes_without_stage(const CampaignData& data, const CampaignFile& graph);

// The depth ids a node requires: none in a branch; else the depths whose
// regions are the tricks of its built level, or its `exige` when the level
// does not build.
std::vector<std::string> node_requirements(const CampaignFile& graph, const Node& node);
std::vector<std::string> node_requirements(const CampaignData& data, const CampaignFile& graph, const Node& node);

// The tunnel between two node cells, from `from` to `to`, one cell a step.
std::vector<MapCell> mine_path_points(MapCell from, MapCell to);

bool depth_boss_beaten(const CampaignRun& run, const CampaignFile& graph, std::string_view depth_id);
std::vector<std::string> missing_requirements(const CampaignRun& run, const CampaignFile& graph,
                                              std::string_view node_id);
bool node_playable(const CampaignRun& run, const CampaignFile& graph, std::string_view node_id);
bool node_discovered(const CampaignRun& run, const CampaignFile& graph, const Node& node);
std::string resume_node(const CampaignRun& run);

// The same against a given campaign, for callers that hold one.
std::vector<std::string> missing_requirements(const CampaignData& data, const CampaignRun& run,
                                              const CampaignFile& graph, std::string_view node_id);
bool node_playable(const CampaignData& data, const CampaignRun& run, const CampaignFile& graph,
                   std::string_view node_id);
bool node_discovered(const CampaignData& data, const CampaignRun& run, const CampaignFile& graph, const Node& node);
std::string resume_node(const CampaignData& data, const CampaignRun& run);

// The region tricks of the branches a run took, for depths 2, 3, 4 and 5.
std::array<std::uint8_t, 4> variant_trick_table(const CampaignData& data, const CampaignRun& run);
std::array<std::uint8_t, 4> variant_trick_table(const CampaignRun& run);

// A route through the lettered depths written as their four letters, one
// for each of the depths 2 to 5 ("abab": 2a, 3b, 4a, 5b), as a run's
// last_branch keeps it; none unless it is four letters a or b.
std::optional<std::map<std::string, std::string>> route_branches(std::string_view letters);
// The letters of a run's branches at the depths 2 to 5 ("abab"); empty
// unless it took a lettered depth at each of them.
std::string route_letters(const std::map<std::string, std::string>& last_branch);

}  // namespace kestrova::core
