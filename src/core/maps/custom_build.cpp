/*
 * Checks a player-made map and builds its MapDef: layout, start cells, trick cells, ids and, for a
 * challenge map, its campaign stage. The work runs in stages, and a stage that finds problems
 * returns its list before the next begins, because later stages index and look up what earlier
 * ones have checked. Campaign content is consulted only for maps with a level part, through
 * campaign_link().
 */
#include "core/maps/custom_build.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "core/maps/campaign_link.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/symmetry.hpp"

namespace kestrova::core {

namespace {

// The alphabets by map kind: a challenge map takes the arena glyphs plus the extra ones, while P
// is valid only in Br.
constexpr std::u32string_view kArenaGlyphs = U"#._b1234o/\\><^vLE=@~nsewAB";
constexpr std::u32string_view kChallengeExtra = U"XSDKRTNGC";
constexpr std::u32string_view kBrGlyphs = U"#._bP";

bool allowed(MapKind kind, char32_t g) {
    switch (kind) {
        case MapKind::Arena: return kArenaGlyphs.find(g) != std::u32string_view::npos;
        case MapKind::Desafio:
            return kArenaGlyphs.find(g) != std::u32string_view::npos ||
                   kChallengeExtra.find(g) != std::u32string_view::npos;
        case MapKind::Br: return kBrGlyphs.find(g) != std::u32string_view::npos;
    }
    return false;
}

// Arena has one size, Desafio two widths at height 13, and Br four square sizes.
bool size_fits(MapKind kind, std::int32_t w, std::int32_t h) {
    switch (kind) {
        case MapKind::Arena: return w == 15 && h == 13;
        case MapKind::Desafio: return (w == 15 || w == 21) && h == 13;
        case MapKind::Br: return w == h && (w == 31 || w == 45 || w == 55 || w == 63);
    }
    return false;
}

MapProblem problem(ProblemKind kind, std::string message, std::optional<GridCell> cell = std::nullopt) {
    MapProblem p;
    p.kind = kind;
    p.message = std::move(message);
    p.cell = cell;
    return p;
}

// For problems without a ProblemKind of their own; the key in other_key tells them apart.
MapProblem other(std::string key, std::string message, std::optional<GridCell> cell = std::nullopt) {
    MapProblem p = problem(ProblemKind::Other, std::move(message), cell);
    p.other_key = std::move(key);
    return p;
}

bool inside(const CustomMap& m, std::int32_t c, std::int32_t r) {
    return c >= 0 && r >= 0 && c < m.width && r < m.height;
}

// Zero means the cell belongs to no trick. Belt and Lever share one number, as do Rail and
// Station, so a map using both cells of a pair still counts one trick.
std::uint8_t trick_of(CellKind k) {
    switch (k) {
        case CellKind::Barrel: return 1;
        case CellKind::Crystal: return 2;
        case CellKind::Belt:
        case CellKind::Lever: return 3;
        case CellKind::Prop: return 4;
        case CellKind::Rail:
        case CellKind::Station: return 5;
        case CellKind::Cage: return 6;
        case CellKind::Vent: return 7;
        case CellKind::Water: return 8;
        default: return 0;
    }
}

// Gathers as many problems as it can, so that one check shows them together. Only a glyph count
// that does not match the size ends it early.
std::vector<MapProblem> check_fields(const CustomMap& map, bool& size_broken) {
    std::vector<MapProblem> out;
    const std::string_view kind_name = map_kind_name(map.kind);
    if (map.versao != 1) out.push_back(problem(ProblemKind::VersaoDesconhecida, fmt::format("versão {}", map.versao)));
    if (!size_fits(map.kind, map.width, map.height))
        out.push_back(problem(ProblemKind::TamanhoInvalido,
                              fmt::format("{}×{} não vale para o tipo {}", map.width, map.height, kind_name)));
    // A side below 1 counts as no cells, which keeps negative sizes out of the unsigned product. A
    // 15 by 13 map needs 195 glyphs.
    const std::uint64_t cells =
        map.width < 1 || map.height < 1 ? 0 : std::uint64_t(map.width) * std::uint64_t(map.height);
    if (map.glyphs.size() != cells) {
        // The steps after this index glyphs by row and column, so they cannot run on such a map.
        out.push_back(problem(ProblemKind::ArquivoInvalido, "o layout não tem largura × altura caracteres"));
        size_broken = true;
        return out;
    }
    if (map.caixotes > 100)
        out.push_back(problem(ProblemKind::CaixotesInvalido, fmt::format("{}% de caixotes", map.caixotes)));
    if (map.kind == MapKind::Desafio && !map.level)
        out.push_back(problem(ProblemKind::ArquivoInvalido, "Desafio sem os campos do Desafio"));
    if (map.kind != MapKind::Desafio && map.level)
        out.push_back(problem(ProblemKind::ArquivoInvalido, "só o Desafio tem os campos do Desafio"));

    // Unknown and forbidden glyphs are counted apart, each with its own cap, so a flood of one
    // does not hide the other.
    std::size_t unknown = 0, forbidden = 0;
    for (std::int32_t r = 0; r < map.height; ++r)
        for (std::int32_t c = 0; c < map.width; ++c) {
            const char32_t g = map.glyphs[static_cast<std::size_t>(r) * map.width + c];
            if (allowed(map.kind, g)) continue;
            // P is tested by itself because it marks a start position, which the builder also
            // handles before it asks glyph_cell.
            const bool known = g == U'P' || glyph_cell(g).has_value();
            std::size_t& count = known ? forbidden : unknown;
            if (++count > kMaxGlyphProblems) continue;
            out.push_back(problem(known ? ProblemKind::CaractereProibido : ProblemKind::CaractereDesconhecido,
                                  fmt::format("o caractere {} {} no tipo {}", char_literal(g),
                                              known ? "não vale" : "não existe", kind_name),
                                  GridCell{c, r}));
        }

    // The limit applies to the canonical text in bytes, not to the file the map was read from.
    const std::size_t limit = map.kind == MapKind::Br ? 8192 : 4096;
    auto text = write_custom_map(map);
    if (text) {
        // Too many actor kinds is skipped here because the count of triples below reports it;
        // otherwise the map would list the same problem twice.
        if (text->size() > limit)
            out.push_back(problem(ProblemKind::CorpoGrande, fmt::format("{} bytes, o limite é {}", text->size(), limit)));
    } else if (text.error().kind != MapWriteErrorKind::TooManyActorKinds) {
        // A map whose text would not read back cannot be stored or sent.
        out.push_back(problem(ProblemKind::ArquivoInvalido, text.error().message));
    }

    if (map.level) {
        const CustomLevel& level = *map.level;
        // The same triple the writer uses for its legend, so both count alike: two actors that
        // differ only in position are one entry.
        std::set<std::tuple<std::string, std::uint8_t, bool>> triples;
        for (const auto& a : level.atores) triples.emplace(a.tipo, a.a_partir_de, a.so_dificil);
        if (triples.size() > 62) out.push_back(problem(ProblemKind::CorpoGrande, "tipos de inimigo demais para a legenda"));
        for (const auto& a : level.atores) {
            // Positions off the grid go into the message alone, since the problem's cell could not
            // point at a place on the map.
            if (!inside(map, a.column, a.row))
                out.push_back(problem(ProblemKind::ArquivoInvalido,
                                      fmt::format("inimigo fora do mapa em ({}, {})", a.column, a.row)));
            else if (a.a_partir_de < 1 || a.a_partir_de > 4)
                out.push_back(problem(ProblemKind::ArquivoInvalido, "`a_partir_de` precisa ficar entre 1 e 4",
                                      GridCell{a.column, a.row}));
        }
        for (const auto& f : level.itens_fixos)
            if (!inside(map, f.column, f.row))
                out.push_back(problem(ProblemKind::ArquivoInvalido,
                                      fmt::format("item fixo fora do mapa em ({}, {})", f.column, f.row)));
    }
    return out;
}

}  // namespace

// Returns the distinct trick numbers in ascending order. Lever, Crystal and Belt cells give 3, 2,
// 3 and so the list 2, 3.
std::vector<std::uint8_t> tricks_used(const MapLayout& layout) {
    std::vector<std::uint8_t> out;
    for (const Cell c : layout.cells)
        if (const std::uint8_t t = trick_of(c.kind); t != 0) out.push_back(t);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::uint8_t> tricks_used(const MapDef& map) { return tricks_used(map.layout); }

// On success the MapDef carries its own copy of the map; on failure the list holds the problems of
// the first stage that found some.
Result<MapDef, std::vector<MapProblem>> check_custom_legend(const CustomMap& map) {
    // Stage 1: the map's own fields.
    bool size_broken = false;
    if (auto problems = check_fields(map, size_broken); !problems.empty()) return Err{std::move(problems)};

    // Stage 2: cells, spawns, trick cells.
    MapDef def;
    def.map = map;
    MapLayout& layout = def.layout;
    layout.width = map.width;
    layout.height = map.height;
    layout.cells.reserve(map.glyphs.size());
    for (std::size_t i = 0; i < map.glyphs.size(); ++i) {
        // Turns a row-major index back into a cell: at width 15, index 33 is column 3, row 2.
        // Width cannot be zero here, as stage 1 refuses such sizes.
        const GridCell pos{static_cast<std::int32_t>(i % static_cast<std::size_t>(map.width)),
                           static_cast<std::int32_t>(i / static_cast<std::size_t>(map.width))};
        // The start is recorded apart from the grid, where its cell is plain free ground.
        if (map.glyphs[i] == U'P') {
            layout.cells.push_back(Cell{CellKind::Free});
            def.starts.push_back(pos);
        } else {
            layout.cells.push_back(glyph_cell(map.glyphs[i]).value_or(Cell{}));
        }
    }
    // Br uses its P cells in reading order as spawns. The other kinds look for spawn numbers 0 to
    // 3 in turn; a number without a cell adds nothing, so the list can hold fewer than four.
    if (map.kind == MapKind::Br) {
        layout.spawns = def.starts;
    } else {
        for (std::uint8_t n = 0; n < 4; ++n) {
            MatchingCellWalk walk{Cell{CellKind::Spawn, n}};
            if (const auto first = next_matching_cell(layout, walk)) layout.spawns.push_back(*first);
        }
    }
    // Fails with the belts that are fed by more than one belt, and each of them is reported with
    // its cell.
    auto tricks = derive_trick_cells(layout.width, layout.height, layout.cells);
    if (!tricks) {
        std::vector<MapProblem> problems;
        for (const GridCell belt : tricks.error())
            problems.push_back(problem(ProblemKind::EsteiraEntradas, "a esteira recebe de mais de uma esteira", belt));
        return Err{std::move(problems)};
    }
    layout.trick_cells = std::move(tricks).value();
    const std::vector<std::uint8_t> used = tricks_used(layout);
    // Only the two lowest numbers are kept: tricks 1, 4 and 7 leave 1 and 4. A slot without a
    // trick keeps its default.
    if (!used.empty()) def.tricks[0] = used[0];
    if (used.size() >= 2) def.tricks[1] = used[1];
    def.id = custom_map_id(map).value();  // stage 1 made sure the map writes

    // Stage 3: the level part against the campaign content.
    if (map.level) {
        const CampaignLink& campaign = campaign_link();
        // Without content no id can be looked up, so the map is refused with that one reason
        // instead of a list of unknown enemies.
        if (const auto error = campaign.content_error())
            return Err{std::vector<MapProblem>{problem(ProblemKind::ArquivoInvalido, *error)}};  // names the file
        const CustomLevel& level = *map.level;
        std::vector<MapProblem> problems;
        // Adds one problem for each use of an unknown id, so an enemy placed three times is
        // reported three times, each with its cell.
        auto enemy_missing = [&](const std::string& id, std::optional<GridCell> cell) {
            if (!campaign.enemy_index(id))
                problems.push_back(other("inimigo_desconhecido", "inimigo desconhecido: " + id, cell));
        };
        // Wave enemies have no position, so their problems carry no cell.
        if (const auto* s = std::get_if<objective::Sobreviver>(&level.objetivo))
            for (const Wave& w : s->ondas)
                for (const auto& [id, count] : w.inimigos) enemy_missing(id, std::nullopt);
        for (const auto& a : level.atores) enemy_missing(a.tipo, GridCell{a.column, a.row});
        for (const auto& f : level.itens_fixos)
            if (item_from_key(f.item) == 255)
                problems.push_back(other("item_desconhecido", "item desconhecido: " + f.item, GridCell{f.column, f.row}));
        for (const auto& [item, count] : level.sorteio)
            if (item_from_key(item) == 255)
                problems.push_back(other("item_desconhecido", "item desconhecido: " + item));
        if (!problems.empty()) return Err{std::move(problems)};
        // custom_stage expects at most two tricks in ascending order; the list is already sorted,
        // so its head is enough.
        const std::vector<std::uint8_t> stage_tricks(used.begin(), used.begin() + std::min<std::size_t>(used.size(), 2));
        def.stage = campaign.custom_stage(map, layout, stage_tricks, def.id);
    }

    // Finishing.
    if (map.kind == MapKind::Arena) {
        // Both results depend on the finished layout, and only arenas have them worked out. Gold
        // rush needs a vein and a centre that is not bad.
        def.symmetry = symmetry_class(layout);
        const GoldRushFit fit = gold_rush_fit(layout);
        def.gold_rush = !fit.centre_bad && fit.has_vein;
    } else {
        // The other kinds get fixed values, whatever their layout looks like.
        def.symmetry = 2;
        def.gold_rush = false;
    }
    def.layout_id = layout_map_id(map);
    return def;
}

}  // namespace kestrova::core
