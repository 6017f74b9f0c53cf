/*
 * Checks a player-made map, from its glyphs and built layout up to a trial match of its level.
 * build_and_check_custom_map builds the map first, then check_custom_level passes one Check
 * through the separate tests, which append their problems to its shared list. The order matters:
 * the level test builds a match only if the list holds no errors yet, so the tests of the grid
 * must run before it. Most tests report and go on, letting the author see many problems at once.
 */
#include "core/campaign/run/custom_check.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string_view>

#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/content_check.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/trick.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/spawns.hpp"
#include "core/maps/symmetry.hpp"

namespace kestrova::core {

namespace {

// The map's own checks stand for these: they test the same matters on the
// map's glyphs, or do not apply to a player-made level.
constexpr std::array<std::string_view, 11> kOwnStructureKeys = {
    "falta_nome",      "borda_aberta",    "truques_demais",      "truque_galeria",
    "truque_repetido", "par_de_truques",  "elemento_sem_truque", "truque_sem_elemento",
    "gaiola_sem_par",  "trilho_ligacoes", "trilho_sem_estacao"};
// Left out of the level checker's findings because check_floor already tests for unreachable
// floor.
constexpr std::string_view kOwnReachKey = "chao_inalcancavel";

// Holds references to the map under test, so the MapDef must outlive it. The glyph grid and the
// built cells share one size and one row-by-row index, which check_custom_level confirms before
// any test runs.
struct Check {
    const MapDef& def;
    const CustomMap& map;
    std::int32_t w;
    std::int32_t h;
    std::vector<MapProblem> out;

    void add(ProblemKind kind, std::string message, std::optional<GridCell> cell = std::nullopt,
             bool warning = false) {
        MapProblem p;
        p.kind = kind;
        p.message = std::move(message);
        p.cell = cell;
        p.warning = warning;
        out.push_back(std::move(p));
    }
    // Carries a level checker's finding over under its text key, with the kind Other, since these
    // findings have no kind of their own here.
    void take(const CheckFinding& f) {
        MapProblem p;
        p.kind = ProblemKind::Other;
        p.other_key = std::string(f.key);
        p.message = f.message;
        p.cell = f.cell;
        out.push_back(std::move(p));
    }

    bool inside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // Does no bounds test, so callers working from a neighbour's coordinates must ask inside
    // first.
    std::size_t at(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    }
    char32_t glyph(std::int32_t x, std::int32_t y) const { return map.glyphs[at(x, y)]; }
    const Cell& cell(std::size_t i) const { return def.layout.cells[i]; }
    GridCell position(std::size_t i) const {
        return {static_cast<std::int32_t>(i % static_cast<std::size_t>(w)),
                static_cast<std::int32_t>(i / static_cast<std::size_t>(w))};
    }
    // Warnings do not count, so a map with only warnings still gets its trial match.
    bool has_errors() const {
        return std::any_of(out.begin(), out.end(), [](const MapProblem& p) { return !p.warning; });
    }
};

void check_border(Check& c) {
    std::size_t found = 0;
    for (std::int32_t y = 0; y < c.h; ++y)
        for (std::int32_t x = 0; x < c.w; ++x) {
            const bool edge = y == 0 || y == c.h - 1 || x == 0 || x == c.w - 1;
            // Past kMaxBorderProblems the remaining gaps go unreported, so a map with no border at
            // all does not flood the list.
            if (!edge || c.glyph(x, y) == U'#' || found == kMaxBorderProblems) continue;
            ++found;
            c.add(ProblemKind::BordaAberta, "a borda precisa ser toda de `#`", GridCell{x, y});
        }
}

// Returns the starts for the later tests. A Br map uses those of the built definition; the others
// are searched for the digits 1 to 4, and repeated starts stay in the list.
std::vector<GridCell> check_spawns(Check& c) {
    if (c.map.kind == MapKind::Br) return c.def.starts;
    std::vector<GridCell> starts;
    std::array<std::optional<GridCell>, 4> first;
    for (int n = 1; n <= 4; ++n) {
        const std::vector<GridCell> at = glyph_positions(c.map, static_cast<char32_t>(U'0' + n));
        if (at.empty()) c.add(ProblemKind::LargadaFaltando, fmt::format("falta a largada {}", n));
        // The first cell with the digit is taken as the right one, and each further one is
        // reported at its own place.
        for (std::size_t i = 1; i < at.size(); ++i)
            c.add(ProblemKind::LargadaRepetida, fmt::format("a largada {} aparece mais de uma vez", n),
                  at[i]);
        if (!at.empty()) first[static_cast<std::size_t>(n - 1)] = at.front();
        starts.insert(starts.end(), at.begin(), at.end());
    }
    if (c.map.kind != MapKind::Arena) return starts;
    for (const GridCell s : starts) {
        // The two neighbours toward the middle of the map must be free. In a 15 by 13 arena, a
        // start at column 1, row 1 needs (2, 1) and (1, 2), and one at column 13, row 11 needs
        // (12, 11) and (13, 10).
        const GridCell across{s.col < c.w / 2 ? s.col + 1 : s.col - 1, s.row};
        const GridCell down{s.col, s.row < c.h / 2 ? s.row + 1 : s.row - 1};
        for (const GridCell n : {across, down})
            if (!c.inside(n.col, n.row) || c.glyph(n.col, n.row) != U'_')
                c.add(ProblemKind::LargadaSemSaida,
                      fmt::format("a saída da largada ({}, {}) precisa ser `_`", s.col, s.row), n);
    }
    if (first[0] && first[1]) {
        // Distance in steps along rows and columns: (1, 1) and (13, 11) are 12 + 10 = 22 apart.
        // Being too close is only a warning.
        const std::int32_t d =
            std::abs(first[0]->col - first[1]->col) + std::abs(first[0]->row - first[1]->row);
        if (d < kSpawnsApart)
            c.add(ProblemKind::LargadasPerto,
                  fmt::format("as largadas 1 e 2 ficam a {} células, o ideal é {} ou mais", d, kSpawnsApart),
                  first[1], true);
    }
    return starts;
}

// Kinds not listed count as floor, a closed door among them, so the flood passes through cells
// that must first be opened.
bool passable(const Cell& cell) {
    switch (cell.kind) {
        case CellKind::Wall:
        case CellKind::Crystal:
        case CellKind::Lever:
        case CellKind::Switch:
        case CellKind::Cart:
            return false;
        default:
            return true;
    }
}

// Floods the grid in four directions from one start, so all passable floor must connect to that
// start. The start's own cell is counted without asking whether it is passable.
void check_floor(Check& c, const GridCell start) {
    if (!c.inside(start.col, start.row)) return;
    std::vector<bool> seen(c.def.layout.cells.size(), false);
    std::deque<GridCell> queue{start};
    seen[c.at(start.col, start.row)] = true;
    std::uint32_t reached = 0;
    constexpr std::array<std::array<std::int32_t, 2>, 4> kSteps = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    while (!queue.empty()) {
        const GridCell at = queue.front();
        queue.pop_front();
        ++reached;
        for (const auto& [dx, dy] : kSteps) {
            const std::int32_t x = at.col + dx, y = at.row + dy;
            if (!c.inside(x, y) || seen[c.at(x, y)] || !passable(c.cell(c.at(x, y)))) continue;
            // Marked when queued rather than when visited; otherwise a cell with two visited
            // neighbours could enter the queue twice and inflate the count.
            seen[c.at(x, y)] = true;
            queue.push_back({x, y});
        }
    }
    // One report is enough: a sealed room would otherwise give a problem for each of its cells.
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i] && passable(c.cell(i))) {
            c.add(ProblemKind::Inalcancavel, "chão que nenhuma largada alcança", c.position(i));
            break;
        }
    // Br maps are exempt here; check_royale measures their reachable area in its own way.
    if (c.map.kind != MapKind::Br && reached < kLeastFloorCells)
        c.add(ProblemKind::PoucoChao,
              fmt::format("{} células de chão, o mínimo é {}", reached, kLeastFloorCells));
}

// Payload 0 is cage A and 1 is cage B. Each must be absent or appear exactly twice; the report
// points at the first one found.
void check_cages(Check& c) {
    for (std::uint8_t number = 0; number < 2; ++number) {
        std::size_t count = 0;
        std::optional<GridCell> first;
        for (std::size_t i = 0; i < c.def.layout.cells.size(); ++i)
            if (c.cell(i).kind == CellKind::Cage && c.cell(i).payload == number) {
                if (!first) first = c.position(i);
                ++count;
            }
        if (count != 0 && count != 2)
            c.add(ProblemKind::GaiolaSemPar,
                  fmt::format("gaiola {} aparece {} vezes, precisa de 2", number == 0 ? 'A' : 'B', count),
                  first);
    }
}

// Gathers what the grid contains in one pass, since whether a rail lacks a station or a lever
// lacks a belt is known only at the end.
void check_rails_and_levers(Check& c) {
    std::optional<GridCell> first_rail, first_lever;
    bool station = false, belt = false;
    for (std::size_t i = 0; i < c.def.layout.cells.size(); ++i) {
        const CellKind kind = c.cell(i).kind;
        if (kind == CellKind::Rail && !first_rail) first_rail = c.position(i);
        if (kind == CellKind::Lever && !first_lever) first_lever = c.position(i);
        station = station || kind == CellKind::Station;
        belt = belt || kind == CellKind::Belt;
        const TrickCell& t = c.def.layout.trick_cells[i];
        // The tag is tested first because the bits read below mean rail links only for a cell
        // tagged as Rail. Stations on the line are held to the same rule.
        if ((kind == CellKind::Rail || kind == CellKind::Station) && t.tag == TrickTag::Rail) {
            // The low four bits hold one link each: 0b0101 has two and passes, 0b0111 has three
            // and is reported.
            const int links = __builtin_popcount(t.first & 0x0f);
            if (links != 2)
                c.add(ProblemKind::TrilhoLigacoes, fmt::format("trilho com {} ligações, precisa de 2", links),
                      c.position(i));
        }
    }
    if (first_rail && !station)
        c.add(ProblemKind::TrilhoSemEstacao, "trilho sem nenhuma estação (`@`)", first_rail);
    if (first_lever && !belt)
        c.add(ProblemKind::AlavancaSemEsteira, "alavanca sem nenhuma esteira", first_lever);
}

// One trick or none passes at once, and two must form an allowed pair.
void check_tricks(Check& c) {
    const std::vector<std::uint8_t> tricks = tricks_used(c.def);
    const auto name = [](std::uint8_t t) { return std::string(trick_name(static_cast<Trick>(t))); };
    if (tricks.size() > 2) {
        std::string names;
        for (const std::uint8_t t : tricks) names += (names.empty() ? "" : ", ") + name(t);
        c.add(ProblemKind::TruquesDemais, fmt::format("{} truques ({}), o limite é 2", tricks.size(), names));
    } else if (tricks.size() == 2) {
        const auto a = static_cast<Trick>(tricks[0]), b = static_cast<Trick>(tricks[1]);
        // The first trick is compared with one group and the second with the other, so the test
        // depends on the order in which tricks_used lists them. Paiol with Britagem passes; Paiol
        // with Cristal or with Termal does not.
        const bool solid =
            (a == Trick::Paiol || a == Trick::Cristal) && (b == Trick::Britagem || b == Trick::Escorada);
        const bool moving =
            (a == Trick::Ramal || a == Trick::Gaiolas) && (b == Trick::Termal || b == Trick::Alagada);
        if (!solid && !moving)
            c.add(ProblemKind::ParDeTruques,
                  fmt::format("{} com {} não é uma combinação permitida", name(tricks[0]), name(tricks[1])));
    }
}

// Both problems are warnings: the arena stays valid and only goes without Garimpo.
void check_gold_rush(Check& c) {
    const GoldRushFit fit = gold_rush_fit(c.def.layout);
    if (fit.centre_bad)
        c.add(ProblemKind::GarimpoSemCentro, "o centro 3×3 não está livre: sem Garimpo",
              GridCell{static_cast<std::int32_t>(fit.column), static_cast<std::int32_t>(fit.row)}, true);
    if (!fit.has_vein)
        c.add(ProblemKind::GarimpoSemVeio, "nenhum lugar para o veio: sem Garimpo", std::nullopt, true);
}

CheckFinding own_finding(std::string_view key, std::string message) {
    CheckFinding f;
    f.key = key;
    f.message = std::move(message);
    f.pass = 2;
    return f;
}

// Runs the level checker's two passes and the limits set for challenges. Findings of the second
// pass and the enemy limits are collected apart, so that one filter at the end covers them.
void check_level(Check& c, const Stage& stage) {
    std::vector<CheckFinding> structure;
    check_level_structure(stage, structure);
    for (const CheckFinding& f : structure)
        if (std::find(kOwnStructureKeys.begin(), kOwnStructureKeys.end(), f.key) == kOwnStructureKeys.end())
            c.take(f);

    // Turns the text key back into a problem, so that these limits get whatever kind
    // problem_from_key gives that key.
    const auto other = [&](std::string key, std::string message) {
        MapProblem p = problem_from_key(key);
        p.message = std::move(message);
        c.out.push_back(std::move(p));
    };
    if (stage.tempo > kMaxChallengeTempo)
        other("tempo_longo",
              fmt::format("`tempo` de {} s, o limite é {} s", stage.tempo, kMaxChallengeTempo));
    std::vector<CheckFinding> limits;
    check_music_and_floor(stage, limits);
    for (CheckFinding& f : limits) other(std::string(f.key), std::move(f.message));

    std::vector<CheckFinding> second;
    // A match is made only from a map without errors so far, those of the structure pass included.
    // Otherwise the reachability pass is skipped, while the enemy limits below still run.
    if (!c.has_errors()) {
        // The match set-up finds its map by id; the candidate is not
        // registered, so it stands in this thread's slot while the match is
        // made and walked.
        const MapUnderTest slot(c.def);
        std::optional<Game> match;
        // The match stays empty when the lookup finds no stage, and the reachability pass then
        // gets a null pointer. The run uses Normal, no friendly fire and one person, the same
        // terms a challenge tape must meet.
        if (const MapDef* found = find_map(c.def.id); found && found->stage)
            match = map_stage_match(new_campaign_run(Difficulty::Normal, false, 1), c.def.id, 1, 0,
                                    stage.semente);
        check_level_reachability(stage, match ? &*match : nullptr, second);
    }

    // A nest counts as one enemy: 10 placed actors and 3 nests make 13.
    std::size_t enemies = stage.actors.size();
    for (const Cell& cell : stage.layout.cells) enemies += cell.kind == CellKind::Nest ? 1 : 0;
    if (enemies > kMaxChallengeEnemies)
        second.push_back(own_finding("inimigos_demais", fmt::format("{} inimigos postos, o limite é {}",
                                                                    enemies, kMaxChallengeEnemies)));

    const CampaignData& data = campaign_data();
    if (const auto defs = enemy_defs(data)) {
        for (const StageActor& actor : stage.actors) {
            // An enemy index outside the table is skipped, because reading the table with it would
            // run past the end.
            if (actor.enemy >= defs->size()) continue;
            const EnemyDef& def = (*defs)[actor.enemy];
            // Torre and Gera may have no speed; an enemy with any other brain needs at least 1.
            // The loop stops at the first bad one, so the level gets a single finding.
            const bool walks = def.cerebro != EnemyBrain::Torre && def.cerebro != EnemyBrain::Gera;
            if (def.vida == 0 || (def.velocidade < 1 && walks)) {
                second.push_back(own_finding("inimigo_sem_vida", "inimigo sem vida ou parado"));
                break;
            }
        }
    }
    for (const CheckFinding& f : second)
        if (f.key != kOwnReachKey) c.take(f);
}

// Tests the starts of a Br map. The least number depends on the width alone: a map 45 wide with 12
// starts falls short of 16 and is reported, and widths not in the table have no minimum.
void check_royale(Check& c, const std::vector<GridCell>& starts) {
    constexpr std::array<std::array<std::int32_t, 2>, 4> kLeast = {{{31, 8}, {45, 16}, {55, 24}, {63, 32}}};
    for (const auto& [side, least] : kLeast)
        if (c.w == side && starts.size() < static_cast<std::size_t>(least))
            c.add(ProblemKind::PoucosPocos,
                  fmt::format("{} poços, o lado {} pede {} ou mais", starts.size(), c.w, least));
    if (starts.empty()) return;
    for (const GridCell s : starts) {
        // The four places of a team around this start must all lie inside the map and off the
        // walls; one bad place reports the start once.
        const SpawnGroup group = spawn_group(c.w, c.h, s.col, s.row, 4);
        const bool bad = std::any_of(group.members.begin(), group.members.end(), [&](const GridCell m) {
            return !c.inside(m.col, m.row) || c.glyph(m.col, m.row) == U'#';
        });
        if (bad)
            c.add(ProblemKind::AreaDoPoco, "a área do time em volta do poço tem parede ou sai do mapa", s);
    }
    const std::size_t zones = map_reachable_cells(c.def.layout, starts).size();
    // The 9 is the limit itself and is repeated in the message's arguments, so the two must change
    // together.
    if (zones < 9)
        c.add(
            ProblemKind::ZonasDoGas,
            fmt::format("a zona final ({}×{}) cabe em {} posições com {}% de chão alcançável, precisa de {}",
                        15, 13, zones, 60, 9));
}

}  // namespace

// Returns the problems in the order of the tests below, or an empty list when the sizes do not
// agree.
std::vector<MapProblem> check_custom_level(const MapDef& def) {
    Check c{def, def.map, def.map.width, def.map.height, {}};
    // Negative sizes are raised to zero before the conversion, which would otherwise turn them
    // into huge unsigned numbers.
    const std::size_t cells =
        static_cast<std::size_t>(std::max(c.w, 0)) * static_cast<std::size_t>(std::max(c.h, 0));
    // The build refuses such a map; nothing here may read outside the grid.
    if (def.map.glyphs.size() != cells || def.layout.cells.size() != cells ||
        def.layout.trick_cells.size() != cells)
        return c.out;
    check_border(c);
    const std::vector<GridCell> starts = check_spawns(c);
    // Only the first start is flooded from; a map without starts has been reported already if it
    // is not a Br map.
    if (!starts.empty()) check_floor(c, starts.front());
    check_cages(c);
    check_rails_and_levers(c);
    check_tricks(c);
    if (is_official_layout(def.layout_id)) c.add(ProblemKind::Copia, "é uma cópia exata de um mapa oficial");
    if (def.map.kind == MapKind::Arena) check_gold_rush(c);
    // Must follow the tests above, whose errors decide whether a match is made. check_royale comes
    // later, so its errors do not hold the match back.
    if (def.stage) check_level(c, *def.stage);
    if (def.map.kind == MapKind::Br) check_royale(c, starts);
    // The list is a member of a local, which a plain return would copy, so the move is spelled
    // out.
    return std::move(c.out);
}

// An error means the map could not be built. A success can still carry problems, errors among
// them, so callers must look at the list before accepting the map.
Result<CheckedMap, std::vector<MapProblem>> build_and_check_custom_map(const CustomMap& map) {
    auto built = check_custom_legend(map);
    if (!built) return Err{std::move(built).error()};
    CheckedMap out{std::move(built).value(), {}};
    // Runs on the map already moved into the result, since the built value it came from has been
    // emptied.
    out.problems = check_custom_level(out.map);
    return out;
}

}  // namespace kestrova::core
