// The reachability pass: whether the level can be played from its start, on
// the layout and, where a trial match could be built, on its live grid.

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <span>
#include <tuple>

#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/levels/level_reachability.hpp"
#include "core/campaign/read/enemy_def.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

namespace {

// Judges whether a stage can be played out by flooding its layout from the first spawn, then
// asking the live grid of a trial match about escape, gas and the final stretch.
// check_level_reachability drives it: the flood result and the list of layout nests are built once
// and passed read-only to the layout checks, which run even without a match. The checks on the
// live grid come after them and need the match. Findings are appended to the caller's list through
// ReachFindings, so the order of the calls is the order of the report.
constexpr std::array<std::array<std::int32_t, 2>, 4> kSteps = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// Kinds other than these five let the flood through, water, doors, barrels and props included. A
// marked cell is therefore connected on the layout, whatever may stand on it when play starts.
bool walkable(CellKind kind) {
    return kind != CellKind::Wall && kind != CellKind::Crystal && kind != CellKind::Lever &&
           kind != CellKind::Switch && kind != CellKind::Cart;
}

// The live-grid counterpart of walkable, refusing the same five kinds. check_corridor uses it to
// tell objectives that can be stood on from those that have to be served from beside.
bool blocking_tile(TileKind kind) {
    return kind == TileKind::Wall || kind == TileKind::Cart || kind == TileKind::Crystal ||
           kind == TileKind::Lever || kind == TileKind::Switch;
}

// Borrows the caller's vector and must not outlive it. The trailing 1 sets these findings apart
// from those of the structure pass, which writes 0; a finding without a cell concerns the stage as
// a whole.
struct ReachFindings {
    std::vector<CheckFinding>& list;
    void add(std::string message, std::string_view key, std::optional<GridCell> cell = std::nullopt) {
        list.push_back({std::move(message), key, cell, 1});
    }
};

// The layout, with the flood from the first spawn over walkable cells.
struct Reach {
    // Borrowed, not copied: the layout must outlive the Reach, and `marked` holds one flag per
    // layout cell in the same order.
    const MapLayout& layout;
    std::vector<bool> marked;

    // The 64-bit coordinates hold a neighbour at -1 as well as a very large actor position without
    // wrapping, so both are simply found to be outside.
    bool inside(std::int64_t c, std::int64_t r) const {
        return c >= 0 && r >= 0 && c < layout.width && r < layout.height;
    }
    // Row-major with no bounds check: on a layout 13 wide, (2, 3) gives 2 + 3 * 13 = 41. Ask
    // `inside` or `kind` first, since column -1 of row 1 would quietly give 12, the last cell of
    // row 0.
    std::size_t index(std::int64_t c, std::int64_t r) const { return static_cast<std::size_t>(c + r * layout.width); }
    std::optional<CellKind> kind(std::int64_t c, std::int64_t r) const {
        if (!inside(c, r)) return std::nullopt;
        return layout.cells[index(c, r)].kind;
    }
    // The kind is tested along with the mark because reach_from_start marks the start cell without
    // looking at what it is.
    bool reached_walkable(std::int64_t c, std::int64_t r) const {
        const auto k = kind(c, r);
        return k && walkable(*k) && marked[index(c, r)];
    }
};

Reach reach_from_start(const MapLayout& layout) {
    Reach reach{layout, std::vector<bool>(layout.cells.size(), false)};
    // With no spawn, or with the first one outside the layout, nothing is marked, and every test
    // for a reached cell then answers no.
    if (layout.spawns.empty()) return reach;
    const GridCell start = layout.spawns.front();
    if (!reach.inside(start.col, start.row)) return reach;
    std::vector<GridCell> stack{start};
    reach.marked[reach.index(start.col, start.row)] = true;
    while (!stack.empty()) {
        const GridCell c = stack.back();
        stack.pop_back();
        for (const auto& [dc, dr] : kSteps) {
            const std::int64_t nc = c.col + dc, nr = c.row + dr;
            const auto k = reach.kind(nc, nr);
            if (!k || !walkable(*k) || reach.marked[reach.index(nc, nr)]) continue;
            // Marked when pushed rather than when popped, so a cell with several marked neighbours
            // enters the stack once.
            reach.marked[reach.index(nc, nr)] = true;
            stack.push_back({static_cast<std::int32_t>(nc), static_cast<std::int32_t>(nr)});
        }
    }
    return reach;
}

GridCell actor_cell(const StageActor& a) {
    return {static_cast<std::int32_t>(a.column), static_cast<std::int32_t>(a.row)};
}

std::vector<GridCell> nest_cells(const MapLayout& layout) {
    std::vector<GridCell> out;
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c)
            if (layout.cells[static_cast<std::size_t>(c + r * layout.width)].kind == CellKind::Nest)
                out.push_back({c, r});
    return out;
}

// An index past the loaded definitions gives null, which has_brain turns into false, so such an
// actor matches no brain. The pointer aims into `defs` and is good only as long as that storage.
const EnemyDef* actor_enemy(std::span<const EnemyDef> defs, const StageActor& a) {
    return a.enemy < defs.size() ? &defs[a.enemy] : nullptr;
}

bool has_brain(const EnemyDef* def, EnemyBrain brain) { return def && def->cerebro == brain; }

void check_start_distance(const Stage& stage, std::span<const GridCell> nests, ReachFindings& out) {
    const auto report = [&](std::int64_t column, std::int64_t row) {
        // -1 means no spawn was seen, and then nothing is reported. Distance is columns plus rows,
        // with walls ignored: from a spawn at (1, 1), an enemy at (3, 3) is 2 + 2 = 4 away and
        // reported, while one at (4, 3) is 5 away and passes.
        std::int64_t best = -1;
        for (const GridCell s : stage.layout.spawns) {
            const std::int64_t d = std::abs(column - s.col) + std::abs(row - s.row);
            if (best < 0 || d < best) best = d;
        }
        if (best >= 0 && best <= 4)
            out.add(fmt::format("inimigo a {} células da largada (mínimo {})", best, 5), "inimigo_perto_da_largada",
                    GridCell{static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)});
    };
    for (const StageActor& a : stage.actors) report(a.column, a.row);
    for (const GridCell n : nests) report(n.col, n.row);
}

// Only the four neighbours count, not the cell itself, so a target whose neighbours are all walls
// fails even when its own cell is walkable.
bool reachable_beside(const Reach& reach, GridCell cell) {
    return std::any_of(kSteps.begin(), kSteps.end(), [&](const auto& step) {
        return reach.reached_walkable(std::int64_t{cell.col} + step[0], std::int64_t{cell.row} + step[1]);
    });
}

void check_unreachable_enemies(const Stage& stage, std::span<const EnemyDef> defs, const Reach& reach,
                               std::span<const GridCell> nests, ReachFindings& out) {
    for (const StageActor& a : stage.actors) {
        const EnemyDef* def = actor_enemy(defs, a);
        const bool tower = has_brain(def, EnemyBrain::Torre);
        // Only these two brains are tested, the ones check_nest_lists reports as staying still.
        // Actors with another brain or an unknown definition are skipped.
        if (!tower && !has_brain(def, EnemyBrain::Gera)) continue;
        if (!reachable_beside(reach, actor_cell(a)))
            out.add(fmt::format("{} que nenhuma explosão alcança", tower ? "torre" : "ninho"), "inimigo_inalcancavel",
                    actor_cell(a));
    }
    for (const GridCell n : nests)
        if (!reachable_beside(reach, n)) out.add("ninho que nenhuma explosão alcança", "inimigo_inalcancavel", n);
}

void check_brakemen(const Stage& stage, std::span<const EnemyDef> defs, const Reach& reach, ReachFindings& out) {
    const auto first = std::find_if(stage.actors.begin(), stage.actors.end(), [&](const StageActor& a) {
        return has_brain(actor_enemy(defs, a), EnemyBrain::AndaNoTrilho);
    });
    if (first == stage.actors.end()) return;
    // Any rail or station on the layout is enough, wherever the actor stands. The finding points
    // at the first such actor, so a stage gets at most one.
    const bool rails = std::any_of(reach.layout.cells.begin(), reach.layout.cells.end(), [](Cell c) {
        return c.kind == CellKind::Rail || c.kind == CellKind::Station;
    });
    if (!rails) out.add("Guarda-Freio numa fase sem trilho (`=`)", "guarda_freio_sem_trilho", actor_cell(*first));
}

// Narrower than walkable: cells the flood crosses but which hold water, a barrel, a prop, a door
// or a nugget are no bank, so a pond ringed by barrels alone has none.
bool bank_cell(CellKind kind) {
    return walkable(kind) && kind != CellKind::Water && kind != CellKind::Barrel && kind != CellKind::Prop &&
           kind != CellKind::Door && kind != CellKind::Nugget;
}

// Whether the pond holding `cell` touches a bank cell the players reach, so
// a blast laid there can hit the eel when it surfaces.
bool pond_has_bank(const Reach& reach, GridCell cell) {
    std::vector<bool> seen(reach.layout.cells.size(), false);
    std::vector<GridCell> stack{cell};
    // `cell` must lie inside the layout, as `index` does not check it. check_eels calls this only
    // once it knows the cell is water.
    seen[reach.index(cell.col, cell.row)] = true;
    while (!stack.empty()) {
        const GridCell c = stack.back();
        stack.pop_back();
        for (const auto& [dc, dr] : kSteps) {
            const std::int64_t nc = c.col + dc, nr = c.row + dr;
            const auto k = reach.kind(nc, nr);
            if (!k) continue;
            // Only water extends this flood. A bank cell ends the search at once if the start
            // flood marked it; an unmarked one is passed over, since another shore of the same
            // pond may still serve.
            if (*k == CellKind::Water) {
                if (!seen[reach.index(nc, nr)]) {
                    seen[reach.index(nc, nr)] = true;
                    stack.push_back({static_cast<std::int32_t>(nc), static_cast<std::int32_t>(nr)});
                }
            } else if (bank_cell(*k) && reach.marked[reach.index(nc, nr)]) {
                return true;
            }
        }
    }
    return false;
}

void check_eels(const Stage& stage, std::span<const EnemyDef> defs, const Reach& reach, ReachFindings& out) {
    const bool water = std::any_of(reach.layout.cells.begin(), reach.layout.cells.end(),
                                   [](Cell c) { return c.kind == CellKind::Water; });
    for (const StageActor& a : stage.actors) {
        if (!has_brain(actor_enemy(defs, a), EnemyBrain::Nada)) continue;
        const GridCell cell = actor_cell(a);
        // The order of the tests matters. Outside the layout `kind` gives an empty optional, which
        // compares unequal to Water, so an eel off the map stops at the second test and
        // pond_has_bank sees only real water cells.
        if (!water)
            out.add("Enguia numa fase sem água (`~`)", "enguia_sem_agua", cell);
        else if (reach.kind(a.column, a.row) != CellKind::Water)
            out.add("Enguia fora d'água: ela só anda em `~`", "enguia_fora_dagua", cell);
        else if (!pond_has_bank(reach, cell))
            out.add("Enguia que nenhuma explosão alcança: a água dela não tem margem", "enguia_sem_margem", cell);
    }
}

void check_nest_lists(const Stage& stage, std::span<const EnemyDef> defs, bool layout_has_nest, ReachFindings& out) {
    std::vector<const EnemyDef*> nests;
    for (const StageActor& a : stage.actors)
        if (const EnemyDef* def = actor_enemy(defs, a); has_brain(def, EnemyBrain::Gera)) nests.push_back(def);
    // Definitions are examined only when the stage has a nest, as an actor or as a layout cell.
    if (nests.empty() && !layout_has_nest) return;
    const auto by_id = [&](std::string_view id) -> const EnemyDef* {
        const auto it = std::find_if(defs.begin(), defs.end(), [&](const EnemyDef& d) { return d.id == id; });
        return it == defs.end() ? nullptr : &*it;
    };
    // A nest cell in the layout names no definition, so the one with the id "ninho" is checked on
    // its behalf; it joins the list for stages whose nests are all actors too.
    if (const EnemyDef* ninho = by_id("ninho")) nests.push_back(ninho);
    for (const EnemyDef* nest : nests) {
        if (nest->gera.empty()) {
            out.add(fmt::format("{}: a lista `gera` está vazia", nest->id), "gera_vazia");
            continue;
        }
        for (const std::string& id : nest->gera) {
            const EnemyDef* child = by_id(id);
            if (!child)
                out.add(fmt::format("{}: `gera` cita {}, que não existe", nest->id, id), "gera_inexistente");
            else if (child->cerebro == EnemyBrain::Torre || child->cerebro == EnemyBrain::Gera)
                out.add(fmt::format("{}: `gera` cita {}, que fica parado", nest->id, id), "gera_parado");
        }
    }
}

// The least-cost walk over the live grid from `start` to `goal`: floor,
// crates, lying items and gold may be entered, a crate costing the time to
// blow it open. None when the goal cannot be reached.
std::optional<std::uint32_t> gas_walk(const Game& game, GridCell start, GridCell goal) {
    if (!in_grid(game, start.col, start.row)) return std::nullopt;
    using Entry = std::tuple<std::uint32_t, std::int32_t, std::int32_t>;  // cost, column, row
    // Dijkstra's search: std::greater puts the cheapest entry on top, with ties broken by column
    // and then row.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    std::vector<std::uint32_t> best(game.tiles.size(), UINT32_MAX);
    best[cell_index(game, start.col, start.row)] = 0;
    frontier.push({0, start.col, start.row});
    while (!frontier.empty()) {
        const auto [cost, c, r] = frontier.top();
        frontier.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, so older, dearer entries
        // remain in the queue and are dropped here. The first time the goal gets past this test
        // its cost is final.
        if (cost > best[cell_index(game, c, r)]) continue;
        if (GridCell{c, r} == goal) return cost;
        for (const auto& [dc, dr] : kSteps) {
            const std::int32_t nc = c + dc, nr = r + dr;
            if (!in_grid(game, nc, nr)) continue;
            const TileKind kind = game.tiles[cell_index(game, nc, nr)].kind;
            // The goal has to pass this test like any other cell, so an exit whose live tile is of
            // another kind has no path.
            if (kind != TileKind::Floor && kind != TileKind::Crate && kind != TileKind::ItemTile &&
                kind != TileKind::Gold)
                continue;
            // Costs are in steps, 60 to the second as check_gas converts them. A plain cell takes
            // 24, a crate 24 + 150 = 174, so ten floor cells and one crate cost 240 + 174 = 414.
            const std::uint32_t next = cost + 24 + (kind == TileKind::Crate ? 150 : 0);
            std::uint32_t& known = best[cell_index(game, nc, nr)];
            if (next >= known) continue;
            known = next;
            frontier.push({next, nc, nr});
        }
    }
    return std::nullopt;
}

void check_gas(const Stage& stage, const stage_objective::Fuga& fuga, const Game& game, ReachFindings& out) {
    const MapLayout& layout = stage.layout;
    std::optional<GridCell> exit;
    for (std::int32_t i = 0; i < layout.width * layout.height && !exit; ++i)
        if (layout.cells[static_cast<std::size_t>(i)].kind == CellKind::Exit) exit = GridCell{i % layout.width, i / layout.width};
    // Without an exit or a spawn there is no walk to time; the number of exits is the structure
    // pass's concern.
    if (!exit || layout.spawns.empty()) return;
    const std::optional<std::uint32_t> best = gas_walk(game, layout.spawns.front(), *exit);
    if (!best) {
        out.add("a saída não tem caminho a partir da largada", "saida_sem_caminho", exit);
        return;
    }
    // Steps until the gas reaches a column, the one on its own side being at distance 0. With
    // `atraso` 5, `passos_por_coluna` 30 and gas from the left, column 12 is reached at 300 + 360
    // = 660 steps, or 11 s.
    const auto gas_time = [&](std::int32_t column) {
        const std::int64_t d = fuga.lado == Side::Esquerda ? column : layout.width - 1 - column;
        return std::int64_t{fuga.atraso} * 60 + std::int64_t{fuga.passos_por_coluna} * d;
    };
    const std::int64_t at_exit = gas_time(exit->col);
    // The walk must fit one and a half times over, plus 300 steps. A best path of 480 needs 300 +
    // 720 = 1020 steps, so gas arriving at 660 is reported as 11 s against 8 s, with 17 s asked
    // for.
    const std::int64_t required = 300 + (3 * std::int64_t{*best}) / 2;
    if (at_exit < required)
        out.add(fmt::format("o gás chega à saída em {} s, mas o melhor caminho leva {} s (pede {} s com a folga do "
                            "piloto)",
                            at_exit / 60, *best / 60, required / 60),
                "gas_na_saida", exit);
    for (std::size_t i = 0; i < layout.spawns.size(); ++i)
        if (gas_time(layout.spawns[i].col) <= 599)
            out.add(fmt::format("o gás alcança a largada {} em menos de 10 s", i + 1), "gas_na_largada",
                    layout.spawns[i]);
}

// Whether a miner who lays a bomb on the spawn at once can step out of its
// blast over open floor.
void check_first_bomb(const Stage& stage, const Game& game, ReachFindings& out) {
    // A stage without a floor plays with the floor's defaults.
    const FloorFile floor = stage.piso.value_or(FloorFile{});
    const MapLayout& layout = stage.layout;
    // Both bounds are tested because spawns come from the layout while `seen` is indexed by the
    // live grid. Crates and gold are closed here, although gas_walk enters both.
    const auto open = [&](std::int32_t c, std::int32_t r) {
        if (c < 0 || r < 0 || c >= layout.width || r >= layout.height || !in_grid(game, c, r)) return false;
        const TileKind kind = game.tiles[cell_index(game, c, r)].kind;
        return kind == TileKind::Floor || kind == TileKind::ItemTile;
    };
    std::vector<bool> seen(game.tiles.size(), false);
    for (std::size_t i = 0; i < layout.spawns.size(); ++i) {
        const GridCell spawn = layout.spawns[i];
        const BlastCells blast = blast_cells(game, spawn.col, spawn.row, floor.fogo, floor.broca);
        if (blast.size() == 0) continue;
        // Cleared for each spawn; cells left over from the previous flood would otherwise cut this
        // one short.
        std::fill(seen.begin(), seen.end(), false);
        std::vector<GridCell> stack{spawn};
        if (in_grid(game, spawn.col, spawn.row)) seen[cell_index(game, spawn.col, spawn.row)] = true;
        bool escapes = false;
        while (!stack.empty() && !escapes) {
            const GridCell c = stack.back();
            stack.pop_back();
            // One cell outside the blast proves the escape. If the stack runs dry first, every
            // open cell connected to the spawn lies within the blast.
            if (!blast.contains(c.col, c.row)) {
                escapes = true;
                break;
            }
            for (const auto& [dc, dr] : kSteps) {
                const GridCell n{c.col + dc, c.row + dr};
                if (!open(n.col, n.row) || seen[cell_index(game, n.col, n.row)]) continue;
                seen[cell_index(game, n.col, n.row)] = true;
                stack.push_back(n);
            }
        }
        if (!escapes)
            out.add(fmt::format("largada {} sem rota de fuga com fogo {}", i + 1, floor.fogo), "largada_sem_fuga", spawn);
    }
}

void check_corridor(const Stage& stage, const Game& game, ReachFindings& out) {
    const std::vector<GridCell> corridor = final_stretch_corridor(game);
    // The comparison must match the order final_stretch_corridor returns; with any other order the
    // binary search could miss cells that are present.
    const auto in_corridor = [&](GridCell c) {
        // Sorted by column, then row.
        return std::binary_search(corridor.begin(), corridor.end(), c, [](GridCell a, GridCell b) {
            return a.col != b.col ? a.col < b.col : a.row < b.row;
        });
    };
    const MapLayout& layout = stage.layout;
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c)
            if (layout.cells[static_cast<std::size_t>(c + r * layout.width)].kind == CellKind::Exit &&
                !in_corridor({c, r}))
                out.add("o corredor da reta final não chega na saída", "corredor_sem_saida", GridCell{c, r});
    for (const GridCell target : objective_cells(game)) {
        // An objective on a blocking tile, such as a switch, is served by a corridor cell beside
        // it. One that can be stood on must itself be in the corridor, and a target outside the
        // grid falls back to its neighbours.
        const bool stand_on =
            in_grid(game, target.col, target.row) && !blocking_tile(game.tiles[cell_index(game, target.col, target.row)].kind);
        const bool served =
            stand_on ? in_corridor(target) : std::any_of(kSteps.begin(), kSteps.end(), [&](const auto& step) {
                return in_corridor({target.col + step[0], target.row + step[1]});
            });
        if (!served) out.add("o corredor da reta final não chega neste objetivo", "corredor_sem_objetivo", target);
    }
}

}  // namespace

void check_level_reachability(const Stage& stage, const Game* match, std::vector<CheckFinding>& findings) {
    ReachFindings out{findings};
    const MapLayout& layout = stage.layout;
    const std::span<const EnemyDef> defs = loaded_enemies(campaign_data());
    const Reach reach = reach_from_start(layout);
    const std::vector<GridCell> nests = nest_cells(layout);

    // The test for a boss comes first because brain_of needs its `cerebro`. A boss brain that
    // allows hidden floor turns off the floor check for the whole stage.
    const bool floor_may_hide = stage.boss && brain_of(stage.boss->cerebro).allows_unreachable_floor();
    if (!floor_may_hide)
        for (std::int32_t r = 0; r < layout.height; ++r)
            for (std::int32_t c = 0; c < layout.width; ++c)
                if (walkable(layout.cells[reach.index(c, r)].kind) && !reach.marked[reach.index(c, r)])
                    out.add("chão inalcançável", "chao_inalcancavel", GridCell{c, r});
    check_start_distance(stage, nests, out);
    check_unreachable_enemies(stage, defs, reach, nests, out);
    check_brakemen(stage, defs, reach, out);
    check_eels(stage, defs, reach, out);
    check_nest_lists(stage, defs, !nests.empty(), out);

    // The layout findings are already in the list by now. Everything below reads the live grid, so
    // a missing match adds one finding and ends the pass.
    if (!match) {
        out.add("não deu para montar a fase", "fase_nao_monta");
        return;
    }
    if (std::holds_alternative<stage_objective::Ouro>(stage.objective) && cart_side_cells(*match).empty())
        out.add("o vagonete não tem nenhuma célula livre ao lado para guardar o ouro", "vagonete_sem_lado");
    if (const auto* fuga = std::get_if<stage_objective::Fuga>(&stage.objective)) check_gas(stage, *fuga, *match, out);
    check_first_bomb(stage, *match, out);
    if (!stage.boss) check_corridor(stage, *match, out);
}

}  // namespace kestrova::core
