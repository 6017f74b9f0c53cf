/*
 * Turns the discovered part of the campaign graph into lists of map pieces and sorts those pieces
 * into chunks. The layout runs in phases that feed one another: shown nodes give tunnel cells, the
 * cells give tiles, shadows and the surrounding rock, and the rock gives walls and lamp places.
 * Plates, signs and junctions follow, then the bounds. The chunk index stores positions in the
 * layout's lists, so it holds good only while those lists keep their order.
 */
#include "client/campaign/mine_layout.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/read/graph_index.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage_build.hpp"

namespace kestrova::client::campaign {

namespace {

constexpr std::uint8_t kNoTheme = 255;
// Themed walls and floors step by 16 per theme: theme 2 starts its walls at 3841 + 32 = 3873 and
// its floors at 3877.
constexpr std::uint64_t kThemedWall = 3841, kThemedFloor = 3845, kShape = 4009, kPlainTunnel = 2445,
                        kPlainRock = 25;
// Indexed by the cell hash modulo 10: remainders 5, 6 and 7 pick variants 1, 2 and 3, and the
// other seven keep the base sprite.
constexpr std::array<std::uint64_t, 10> kWallVariant{0, 0, 0, 0, 0, 1, 2, 3, 0, 0};

// The column-then-row order of the wall map.
struct ByColumn {
    bool operator()(const MineCell& a, const MineCell& b) const { return a < b; }
};

struct Shown {
    const core::Node* node = nullptr;
    MineCell cell{};
    std::uint8_t theme = kNoTheme;
    std::size_t depth_order = std::numeric_limits<std::size_t>::max();  // a missing depth loses
};

// A depth that is missing or has no region gives kNoTheme, which themed() rejects, so its cells
// get the plain sprites.
std::uint8_t depth_theme(const core::CampaignFile& graph, std::string_view depth_id) {
    const core::Depth* depth = core::depth_by_id(graph, depth_id);
    return depth && depth->regiao ? core::theme_from_str(*depth->regiao) : kNoTheme;
}

bool themed(std::uint8_t t) { return t <= 8; }

// Picks the tunnel shape from the four direct neighbours. 0 is a horizontal run, even with
// openings above or below, or a sideways dead end; 2 to 5 are the corners, such as up and right
// for 2. The rest give 1: vertical runs, a cell on its own, and vertical runs with one side
// branch.
std::uint64_t shape_of(const MineCellSet& v, MineCell c) {
    const bool up = v.contains({c[0], c[1] - 1}), down = v.contains({c[0], c[1] + 1});
    const bool left = v.contains({c[0] - 1, c[1]}), right = v.contains({c[0] + 1, c[1]});
    if ((left && right) || ((left != right) && !up && !down)) return 0;
    if (up && right && !down && !left) return 2;
    if (up && left && !down && !right) return 3;
    if (down && right && !up && !left) return 4;
    if (down && left && !up && !right) return 5;
    return 1;
}

// The discovered node nearest the cell: the earlier depth on a tie, then
// the earlier node.
const Shown& nearest(const std::vector<Shown>& shown, MineCell c) {
    // The list must not be empty. That holds for the tile loop, since a tunnel cell exists only
    // once some node is shown.
    const Shown* best = &shown.front();
    std::int64_t best_d = std::numeric_limits<std::int64_t>::max();
    for (const Shown& s : shown) {
        const std::int64_t d = std::llabs(std::int64_t(s.cell[0]) - c[0]) + std::llabs(std::int64_t(s.cell[1]) - c[1]);
        if (d < best_d || (d == best_d && s.depth_order < best->depth_order)) {
            best = &s;
            best_d = d;
        }
    }
    return *best;
}

// The nodes whose exits name this one, in file order.
std::vector<const core::Node*> predecessors(const core::CampaignData& data, const core::CampaignFile& graph,
                                            const core::Node& node) {
    std::vector<const core::Node*> out;
    if (const core::GraphIndex* index = core::index_for(data.graph_index, graph)) {
        // The position comes from the address, so the node must be an element of graph.no itself;
        // a copy would give a meaningless index.
        const std::size_t at = static_cast<std::size_t>(&node - graph.no.data());
        std::vector<std::size_t> both = index->via_a[at];
        both.insert(both.end(), index->via_b[at].begin(), index->via_b[at].end());
        std::sort(both.begin(), both.end());
        // A node that leads here by both its exits is in both lists; sorting and removing repeats
        // leaves it once, in file order.
        both.erase(std::unique(both.begin(), both.end()), both.end());
        for (const std::size_t m : both) out.push_back(&graph.no[m]);
        return out;
    }
    for (const core::Predecessor& p : core::node_predecessors(graph, node.id)) out.push_back(p.node);
    return out;
}

void widen(MineBounds& b, MineCell c) {
    b.min_x = std::min(b.min_x, c[0]);
    b.min_y = std::min(b.min_y, c[1]);
    b.max_x = std::max(b.max_x, c[0]);
    b.max_y = std::max(b.max_y, c[1]);
}

}  // namespace

std::uint32_t mine_cell_hash(MineCell cell) {
    // The casts make negative coordinates wrap as unsigned numbers, where a signed product could
    // overflow.
    const std::uint32_t h = (static_cast<std::uint32_t>(cell[0]) * 73856093u) ^ (static_cast<std::uint32_t>(cell[1]) * 19349663u);
    return h ^ (h >> 13);
}

MineLayout layout_mine_map(const core::CampaignFile& graph, const core::CampaignRun& run) {
    return layout_mine_map(core::campaign_data(), graph, run);
}

MineLayout layout_mine_map(const core::CampaignData& data, const core::CampaignFile& graph,
                           const core::CampaignRun& run) {
    MineLayout out;

    // 1. The nodes the map shows, in file order.
    std::vector<Shown> shown;
    std::vector<const Shown*> shown_at(graph.no.size(), nullptr);  // by node position
    shown.reserve(graph.no.size());
    for (const core::Node& n : graph.no) {
        if (!core::node_discovered(data, run, graph, n)) continue;
        Shown s{&n, {n.em[0], n.em[1]}, depth_theme(graph, n.profundidade)};
        if (const auto order = core::depth_index(graph, n.profundidade)) s.depth_order = *order;
        shown.push_back(s);
    }
    // Pointers into `shown` are taken after its last push_back, as a growing vector could move its
    // elements.
    for (const Shown& s : shown) shown_at[static_cast<std::size_t>(s.node - graph.no.data())] = &s;
    // The first node of each id: the one an exit names.
    std::unordered_map<std::string_view, std::size_t> first_at;
    first_at.reserve(graph.no.size());
    for (std::size_t i = 0; i < graph.no.size(); ++i) first_at.emplace(graph.no[i].id, i);
    // Null both for an id the graph lacks and for a node not yet discovered, so neither gets a
    // tunnel.
    const auto shown_node = [&](std::string_view id) -> const Shown* {
        const auto at = first_at.find(id);
        return at == first_at.end() ? nullptr : shown_at[at->second];
    };

    // 2. Tunnels: drawn once both ends show, lit once the one they leave is cleared.
    MineCellSet& v = out.cells;
    MineCellSet lit;
    for (const Shown& s : shown) {
        v.insert(s.cell);
        const bool cleared = run.cleared.contains(s.node->id);
        for (const auto* exits : {&s.node->saidas.a, &s.node->saidas.b})
            for (const std::string& id : *exits) {
                const Shown* to = shown_node(id);
                if (!to) continue;
                for (const core::MapCell& c : core::mine_path_points(s.cell, to->cell)) {
                    v.insert({c[0], c[1]});
                    // A cell shared by several tunnels is lit as soon as one of them leaves a
                    // cleared node.
                    if (cleared) lit.insert({c[0], c[1]});
                }
            }
    }

    // 3. Row, then column.
    std::vector<MineCell> order(v.begin(), v.end());
    // The set's own iteration order is unspecified; sorting makes the lists repeatable and decides
    // which tunnel cell reaches a rock cell first.
    std::sort(order.begin(), order.end(),
              [](const MineCell& a, const MineCell& b) { return a[1] != b[1] ? a[1] < b[1] : a[0] < b[0]; });

    // 4. Tiles, the rock around them and the shadows.
    std::map<MineCell, std::uint8_t, ByColumn> rock;
    static constexpr std::array<MineCell, 8> kAround{
        {{0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    out.tiles.reserve(order.size());
    for (const MineCell& c : order) {
        const std::uint8_t t = nearest(shown, c).theme;
        const std::uint64_t k = shape_of(v, c);
        // Theme 2 gives floor 3877, or 3878 when the low two hash bits are both set. Cell (1, 0)
        // hashes to 73848682, whose low bits are 2, so it keeps 3877.
        if (themed(t))
            out.tiles.push_back({c, kThemedFloor + 16u * t + ((mine_cell_hash(c) & 3u) == 3u ? 1u : 0u), kShape + k});
        else
            out.tiles.push_back({c, kPlainTunnel + k, std::nullopt});
        for (const MineCell& d : kAround) {
            const MineCell n{c[0] + d[0], c[1] + d[1]};
            // emplace keeps an existing entry, so rock between two regions takes the theme of the
            // first tunnel cell that touches it.
            if (!v.contains(n)) rock.emplace(n, t);
        }
        // Missing neighbours add up: left 1, above 2, upper left 4. Rock at the left and upper
        // left with tunnel above gives 5, so code 15; a mask of 0 casts no shadow.
        const std::uint64_t mask = (v.contains({c[0] - 1, c[1]}) ? 0u : 1u) + (v.contains({c[0], c[1] - 1}) ? 0u : 2u) +
                                   (v.contains({c[0] - 1, c[1] - 1}) ? 0u : 4u);
        if (mask != 0) out.shadows.push_back({c, 10 + mask});
    }

    // 5. Walls, column then row.
    out.walls.reserve(rock.size());
    for (const auto& [cell, t] : rock) {
        const std::uint32_t h = mine_cell_hash(cell);
        // With theme 2 and a hash remainder of 6, the wall is 3873 + 2 = 3875. Plain rock ranges
        // over 25 to 27.
        out.walls.push_back({cell, themed(t) ? kThemedWall + 16u * t + kWallVariant[h % 10] : kPlainRock + h % 3});
    }

    // 6. Lamps on the rock above a tunnel, one column in five along a row.
    for (const MineCell& c : order) {
        const MineCell above{c[0], c[1] - 1};
        // The row shifts the pattern: row 0 has candidates at columns 0 and 5, row 1 at 2 and 7,
        // row 2 at 4 and 9.
        if (v.contains(above) || (std::int64_t(c[0]) + 3 * std::int64_t(c[1])) % 5 != 0) continue;
        const auto wall = rock.find(above);
        const std::size_t row = wall == rock.end() ? 0 : region_row(wall->second);
        // The lamp hangs on the rock cell, but its light follows the tunnel cell below, as `lit`
        // holds no rock.
        out.lamps.push_back({above, kLampSprites[row], kRegionLights[row], lit.contains(c)});
    }

    // 7. Plates.
    for (const Shown& s : shown) out.plates.push_back({s.node->id, s.cell, s.node->chefe.has_value(), s.theme});

    // 8. A sign at the entrance of a branch depth, once every way in shows.
    for (const Shown& s : shown) {
        const core::Depth* depth = core::depth_by_id(graph, s.node->profundidade);
        if (!depth || !core::lettered_depth(depth->id)) continue;
        const std::vector<const core::Node*> before = predecessors(data, graph, *s.node);
        // An entrance needs at least one predecessor, and each must be shown and lie in another
        // depth. A node also reached from within its own depth gets no sign.
        const bool open = !before.empty() && std::all_of(before.begin(), before.end(), [&](const core::Node* p) {
            return p->profundidade != s.node->profundidade && shown_at[static_cast<std::size_t>(p - graph.no.data())];
        });
        if (!open) continue;
        const std::vector<core::MapCell> route =
            core::mine_path_points({before.front()->em[0], before.front()->em[1]}, s.cell);
        // Two nodes side by side leave no third cell to read the side from.
        if (route.size() < 3) continue;
        const core::MapCell q = route[route.size() - 3];
        // The sign goes on the side the route comes from, one row up. For a node at column 10, a
        // route cell at column 8 puts it at 7; one at column 10 or beyond puts it at 13.
        out.signs.push_back({depth->id, {q[0] >= s.cell[0] ? s.cell[0] + 3 : s.cell[0] - 3, s.cell[1] - 1}, s.theme});
    }

    // 9. Junctions.
    MineCellSet plated;
    for (const MinePlate& p : out.plates) plated.insert(p.cell);
    for (const MineCell& c : order) {
        // Two kinds of T count: one open downward, and one open to the right, which is dropped
        // where a plate stands. Crossings and the other two T shapes give nothing.
        const bool up = v.contains({c[0], c[1] - 1}), down = v.contains({c[0], c[1] + 1});
        const bool left = v.contains({c[0] - 1, c[1]}), right = v.contains({c[0] + 1, c[1]});
        if (left && right && down && !up)
            out.junctions.push_back({c, false});
        else if (!left && up && down && right && !plated.contains(c))
            out.junctions.push_back({c, true});
    }

    // 10. Bounds over tunnel and rock.
    for (const MineCell& c : order) widen(out.bounds, c);
    // With no node shown neither loop runs, and the bounds keep their starting values, minimum
    // above maximum.
    for (const auto& [cell, t] : rock) widen(out.bounds, cell);
    return out;
}

ChunkKey chunk_of(MineCell cell) {
    // Plain division rounds toward zero and would put -1 in chunk 0 beside 3. Here -1 and -4 give
    // -1, and -5 gives -2; adding 1 before negating keeps the lowest integer from overflowing.
    const auto down = [](std::int32_t x) { return x >= 0 ? x / 4 : -((-(x + 1)) / 4) - 1; };
    return {down(cell[0]), down(cell[1])};
}

void push_to_chunk(ChunkIndex& index, MineCell cell, PieceKind kind, std::uint64_t item) {
    index[chunk_of(cell)].push_back({kind, item});
}

// Appends without clearing, so filing into an index already in use leaves the old entries beside
// the new ones.
void file_layout(ChunkIndex& index, const MineLayout& layout) {
    const auto file = [&](const auto& list, PieceKind kind) {
        for (std::size_t i = 0; i < list.size(); ++i) push_to_chunk(index, list[i].cell, kind, i);
    };
    file(layout.tiles, PieceKind::Tile);
    file(layout.shadows, PieceKind::Shadow);
    file(layout.walls, PieceKind::Wall);
    file(layout.lamps, PieceKind::Lamp);
    file(layout.junctions, PieceKind::Junction);
    file(layout.signs, PieceKind::Sign);
    file(layout.plates, PieceKind::Plate);
}

}  // namespace kestrova::client::campaign
