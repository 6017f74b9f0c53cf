// The level's own stage of the step (its last campaign stage): switches
// springing back, doors opening, waves announced and arriving, the elevator,
// the exits opening when the objective is met, leaving, and failing.
#include <algorithm>

#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

namespace {

// campaign_level drives everything here and keeps its state in LevelState, changing cells through
// set_tile and reporting through game.events. A step runs switches, doors and waves first, then
// tests the objective, then leaving, and failing last, so each test sees what the step has already
// changed. Opening the exits is one-way, and once an outcome is set the stage does nothing more.
// Timers count steps, and the level's own times are multiplied by 60 to compare with round_steps.
constexpr std::uint16_t kStepSwitchGlow = 16;
constexpr std::uint32_t kDoorOpenSteps = 30;
constexpr std::uint32_t kWaveNotice = 120;
constexpr std::uint16_t kElevatorSteps = 300;
constexpr std::uint16_t kExitCountdown = 600;
constexpr std::uint16_t kWipeSteps = 1200;

// Once the exits are open the timers still run down, but no switch springs back. Until then a
// timer that reaches 0 turns its cell back into a Switch tile.
void step_switches(Game& game, LevelState& level) {
    if (level.exits_open) {
        for (LevelSwitch& s : level.switches) tick_down(s.timer), tick_down(s.glow);
        return;
    }
    std::vector<GridCell> sprung;
    for (LevelSwitch& s : level.switches) {
        tick_down(s.glow);
        if (s.timer == 0) continue;
        if (--s.timer == 0) {
            s.glow = kStepSwitchGlow;
            sprung.push_back({s.column, s.row});
        }
    }
    for (const GridCell c : sprung) {
        if (in_grid(game, c.col, c.row))
            set_tile(game, c.col, c.row, Tile{TileKind::Switch, 0, 0});
        game.events.push_back(ev::SwitchHit{c.col, c.row, false});
    }
}

// An opening reports power when its count reaches the delay and opens 30 steps later: with a delay
// of 60, DoorPowered goes out at count 60 and the tile turns to floor at count 90.
void step_doors(Game& game, LevelState& level) {
    std::vector<GridCell> powered;
    for (DoorOpening& d : level.doors) {
        if (d.count < 65535) ++d.count;
        if (d.count == d.delay) powered.push_back({d.door_col, d.door_row});
    }
    for (const GridCell c : powered) game.events.push_back(ev::DoorPowered{c.col, c.row});
    std::vector<GridCell> opened;
    // The predicate also notes the cells it drops, as their entries are gone by the time the tiles
    // are changed.
    std::erase_if(level.doors, [&](const DoorOpening& d) {
        if (std::uint32_t{d.count} < std::uint32_t{d.delay} + kDoorOpenSteps) return false;
        opened.push_back({d.door_col, d.door_row});
        return true;
    });
    for (const GridCell c : opened) {
        if (in_grid(game, c.col, c.row)) set_tile(game, c.col, c.row, floor_tile());
        game.events.push_back(ev::DoorOpened{c.col, c.row});
        const TrickCell t = trick_cell(game, c.col, c.row);
        // A door can cover the exit whose t.first is 1, which on_usable_exit refuses until
        // alt_revealed is set. The flag also keeps ExitRevealed to a single event.
        if (t.tag == TrickTag::Exit && t.first == 1 && !level.alt_revealed) {
            level.alt_revealed = true;
            game.events.push_back(ev::ExitRevealed{c.col, c.row});
        }
    }
}

// Open floor for a wave: a Floor tile with no live bomb and no fire, not
// under the boss's body and without a sleeping mimic on it.
bool open_floor(const Game& game, std::int32_t c, std::int32_t r) {
    const std::size_t i = cell_index(game, c, r);
    if (game.tiles[i].kind != TileKind::Floor || game.flames[i].timer != 0 || bomb_at(game, c, r))
        return false;
    return !boss_body_on(game, c, r) && !mimic_asleep_on(game, c, r);
}

// The cells are picked at the announcement and stay fixed through the notice, whatever happens to
// the floor meanwhile. Advancing next_wave is also what lets the caller's loop end.
void announce_wave(Game& game, LevelState& level, const StageWave& wave) {
    ++level.next_wave;
    std::vector<std::uint8_t> enemies;
    for (const auto& [kind, count] : wave.inimigos) enemies.insert(enemies.end(), count, kind);

    std::vector<GridCell> cells;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (open_floor(game, c, r)) cells.push_back({c, r});
    // The cells were gathered row by row and the shuffle draws on game.rng, so changing either
    // order changes where the same random state puts the wave.
    shuffle(std::span<GridCell>(cells), game.rng);

    PendingWave pending;
    for (const GridCell cell : cells) {
        if (pending.spawns.size() == enemies.size()) break;
        // A grid distance below 2 rules out a standing miner's own cell and its four neighbours.
        const bool near_miner = std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
            return standing(p) && std::abs(cell_of(p.x) - cell.col) + std::abs(cell_of(p.y) - cell.row) < 2;
        });
        const bool taken = std::any_of(pending.spawns.begin(), pending.spawns.end(),
                                       [&](const WaveSpawn& s) { return s.cell == cell; });
        if (near_miner || taken) continue;
        // Each accepted cell gets the enemy whose index is the number of spawns already placed. If
        // the cells run out first, the remaining enemies are left out of the wave.
        pending.spawns.push_back({cell, enemies[pending.spawns.size()]});
    }
    // Signed 64 bits let an overdue wave go negative instead of wrapping. With em 30 and 1700
    // steps played, due is 1800 - 1700 = 100; at 1900 steps it is -100 and the countdown becomes
    // 1.
    const std::int64_t due = std::int64_t{wave.em} * 60 - game.round_steps;
    pending.countdown = static_cast<std::uint16_t>(due <= 0 ? 1 : std::min<std::int64_t>(due, kWaveNotice));
    // The length of the notice, which the wave's marks count down against.
    pending.spare = pending.countdown;
    level.pending_waves.push_back(std::move(pending));
    game.events.push_back(ev::WaveWarning{});
}

void step_waves(Game& game, LevelState& level, const stage_objective::Sobreviver& survive) {
    // A wave starts counting down the step after its announcement, so one due
    // 120 steps ahead arrives 120 steps later and one due at once the next step.
    const std::size_t counting = level.pending_waves.size();
    // Stops at the first wave more than 120 steps away, so waves are announced in list order,
    // several in one step if need be.
    while (level.next_wave < survive.ondas.size() &&
           std::uint64_t{game.round_steps} + kWaveNotice >=
               std::uint64_t{survive.ondas[level.next_wave].em} * 60)
        announce_wave(game, level, survive.ondas[level.next_wave]);

    std::vector<PendingWave> arriving;
    std::vector<PendingWave> staying;
    for (std::size_t i = 0; i < level.pending_waves.size(); ++i) {
        PendingWave& w = level.pending_waves[i];
        const std::uint16_t before = w.countdown;
        if (i < counting) tick_down(w.countdown);
        (i < counting && before < 2 ? arriving : staying).push_back(std::move(w));
    }
    level.pending_waves = std::move(staying);
    for (const PendingWave& w : arriving) {
        game.events.push_back(ev::WaveArrived{});
        for (const WaveSpawn& s : w.spawns) {
            // Drawn before the spawn is tried, so the random sequence moves on even when
            // spawn_enemy refuses.
            const auto facing = static_cast<Dir>(next_random(game) % 4);
            if (spawn_enemy(game, s.kind, s.cell.col, s.cell.row, facing))
                game.events.push_back(ev::EnemySpawned{s.cell.col, s.cell.row});
        }
    }

    // Unset until the level's time has run out, then 0, then counted up and held at 300, the value
    // objective_met waits for.
    if (level.elevator_steps) {
        if (*level.elevator_steps < kElevatorSteps) ++*level.elevator_steps;
    } else if (game.round_steps >= std::uint32_t{game.rules.time_secs} * 60) {
        level.elevator_steps = 0;
        game.events.push_back(ev::ElevatorArriving{});
    }
}

bool objective_met(const Game& game, const LevelState& level, const StageObjective& objective) {
    // The cases are positions in the StageObjective variant, so reordering its alternatives
    // changes which test runs. Position 3 has no case and falls to the default.
    switch (objective.index()) {
        case 0:
            return level.enemies.empty();
        case 1:
            return level.keys_taken >= level.keys;
        case 2:
            return std::all_of(level.switches.begin(), level.switches.end(),
                               [&](const LevelSwitch& s) { return switch_lit(game, s); });
        case 4:
            // Unsigned, as the count is kept: a level without miners never opens.
            return !level.miners.empty() && level.miners_delivered >= level.miners.size();
        case 5:
            return level.elevator_steps && *level.elevator_steps >= kElevatorSteps;
        case 6:
            // Without the first check a level with no targets would open at once, as none would be
            // left.
            return level.targets != 0 && targets_left(game) == 0;
        case 7:
            return level.gold_delivered >= std::get<stage_objective::Ouro>(objective).meta;
        case 8:
            return true;
        default:
            return false;  // a boss arena ends with its boss
    }
}

bool on_usable_exit(const Game& game, const LevelState& level, const Player& p) {
    const TrickCell t = trick_cell(game, cell_of(p.x), cell_of(p.y));
    return t.tag == TrickTag::Exit && (t.first == 0 || level.alt_revealed);
}

// Two things clear the level: the whole standing party on usable exits at once, or the countdown,
// which starts when the first member gets there and keeps running even if they step off again.
void leave(Game& game, LevelState& level) {
    std::size_t counted = 0, out = 0;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!standing(p) || !in_party(level, p, s)) continue;
        ++counted;
        if (on_usable_exit(game, level, p)) ++out;
    }
    if (!level.exit_countdown) {
        if (out > 0) {
            game.events.push_back(ev::ExitCountdown{});
            level.exit_countdown = kExitCountdown;
        }
    } else {
        const std::uint16_t before = *level.exit_countdown;
        tick_down(*level.exit_countdown);
        if (before < 2) level.outcome = kLevelCleared;
    }
    // Without the first check, a party with nobody standing would match 0 with 0 and clear the
    // level.
    if (counted > 0 && out == counted) level.outcome = kLevelCleared;
}

// One standing party member resets the wipe count. Otherwise the level fails at once when no lives
// are left, nobody else stands and no respawn is running; if any of these still gives hope, it
// fails after 1200 steps.
void fail_test(Game& game, LevelState& level) {
    if (level.boss && level.boss->phase.kind == BossPhaseKind::Dying) return;
    bool someone = false, person = false, waiting = false;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (standing(p)) {
            someone = true;
            person = person || in_party(level, p, s);
        }
        if (!p.alive && p.respawn_timer != 0) waiting = true;
    }
    if (person) {
        level.wipe_steps = 0;
        return;
    }
    if (level.wipe_steps < 65535) ++level.wipe_steps;
    const bool later = level.lives > 0 || someone || waiting;
    if (!later || level.wipe_steps >= kWipeSteps) level.outcome = kLevelFailed;
}

}  // namespace

void campaign_level(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level || level->outcome != kLevelUndecided) return;
    // May be null: switches, doors and the failure test still run then, but no wave comes and no
    // objective opens the exits.
    const Stage* stage = level_stage(game);
    step_switches(game, *level);
    step_doors(game, *level);
    if (const auto* survive = stage ? std::get_if<stage_objective::Sobreviver>(&stage->objective) : nullptr)
        step_waves(game, *level, *survive);
    if (!level->exits_open && stage && objective_met(game, *level, stage->objective)) {
        level->exits_open = true;
        level->exits_opened_at = game.round_steps;
        const GridCell exit = first_exit_cell(game).value_or(GridCell{});
        game.events.push_back(ev::ExitOpened{exit.col, exit.row});
    }
    if (level->exits_open) leave(game, *level);
    // Tested last and only while undecided, so clearing wins when both would fall on the same
    // step.
    if (level->outcome == kLevelUndecided) fail_test(game, *level);
}

}  // namespace kestrova::core
