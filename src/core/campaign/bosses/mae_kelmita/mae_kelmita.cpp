// Mãe-Kelmita, the final boss: its move script (module swaps, the cycle of
// each module, the core's opening and window, transformations between
// forms) and its answers to the match (where it is hurt and by what, what it
// covers and warns of, which blasts its module delivers).
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"

#include <algorithm>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/termal.hpp"

namespace kestrova::core::mae_kelmita {

namespace {

// Runs the final boss as a state machine kept wholly in the BossState record. Each call of act
// moves the phase on by one step, and a phase that runs out hands over to the next move of the
// cycle or to the next module. A swap ends in Shift, which restarts the cycle; the cycle leads
// through Crack to the open Core, and after that next_module begins the following swap. Counters
// carry what must outlive a phase, such as failed starts and the pending trick. The other methods
// read the same phase, cells and markers to answer for damage, warnings and bots.
constexpr std::uint16_t kRetryPause = 30;
// Bounds the waits of a module swap. Attack moves have their own bound in the Pause branch of act,
// written there as 5, so a change here does not reach them.
constexpr std::uint16_t kRetries = 6;
constexpr std::uint16_t kSwapWarningDefault = 120;
constexpr std::uint16_t kMoltDefault = 150;
constexpr std::uint16_t kCoreDefault = 210;
constexpr std::uint16_t kDyingSteps = 360;
// Steps for which the core's tentacles hit once their warning is over. It equals the gap between
// point and linger in the attacks' timing table, so tentacles hit equally long in both places.
constexpr std::uint16_t kHitSteps = 14;
constexpr std::uint16_t kCartFirst = 90;
constexpr std::uint16_t kCartEvery = 266;
constexpr std::uint16_t kIntroCueAt = 90;
constexpr std::uint8_t kHandKind = static_cast<std::uint8_t>(MaePartKind::Hand);
constexpr std::uint8_t kArmKind = static_cast<std::uint8_t>(MaePartKind::Arm);
constexpr std::uint8_t kMovedKind = static_cast<std::uint8_t>(MaePartKind::MovedBomb);

// One row below the core row. With the boss centred on cell (7, 3) and h = 4, the core lies on row
// 5 and the cue goes to (7, 6).
GridCell cue_point(const BossState& boss) { return {cell_of(boss.x), cell_of(boss.y) + boss.h / 2 + 1}; }
// Cues 0 to 8 go out from here, at the body: intro, swap warned, module in, crack, core open, core
// closing, hurt, new form, defeat. The higher numbers belong to attacks and hands and carry the
// cells those touch.
void cue(Game& game, const BossState& boss, std::uint8_t which) {
    const GridCell at = cue_point(boss);
    game.events.push_back(ev::BossCue{BossKind::MaeKelmita, which, at.col, at.row});
}

// Three cells side by side on the row h / 2 below the centre, listed left to right. collapse_hit
// reports the first match in that order.
std::array<GridCell, 3> core_cells(const BossState& boss) {
    const std::int32_t x = cell_of(boss.x), row = cell_of(boss.y) + boss.h / 2;
    return {GridCell{x - 1, row}, GridCell{x, row}, GridCell{x + 1, row}};
}
bool on_core(const BossState& boss, std::int32_t col, std::int32_t row) {
    const auto c = core_cells(boss);
    return std::find(c.begin(), c.end(), GridCell{col, row}) != c.end();
}

// A form beyond the last defined one uses the last, so boss.stage = 2 with two entries reads entry
// 1. A boss without entries gives null, which first_of_form passes on to its callers.
const StageDef* form_def(const BossState& boss, const BossSpec& def) {
    return def.etapa.empty() ? nullptr : &def.etapa[std::min<std::size_t>(boss.stage, def.etapa.size() - 1)];
}
// Searches the form's own move list, not the cycle built for the module in force, so it also finds
// moves that serve as settings, such as the swap's warning or the transformation's length. Names
// without a definition are skipped, and on null the callers use their defaults or do nothing.
template <typename T>
const T* first_of_form(const BossState& boss, const BossSpec& def) {
    const StageDef* stage = form_def(boss, def);
    if (!stage) return nullptr;
    for (const std::string& name : stage->ciclo) {
        const auto at = def.moves.find(name);
        if (at == def.moves.end()) continue;
        if (const auto* m = std::get_if<T>(&at->second)) return m;
    }
    return nullptr;
}

const StageModule* module_for(const BossSpec& def, Trick trick) {
    for (const StageModule& m : def.modules)
        if (m.truque == static_cast<std::uint8_t>(trick)) return &m;
    return nullptr;
}

bool anyone_in_the_air(const Game& game) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [](const Player& p) { return p.alive && std::holds_alternative<body::Launched>(p.body); });
}

void start_cycle_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty);

// A module swap: the hall goes plain at once, the cells the coming module
// changes are warned of, and the module comes at the end of the warning.
void start_module(Game& game, BossState& boss, const BossSpec& def, Trick trick) {
    // Stored before the first early return: the Pause branch of act sees a non-zero value here and
    // comes back with the same trick. Choosing afresh would not do, because by then the hall may
    // be plain and the choice depends on the trick in force.
    boss.counters[kMaePendingTrick] = static_cast<std::uint16_t>(trick);
    // While a miner is launched the swap waits one step at a time and changes nothing in the hall.
    // These waits do not count as failed tries.
    if (anyone_in_the_air(game)) {
        boss.phase = pause_of(1);
        return;
    }
    // Goes before the cells are worked out and audited, since both have to be judged against the
    // plain hall and not against the module that is leaving.
    switch_trick(game, boss, Trick::Galeria, 0);
    const auto* swap = first_of_form<move::TrocaModulo>(boss, def);
    const std::uint16_t warning = std::max<std::uint16_t>(swap ? swap->aviso : kSwapWarningDefault, 1);
    std::vector<GridCell> cells = changed_cells(game, boss, def, trick);
    // The audit returns the cells without a way out, so an empty result means the warning is fair.
    // An unfair swap pauses and counts a try; after six such pauses the counter has reached
    // kRetries and the seventh pass goes on to the warning whatever the audit finds.
    if (!audit_attack(game, boss, cells, warning, [](const Game& g, const BossState& b, std::int32_t c, std::int32_t r) {
             return in_grid(g, c, r) && passable_for_miner(g.tiles[cell_index(g, c, r)].kind) && !cell_taken(g, b, c, r);
         }).empty() &&
        boss.counters[kMaeRetries] < kRetries) {
        ++boss.counters[kMaeRetries];
        boss.phase = pause_of(kRetryPause);
        return;
    }
    boss.counters[kMaeRetries] = 0;
    // The warned cells stay in the record through Shift, where warning_into shows them, and are
    // cleared when the module arrives.
    boss.cells = std::move(cells);
    boss.phase = phase_of(BossPhaseKind::Shift, warning, warning);
    game.events.push_back(ev::BossAlert{});
    cue(game, boss, 1);
}

// Starts a new swap with a fresh count of tries. The trick is worked out before start_module runs,
// while the old one is still in force; that is what makes the two tricks of a form alternate.
void next_module(Game& game, BossState& boss, const BossSpec& def) {
    boss.counters[kMaeRetries] = 0;
    start_module(game, boss, def, mae_next_module_trick(game, boss));
}

void start_cycle_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    const MoveDef* m = current_cycle_move(boss, def);
    // The position has passed the end of the cycle, or the cycle is empty, so the module is over
    // and the next one is due.
    if (!m) return next_module(game, boss, def);
    if (const auto* wait = std::get_if<move::Pausa>(m)) {
        // A length scaled down to 0 is raised to 1. The retry counter is zeroed because the Pause
        // branch takes a count of 1 to 5 as a failed attack to be tried again, and an ordinary
        // pause must advance the cycle.
        boss.phase = pause_of(std::max<std::uint16_t>(scale_by_difficulty(wait->duracao, difficulty), 1));
        boss.counters[kMaeRetries] = 0;
    } else if (const auto* core = std::get_if<move::Nucleo>(m)) {
        const std::uint16_t w = std::max<std::uint16_t>(core->aviso, 1);
        boss.phase = phase_of(BossPhaseKind::Crack, w, w);
        game.events.push_back(ev::BossWarning{});
        cue(game, boss, 3);
        boss.counters[kMaeRetries] = 0;
    } else if (const auto* carts = std::get_if<move::Carrinhos>(m)) {
        // Ends the phase on a beat of the module's own clock: 90 steps after the switch, then
        // every 266. The first beat at or after now plus voltas rounds is taken. At module step
        // 100 with one round the target is 366; the beats are 90, 356 and 622, so the phase lasts
        // 522 steps.
        const std::uint32_t after = std::uint32_t{boss.counters[kMaeModuleSteps]} + std::uint32_t{carts->voltas} * kCartEvery;
        std::uint32_t d = kCartFirst;
        while (d < after) d += kCartEvery;
        const auto steps = static_cast<std::uint16_t>(std::clamp<std::uint32_t>(d - boss.counters[kMaeModuleSteps], 1, 65535));
        boss.phase = phase_of(BossPhaseKind::Carts, steps, steps);
        boss.counters[kMaeRetries] = 0;
    } else if (std::holds_alternative<move::Chuva>(*m) || std::holds_alternative<move::Cristais>(*m) ||
               std::holds_alternative<move::Mordida>(*m) || std::holds_alternative<move::Agarrao>(*m) ||
               std::holds_alternative<move::Onda>(*m) || std::holds_alternative<move::BarrisCaem>(*m) ||
               std::holds_alternative<move::Jatos>(*m) || std::holds_alternative<move::Tentaculos>(*m) ||
               std::holds_alternative<move::Tiros>(*m) || std::holds_alternative<move::Braco>(*m)) {
        // A failed placement keeps the cycle position and raises the counter, so the end of the
        // pause tries the same move again. On success begin_strike_phase or arm_attack has already
        // zeroed it.
        if (!start_attack(game, boss, *m)) {
            boss.phase = pause_of(kRetryPause);
            ++boss.counters[kMaeRetries];
        }
    } else {
        // A move that has no start of its own here, such as one read only for its settings,
        // becomes a short pause. With the counter at 0 the cycle then steps past it.
        boss.phase = pause_of(kRetryPause);
        boss.counters[kMaeRetries] = 0;
    }
}

void next_in_cycle(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    ++boss.cycle;
    boss.counters[kMaeRetries] = 0;
    start_cycle_move(game, boss, def, difficulty);
}

// Bombs kicked or thrown while the vent module is in force are the ones
// its geysers deliver.
void track_moved_bombs(Game& game, BossState& boss) {
    if (mae_trick_in_force(boss) != Trick::Termal) return;
    for (const Bomb& b : game.bombs) {
        // Only bombs caught sliding or flying are noted, but the marker stays after they come to
        // rest, so special_blast still knows them when they go off.
        const bool moving = std::holds_alternative<bomb_state::Sliding>(b.state) || std::holds_alternative<bomb_state::Flying>(b.state);
        if (!moving) continue;
        // The marker keeps the bomb's id in col, not a column. Without this test a bomb that
        // slides for twenty steps would leave twenty markers.
        const bool known = std::any_of(boss.markers.begin(), boss.markers.end(), [&](const BossMarker& m) {
            return m.timer == kMovedKind && static_cast<std::uint32_t>(m.col) == b.id;
        });
        if (!known) boss.markers.push_back({static_cast<std::int32_t>(b.id), 0, 0, kMovedKind});
    }
    // Drops the ids of bombs that no longer exist, which keeps the list from growing through a
    // long module.
    std::erase_if(boss.markers, [&](const BossMarker& m) {
        return m.timer == kMovedKind && std::none_of(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) {
                   return b.id == static_cast<std::uint32_t>(m.col);
               });
    });
}

// The tag of a hand holds the steps it has left. A hand with tag 1 or 0 leaves on this call, so
// one set down with 90 goes on the 90th. Leaving corners are gathered first and their cues sent
// once the markers are gone.
void hands_rest(Game& game, BossState& boss) {
    std::vector<GridCell> gone;
    std::erase_if(boss.markers, [&](BossMarker& m) {
        if (m.timer != kHandKind) return false;
        const std::uint8_t before = m.tag;
        if (m.tag > 0) --m.tag;
        if (before > 1) return false;
        gone.push_back({m.col, m.row});
        return true;
    });
    for (const GridCell c : gone) game.events.push_back(ev::BossCue{BossKind::MaeKelmita, 18, c.col, c.row});
}

void core_step(Game& game, BossState& boss, const BossSpec& def) {
    // One timer covers warning and strike: it starts at the warning plus 14. With a warning of 60
    // it starts at 74, sends the cues as it falls from 15 to 14, hits on the next 14 steps and
    // clears the cells on the last.
    std::uint16_t& tentacles = boss.counters[kMaeTentacles];
    if (tentacles != 0) {
        const std::uint16_t before = tentacles--;
        if (before == 15)
            for (std::size_t i = 0; i < boss.cells.size(); ++i)
                game.events.push_back(ev::BossCue{BossKind::MaeKelmita, static_cast<std::uint8_t>(i == 0 ? 15 : 15 + 32),
                                                  boss.cells[i].col, boss.cells[i].row});
        if (before < 15) strike_players_on(game, boss.cells);
        if (before == 1) boss.cells.clear();
    }
    const auto* core = first_of_form<move::Nucleo>(boss, def);
    // Steps since the core opened, 0 on the first. The comparison keeps the unsigned subtraction
    // from wrapping.
    const std::uint16_t elapsed = boss.phase.total > boss.phase.ticks ? boss.phase.total - boss.phase.ticks : 0;
    // The exact match gives one chance per window, and golpe_em = 0 turns the strike off. If no
    // fair placement is found, the window passes without tentacles. The timer is set after the
    // countdown above, so it first falls on the next step.
    if (core && core->golpe_em != 0 && elapsed == core->golpe_em)
        if (const auto* reach = first_of_form<move::Tentaculos>(boss, def))
            if (auto cells = core_tentacles(game, boss, reach->celulas, reach->aviso)) {
                boss.cells = std::move(*cells);
                tentacles = static_cast<std::uint16_t>(reach->aviso + kHitSteps);
                game.events.push_back(ev::BossWarning{});
            }
}

class MaeKelmitaBrain final : public Brain {
  public:
    // The counters are emptied before next_module because the next trick is chosen from the one in
    // force, which is kept among them. next_module writes the first phase into the record, and the
    // returned value is that same phase.
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        boss.cycle = 0;
        boss.counters = {};
        boss.facing = Dir::Down;
        next_module(game, boss, def);
        return boss.phase;
    }

    void intro_step(Game& game, BossState& boss, const BossSpec&, std::uint16_t steps_left) const override {
        if (steps_left == kIntroCueAt) cue(game, boss, 0);
    }

    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override {
        std::uint16_t& since = boss.counters[kMaeModuleSteps];
        // Stops at the top of the 16-bit range. A wrap to 0 would shift the beats that the Carts
        // phase is measured against.
        if (since < 65535) ++since;
        // Hands, moved bombs and waiting solids are kept up before the phase is looked at, so they
        // run on through pauses, warnings and the open core alike.
        hands_rest(game, boss);
        track_moved_bombs(game, boss);
        place_pending_solids(game, boss);
        BossPhase& ph = boss.phase;
        // Strike phases count down to point, land there, hit until linger and then fade. Rain with
        // a warning of 60 starts at 86: it lands at 26, hits from 26 to 13 and does nothing from
        // 12 down. mae_strike comes before the first hit, so rocks, hands and barrels are placed
        // first.
        if (const auto point = mae_strike_point(ph.kind)) {
            const std::uint16_t linger = *mae_linger(ph.kind);
            if (ph.ticks == *point) mae_strike(game, boss, def);
            if (ph.ticks > linger && ph.ticks <= *point) strike_players_on(game, boss.cells);
            if (ph.ticks < 2) {
                boss.cells.clear();
                return next_in_cycle(game, boss, def, difficulty);
            }
            --ph.ticks;
            return;
        }
        switch (ph.kind) {
            case BossPhaseKind::Arm:
                if (mae_arm_step(game, boss, def)) next_in_cycle(game, boss, def, difficulty);
                return;
            case BossPhaseKind::Pause: {
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                // A swap put off has priority over the cycle. It must be tested before the retry
                // counter, which start_module uses too.
                if (boss.counters[kMaePendingTrick] != 0)
                    return start_module(game, boss, def, static_cast<Trick>(boss.counters[kMaePendingTrick]));
                // A count of 1 to 5 means an attack found no placement, and the same move is tried
                // again. At 0 an ordinary pause has ended, and at 6 the move is given up; both
                // step the cycle on.
                const std::uint16_t retries = boss.counters[kMaeRetries];
                if (retries < 1 || retries > 5) {
                    ++boss.cycle;
                    boss.counters[kMaeRetries] = 0;
                }
                return start_cycle_move(game, boss, def, difficulty);
            }
            case BossPhaseKind::Shift: {
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                const auto trick = static_cast<Trick>(std::min<std::uint16_t>(boss.counters[kMaePendingTrick], 8));
                const StageModule* module = module_for(def, trick);
                // The warning is over and the cells belong to it. They go before the first move of
                // the new cycle, which may mark cells of its own in this same step.
                boss.cells.clear();
                switch_trick(game, boss, trick, module ? module->variante : 0);
                boss.counters[kMaePendingTrick] = 0;
                boss.counters[kMaeRetries] = 0;
                boss.cycle = 0;
                cue(game, boss, 2);
                return start_cycle_move(game, boss, def, difficulty);
            }
            case BossPhaseKind::Molt:
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                return next_module(game, boss, def);
            case BossPhaseKind::Crack: {
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                const MoveDef* m = current_cycle_move(boss, def);
                const auto* core = m ? std::get_if<move::Nucleo>(m) : nullptr;
                // The cycle position has not moved since Crack began, so the current move is still
                // the core move and gives the length of the window. The default stands in when it
                // is not.
                const std::uint16_t window = std::max<std::uint16_t>(core ? core->duracao : kCoreDefault, 1);
                ph = phase_of(BossPhaseKind::Core, window, window);
                game.events.push_back(ev::BossExposed{});
                return cue(game, boss, 4);
            }
            case BossPhaseKind::Core:
                core_step(game, boss, def);
                if (ph.ticks < 2) {
                    // A strike still under way ends with the window; its cells and timer would
                    // otherwise be carried into the next swap.
                    boss.cells.clear();
                    boss.counters[kMaeTentacles] = 0;
                    cue(game, boss, 5);
                    return next_module(game, boss, def);
                }
                --ph.ticks;
                return;
            case BossPhaseKind::Carts:
                if (ph.ticks >= 2) {
                    --ph.ticks;
                    return;
                }
                return next_in_cycle(game, boss, def, difficulty);
            default: ph = pause_of(1); return;
        }
    }

    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty) const override {
        // A hit breaks off what was going on, including tentacles and arm. Resting hands stay
        // while the form is the same, and the next module starts at once without a pause.
        boss.cells.clear();
        boss.counters[kMaeTentacles] = 0;
        boss.counters[kMaeArmWarning] = 0;
        std::erase_if(boss.markers, [](const BossMarker& m) { return m.timer == kArmKind; });
        boss.cycle = 0;
        cue(game, boss, 6);
        const std::uint8_t form = stage_for_health(boss, def);
        if (form == boss.stage) return next_module(game, boss, def);
        boss.stage = form;
        boss.cycle = 0;
        boss.stage_steps = 0;
        // A new form sweeps the hands away and makes the hall plain for the length of the
        // transformation. When Molt runs out, next_module therefore chooses from the plain hall
        // and begins with the new form's first trick.
        std::erase_if(boss.markers, [](const BossMarker& m) { return m.timer == kHandKind; });
        game.events.push_back(ev::BossStage{form});
        cue(game, boss, 7);
        const auto* molt = first_of_form<move::Transforma>(boss, def);
        const std::uint16_t steps = std::max<std::uint16_t>(molt ? molt->duracao : kMoltDefault, 1);
        switch_trick(game, boss, Trick::Galeria, 0);
        boss.phase = phase_of(BossPhaseKind::Molt, steps, steps);
    }

    void on_defeated(Game& game, BossState& boss) const override {
        // Launched miners are landed on a vent cell while the vent layout is still in force. This
        // has to precede the switch to the plain hall below, which takes that layout away; without
        // a vent cell they land where they are.
        const MapLayout& layout = trick_grid(game);
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            const Player& p = game.players[s];
            if (!p.alive || !std::holds_alternative<body::Launched>(p.body)) continue;
            const GridCell at = next_vent_cell(layout, {cell_of(p.x), cell_of(p.y)});
            land_launched_player(game, static_cast<std::uint8_t>(s), at.col, at.row);
        }
        // Emptied before the switch, so no waiting solid piece, hand or arm is carried into the
        // death phase.
        boss.markers.clear();
        boss.counters[kMaeTentacles] = 0;
        boss.counters[kMaePendingTrick] = 0;
        boss.counters[kMaeArmWarning] = 0;
        switch_trick(game, boss, Trick::Galeria, 0);
        boss.phase = BossPhase{BossPhaseKind::Dying, kDyingSteps};
        cue(game, boss, 8);
    }

    bool weak_point_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row) const override {
        return boss.phase.kind == BossPhaseKind::Core && on_core(boss, col, row);
    }

    // Only the open core, and under most modules only by the blast the
    // module delivers.
    bool hurt_at(const BossState& boss, const BossSpec&, std::int32_t col, std::int32_t row,
                 std::uint8_t source) const override {
        if (boss.phase.kind != BossPhaseKind::Core || !on_core(boss, col, row)) return false;
        // The three tricks that need a special blast are the ones special_blast answers for, and
        // Escorada pairs with collapse_hit. A trick added to one of these switches needs its match
        // in the other.
        switch (mae_trick_in_force(boss)) {
            case Trick::Ramal:
            case Trick::Gaiolas:
            case Trick::Termal: return source == kHitSpecial;
            case Trick::Escorada: return source == kHitCollapse;
            case Trick::Paiol: return source == kHitBarrel;
            default: return true;
        }
    }

    std::optional<GridCell> collapse_hit(const BossState& boss, std::span<const GridCell> cells) const override {
        if (mae_trick_in_force(boss) != Trick::Escorada || cells.empty()) return std::nullopt;
        for (const GridCell c : core_cells(boss))
            if (std::find(cells.begin(), cells.end(), c) != cells.end()) return c;
        return std::nullopt;
    }

    // Each trick has its own mark of a delivered bomb: under Termal an id noted by
    // track_moved_bombs, under Gaiolas a place on a cage cell outside battle royale, under Ramal a
    // bomb riding a cart.
    bool special_blast(const Game& game, const BossState& boss, const Bomb& bomb) const override {
        switch (mae_trick_in_force(boss)) {
            case Trick::Termal:
                return std::any_of(boss.markers.begin(), boss.markers.end(), [&](const BossMarker& m) {
                    return m.timer == kMovedKind && static_cast<std::uint32_t>(m.col) == bomb.id;
                });
            case Trick::Gaiolas:
                return game.mode != Mode::BattleRoyale &&
                       trick_cell(game, cell_of(bomb.x), cell_of(bomb.y)).tag == TrickTag::Cage;
            case Trick::Ramal: return std::holds_alternative<bomb_state::Boarded>(bomb.state);
            default: return false;
        }
    }

    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        if (body_rect(boss).contains(col, row)) return true;
        return std::any_of(boss.markers.begin(), boss.markers.end(), [&](const BossMarker& m) {
            // A hand's marker holds its top left cell and the hand fills two by two, so a marker
            // at (4, 7) covers columns 4 and 5 on rows 7 and 8.
            return m.timer == kHandKind && col >= m.col && col <= m.col + 1 && row >= m.row && row <= m.row + 1;
        });
    }

    // A blast on a resting hand drives it off and goes no further.
    bool absorbs_blast(Game& game, BossState& boss, std::int32_t col, std::int32_t row) const override {
        const auto hand = std::find_if(boss.markers.begin(), boss.markers.end(), [&](const BossMarker& m) {
            return m.timer == kHandKind && col >= m.col && col <= m.col + 1 && row >= m.row && row <= m.row + 1;
        });
        if (hand == boss.markers.end()) return false;
        // Takes away one hand a call. The cue goes to the cell the blast reached, while a hand
        // that leaves by itself sends it from its corner.
        boss.markers.erase(hand);
        game.events.push_back(ev::BossCue{BossKind::MaeKelmita, 18, col, row});
        return true;
    }

    bool warning_into(const Game&, const BossState& boss, WarningCells& out) const override {
        const BossPhase& ph = boss.phase;
        if (const auto point = mae_strike_point(ph.kind)) {
            if (boss.cells.empty() || ph.ticks <= *mae_linger(ph.kind)) return false;
            // Taking point off both numbers leaves the pure warning: with a total of 86 and point
            // 26 it starts at 60 of 60 and stays at 0 while the strike hits. Once only the linger
            // is left, nothing is shown.
            return set_warning(out, boss.cells, static_cast<std::uint16_t>(ph.ticks > *point ? ph.ticks - *point : 0),
                               static_cast<std::uint16_t>(ph.total > *point ? ph.total - *point : 0));
        }
        switch (ph.kind) {
            case BossPhaseKind::Shift:
                if (boss.cells.empty()) return false;
                return set_warning(out, boss.cells, ph.ticks, ph.total);
            case BossPhaseKind::Core: {
                const std::uint16_t t = boss.counters[kMaeTentacles];
                if (t == 0) return false;
                const auto left = static_cast<std::uint16_t>(t > kHitSteps ? t - kHitSteps : 0);
                // The record does not keep the length of this warning, so 60 serves as the full
                // length unless more is left.
                return set_warning(out, boss.cells, left, std::max<std::uint16_t>(left, 60));
            }
            case BossPhaseKind::Arm: {
                if (boss.cells.empty()) return false;
                const std::uint16_t w = boss.counters[kMaeArmWarning];
                return set_warning(out, boss.cells, w, std::max<std::uint16_t>(w, 60));
            }
            default: return false;
        }
    }

    void add_bot_hazards(const Game&, const BossState& boss, std::vector<BossHazard>& out) const override {
        const BossPhase& ph = boss.phase;
        if (const auto point = mae_strike_point(ph.kind)) {
            if (ph.ticks <= *mae_linger(ph.kind)) return;
            // Bots are told when a cell becomes dangerous, counted in steps from now, and when it
            // is over. The span of 16 is the 14 hitting steps with two to spare.
            const std::int32_t from = std::max<std::int32_t>(ph.ticks - *point, 0);
            for (const GridCell c : boss.cells) out.push_back({c.col, c.row, from, from + 16});
            return;
        }
        switch (ph.kind) {
            case BossPhaseKind::Shift:
                // Bots are warned of the solid pieces alone, not of every cell the swap changes.
                for (const ModuleSolid& s : module_solids(static_cast<Trick>(std::min<std::uint16_t>(boss.counters[kMaePendingTrick], 8))))
                    out.push_back({s.cell.col, s.cell.row, ph.ticks, ph.ticks + 4});
                return;
            case BossPhaseKind::Core: {
                const std::int32_t t = boss.counters[kMaeTentacles];
                if (t == 0) return;
                for (const GridCell c : boss.cells) out.push_back({c.col, c.row, std::max(t - kHitSteps, 0), t + 2});
                return;
            }
            case BossPhaseKind::Arm: {
                const std::int32_t w = boss.counters[kMaeArmWarning];
                // The arm may pass a cell at any moment of its sweep, so the whole band counts as
                // dangerous from the end of the warning until just after the phase.
                for (const GridCell c : boss.cells) out.push_back({c.col, c.row, w, std::max<std::int32_t>(ph.ticks, w) + 2});
                return;
            }
            default: return;
        }
    }

    std::optional<BotHint> bot_hint(const Game& game, const BossState& boss, const BossSpec& def,
                                    std::uint8_t slot) const override {
        return mae_bot_hint(game, boss, def, slot);
    }

    std::optional<VentTiming> vent_timing_override(const BossState& boss, const BossSpec&) const override {
        if (mae_trick_in_force(boss) != Trick::Termal) return std::nullopt;
        return VentTiming{140, 0};
    }
};

const MaeKelmitaBrain kMaeKelmita;

}  // namespace

}  // namespace kestrova::core::mae_kelmita

namespace kestrova::core {

void mae_start_module(Game& game, BossState& boss, const BossSpec& def, Trick trick) {
    mae_kelmita::start_module(game, boss, def, trick);
}

// The starting cell counts, so a miner already over a vent stays there. On a hall 15 wide, (3, 2)
// is index 33; with the next vent at index 40 the answer is (10, 2).
GridCell next_vent_cell(const MapLayout& layout, GridCell from) {
    const std::int32_t n = layout.width * layout.height;
    // An empty layout has to leave here, before the clamp to n - 1 and the division by n.
    if (n <= 0) return from;
    const std::int32_t start = std::clamp(from.col + from.row * layout.width, 0, n - 1);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t i = (start + k) % n;
        const auto idx = static_cast<std::size_t>(i);
        // The size is tested because a layout may hold fewer trick cells than its width times
        // height; the missing ones count as no vent.
        if (idx < layout.trick_cells.size() && layout.trick_cells[idx].tag == TrickTag::Vent)
            return {i % layout.width, i / layout.width};
    }
    return from;
}

const Brain& mae_kelmita_brain() { return mae_kelmita::kMaeKelmita; }

}  // namespace kestrova::core
