/*
 * Builds reverse lookups over the campaign graph: from an id to its first node, and from a node to
 * those whose exits lead to it. Callers go through index_for before relying on them.
 */
#include "core/campaign/read/graph_index.hpp"

namespace kestrova::core {

GraphIndex build_graph_index(const CampaignFile& graph) {
    GraphIndex index;
    index.graph = &graph;
    index.node_at.reserve(graph.no.size());
    // emplace leaves an existing key alone, so a repeated id keeps its first position.
    for (std::size_t i = 0; i < graph.no.size(); ++i) index.node_at.emplace(graph.no[i].id, i);
    index.via_a.resize(graph.no.size());
    index.via_b.resize(graph.no.size());
    for (std::size_t i = 0; i < graph.no.size(); ++i) {
        const Exits& exits = graph.no[i].saidas;
        const auto note = [&](const std::vector<std::string>& ids, std::vector<std::vector<std::size_t>>& into) {
            for (const std::string& id : ids) {
                // Every node of that id is named, as a walk of the graph would find.
                for (std::size_t t = 0; t < graph.no.size(); ++t) {
                    if (graph.no[t].id != id) continue;
                    auto& list = into[t];
                    // i only grows, so looking at the last entry is enough: node 0 naming "x"
                    // twice is listed once.
                    if (list.empty() || list.back() != i) list.push_back(i);
                }
            }
        };
        note(exits.a, index.via_a);
        note(exits.b, index.via_b);
    }
    return index;
}

const GraphIndex* index_for(const GraphIndex& index, const CampaignFile& graph) {
    // A default-made index has a null graph and never matches.
    return index.graph == &graph && index.via_a.size() == graph.no.size() ? &index : nullptr;
}

}  // namespace kestrova::core
