#pragma once
// The campaign graph's lookups by node id, made once with the content: the
// mine map asks who leads into every node on each rebuild, and a walk of the
// whole graph per question made that quadratic.

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/campaign/read/campaign_file.hpp"

namespace kestrova::core {

struct GraphIndex {
    const CampaignFile* graph = nullptr;  // the graph it was made from
    // The first node of each id, by its position in the node list.
    std::unordered_map<std::string_view, std::size_t> node_at;
    // By node position: the nodes, in file order, whose exits a (b) name it.
    std::vector<std::vector<std::size_t>> via_a, via_b;
};

// Refers to the graph's own texts: it lives no longer than the graph.
GraphIndex build_graph_index(const CampaignFile& graph);

// The index when it was made from this very graph; else none, and the
// caller walks the graph.
const GraphIndex* index_for(const GraphIndex& index, const CampaignFile& graph);

}  // namespace kestrova::core
