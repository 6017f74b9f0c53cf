/*
 * Serves the built-in arenas from constant tables that share one index, the numeric value of
 * Trick, so a lookup is a range check followed by an array read. Layout texts are parsed together
 * on the first request for a parsed layout and then kept. The official ids are also built on first
 * use: arenas and campaign stages are both turned into CustomMap values, hashed by the same
 * function, sorted and then searched by bisection. The listing samples start from those arenas or
 * from generated layouts and override theme and crate share.
 */
#include "core/maps/builtin.hpp"

#include <algorithm>
#include <vector>

#include "base/check.hpp"
#include "base/log.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"

namespace kestrova::core {

namespace {

// Every row ends with a line feed; spawns sit in the corners with the cells
// beside them kept free.
constexpr std::string_view kLayoutTexts[kTrickCount] = {
    // galeria
    R"(###############
#1_........._3#
#_#.#.#.#.#.#_#
#.............#
#.#.#.#.#.#.#.#
#.............#
#.#.#.#.#.#.#.#
#.............#
#.#.#.#.#.#.#.#
#.............#
#_#.#.#.#.#.#_#
#4_........._2#
###############
)",
    // paiol
    R"(###############
#1_...._...._3#
#_.....o....._#
#...###o###...#
#...###o###...#
#...##...##...#
#__ooo#.#ooo__#
#...##...##...#
#...###o###...#
#...###o###...#
#_.....o....._#
#4_...._...._2#
###############
)",
    // cristal
    R"(###############
#1_........._3#
#_###.._..###_#
#.##../_\..##.#
#.#../._.\..#.#
#.../.._..\...#
#...__#_#__...#
#...\.._../...#
#.#..\._./..#.#
#.##..\_/..##.#
#_###.._..###_#
#4_........._2#
###############
)",
    // britagem
    R"(###############
#1_........._3#
#_..........._#
#.>>>v#L#>>>v.#
#.^..>>>>^..v.#
#.^##.....##v.#
#.^##.#.#.##v.#
#.^##.....##v.#
#.^..v<<<<..v.#
#.^<<<#L#^<<<.#
#_..........._#
#4_........._2#
###############
)",
    // escorada
    R"(###############
#1_........._3#
#_.###...###._#
#...E.....E...#
#..###...###..#
#...E.....E...#
#..._.#.#._...#
#...E.....E...#
#..###...###..#
#...E.....E...#
#_.###...###._#
#4_........._2#
###############
)",
    // ramal
    R"(###############
#1_..#####.._3#
#_#..#####..#_#
#..====@====..#
#..=.##.##.=..#
###=#.....#=###
###=..#.#..=###
###=#.....#=###
#..=.##.##.=..#
#..====@====..#
#_#..#####..#_#
#4_..#####.._2#
###############
)",
    // gaiolas
    R"(###############
#1_..#...#.._3#
#_#....A....#_#
#....#...#....#
##.####.####.##
#....#...#....#
#.B..##.##..B.#
#....#...#....#
##.####.####.##
#....#...#....#
#_#....A....#_#
#4_..#...#.._2#
###############
)",
    // termal
    R"(###############
#1_.##...##._3#
#_#.__w.e__.#_#
#..e##...##w..#
##_###.s.###_##
#.............#
#....e#.#w....#
#.............#
##_###.n.###_##
#..e##...##w..#
#_#.__w.e__.#_#
#4_.##...##._2#
###############
)",
    // alagada
    R"(###############
#1_..~~#~~.._3#
#_#..~~#~~..#_#
#....~~~~~....#
#.............#
#~~~~.....~~~~#
###~~.#.#.~~###
#~~~~.....~~~~#
#.............#
#....~~~~~....#
#_#..~~#~~..#_#
#4_..~~#~~.._2#
###############
)",
};

// Same order as kLayoutTexts and kCaixotes: trick_order returns the position found here, so moving
// one entry means moving it in all three tables.
constexpr std::string_view kTrickNames[kTrickCount] = {"galeria",  "paiol", "cristal", "britagem", "escorada",
                                                       "ramal",    "gaiolas", "termal", "alagada"};
constexpr std::uint8_t kCaixotes[kTrickCount] = {75, 78, 70, 70, 70, 85, 85, 88, 92};

// Shifted one place against kTrickNames, because galeria has no entry: termal is trick 7 but theme
// 6. The last name, coracao, is theme 8 and matches no trick.
constexpr std::string_view kBuiltinThemeNames[] = {"paiol",  "cristal", "britagem", "escorada", "ramal",
                                            "gaiolas", "termal", "alagada",  "coracao"};

// Parses every text in one pass, so a single malformed arena fails the first lookup whichever
// trick was asked for.
std::array<MapLayout, kTrickCount> parse_builtin_layouts() {
    std::array<MapLayout, kTrickCount> layouts;
    for (int t = 0; t < kTrickCount; ++t) {
        auto parsed = parse_layout(kLayoutTexts[t]);
        if (!parsed) {
            // Logged before the check fires, since the check's fixed message does not say which
            // arena failed or why.
            log::error("layout do mapa {}: {}", kTrickNames[t], parsed.error().message);
            KESTROVA_CHECK(false, "a built-in arena layout does not parse");
        }
        layouts[static_cast<std::size_t>(t)] = std::move(parsed).value();
    }
    return layouts;
}

// Collects one id per arena and per usable stage, then puts them in the form is_official_layout
// needs.
std::vector<MapId> build_official_layout_ids() {
    std::vector<MapId> ids;
    for (int t = 0; t < kTrickCount; ++t) ids.push_back(layout_map_id(sample_custom_map(static_cast<Trick>(t))));

    const CampaignLink& campaign = campaign_link();
    for (std::uint16_t i = 0; i < campaign.stage_count(); ++i) {
        const Stage* stage = campaign.stage(i);
        // Stages without a record or without a layout add no id.
        if (!stage) continue;
        const MapLayout* layout = campaign.stage_layout(*stage);
        if (!layout) continue;
        // The stage is copied into a CustomMap because layout_map_id takes that type, which keeps
        // stage ids comparable with those of player-made maps.
        CustomMap map = blank_layout(MapKind::Desafio, layout->width, layout->height);
        for (std::int32_t r = 0; r < map.height; ++r)
            for (std::int32_t c = 0; c < map.width; ++c) {
                // Glyphs are row-major: on a map 15 wide, column 3 of row 2 lands at 2 * 15 + 3 =
                // 33. A position for which layout_cell gives nothing becomes a wall glyph.
                const auto cell = layout_cell(*layout, c, r);
                map.glyphs[static_cast<std::size_t>(r) * static_cast<std::size_t>(map.width) +
                           static_cast<std::size_t>(c)] = cell ? cell_glyph(*cell) : U'#';
            }
        // Actors go in before the id is taken, so the hash sees the finished map. The dereference
        // relies on blank_layout providing a level for a Desafio map.
        map.level->atores = campaign.stage_actors(*stage);
        ids.push_back(layout_map_id(map));
    }
    // Sorting must come first: unique drops only adjacent equals, and the later binary search
    // needs ascending order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

std::string_view builtin_layout_text(Trick trick) {
    const auto t = static_cast<std::size_t>(trick);
    KESTROVA_CHECK(t < kTrickCount, "trick out of range");
    return kLayoutTexts[t];
}

// The returned reference stays valid for the rest of the run, as the array is a function-local
// static.
const MapLayout& builtin_trick_layout(std::uint8_t trick) {
    static const std::array<MapLayout, kTrickCount> layouts = parse_builtin_layouts();
    KESTROVA_CHECK(trick < kTrickCount, "trick out of range");
    return layouts[trick];
}

std::uint8_t builtin_caixotes(Trick trick) {
    const auto t = static_cast<std::size_t>(trick);
    KESTROVA_CHECK(t < kTrickCount, "trick out of range");
    return kCaixotes[t];
}

std::uint8_t builtin_theme(Trick trick) {
    const auto t = static_cast<std::uint8_t>(trick);
    KESTROVA_CHECK(t < kTrickCount, "trick out of range");
    return static_cast<std::uint8_t>(t - 1);  // galeria wraps to 255, no theme
}

std::string_view trick_name(Trick trick) {
    const auto t = static_cast<std::size_t>(trick);
    KESTROVA_CHECK(t < kTrickCount, "trick out of range");
    return kTrickNames[t];
}

// A result of 255 cannot be mistaken for a trick, but it must be tested before being used as an
// index.
std::uint8_t trick_order(std::string_view name) {
    for (int t = 0; t < kTrickCount; ++t)
        if (kTrickNames[t] == name) return static_cast<std::uint8_t>(t);
    return 255;
}

// galeria is tested first because the theme table lacks it. Results differ from trick_order:
// "paiol" gives 0 here and 1 there.
std::uint8_t theme_from_name(std::string_view name) {
    if (name == "galeria") return kNoTheme;
    for (std::size_t i = 0; i < std::size(kBuiltinThemeNames); ++i)
        if (kBuiltinThemeNames[i] == name) return static_cast<std::uint8_t>(i);
    return kUnknownTheme;
}

// The span views a static vector and stays valid. Campaign stages are read once, on the first
// call, so later changes to them would not show up.
std::span<const MapId> official_layout_ids() {
    static const std::vector<MapId> ids = build_official_layout_ids();
    return ids;
}

bool is_official_layout(const MapId& layout_id) {
    const auto ids = official_layout_ids();
    return std::binary_search(ids.begin(), ids.end(), layout_id);
}

// Builds a new map on each call, so callers may alter the result freely.
CustomMap sample_listing_map(int entry) {
    KESTROVA_CHECK(entry >= 1 && entry <= kSampleMapCount, "sample map entry out of range");
    // Theme is passed explicitly because it need not equal builtin_theme: entry 1 sets theme 1 on
    // Paiol, whose own theme is 0.
    auto from_arena = [](Trick trick, std::uint8_t theme, std::uint32_t caixotes) {
        CustomMap map = sample_custom_map(trick);
        map.theme = theme;
        map.caixotes = caixotes;
        return map;
    };
    auto generated = [](CustomMap map, std::uint8_t theme, std::uint32_t caixotes) {
        map.theme = theme;
        map.caixotes = caixotes;
        return map;
    };
    switch (entry) {
        case 1: return from_arena(Trick::Paiol, 1, 78);
        case 2: return generated(classic_layout(MapKind::Desafio, 21, 13), 3, 75);
        case 3: return generated(br_world_layout(45, 11), kNoTheme, 65);
        case 4: return from_arena(Trick::Termal, 6, 88);
        case 5: return from_arena(Trick::Alagada, 7, 92);
        case 6: return generated(classic_layout(MapKind::Arena, 15, 13), kNoTheme, 75);
        case 7: return generated(classic_layout(MapKind::Desafio, 15, 13), 0, 75);
        case 8: return from_arena(Trick::Britagem, 2, 70);
        case 9: return from_arena(Trick::Gaiolas, 5, 85);
        case 10: return generated(br_world_layout(31, 5), kNoTheme, 65);
        case 11: return from_arena(Trick::Ramal, 4, 85);
        // Only entry 12 gets here, given the range check above.
        default: return from_arena(Trick::Cristal, kNoTheme, 70);
    }
}

}  // namespace kestrova::core
