/*
 * Answers questions about the campaign graph and a player's progress through it: which nodes
 * exist, what they require, and which can be played, shown or resumed. Lookups by id feed the
 * requirement functions, these feed node_playable, and both discovery and resuming build on that.
 * Progress is read from the run's sets of cleared and unlocked nodes and its last branches;
 * nothing here changes the run or the graph. Overloads without a CampaignData argument use the one
 * from campaign_data(). Returned node and depth pointers refer into the graph passed in, which
 * must outlive them.
 */
#include "core/campaign/run/campaign_graph.hpp"

#include <algorithm>
#include <optional>

#include "core/campaign/read/graph_index.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/builtin.hpp"

namespace kestrova::core {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

template <typename Set>
bool has(const Set& set, std::string_view id) {
    return set.find(std::string(id)) != set.end();
}

int sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Cells from `at` (not included) along one axis to `end`, appended to `out`.
void walk(std::vector<MapCell>& out, MapCell& at, std::size_t axis, std::int32_t end) {
    // When `at` is already at `end` the step is 0 and the loop is not entered, so nothing is
    // appended.
    const int d = sign(end - at[axis]);
    while (at[axis] != end) {
        at[axis] += d;
        out.push_back(at);
    }
}

}  // namespace

// Returns the first node when several share the id, and null when there is none.
const Node* node_by_id(const CampaignFile& graph, std::string_view id) {
    for (const Node& n : graph.no)
        if (n.id == id) return &n;
    return nullptr;
}

const Depth* depth_by_id(const CampaignFile& graph, std::string_view id) {
    for (const Depth& d : graph.profundidade)
        if (d.id == id) return &d;
    return nullptr;
}

std::optional<std::size_t> depth_index(const CampaignFile& graph, std::string_view id) {
    for (std::size_t i = 0; i < graph.profundidade.size(); ++i)
        if (graph.profundidade[i].id == id) return i;
    return std::nullopt;
}

// One lowercase letter anywhere is enough: "2a" counts, "2" does not.
bool lettered_depth(std::string_view depth_id) {
    return std::any_of(depth_id.begin(), depth_id.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Only lettered depths are considered, so a plain depth with the same region name is passed over.
const Depth* depth_by_region(const CampaignFile& graph, std::string_view name) {
    for (const Depth& d : graph.profundidade)
        if (lettered_depth(d.id) && d.regiao && *d.regiao == name) return &d;
    return nullptr;
}

// Reads the leading digits only: "2a" gives 2, while "a2" and "" give 0. Anything above 255 also
// gives 0, and stopping there keeps `n` from overflowing on long digit runs.
std::uint8_t depth_number(std::string_view depth_id) {
    unsigned n = 0;
    std::size_t digits = 0;
    for (const char c : depth_id) {
        if (c < '0' || c > '9') break;
        n = n * 10 + unsigned(c - '0');
        if (n > 255) return 0;
        ++digits;
    }
    return digits ? static_cast<std::uint8_t>(n) : 0;
}

std::uint8_t depth_number(const Depth& depth) { return depth_number(depth.id); }

// A node that lists `id` under both exits appears twice, first as A and then as B.
std::vector<Predecessor> node_predecessors(const CampaignFile& graph, std::string_view id) {
    std::vector<Predecessor> out;
    for (const Node& n : graph.no) {
        if (contains(n.saidas.a, id)) out.push_back({&n, ExitKind::A});
        if (contains(n.saidas.b, id)) out.push_back({&n, ExitKind::B});
    }
    return out;
}

std::vector<std::string> node_exits(const Node& node) {
    std::vector<std::string> out = node.saidas.a;
    out.insert(out.end(), node.saidas.b.begin(), node.saidas.b.end());
    return out;
}

// Only exits from nodes of the same depth count as entering, so a node reached solely from another
// depth is still an entry. A node that lists itself as an exit is not one.
std::vector<const Node*> depth_entry_nodes(const CampaignFile& graph, std::string_view depth_id) {
    std::vector<const Node*> out;
    for (const Node& n : graph.no) {
        if (n.profundidade != depth_id) continue;
        const bool entered = std::any_of(graph.no.begin(), graph.no.end(), [&](const Node& m) {
            return m.profundidade == depth_id && (contains(m.saidas.a, n.id) || contains(m.saidas.b, n.id));
        });
        if (!entered) out.push_back(&n);
    }
    return out;
}

std::uint16_t max_samples_needed(const CampaignFile& graph) {
    std::uint16_t most = 0;
    for (const Node& n : graph.no)
        if (n.amostras) most = std::max(most, *n.amostras);
    return most;
}

// `fase` wins when both are set, and the result is empty when neither is. The view refers into the
// node's own strings.
std::string_view node_stage_id(const Node& node) {
    if (node.fase) return *node.fase;
    if (node.chefe) return *node.chefe;
    return {};
}

bool node_has_stage(const CampaignData& data, const Node& node) {
    const std::string_view id = node_stage_id(node);
    // The entries are sorted by id.
    const auto at = std::lower_bound(data.stages.begin(), data.stages.end(), id,
                                     [](const StageEntry& e, std::string_view v) { return e.id < v; });
    // lower_bound gives the first id not less than the wanted one, so equality must still be
    // checked.
    return at != data.stages.end() && at->id == id;
}

std::vector<const Node*> nodes_without_stage(const CampaignData& data, const CampaignFile& graph) {
    std::vector<const Node*> out;
    for (const Node& node : graph.no)
        if (!node_has_stage(data, node)) out.push_back(&node);
    return out;
}

// Nodes in a lettered depth require nothing. Elsewhere the stage's tricks decide: each is turned
// into its region name and then into the lettered depth of that region, and a trick without such a
// depth adds nothing. The node's own `exige` list is used only when the stage is not found.
std::vector<std::string> node_requirements(const CampaignData& data, const CampaignFile& graph, const Node& node) {
    if (const Depth* depth = depth_by_id(graph, node.profundidade); depth && lettered_depth(depth->id)) return {};
    const auto stage = stage_by_id(data, node_stage_id(node));
    if (!stage) return node.exige;
    std::vector<std::string> out;
    for (const std::uint8_t trick : (*stage)->truques)
        if (const Depth* d = depth_by_region(graph, trick_name(static_cast<Trick>(trick)))) out.push_back(d->id);
    return out;
}

std::vector<std::string> node_requirements(const CampaignFile& graph, const Node& node) {
    return node_requirements(campaign_data(), graph, node);
}

// Builds a stepwise path of adjacent cells, both ends included. It goes vertically to row `m`,
// across to column `l`, vertically to the target row and across to the target column. From (3, 2)
// to (9, 12), `m` is 8 and `l` is 7, so the turns are at (3, 8), (7, 8) and (7, 12).
std::vector<MapCell> mine_path_points(MapCell from, MapCell to) {
    const auto [c0, r0] = from;
    const auto [c1, r1] = to;
    // With equal columns there is no direction to follow, so the path bows out to the right below
    // column 15 and to the left otherwise.
    const int g = c0 != c1 ? sign(c1 - c0) : (c1 < 15 ? 1 : -1);
    std::int32_t l = c0;
    if (c0 == c1) {
        // The detour is two columns wide: from (4, 2) to (4, 5) the path runs through column 6 and
        // comes back.
        l = c0 + 2 * g;
    } else {
        const std::int32_t x = c1 - 2 * sign(c1 - c0);
        // The final vertical run is two columns short of the target, unless that lies behind the
        // start. From column 4 to 5, `x` would be 3, so the path stays in column 4.
        l = (x - c0) * g < 0 ? c0 : x;
    }
    const std::int32_t m = r1 - r0 < 8 ? r0 : r1 - 4;
    std::vector<MapCell> out{from};
    MapCell at = from;
    // Cells in the same row are joined by a straight line, which also keeps equal columns from
    // causing a detour. Equal cells give just that one cell.
    if (r0 == r1) {
        walk(out, at, 0, c1);
        return out;
    }
    walk(out, at, 1, m);
    walk(out, at, 0, l);
    walk(out, at, 1, r1);
    walk(out, at, 0, c1);
    return out;
}

// The first boss node of the depth decides alone, and a depth without one counts as not beaten.
bool depth_boss_beaten(const CampaignRun& run, const CampaignFile& graph, std::string_view depth_id) {
    for (const Node& n : graph.no)
        if (n.chefe && n.profundidade == depth_id) return has(run.cleared, n.id);
    return false;
}

std::vector<std::string> missing_requirements(const CampaignData& data, const CampaignRun& run,
                                              const CampaignFile& graph, std::string_view node_id) {
    const Node* node = node_by_id(graph, node_id);
    // An unknown node gives an empty list, the same as a node with nothing missing, so callers
    // must check that the node exists.
    if (!node) return {};
    std::vector<std::string> out = node_requirements(data, graph, *node);
    std::erase_if(out, [&](const std::string& depth) { return depth_boss_beaten(run, graph, depth); });
    return out;
}

std::vector<std::string> missing_requirements(const CampaignRun& run, const CampaignFile& graph,
                                              std::string_view node_id) {
    return missing_requirements(campaign_data(), run, graph, node_id);
}

// A node needs a stage. Once cleared it stays playable without further checks; otherwise it must
// be the start, be unlocked or follow a cleared node through an A exit, and its required depths
// must be beaten. The index only speeds up the search, and without it the nodes are scanned.
bool node_playable(const CampaignData& data, const CampaignRun& run, const CampaignFile& graph,
                   std::string_view node_id) {
    const GraphIndex* index = index_for(data.graph_index, graph);
    std::optional<std::size_t> at;
    if (index) {
        const auto found = index->node_at.find(node_id);
        if (found != index->node_at.end()) at = found->second;
    }
    const Node* node = index ? (at ? &graph.no[*at] : nullptr) : node_by_id(graph, node_id);
    if (!node || !node_has_stage(data, *node)) return false;
    if (has(run.cleared, node->id)) return true;
    // B exits are not looked at here, so a node reached only through them has to be in the
    // unlocked set.
    if (node->id != graph.inicio && !has(run.unlocked, node->id)) {
        bool opened = false;
        if (index)
            opened = std::any_of(index->via_a[*at].begin(), index->via_a[*at].end(),
                                 [&](std::size_t m) { return has(run.cleared, graph.no[m].id); });
        else
            opened = std::any_of(graph.no.begin(), graph.no.end(), [&](const Node& m) {
                return has(run.cleared, m.id) && contains(m.saidas.a, node->id);
            });
        if (!opened) return false;
    }
    // Applies to the start node and to unlocked nodes as well.
    return missing_requirements(data, run, graph, node_id).empty();
}

bool node_playable(const CampaignRun& run, const CampaignFile& graph, std::string_view node_id) {
    return node_playable(campaign_data(), run, graph, node_id);
}

// A node with an A exit leading to it, or with no way in at all, is shown from the beginning. One
// reached only through B exits stays hidden until it is playable.
bool node_discovered(const CampaignData& data, const CampaignRun& run, const CampaignFile& graph, const Node& node) {
    if (!node_has_stage(data, node)) return false;
    if (const GraphIndex* index = index_for(data.graph_index, graph)) {
        const auto found = index->node_at.find(node.id);
        if (found != index->node_at.end()) {
            // Nodes sharing an id are named together, so the first stands for all.
            const std::size_t at = found->second;
            if (!index->via_a[at].empty()) return true;
            if (index->via_b[at].empty()) return true;
            return node_playable(data, run, graph, node.id);
        }
    }
    // The same rule without the index. An A exit settles it at once, while a B exit is only noted
    // because a later node may still have an A exit here.
    bool any = false;
    for (const Node& m : graph.no) {
        if (contains(m.saidas.a, node.id)) return true;
        any = any || contains(m.saidas.b, node.id);
    }
    if (!any) return true;
    return node_playable(data, run, graph, node.id);
}

bool node_discovered(const CampaignRun& run, const CampaignFile& graph, const Node& node) {
    return node_discovered(campaign_data(), run, graph, node);
}

std::string resume_node(const CampaignRun& run) { return resume_node(campaign_data(), run); }

// Moves on only from a cleared node, to the first A exit that is playable and not yet cleared. In
// the other cases, including a graph that could not be had, the run's own node is returned.
std::string resume_node(const CampaignData& data, const CampaignRun& run) {
    const auto graph = campaign_graph(data);
    if (!graph || !has(run.cleared, run.node)) return run.node;
    const Node* node = node_by_id(**graph, run.node);
    if (!node) return run.node;
    for (const std::string& exit : node->saidas.a)
        if (!has(run.cleared, exit) && node_playable(data, run, **graph, exit)) return exit;
    return run.node;
}

// Slot n - 2 belongs to depth number n. If the last branch for "3" is "3b", slot 1 takes the trick
// of depth "3b"; with no branch recorded, depth "3" itself is used. A slot stays 0 when the depth
// or its region is missing.
std::array<std::uint8_t, 4> variant_trick_table(const CampaignData& data, const CampaignRun& run) {
    std::array<std::uint8_t, 4> table{};
    const auto graph = campaign_graph(data);
    if (!graph) return table;
    for (int n = 2; n <= 5; ++n) {
        const std::string digit(1, static_cast<char>('0' + n));
        const auto taken = run.last_branch.find(digit);
        const std::string& depth_id = taken == run.last_branch.end() ? digit : taken->second;
        for (const Depth& depth : (*graph)->profundidade) {
            if (depth.id != depth_id) continue;
            if (depth.regiao) {
                const std::uint8_t trick = trick_order(*depth.regiao);
                table[static_cast<std::size_t>(n - 2)] = trick == kNoTrick ? 0 : trick;
            }
            break;
        }
    }
    return table;
}

std::array<std::uint8_t, 4> variant_trick_table(const CampaignRun& run) {
    return variant_trick_table(campaign_data(), run);
}

// Letter i belongs to depth 2 + i: "abba" gives 2a, 3b, 4b and 5a. Any other length or letter
// gives no map, never a partial one.
std::optional<std::map<std::string, std::string>> route_branches(std::string_view letters) {
    if (letters.size() != 4) return std::nullopt;
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] != 'a' && letters[i] != 'b') return std::nullopt;
        const std::string depth(1, static_cast<char>('2' + i));
        out[depth] = depth + letters[i];
    }
    return out;
}

// The reverse of route_branches. One missing or malformed branch empties the whole result, so a
// non-empty one has exactly four characters.
std::string route_letters(const std::map<std::string, std::string>& last_branch) {
    std::string out;
    for (char depth = '2'; depth <= '5'; ++depth) {
        const auto taken = last_branch.find(std::string(1, depth));
        if (taken == last_branch.end() || taken->second.size() != 2 || taken->second[0] != depth) return {};
        out += taken->second[1];
    }
    return out;
}

}  // namespace kestrova::core
