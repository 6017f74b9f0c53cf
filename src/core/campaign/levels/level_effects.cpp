// The campaign hooks of the step that act on the party and the level during
// play: the freed miners following the party, the gas of an escape level,
// banking gold at the carts, freeing trapped miners, revive marks, switches
// struck by blasts and what the level tells its computer players.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/check.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/campaign/levels/floor_queries.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/deaths.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

namespace {

// Distance in 1/256 cell that a follower covers in one step. A full cell of 256 takes about 22
// steps, since 21 steps make 252.
constexpr std::int32_t kFollowerBudget = 12;
// Steps a stunned follower stands still. freed_miners_walk counts it down and skips the walk on
// the step that reaches 0 too, so the miner misses 120 walks in full.
constexpr std::uint16_t kMinerStun = 120;
// Steps in a row that someone must stand on a revive mark; one step with nobody there puts the
// count back to 0.
constexpr std::uint16_t kReviveSteps = 240;
constexpr std::uint16_t kGasHarm = 20;
constexpr std::uint16_t kBreathBack = 30;
// safe_steps is raised before it is compared with this, so 60 steps out of the gas give nothing
// back and the 61st is the first to restore health.
constexpr std::uint16_t kSafeBeforeBreath = 61;
constexpr std::uint16_t kSwitchGlow = 16;

std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }
GridCell cell_at(std::int32_t x, std::int32_t y) { return {cell_of(x), cell_of(y)}; }
GridCell player_cell(const Player& p) { return cell_at(p.x, p.y); }

// Null outside a campaign level and also when the level has another kind of objective, so callers
// use the answer both as a test and as the way to the objective's settings.
template <typename T>
const T* objective_as(const Game& game) {
    const Stage* stage = level_stage(game);
    return stage ? std::get_if<T>(&stage->objective) : nullptr;
}

// The first direction of a shortest walk from `from` to `to` over the cells a
// miner may enter; none when `to` cannot be reached.
std::optional<Dir> first_step(const Game& game, GridCell from, GridCell to) {
    // A start equal to `to` also ends with none, because the start is marked seen and is never met
    // again as a neighbour. walk_follower therefore settles the case of standing on the target
    // before it asks.
    if (!in_grid(game, from.col, from.row)) return std::nullopt;
    // Each cell keeps the direction of the first move that led to it, not the cell it was reached
    // from, so no path has to be traced back at the end. The two marks must stay apart from the
    // values of Dir.
    std::vector<std::uint8_t> first(game.tiles.size(), 255);  // 255 unseen, 4 the start
    std::vector<GridCell> queue;
    queue.reserve(game.tiles.size());
    first[cell_index(game, from.col, from.row)] = 4;
    queue.push_back(from);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const GridCell c = queue[head];
        const std::uint8_t via = first[cell_index(game, c.col, c.row)];
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row)) continue;
            std::uint8_t& seen = first[cell_index(game, n.col, n.row)];
            if (seen != 255 || !miner_can_enter(game, n.col, n.row)) continue;
            // Neighbours of the start record their own direction and cells further out copy it. If
            // the walk leaves the start to the right and then turns down twice, all three cells
            // hold "right", and that is the answer.
            seen = via == 4 ? static_cast<std::uint8_t>(d) : via;
            // Cells are found in order of distance, so the first time `to` turns up is already by
            // a shortest walk. Equal walks are settled by the order of kAllDirs and of the queue.
            if (n == to) return static_cast<Dir>(seen);
            queue.push_back(n);
        }
    }
    return std::nullopt;
}

// How far (1/256 cell) the miner stands past its cell's centre in its heading.
std::int32_t offset_in(const StrandedMiner& m) {
    // Multiplying by the heading's sign makes the result negative before the centre and positive
    // past it, whichever way the miner goes. At 20 units left of the centre, heading left gives 20
    // and heading right gives -20.
    const std::int32_t v = dir_is_vertical(m.dir) ? m.y : m.x;
    return (v - cell_centre(cell_of(v))) * dir_sign(m.dir);
}

// One follower's share of the step; answers whether it was delivered.
bool walk_follower(const Game& game, StrandedMiner& m, GridCell target, bool to_exit) {
    // The budget is spent in pieces that end on cell centres, because a new direction is chosen
    // only there. What is left after reaching a centre goes into the next stretch within the same
    // step, so corners cost no time.
    std::int32_t budget = kFollowerBudget;
    while (budget > 0) {
        const GridCell here = cell_at(m.x, m.y);
        if (m.x == cell_centre(here.col) && m.y == cell_centre(here.row)) {
            if (to_exit && here == target) {
                // State 0 is a trapped miner, 1 a follower and 2 a delivered one.
                // freed_miners_walk gathers state 1 alone, so a delivered miner is not walked or
                // counted again.
                m.state = 2;
                m.walked = 0;
                return true;
            }
            // Followers stop one cell short of whoever they follow, which keeps the line from
            // piling up on one cell. The gap is dropped when heading for the exit, where the cell
            // itself must be entered.
            if (!to_exit && manhattan(here, target) < 2) return false;
            const auto dir = first_step(game, here, target);
            if (!dir) return false;
            m.dir = *dir;
        }
        std::int32_t offset = offset_in(m);
        // At or past the centre the miner is leaving its cell, so the next one must still be open;
        // it may have closed since the direction was chosen. Otherwise the miner turns round: 40
        // past the centre becomes 40 before it, and it walks back to the centre to choose again.
        if (offset >= 0) {
            const GridCell ahead{here.col + dir_dx(m.dir), here.row + dir_dy(m.dir)};
            if (!miner_can_enter(game, ahead.col, ahead.row)) {
                m.dir = dir_reverse(m.dir);
                offset = -offset;
            }
        }
        // Distance to the next centre on the heading: with offset -5 it is 5, with offset 100 it
        // is 156. In the first case 5 of the 12 units reach the centre and the other 7 follow the
        // direction chosen there.
        const std::int32_t distance = offset < 0 ? -offset : kCellUnits - offset;
        // Never less than 1, so the budget falls on each pass and the loop ends.
        const std::int32_t step = std::max(std::min(budget, distance), 1);
        (dir_is_vertical(m.dir) ? m.y : m.x) += step * dir_sign(m.dir);
        budget -= step;
    }
    return false;
}

// A leader who still stands is kept even if someone else is nearer, so the line does not swing
// between players. If nobody stands, level.leader keeps its old value.
void choose_leader(const Game& game, LevelState& level, GridCell first_follower) {
    if (level.leader < game.players.size() && standing(game.players[level.leader])) return;
    std::optional<std::size_t> best;
    const auto key = [&](std::size_t s) {
        const Player& p = game.players[s];
        // Tuples compare from left to right: party members come before others, then the nearest to
        // the first follower, then the lowest slot.
        return std::tuple{in_party(level, p, s) ? 0 : 1, manhattan(player_cell(p), first_follower), s};
    };
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        if (!standing(game.players[s])) continue;
        if (!best || key(s) < key(*best)) best = s;
    }
    if (best) level.leader = static_cast<std::uint8_t>(*best);
}

// Moves the freed miners as a chain behind the leader, in the order they were freed. Once the
// leader is on or beside the exit the chain is dissolved and each one makes for the exit itself.
void freed_miners_walk(Game& game, LevelState& level) {
    std::vector<std::size_t> followers;
    for (std::size_t i = 0; i < level.miners.size(); ++i)
        if (level.miners[i].state == 1) followers.push_back(i);
    std::stable_sort(followers.begin(), followers.end(), [&](std::size_t a, std::size_t b) {
        return level.miners[a].order < level.miners[b].order;
    });
    if (!followers.empty()) {
        const StrandedMiner& f = level.miners[followers.front()];
        choose_leader(game, level, cell_at(f.x, f.y));
    }
    const std::optional<GridCell> exit = first_exit_cell(game);
    // Only the index is tested, so when the leader has fallen and nobody else stands, the
    // followers still head for the cell where that player is.
    const bool has_leader = level.leader < game.players.size();
    const GridCell leader_cell = has_leader ? player_cell(game.players[level.leader]) : GridCell{};
    const bool at_exit = has_leader && exit && manhattan(leader_cell, *exit) <= 1;

    std::vector<GridCell> delivered;
    GridCell ahead = leader_cell;
    for (const std::size_t i : followers) {
        StrandedMiner& m = level.miners[i];
        const GridCell target = at_exit ? *exit : ahead;
        // Taken before the miner moves, so the next one aims at the cell this miner held at the
        // start of its walk.
        ahead = cell_at(m.x, m.y);  // passed on even by a miner that stays
        // Rises for stunned and waiting miners too, and stops at the top of 16 bits instead of
        // wrapping to 0.
        if (m.walked < 65535) ++m.walked;
        if (m.stun != 0) {
            --m.stun;
            continue;
        }
        if (!has_leader && !at_exit) continue;
        if (walk_follower(game, m, target, at_exit)) delivered.push_back(cell_at(m.x, m.y));
    }
    // The count is brought up to date before the first delivery event is queued.
    level.miners_delivered = static_cast<std::uint8_t>(level.miners_delivered + delivered.size());
    for (const GridCell c : delivered) game.events.push_back(ev::MinerDelivered{c.col, c.row});
}

void escape_gas_step(Game& game, const stage_objective::Fuga& fuga) {
    // Tested for equality, so the warning comes on a single step: an atraso of 5 gives step 300.
    if (game.round_steps == std::uint32_t{fuga.atraso} * 60) game.events.push_back(ev::GasAdvancing{});
    const EscapeGas gas = escape_collapse(game);
    // Side 0 fills from the left, the other from the right. With a width of 15 and 3 columns,
    // these are columns 0 to 2 or 12 to 14. Side kNoEscape must be ruled out before the call, as
    // it would count as the right side here.
    const auto gassed = [&](std::int32_t column) {
        const auto n = static_cast<std::int64_t>(gas.columns);
        return gas.side == 0 ? column < n : column >= game.width - n;
    };
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        Player& p = game.players[s];
        if (!p.alive) continue;
        if (gas.side != kNoEscape && gassed(cell_of(p.x))) {
            const std::uint16_t before = p.health;
            p.safe_steps = 0;
            // Health is unsigned, so it is cut off at 0 instead of wrapping. From 21 the player is
            // left with 1; from 20 or less health becomes 0 and hit_player is called.
            p.health = before > kGasHarm ? static_cast<std::uint16_t>(before - kGasHarm) : 0;
            if (before <= kGasHarm)
                hit_player(game, static_cast<std::uint8_t>(s), DeathCauseKind::Gas, p.slot);
        } else {
            if (p.safe_steps < 65535) ++p.safe_steps;
            if (p.safe_steps >= kSafeBeforeBreath)
                p.health =
                    static_cast<std::uint16_t>(std::min<std::uint32_t>(p.health + kBreathBack, kFullHealth));
        }
    }
}

// Turns carried gold into delivered gold, one piece at a time, for players standing beside a cart.
// The streak counts the pieces of one visit and is reported when the visit ends.
void bank_gold(Game& game, LevelState& level) {
    const std::vector<GridCell> deposits = cart_side_cells(game);
    for (std::size_t s = 0; s < game.players.size() && s < 4; ++s) {
        const Player& p = game.players[s];
        const auto slot = static_cast<std::uint8_t>(s);
        const bool on_deposit = std::find(deposits.begin(), deposits.end(), player_cell(p)) != deposits.end();
        if (p.alive && on_deposit && level.carried_gold[s] > 0) {
            // The old value is compared, so progress runs from 0 to 7 and a piece is banked on
            // each eighth step. Three pieces take 24 steps.
            if (level.bank_progress[s]++ == 7) {
                level.bank_progress[s] = 0;
                --level.carried_gold[s];
                if (level.gold_delivered < 255) ++level.gold_delivered;
                if (level.bank_streak[s] < 255) ++level.bank_streak[s];
                game.events.push_back(ev::GoldBanked{slot, level.bank_streak[s]});
            }
        } else {
            // Reached by leaving the cell, by dying or by running out of gold. A part-finished
            // piece is lost, and DepositDone goes out once, since clearing the streak keeps it
            // from repeating.
            level.bank_progress[s] = 0;
            if (level.bank_streak[s] != 0) {
                game.events.push_back(ev::DepositDone{slot, level.bank_streak[s]});
                level.bank_streak[s] = 0;
            }
        }
    }
}

void free_trapped_miners(Game& game, LevelState& level) {
    for (StrandedMiner& m : level.miners) {
        if (m.state != 0) continue;
        const GridCell cell = cell_at(m.x, m.y);
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            const Player& p = game.players[s];
            if (!standing(p) || player_cell(p) != cell) continue;
            // Must be asked before m.state becomes 1, or this miner would count as its own company
            // and the rescuer would never be made leader.
            const bool followed = std::any_of(level.miners.begin(), level.miners.end(),
                                              [](const StrandedMiner& o) { return o.state == 1; });
            level.miners_freed = static_cast<std::uint8_t>(level.miners_freed + 1);
            // Only the rescuer of a miner with no others following takes the lead; later rescues
            // join the line behind the present leader.
            if (!followed) level.leader = static_cast<std::uint8_t>(s);
            m.state = 1;
            // The count after the increase, so the first miner freed gets 1. freed_miners_walk
            // sorts the line by it.
            m.order = level.miners_freed;
            m.walked = 0;
            game.events.push_back(ev::MinerFreed{cell.col, cell.row});
            break;
        }
    }
}

}  // namespace

const Stage* level_stage(const Game& game) {
    if (game.mode != Mode::Campaign) return nullptr;
    const auto* level = mode_as<LevelState>(game);
    return level ? current_level(*level) : nullptr;
}

bool campaign_gold_objective(const Game& game) {
    return objective_as<stage_objective::Ouro>(game) != nullptr;
}
bool campaign_escape_objective(const Game& game) {
    return objective_as<stage_objective::Fuga>(game) != nullptr;
}

void campaign_target_broken(Game& game, std::int32_t col, std::int32_t row) {
    // What marks a cell as a target is the layout, not the tile standing on it, so the question
    // can still be answered after the tile has changed.
    const std::optional<Cell> cell = layout_cell(trick_grid(game), col, row);
    if (cell && cell->kind == CellKind::Target) game.events.push_back(ev::TargetDestroyed{col, row});
}

void campaign_hooks_before_bombs(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    enemies_before_bombs(game, *level);
    boss_step(game);
    // boss_step is handed the whole game, so the level state is looked up and tested again instead
    // of using the pointer taken before it.
    level = mode_as<LevelState>(game);
    if (level && !level->miners.empty()) freed_miners_walk(game, *level);
}

void campaign_hooks_after_blasts(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    enemies_after_blasts(game, *level);
    boss_crush(game);
    for (StrandedMiner& m : level->miners) {
        // A miner already stunned is passed over, so a flame that stays on its cell neither
        // restarts the stun nor repeats the event on each step.
        if (m.state != 1 || m.stun != 0) continue;
        const GridCell c = cell_at(m.x, m.y);
        if (!in_grid(game, c.col, c.row) || game.flames[cell_index(game, c.col, c.row)].timer == 0) continue;
        m.stun = kMinerStun;
        game.events.push_back(ev::MinerStunned{c.col, c.row});
    }
}

void campaign_revive(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    for (std::size_t s = 0; s < 4 && s < game.players.size(); ++s) {
        ReviveMark& mark = level->revive_marks[s];
        if (!mark.armed) continue;
        std::optional<std::uint8_t> reviver;
        // The player in the lowest slot standing on the mark is the reviver. It is looked up anew
        // each step while the progress stays with the mark, so one helper can relieve another
        // without loss as long as the cell is never left empty.
        for (std::size_t o = 0; o < game.players.size() && !reviver; ++o) {
            const Player& p = game.players[o];
            if (o != s && standing(p) && player_cell(p) == GridCell{mark.x, mark.y})
                reviver = static_cast<std::uint8_t>(o);
        }
        if (!reviver) {
            mark.progress = 0;
            continue;
        }
        if (mark.progress < 65535) ++mark.progress;
        if (mark.progress < kReviveSteps) continue;
        // Disarming makes a mark good for one revival.
        mark.armed = false;
        const auto slot = static_cast<std::uint8_t>(s);
        fresh_start(game, slot, {mark.x, mark.y});
        apply_stage_floor(game, slot);
        game.events.push_back(ev::PlayerRevived{slot, *reviver});
    }
}

void campaign_objective_effects(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    // An objective is a variant holding one kind at a time, so at most one of these three runs on
    // a level.
    if (const auto* fuga = objective_as<stage_objective::Fuga>(game)) escape_gas_step(game, *fuga);
    if (objective_as<stage_objective::Ouro>(game)) bank_gold(game, *level);
    if (objective_as<stage_objective::Resgate>(game)) free_trapped_miners(game, *level);
}

// Lights the switch in every mode, then in a campaign level keeps its record and lets it power one
// door.
void switch_struck(Game& game, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row)) return;
    const auto* switches = objective_as<stage_objective::Interruptores>(game);
    // Steps until a springing switch goes back, kept within the 16 bits of the timer: 5 segundos
    // give 300. It is 0 when the objective is not about switches.
    const std::uint16_t back = switches ? static_cast<std::uint16_t>(std::min<std::uint32_t>(
                                              std::uint32_t{switches->segundos} * 60, 65535))
                                        : 0;
    Tile& tile = game.tiles[cell_index(game, col, row)];
    mark_row_written(game.written, row);
    // Read before the tile is overwritten below; afterwards a fresh hit could not be told from one
    // on a switch already lit.
    const bool was_on = tile.kind == TileKind::Switch && tile.data == 1;
    tile = Tile{TileKind::Switch, 1, 0};
    auto* level = mode_as<LevelState>(game);
    if (game.mode != Mode::Campaign || !level) return;
    const auto record = std::find_if(level->switches.begin(), level->switches.end(),
                                     [&](const LevelSwitch& s) { return s.column == col && s.row == row; });
    if (record == level->switches.end()) {
        if (!was_on) game.events.push_back(ev::SwitchHit{col, row, true});
        return;
    }
    // Set even when the switch was already on, so another blast starts its time afresh, though
    // without a second glow or event.
    if (record->springs) record->timer = back;
    if (!was_on) {
        record->glow = kSwitchGlow;
        game.events.push_back(ev::SwitchHit{col, row, true});
    }
    // A switch powers a door once. After springing back it can be lit again but does not claim
    // another door.
    if (record->used) return;
    record->used = true;
    // The nearest door no switch has powered yet; ties to the first in row-major order.
    std::optional<GridCell> door;
    std::int32_t best = 0;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            if (game.tiles[cell_index(game, c, r)].kind != TileKind::Door) continue;
            const bool powered =
                std::any_of(level->doors.begin(), level->doors.end(),
                            [&](const DoorOpening& d) { return d.door_col == c && d.door_row == r; });
            const std::int32_t d = manhattan({c, r}, {col, row});
            if (!powered && (!door || d < best)) door = GridCell{c, r}, best = d;
        }
    // The entry also reserves the door, since the search above skips doors listed here. The delay
    // grows with distance and is capped: 4 cells give 22 and 12 cells would give 46, so 45 is
    // used.
    if (door)
        level->doors.push_back(
            {door->col, door->row, col, row, static_cast<std::uint16_t>(std::min(3 * best + 10, 45)), 0});
}

// Open exits come before any objective. Until then the objective decides, and kinds other than
// rescue and gold give an empty list.
std::vector<GridCell> campaign_goal_cells(const Game& game, std::uint8_t slot) {
    std::vector<GridCell> out;
    const auto* level = mode_as<LevelState>(game);
    if (game.mode != Mode::Campaign || !level) return out;
    if (level->exits_open) {
        const MapLayout& layout = trick_grid(game);
        for (std::int32_t r = 0; r < layout.height; ++r)
            for (std::int32_t c = 0; c < layout.width; ++c) {
                const CellKind kind = layout.cells[static_cast<std::size_t>(c + r * layout.width)].kind;
                if (kind == CellKind::Exit || (kind == CellKind::AltExit && level->alt_revealed))
                    out.push_back({c, r});
            }
    } else if (objective_as<stage_objective::Resgate>(game)) {
        for (const StrandedMiner& m : level->miners)
            if (m.state == 0) out.push_back(cell_at(m.x, m.y));
        // With nobody left to free, the goal is the exit to which the followers must be led.
        if (out.empty())
            if (const auto exit = first_exit_cell(game)) out.push_back(*exit);
    } else if (const auto* gold = objective_as<stage_objective::Ouro>(game)) {
        std::vector<GridCell> piles;
        for (std::int32_t r = 0; r < game.height; ++r)
            for (std::int32_t c = 0; c < game.width; ++c)
                if (game.tiles[cell_index(game, c, r)].kind == TileKind::Gold) piles.push_back({c, r});
        const std::uint8_t carried = slot < 4 ? level->carried_gold[slot] : 0;
        // Gold delivered plus what everyone carries. With a meta of 10, 4 delivered and two
        // players carrying 3 each, the total is enough, so both carriers are sent to the carts
        // while an empty-handed player still gets the piles.
        std::uint32_t total = level->gold_delivered;
        for (const std::uint8_t g : level->carried_gold) total += g;
        // A carrier keeps collecting only with at most 9 pieces, while the total is short and
        // piles remain. A slot past the fourth counts as carrying nothing.
        if (carried == 0 || (carried <= 9 && total < gold->meta && !piles.empty()))
            out = std::move(piles);
        else
            out = cart_side_cells(game);
    }
    // Comes last because the boss changes the finished list in place, whichever case built it.
    if (const BossInPlay b = boss_fighting(game)) b.brain->adjust_exits(game, *b.boss, out);
    return out;
}

}  // namespace kestrova::core
