/*
 * Turns a campaign run into what the mine map shows: a sprite, label, light, icons and medals for
 * each plate, texts for the signs, and the view's bounds and focus. map_content does it in two
 * steps, map_layout placing the pieces and fill_map_content describing them, and the second needs
 * the first one's layout. The looks are worked out from the campaign data, the graph and the run
 * passed in, with no state kept between calls, so a changed run needs its content built anew.
 * Nothing here draws.
 */
#include "client/campaign/campaign_map/builder.hpp"

#include <algorithm>

#include "client/campaign/campaign_texts.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/stage_build.hpp"

namespace kestrova::client::campaign_map {

namespace {

// Locked, open, cleared, side by theme + 1; the Heart's region closes the table.
constexpr std::array<std::array<std::uint64_t, 4>, 10> kPlateSprites{{
    {2723, 2724, 2725, 2726},
    {3853, 3854, 3855, 3856},
    {3869, 3870, 3871, 3872},
    {3885, 3886, 3887, 3888},
    {3901, 3902, 3903, 3904},
    {3917, 3918, 3919, 3920},
    {3933, 3934, 3935, 3936},
    {3949, 3950, 3951, 3952},
    {3965, 3966, 3967, 3968},
    {3981, 3982, 3983, 3984},
}};

// Pairs a boss node's id in the graph with its sprite.
struct BossSprite {
    std::string_view id;
    std::uint64_t sprite;
};
constexpr std::array<BossSprite, 10> kBossSprites{{
    {"estopim", 3985},
    {"drusa", 3987},
    {"mandibula", 3989},
    {"cupim-rei", 3991},
    {"maria-fumaca", 3993},
    {"mao-do-poco", 3995},
    {"salamandra", 3997},
    {"bagre", 3999},
    {"falso-coracao", 4001},
    {"mae-kelmita", 4003},
}};
// Drawn for a boss node whose id is not in the table.
constexpr std::uint64_t kUnknownBoss = 2727;

// Side plates and bosses have light colours of their own in place of their region's.
constexpr std::array<float, 3> kSideLight{0.75f, 0.45f, 1.0f};
constexpr std::array<float, 3> kBossLight{1.0f, 0.3f, 0.25f};

// English is the fallback after the switch, so a value outside the enum also gets a name.
const std::string& depth_name(const core::Names& names, Lang lang) {
    switch (lang) {
        case Lang::Pt: return names.pt;
        case Lang::Es: return names.es;
        case Lang::En: break;
    }
    return names.en;
}

// Reached only through side exits: every node leading in names it among its b exits.
bool side_node(const core::CampaignFile& graph, std::string_view id) {
    // all_of is true for an empty list, so without the emptiness test a node that nothing leads to
    // would count as a side node.
    const auto preds = core::node_predecessors(graph, id);
    return !preds.empty() && std::all_of(preds.begin(), preds.end(), [](const core::Predecessor& p) {
        return p.kind == core::ExitKind::B;
    });
}

// The node must have a `chefe`, since it is read unchecked when `fase` is absent. `fase` wins when
// both are set, and a stage that cannot be built leaves the node's id as the label.
std::string boss_label(const core::CampaignData& data, const core::Node& node, Lang lang, bool heart_known) {
    const std::string_view stage_id = node.fase ? std::string_view(*node.fase) : std::string_view(*node.chefe);
    const auto stage = core::stage_by_id(data, stage_id);
    if (!stage) return node.id;
    return campaign::level_name(lang, *stage.value(), heart_known);
}

}  // namespace

// The state's number is the column, so PlateState must keep the table's order: locked, open,
// cleared, side. A row past the table falls back to the first.
std::uint64_t plate_sprite(std::uint8_t theme, PlateState state) {
    const std::size_t row = campaign::region_row(theme);
    return row < kPlateSprites.size() ? kPlateSprites[row][static_cast<std::size_t>(state)]
                                      : kPlateSprites[0][static_cast<std::size_t>(state)];
}

std::uint64_t boss_node_sprite(std::string_view node_id) {
    for (const BossSprite& b : kBossSprites)
        if (b.id == node_id) return b.sprite;
    return kUnknownBoss;
}

// Each theme has two neighbouring ids, the beaten one first: theme 3 gives 4022, or 4021 once its
// boss is beaten.
std::uint64_t requirement_icon(std::uint8_t theme, bool beaten) { return 4016 + 2u * theme - (beaten ? 1 : 0); }

// True once the "final-ouro" scene has been seen or the run holds an ending other than True. Boss
// labels depend on it.
bool heart_revealed(const core::CampaignRun& run) {
    return run.story_seen.contains("final-ouro") ||
           std::any_of(run.endings.begin(), run.endings.end(), [](core::Ending e) { return e != core::Ending::True; });
}

// Describes one plate. Boss nodes and ordinary ones choose their sprite and light by different
// rules, then share the requirement icons and medals.
PlateInfo plate_info(const core::CampaignData& data, const core::CampaignFile& graph, const core::CampaignRun& run,
                     const campaign::MinePlate& plate, Lang lang, bool heart_known) {
    PlateInfo info;
    const core::Node* node = core::node_by_id(graph, plate.node);
    // A plate whose node is not in the graph shows as locked under its own id, and the rest of
    // `info` keeps its defaults.
    if (!node) {
        info.label = plate.node;
        info.sprite = plate_sprite(plate.theme, PlateState::Locked);
        return info;
    }
    info.playable = core::node_playable(data, run, graph, node->id);
    const bool cleared = run.cleared.contains(node->id);
    // Clamped to the last light here, whereas plate_sprite sends an unknown row to the first.
    const std::size_t row = std::min<std::size_t>(campaign::region_row(plate.theme), campaign::kRegionLights.size() - 1);
    const std::array<float, 3> region = campaign::kRegionLights[row];
    if (!node->chefe) {
        // The order of these tests sets the priority. A side node looks the same whether cleared,
        // open or locked, and a cleared node shows as cleared even while it is playable. A locked
        // plate is given no light.
        if (side_node(graph, node->id)) {
            info.sprite = plate_sprite(plate.theme, PlateState::Side);
            info.light = Light{50, 0.9f, kSideLight};
        } else if (cleared) {
            info.sprite = plate_sprite(plate.theme, PlateState::Cleared);
            info.light = Light{58, 1.0f, region};
        } else if (info.playable) {
            info.sprite = plate_sprite(plate.theme, PlateState::Open);
            info.light = Light{58, 1.1f, region};
        } else {
            info.sprite = plate_sprite(plate.theme, PlateState::Locked);
        }
        info.label = node->id;
    } else {
        info.sprite = boss_node_sprite(node->id);
        // Only a boss that can be fought now is animated and lit.
        info.frames = info.playable ? 2 : 1;
        if (info.playable) info.light = Light{70, 1.0f, kBossLight};
        info.label = boss_label(data, *node, lang, heart_known);
    }
    // One icon per required depth that has a known region. Others are skipped, so there can be
    // fewer icons than requirements.
    for (const std::string& depth_id : core::node_requirements(data, graph, *node)) {
        const core::Depth* depth = core::depth_by_id(graph, depth_id);
        if (!depth || !depth->regiao) continue;
        const std::uint8_t theme = core::theme_from_str(*depth->regiao);
        // Keeps the icon ids within the nine themes' pairs.
        if (theme > 8) continue;
        info.icons.push_back(requirement_icon(theme, core::depth_boss_beaten(run, graph, depth_id)));
    }
    if (const auto m = run.medals.find(node->id); m != run.medals.end())
        info.medals = {m->second.cleared, m->second.target, m->second.sample};
    return info;
}

// Converts cells to scene units, 16 to a cell, and flips the rows, which grow downwards while y
// grows upwards. Two cells of room are added above the top row. Cells x 2..5 and y 1..3 give {32,
// -64, 96, 16}.
std::array<float, 4> scene_bounds(const campaign::MineBounds& cells) {
    const float a = float(cells.min_x) * 16.0f, b = float(cells.max_x) * 16.0f + 16.0f;
    const float c = -(float(cells.max_y) + 1.0f) * 16.0f, d = -(float(cells.min_y) - 2.0f) * 16.0f;
    return {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
}

// Tries the selected node if it can be played, then the run's current node, then the graph's
// start. The result is null when none of them is in the graph.
const core::Node* map_focus(const core::CampaignData& data, const core::CampaignFile& graph,
                            const core::CampaignRun& run, std::string_view selected) {
    if (const core::Node* n = core::node_by_id(graph, selected); n && core::node_playable(data, run, graph, n->id))
        return n;
    if (const core::Node* n = core::node_by_id(graph, run.node)) return n;
    return core::node_by_id(graph, graph.inicio);
}

// Counts in 256ths of a cell, where 16 make one scene unit, and adds 128 for the middle. Column 3,
// row 2 gives (56, -40).
std::array<float, 2> cell_centre(std::int32_t col, std::int32_t row) {
    return {float(col * 256 + 128) / 16.0f, -float(row * 256 + 128) / 16.0f};
}

MapContent map_layout(const core::CampaignData& data, const core::CampaignFile& graph, const core::CampaignRun& run) {
    MapContent out;
    out.layout = campaign::layout_mine_map(data, graph, run);
    return out;
}

// Expects `out` fresh from map_layout: it appends to the lists, so a second call on the same
// object would double them.
void fill_map_content(MapContent& out, const core::CampaignData& data, const core::CampaignFile& graph,
                      const core::CampaignRun& run, Lang lang, std::string_view selected) {
    const bool heart_known = heart_revealed(run);
    out.plates.reserve(out.layout.plates.size());
    out.nodes.reserve(out.layout.plates.size());
    // Filled together, so the same index in `plates`, `nodes` and the layout's plates means the
    // same plate.
    for (const campaign::MinePlate& p : out.layout.plates) {
        out.plates.push_back(plate_info(data, graph, run, p, lang, heart_known));
        out.nodes.push_back({p.node, p.cell[0], p.cell[1], p.boss});
    }
    // Sign texts follow the layout's sign order. A depth that is not in the graph leaves its text
    // empty, and a sign is lit as soon as one of its depth's entry nodes is playable.
    for (const campaign::MineSign& s : out.layout.signs) {
        SignText text;
        if (const core::Depth* depth = core::depth_by_id(graph, s.depth)) text.text = depth_name(depth->nome, lang);
        for (const core::Node* entry : core::depth_entry_nodes(graph, s.depth))
            text.lit = text.lit || core::node_playable(data, run, graph, entry->id);
        out.sign_texts.push_back(std::move(text));
    }
    campaign::file_layout(out.chunks, out.layout);
    // A mine with nothing shown has open bounds: the view stays at the origin.
    if (!out.layout.tiles.empty() || !out.layout.walls.empty()) out.bounds = scene_bounds(out.layout.bounds);
    if (const core::Node* start = core::node_by_id(graph, graph.inicio)) out.entrance = MineCell{start->em[0], start->em[1]};
    // With no focus node, `focus` and `focus_pos` keep their defaults.
    if (const core::Node* focus = map_focus(data, graph, run, selected)) {
        out.focus = focus->id;
        out.focus_pos = cell_centre(focus->em[0], focus->em[1]);
    }
}

// The whole content in one call, for a caller with no use for the bare layout in between.
MapContent map_content(const core::CampaignData& data, const core::CampaignFile& graph, const core::CampaignRun& run,
                       Lang lang, std::string_view selected) {
    MapContent out = map_layout(data, graph, run);
    fill_map_content(out, data, graph, run, lang, selected);
    return out;
}

}  // namespace kestrova::client::campaign_map
