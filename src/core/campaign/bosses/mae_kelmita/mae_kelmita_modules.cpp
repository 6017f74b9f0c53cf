// Mãe-Kelmita's forms and modules: which tricks its forms pair, the cycle of
// moves a module brings, and the switch of the hall from one module to the
// next (terrain variant, trick state, the pieces the old trick left about,
// the new module's solid pieces).
#include <algorithm>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_start.hpp"

namespace kestrova::core::mae_modules {

namespace {

// The order matters, because mae_form_tricks picks from it by index: form 0 gets Paiol and
// Britagem, form 1 Ramal and Termal, later forms Britagem and Termal.
constexpr std::array<Trick, 4> kFallbackRoute = {Trick::Paiol, Trick::Britagem, Trick::Ramal, Trick::Termal};
constexpr std::uint16_t kCartWait = 90;

bool walkable(TileKind k) { return passable_for_miner(k); }

// The bomb's position is reduced to its cell, so a bomb part way between two cells counts only for
// the one its coordinates fall in.
bool lying_bomb_on(const Game& game, GridCell c) {
    return std::any_of(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) {
        return is_live(b.state) && cell_of(b.x) == c.col && cell_of(b.y) == c.row;
    });
}

bool player_on(const Game& game, GridCell c) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [&](const Player& p) { return p.alive && cell_of(p.x) == c.col && cell_of(p.y) == c.row; });
}

// Whether two trick cells differ as a module swap tells them apart: the
// kind, and for belts, rails and vents either byte, for cages and exits the
// first.
bool differs(const TrickCell& a, const TrickCell& b) {
    if (a.tag != b.tag) return true;
    switch (a.tag) {
        case TrickTag::Belt:
        case TrickTag::Rail:
        case TrickTag::Vent: return a.first != b.first || a.second != b.second;
        case TrickTag::Cage:
        case TrickTag::Exit: return a.first != b.first;
        default: return false;
    }
}

// Cells are stored row by row: in a layout 15 wide, column 3 of row 2 is entry 3 + 2 * 15 = 33. A
// position outside the layout, or past the end of a shorter trick_cells, gives a default cell, so
// callers need no range check.
TrickCell layout_trick_cell(const MapLayout& layout, std::int32_t col, std::int32_t row) {
    if (col < 0 || row < 0 || col >= layout.width || row >= layout.height) return {};
    const auto i = static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.width);
    return i < layout.trick_cells.size() ? layout.trick_cells[i] : TrickCell{};
}

// The pointer leads into def.modules and lives only as long as that list is unchanged. Null means
// the spec has no module for the trick; build_cycle then adds no module moves and changed_cells
// takes variant 0.
const StageModule* module_of(const BossSpec& def, Trick trick) {
    for (const StageModule& m : def.modules)
        if (m.truque == static_cast<std::uint8_t>(trick)) return &m;
    return nullptr;
}

// Sets down the bombs the old trick carries: on a belt or a cart at the
// centre of their own cell, in a cage at the cage it rides from.
void set_down_carried_bombs(Game& game) {
    // The cages may sit in either of the game's two trick slots, so the second is tried when the
    // first holds something else. With no cages in either, caged bombs are left as they are.
    const trick_state::Gaiolas* cages = std::get_if<trick_state::Gaiolas>(&game.trick_state);
    if (!cages) cages = std::get_if<trick_state::Gaiolas>(&game.second_trick_state);
    for (Bomb& b : game.bombs) {
        if (std::holds_alternative<bomb_state::Conveyed>(b.state) || std::holds_alternative<bomb_state::Boarded>(b.state)) {
            b.x = cell_centre(cell_of(b.x));
            b.y = cell_centre(cell_of(b.y));
            b.state = bomb_state::Lying{};
        } else if (std::holds_alternative<bomb_state::Caged>(b.state) && cages) {
            for (const CagePair& pair : cages->cages) {
                const auto* rider = std::get_if<cage_rider::Bomb>(&pair.rider);
                // Cage and bomb are matched by id, since the position to restore comes from the
                // pair's starting cell and not from the bomb's own coordinates.
                if (!rider || rider->id != b.id) continue;
                if (!lying_bomb_on(game, pair.from)) {
                    b.x = cell_centre(pair.from.col);
                    b.y = cell_centre(pair.from.row);
                    b.state = bomb_state::Lying{};
                }
                break;
            }
        }
    }
}

}  // namespace

}  // namespace kestrova::core::mae_modules

namespace kestrova::core {

// Only the first entry decides between the level's route and the fallback; the other three are
// returned as stored.
std::array<Trick, 4> mae_route_tricks(const Game& game) {
    const auto* level = game.mode == Mode::Campaign ? mode_as<LevelState>(game) : nullptr;
    // The wire and the match carry tricks 0 to 8 only: a first trick outside
    // 1 to 8 means the route wrote none.
    if (!level) return mae_modules::kFallbackRoute;
    const auto t0 = static_cast<std::uint8_t>(level->modules[0]);
    if (t0 < 1 || t0 > 8) return mae_modules::kFallbackRoute;
    return level->modules;
}

std::array<Trick, 2> mae_form_tricks(const Game& game, std::uint8_t form) {
    const std::array<Trick, 4> t = mae_route_tricks(game);
    if (form == 0) return {t[0], t[1]};
    if (form == 1) return {t[2], t[3]};
    return {t[1], t[3]};
}

// A counter above 8 reads as Galeria, so the cast never sees a number outside 0 to 8.
Trick mae_trick_in_force(const BossState& boss) {
    const std::uint16_t t = boss.counters[kMaeTrick];
    return t > 8 ? Trick::Galeria : static_cast<Trick>(t);
}

// Alternates within the form's pair. A trick left over from the previous form matches neither
// entry as a rule and leads to the first: on the fallback route, form 1 entered with Britagem in
// force gets Ramal, then Termal, then Ramal again.
Trick mae_next_module_trick(const Game& game, const BossState& boss) {
    const std::array<Trick, 2> pair = mae_form_tricks(game, boss.stage);
    const Trick now = mae_trick_in_force(boss);
    if (now == Trick::Galeria) return pair[0] == Trick::Galeria ? pair[1] : pair[0];
    return pair[0] == now ? pair[1] : pair[0];
}

// The list holds up to two of the form's own moves, then the module's moves, then its nucleo. It
// depends on boss.stage, boss.hits and the trick counter, so a change to any of them can change
// what a given boss.cycle index means.
std::vector<std::string> build_cycle(const BossState& boss, const BossSpec& def) {
    std::vector<std::string> out;
    if (def.etapa.empty()) return out;
    // A stage past the last entry uses the last one: with three entries, stage 5 reads index 2.
    // The empty check above keeps size() - 1 from wrapping round.
    const StageDef& stage = def.etapa[std::min<std::size_t>(boss.stage, def.etapa.size() - 1)];
    std::vector<const std::string*> own;
    for (const std::string& name : stage.ciclo) {
        const auto at = def.moves.find(name);
        if (at == def.moves.end()) continue;
        const MoveDef& m = at->second;
        // These kinds are kept out of the form's own moves; the module's nucleo is added by name
        // at the end instead.
        if (std::holds_alternative<move::TrocaModulo>(m) || std::holds_alternative<move::Transforma>(m) ||
            std::holds_alternative<move::Nucleo>(m))
            continue;
        own.push_back(&name);
    }
    // Each hit moves the starting point on by one. With three own moves and two hits, the picks
    // are entries 2 and 0. A single own move appears once, and with none the loop never runs, so
    // there is no remainder by zero.
    for (std::size_t i = 0; i < std::min<std::size_t>(own.size(), 2); ++i)
        out.push_back(*own[(boss.hits + i) % own.size()]);
    if (const StageModule* module = mae_modules::module_of(def, mae_trick_in_force(boss))) {
        // A golpes_modulo of zero means the module's whole list. Otherwise it is a cap: 2 out of a
        // list of 3 takes the first two, while 5 still takes only three.
        const std::size_t k = stage.golpes_modulo != 0 ? std::min<std::size_t>(stage.golpes_modulo, module->ciclo.size())
                                                       : module->ciclo.size();
        out.insert(out.end(), module->ciclo.begin(), module->ciclo.begin() + static_cast<std::ptrdiff_t>(k));
        out.push_back(module->nucleo);
    }
    return out;
}

// Null covers both an index past the end, possible since the list's length varies with form and
// module, and a module move whose name is not in def.moves.
const MoveDef* current_cycle_move(const BossState& boss, const BossSpec& def) {
    const std::vector<std::string> cycle = build_cycle(boss, def);
    if (boss.cycle >= cycle.size()) return nullptr;
    const auto at = def.moves.find(cycle[boss.cycle]);
    return at == def.moves.end() ? nullptr : &at->second;
}

// changed_cells, switch_trick and place_pending_solids all read this table, so the cells reported
// and the cells filled stay the same.
std::vector<ModuleSolid> module_solids(Trick trick) {
    switch (trick) {
        case Trick::Paiol:
            return {{{6, 8}, Tile{TileKind::Barrel, 0, 0}}, {{7, 8}, Tile{TileKind::Barrel, 0, 0}},
                    {{8, 8}, Tile{TileKind::Barrel, 0, 0}}};
        case Trick::Cristal:
            return {{{6, 6}, Tile{TileKind::Crystal, 0, 0}}, {{7, 6}, Tile{TileKind::Crystal, 0, 0}},
                    {{8, 6}, Tile{TileKind::Crystal, 1, 0}}};
        case Trick::Escorada:
            return {{{6, 6}, Tile{TileKind::Prop, 0, 0}}, {{7, 6}, Tile{TileKind::Prop, 0, 0}},
                    {{8, 6}, Tile{TileKind::Prop, 0, 0}}};
        default: return {};
    }
}

// Reports the inner cells, border ring left out, where the new module brings a different trick
// piece or a solid. Cells under the boss's body are dropped. A cell that merely loses its old
// trick piece is not reported.
std::vector<GridCell> changed_cells(const Game& game, const BossState& boss, const BossSpec& def, Trick trick) {
    std::vector<GridCell> out;
    if (game.mode != Mode::Campaign) return out;
    const Stage* stage = level_stage(game);
    if (!stage) return out;
    const StageModule* module = mae_modules::module_of(def, trick);
    const MapLayout* target = stage_layout_by_variant(*stage, module ? module->variante : 0);
    if (!target) return out;
    const std::vector<ModuleSolid> solids = module_solids(trick);
    const MapLayout& now = trick_grid(game);
    const BodyRect body = body_rect(boss);
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t c = 1; c <= game.width - 2; ++c) {
            const TrickCell want = mae_modules::layout_trick_cell(*target, c, r);
            bool changed = false;
            if (want.tag != TrickTag::None) {
                // A cell beyond the present layout has nothing to be compared with, so any trick
                // piece arriving there counts as changed.
                const bool outside = c >= now.width || r >= now.height;
                changed = game.mode == Mode::BattleRoyale || outside ||
                          mae_modules::differs(want, mae_modules::layout_trick_cell(now, c, r));
            }
            changed = changed || std::any_of(solids.begin(), solids.end(), [&](const ModuleSolid& s) {
                          return s.cell == GridCell{c, r};
                      });
            if (changed && !body.contains(c, r)) out.push_back({c, r});
        }
    return out;
}

void switch_trick(Game& game, BossState& boss, Trick trick, std::uint8_t variant) {
    // This has to come before trick_state is replaced below, because caged bombs are found through
    // the old state's cages.
    mae_modules::set_down_carried_bombs(game);
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            Tile& t = game.tiles[cell_index(game, c, r)];
            mark_row_written(game.written, r);
            if (t.kind == TileKind::Barrel || t.kind == TileKind::Crystal || t.kind == TileKind::Prop) {
                t = floor_tile();
            } else if (t.kind == TileKind::Crate) {
                t = floor_tile();
                // Only crates raise the event; barrels, crystals and props turn to floor without
                // one.
                game.events.push_back(ev::BlockDestroyed{c, r});
            }
        }
    if (auto* level = game.mode == Mode::Campaign ? mode_as<LevelState>(game) : nullptr) {
        const Stage* stage = level_stage(game);
        // Variant 0 always passes and the count itself is allowed: with three variants, 0 to 3 are
        // accepted, and 4 leaves the level's variant as it was.
        if (stage && variant <= stage->variants.size()) level->variant = variant;
    }
    game.trick = trick;
    if (trick == Trick::Ramal) {
        game.trick_state = trick_state::Ramal{{Trolley{1920, 1664, mae_modules::kCartWait, Dir::Right, false},
                                               Trolley{1920, 2432, mae_modules::kCartWait, Dir::Left, false}}};
    } else {
        game.trick_state = new_trick_state(game, trick);
    }
    // Must be written before place_pending_solids runs, which looks up the solids through this
    // counter.
    boss.counters[kMaeTrick] = static_cast<std::uint16_t>(trick);
    boss.counters[kMaeModuleSteps] = 0;
    // For these markers the timer field holds a part kind, not a time. Clearing both kinds first
    // keeps the old module's entries from mixing with the ones added next.
    std::erase_if(boss.markers, [](const BossMarker& m) {
        return m.timer == static_cast<std::uint8_t>(MaePartKind::MovedBomb) ||
               m.timer == static_cast<std::uint8_t>(MaePartKind::PendingSolid);
    });
    for (const ModuleSolid& s : module_solids(trick))
        boss.markers.push_back({s.cell.col, s.cell.row, 0, static_cast<std::uint8_t>(MaePartKind::PendingSolid)});
    place_pending_solids(game, boss);
}

// Returning false from the predicate keeps a marker waiting for a later call, true removes it.
// Calling this again is harmless, since a placed solid no longer has a marker.
void place_pending_solids(Game& game, BossState& boss) {
    const std::vector<ModuleSolid> solids = module_solids(mae_trick_in_force(boss));
    std::erase_if(boss.markers, [&](const BossMarker& m) {
        if (m.timer != static_cast<std::uint8_t>(MaePartKind::PendingSolid)) return false;
        const GridCell cell{m.col, m.row};
        const auto solid = std::find_if(solids.begin(), solids.end(), [&](const ModuleSolid& s) { return s.cell == cell; });
        if (solid == solids.end()) return true;
        // A living player or a live bomb on the cell puts the solid off, so neither ends up inside
        // it. The other solids are still placed in the same call.
        if (mae_modules::player_on(game, cell) || mae_modules::lying_bomb_on(game, cell)) return false;
        if (in_grid(game, cell.col, cell.row)) {
            Tile& t = game.tiles[cell_index(game, cell.col, cell.row)];
            mark_row_written(game.written, cell.row);
            // A cell that is no longer walkable keeps its tile, and the marker goes all the same,
            // so that solid is not tried again.
            if (mae_modules::walkable(t.kind)) t = solid->tile;
        }
        return true;
    });
}

}  // namespace kestrova::core
