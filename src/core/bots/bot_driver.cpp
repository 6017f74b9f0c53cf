#include "core/bots/bot_driver.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "base/check.hpp"
#include "core/bots/bomb_score.hpp"
#include "core/bots/bot_decide.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/bots/bot_moves.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/bots/bot_tricks.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/bot_hooks.hpp"
#include "core/game/speed.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/modes/br_zone.hpp"
#include "core/modes/gold_rules.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {

namespace {

// A crowded battle royale (this many alive or more) lets each bot that no
// person can see think one step in kFarIdleStride, staggered by slot; in
// the other steps it keeps walking where it was going.
constexpr std::size_t kFarIdleCrowd = 9;
constexpr std::uint32_t kFarIdleStride = 4;
// Cells (the larger of the two axis distances) within which a person sees a
// bot: a bot that near thinks every step. Past the camera's reach.
constexpr std::int32_t kHumanSight = 18;
// A bot walks to the next battle-royale zone once the wait left before the
// shrink is below this many steps (30 s) plus twice its walk there.
constexpr std::uint32_t kZoneLeadSteps = 1800;
// How long a chosen escape cell stays the goal (4 s) before it is chosen again.
constexpr std::uint16_t kFleeGoalSteps = 240;
// No bot bombs in the first 5 s of a battle royale, while the players spread.
constexpr std::uint32_t kRoyaleQuietSteps = 300;
// Room for every other player's cell plus the campaign's hostile cells, and
// for the exits of the largest campaign level.
constexpr std::size_t kMaxTargets = 64;
constexpr std::size_t kMaxExits = 16;

// What one visit decides: the way to walk (kNoDir for none) and the action
// bits; store() turns it into the input byte.
struct BotDecision {
    std::uint8_t dir = kNoDir;
    std::uint8_t action = 0;
};

// What every visit of one step reads of the player list, read once: the
// bots only write their own inputs and memories, so it holds for all of
// them.
struct StepPlayers {
    std::size_t alive = 0;
    std::array<GridCell, kMaxPlayers> humans;  // the living persons' cells
    std::size_t human_count = 0;
    // The players a bomb may be aimed at, in slot order: alive, unprotected
    // and present.
    struct Target {
        GridCell cell;
        std::uint8_t slot = 0;
        std::uint8_t team = 0;
    };
    std::array<Target, kMaxPlayers> targets;
    std::size_t target_count = 0;
};

StepPlayers read_players(const Game& game) {
    KESTROVA_CHECK(game.players.size() <= kMaxPlayers, "more players than slots");
    StepPlayers out;
    for (const Player& p : game.players) {
        if (!p.alive) continue;
        ++out.alive;
        const GridCell c{cell_of(p.x), cell_of(p.y)};
        if (!p.bot) out.humans[out.human_count++] = c;
        if (p.protect_timer == 0 && present(p)) out.targets[out.target_count++] = {c, p.slot, p.team};
    }
    return out;
}

// What a visit has seen of the match, shared by the stages that decide.
struct BotView {
    const Game& game;
    std::uint8_t slot;
    const Player& me;
    Position pos;
    GridCell own;
    std::uint32_t speed;
    std::uint32_t spc;  // steps to cross one cell at that speed
    const StepPlayers& players;
};

struct Targets {
    // Only the first `count` are ever read, so the rest are left unset:
    // every thinking bot of every step makes one of these.
    union {
        GridCell cells[kMaxTargets];
    };
    std::size_t count = 0;
    Targets() {}
    std::span<const GridCell> span() const { return {cells, count}; }
};

Targets target_cells(const Game& game, const StepPlayers& players, std::uint8_t slot, const BotWindow& window) {
    Targets t;
    const Player& me = game.players[slot];
    // Every target is written and only those kept are counted: whether a
    // player is in the window follows no pattern a branch could learn.
    static_assert(kMaxPlayers <= kMaxTargets, "the players fit the list");
    for (std::size_t k = 0; k < players.target_count; ++k) {
        const StepPlayers::Target& p = players.targets[k];
        t.cells[t.count] = p.cell;
        t.count += static_cast<std::size_t>(p.slot != slot) & static_cast<std::size_t>(p.team != me.team) &
                   static_cast<std::size_t>(window.contains(p.cell.col, p.cell.row));
    }
    if (game.mode == Mode::Campaign)
        t.count += hostile_cells(game, std::span<GridCell>{t.cells + t.count, kMaxTargets - t.count});
    return t;
}

bool human_near(const StepPlayers& players, GridCell own) {
    return std::any_of(players.humans.begin(), players.humans.begin() + static_cast<std::ptrdiff_t>(players.human_count),
                       [&](GridCell c) { return std::max(std::abs(c.col - own.col), std::abs(c.row - own.row)) <= kHumanSight; });
}

BotZone bot_zone(const Game& game, GridCell own, std::uint32_t spc) {
    BotZone z;
    const auto* br = mode_as<BrState>(game);
    if (!br) return z;
    const std::uint32_t t = game.round_steps;
    const CellRect current = br_zone_at(*br, t);
    const bool outside = !rect_contains(current, own.col, own.row);
    const ZonePhase phase = zone_phase(*br, t);
    const bool moving = phase.phase == ZonePhaseKind::Shrinking;
    const auto next = br_next_zone(*br, t);
    z.rect = current;
    if (next) {
        const std::uint32_t left = phase.until > t ? phase.until - t : 0;
        const auto d = static_cast<std::uint32_t>(rect_distance(*next, own.col, own.row));
        if (moving || (phase.phase == ZonePhaseKind::Waiting && left <= kZoneLeadSteps + 2 * d * spc)) z.rect = *next;
    }
    if (outside) z.state = BotZoneState::Hurry;
    else if (moving && !rect_contains(z.rect, own.col, own.row)) z.state = BotZoneState::Hurry;
    else z.state = BotZoneState::Calm;
    return z;
}

bool leading(const Game& game, const Player& me) {
    if (game.phase.kind != PhaseKind::Overtime) return false;
    std::span<const std::int32_t> scores;
    std::size_t index = me.slot;
    if (const auto* dm = mode_as<DeathmatchState>(game)) {
        scores = dm->counters;
        index = me.team;
    } else if (const auto* gold = mode_as<GoldRushState>(game)) {
        scores = gold->banked;
    } else {
        return false;
    }
    const std::size_t n = std::min<std::size_t>(scores.size(), game.players.size());
    if (index >= n) return false;
    const std::int32_t top = *std::max_element(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n));
    return scores[index] == top;
}

bool may_bomb_here(const Game& game, const Player& me, const BotMemory& m, GridCell own) {
    if (game.mode == Mode::GoldRush) {
        const auto* gold = mode_as<GoldRushState>(game);
        const bool carrying = gold && me.slot < 4 && gold->bag[me.slot] > 0;
        // A bomb on the bank would blow up the gold on its way in.
        if (carrying && is_deposit_cell(own.col, own.row)) return false;
    }
    if (me.curse == Curse::NoBombs) return false;
    if (own_live_bombs(game.bombs, me) >= me.bombs) return false;
    const TileKind k = tile_at(game, own.col, own.row).kind;
    if (k != TileKind::Floor && k != TileKind::Gold) return false;
    if (!is_not_cage_cell(game, own.col, own.row)) return false;
    if (bomb_at(game, own.col, own.row)) return false;
    if (m.wait != 0 || (m.last_input & input::kAction)) return false;
    return !(game.mode == Mode::BattleRoyale && game.round_steps < kRoyaleQuietSteps);
}

std::uint8_t reverse_bits(std::uint8_t in) {
    std::uint8_t out = in & static_cast<std::uint8_t>(~input::kDirs);
    if (in & input::kUp) out |= input::kDown;
    if (in & input::kDown) out |= input::kUp;
    if (in & input::kLeft) out |= input::kRight;
    if (in & input::kRight) out |= input::kLeft;
    return out;
}

std::uint8_t dir_input(std::uint8_t dir) { return dir < 4 ? input::dir_bit(static_cast<Dir>(dir)) : 0; }

bool is_dig(BotGoalKind k) { return static_cast<std::uint8_t>(k) <= 3; }

void store(Player& p, BotMemory& m, std::uint8_t composed) {
    m.last_input = composed;
    p.bot = m;
    p.input = p.curse == Curse::Reverse ? reverse_bits(composed) : composed;
}

// Far idle: a bot no person sees, in a crowded battle royale, between its
// thinking steps.
bool far_idle(const BotView& v) {
    return v.game.mode == Mode::BattleRoyale && (v.game.round_steps + v.slot) % kFarIdleStride != 0 &&
           v.players.alive >= kFarIdleCrowd && !human_near(v.players, v.own);
}

// Between thinking steps the bot walks on to its goal cell and, once there,
// digs on or stands centred.
std::uint8_t far_idle_input(const BotView& v, const BotMemory& m) {
    if (!has_goal(m)) return v.me.downed() ? 0 : dir_input(centring_dir(v.pos, v.speed));
    if (GridCell{m.goal.col, m.goal.row} != v.own) return m.last_input & input::kDirs;
    if (v.me.downed()) return 0;
    if (!is_dig(m.goal.kind)) return dir_input(centring_dir(v.pos, v.speed));
    BotReach none;
    none.window = {};
    return dir_input(bot_dir_toward(v.own, v.pos, v.speed, none, m.goal));
}

// What a visit reads of its first reach until it thinks or flees anew, so
// that the search may stop once it has that: a bot out of danger keeping
// off curse items reads its kept goal's cell; one allowing them, its kept
// escape cell and a safe cell soon enough to settle that it need not flee
// (or, with a remote bomb to set off as a last resort, any safe cell).
// Fleeing anew and choosing a goal read it all, and complete it; a bot
// allowing curse items that thinks searches keeping off them afresh.
ReachStop first_reads(const BotView& v, const BotMemory& m, std::uint32_t own_danger, std::uint32_t margin) {
    const Player& p = v.me;
    const bool flee_goal = m.goal.kind == BotGoalKind::Flee && m.goal.timer != 0;
    const bool last_resort = p.remote && !p.pierce && !(m.last_input & input::kDetonate);
    ReachStop stop;
    if (own_danger == kNever && !flee_goal && !last_resort) {
        if (has_goal(m)) stop.cell = GridCell{m.goal.col, m.goal.row};
        return stop;  // without a goal it chooses one: the whole reach
    }
    if (flee_goal) stop.cell = GridCell{m.goal.col, m.goal.row};
    if (own_danger != kNever) {
        // Not fleeing takes a safe cell reached before own_danger - spc - margin.
        const std::uint64_t lead = std::uint64_t{v.spc} + margin;
        if (own_danger <= lead + 1) return {};  // it flees whatever it finds: the whole reach
        stop.safe_below = static_cast<std::uint32_t>(own_danger - lead);
    } else if (last_resort) {
        stop.safe_below = kNever;
    }
    return stop;
}

// Fleeing: a kept escape goal that is still safe is walked to; otherwise, in
// danger, a new escape cell is chosen. None when the bot is free to think.
std::optional<std::uint8_t> fleeing(const BotView& v, const BotReach& reach, const BotHazards& hazards,
                                    bool must_flee, BotMemory& m) {
    if (m.goal.kind == BotGoalKind::Flee && m.goal.timer != 0) {
        const GridCell g{m.goal.col, m.goal.row};
        if (bot_cell_safe(reach, hazards, g)) {
            if (g != v.own || !centred(v.pos, v.speed)) return bot_path_dir(v.own, v.pos, v.speed, reach, g);
        } else if (must_flee) {
            m.goal = BotGoal{};
        }
    }
    if (!must_flee) return std::nullopt;
    const BotOthers others = bot_others(v.game, v.slot);
    const auto cell = bot_flee_cell(reach, hazards, others, v.spc);
    m.goal = cell ? BotGoal{cell->col, cell->row, kFleeGoalSteps, BotGoalKind::Flee} : BotGoal{};
    return cell ? bot_path_dir(v.own, v.pos, v.speed, reach, *cell) : kNoDir;
}

// Downed: crawl towards the teammate who can help.
std::uint8_t downed_dir(const BotView& v, BotReach& reach, bool kept_off, const BotHazards& hazards,
                        const BotZone& zone, BotMemory& m) {
    if (reach.met_curse && !kept_off) bot_keep_off_curses(v.game, v.slot, v.pos, v.speed, hazards, reach);
    m.goal = bot_teammate(v.game, v.slot, reach, hazards, zone);
    return has_goal(m) ? bot_dir_from_map(v.own, reach, {m.goal.col, m.goal.row}) : kNoDir;
}

// Thinking: the boss's advice, else a bomb here when it pays, else the goal
// kept or a new one.
BotDecision think(const BotView& v, const BotTuning& tuning, const BotWindow& window, BotReach& reach,
                  bool kept_off, const BotHazards& hazards, const BotZone& zone, BotMemory& m) {
    const Game& game = v.game;
    const Player& p = v.me;
    BotDecision d;
    if (!kept_off && reach.suspended) {
        // The search allowing curse items stopped once fleeing was settled: the one keeping off them is made.
        ReachStop stop;
        if (has_goal(m)) stop.cell = GridCell{m.goal.col, m.goal.row};
        bot_escape_path_off_curses_until(game, v.slot, v.pos, v.speed, hazards, stop, reach);
    } else if (reach.met_curse && !kept_off) {
        // Without a Curse item met, keeping off them changes nothing.
        bot_keep_off_curses(game, v.slot, v.pos, v.speed, hazards, reach);
    }
    if (game.mode == Mode::Campaign) {
        bot_finish_reach(game, v.slot, v.pos, v.speed, hazards, reach);
        // An open exit out of reach of the careful path may be reached through curses.
        std::array<GridCell, kMaxExits> exits{};
        const std::size_t n = open_exits(game, v.slot, exits);
        bool hit = n == 0;
        for (std::size_t i = 0; i < n && !hit; ++i)
            hit = exits[i] == v.own || reach.arrival_at(exits[i].col, exits[i].row) != kNever;
        if (!hit) bot_escape_path(game, v.slot, v.pos, v.speed, hazards, true, reach);
    }
    const Targets targets = target_cells(game, v.players, v.slot, window);
    const std::uint8_t range = p.curse == Curse::ShortFire ? 1 : p.fire;
    const bool may_bomb = may_bomb_here(game, p, m, v.own);

    if (p.remote && !p.pierce && !(m.last_input & input::kDetonate) &&
        bot_should_detonate(game, v.slot, targets.span()))
        d.action |= input::kDetonate;

    if (game.mode == Mode::Campaign && live_boss(game)) {
        const std::uint8_t hint_dir = bot_hint_dir(reach, hazards, v.own, v.pos, v.speed, may_bomb, d.action, m.wait,
                                                   tuning.bomb_cooldown, boss_bot_hint(game, v.slot));
        if (hint_dir != kRefusedDir) {
            m.goal = BotGoal{};
            d.dir = hint_dir;
            return d;
        }
    }

    // A bomb's value matters only to a bot that may lay one, and is worked
    // out only where its bound could make the bot lay it.
    const std::uint32_t bar = bot_bomb_threshold(game) * tuning.bomb_value_pct / 100;
    const bool at_goal = m.goal.kind == BotGoalKind::LayBomb && GridCell{m.goal.col, m.goal.row} == v.own;
    bool wants = false;
    if (may_bomb) {
        const std::int32_t bound = bomb_value_bound(game, v.own.col, v.own.row, range, p.pierce, targets.span());
        if (bound == kNoBombBound || (bound > 0 && (at_goal || static_cast<std::uint32_t>(bound) >= bar))) {
            const BombValue score = bomb_score(game, v.slot, v.own.col, v.own.row, range, p.pierce, targets.span(), 0);
            wants = score.value > 0 && (at_goal || static_cast<std::uint32_t>(score.value) >= bar);
        }
    }
    if (may_bomb && !wants && tuning.trap_check) wants = bot_traps_opponent(game, v.slot, v.own.col, v.own.row, range, p.pierce);
    const bool laid = wants && (bot_plan(game, v.slot, v.pos, v.speed, range, p.pierce, window) ||
                                bot_bomb_roll(game, v.slot, v.own, targets.span(), tuning.roll_handicap));
    if (laid) {
        d.action |= input::kAction;
        m.wait = tuning.bomb_cooldown;
        m.goal = BotGoal{};
        return d;
    }
    if (!has_goal(m) || !bot_goal_valid(game, v.slot, v.pos, v.speed, reach, hazards, zone, m.goal)) {
        bot_finish_reach(game, v.slot, v.pos, v.speed, hazards, reach);
        BotChoice choice;
        choice.reach = &reach;
        choice.hazards = &hazards;
        choice.range = range;
        choice.pierce = p.pierce;
        choice.may_bomb = may_bomb;
        choice.targets = targets.span();
        choice.spc = v.spc;
        choice.zone = zone;
        m.goal = bot_decide(game, v.slot, choice);
    }
    d.dir = has_goal(m) ? bot_dir_toward(v.own, v.pos, v.speed, reach, m.goal) : kNoDir;
    if (d.dir == kNoDir) d.dir = centring_dir(v.pos, v.speed);
    return d;
}

void drive_bot_with(Game& game, const StepPlayers& players, std::uint8_t slot, bool search_fully = false);

void drive_bots_in(Game& game) {
    const StepPlayers players = read_players(game);
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (p.alive && p.bot && !p.frozen) drive_bot_with(game, players, static_cast<std::uint8_t>(s));
    }
}

}  // namespace

// The bots only write their own inputs and memories, so every blast one of
// them works out, and every tile and flame they read, holds for the others
// of this step; the blasts also for later steps while the tiles and bombs
// stay as they are.
void drive_bots(Game& game) {
    const BotStepShare step_share(game);
    const BlastCellsShare share(game, shared_blast_tiles(game));
    mark_tiles_read(game);
    drive_bots_in(game);
}

void drive_bots(Game& game, std::span<const BurningCell> burning) {
    const BotStepShare step_share(game, burning);
    const BlastCellsShare share(game, shared_blast_tiles(game));
    mark_tiles_read(game);
    drive_bots_in(game);
}

void size_bot_storage(const Game& game) {
    size_step_share(game);
    size_hazard_storage(game);
    size_decide_storage();
    size_move_storage(game);
    size_trick_storage(game);
    size_reach_storage();
}

void drive_bot(Game& game, std::uint8_t slot) { drive_bot_with(game, read_players(game), slot); }

void drive_bot_searching_fully(Game& game, std::uint8_t slot) {
    drive_bot_with(game, read_players(game), slot, true);
}

namespace {

void drive_bot_with(Game& game, const StepPlayers& players, std::uint8_t slot, bool search_fully) {
    Player& p = game.players[slot];
    BotMemory m = *p.bot;
    if (m.wait > 0) --m.wait;
    if (has_goal(m) && m.goal.timer > 0) --m.goal.timer;

    // Stunned, holding a bomb overhead or carried: no input at all.
    if (p.stun_timer != 0 || p.holding || !p.on_foot()) {
        store(p, m, 0);
        return;
    }
    const GridCell own{cell_of(p.x), cell_of(p.y)};
    const std::uint32_t speed = player_speed(game, slot, own.col, own.row);
    const BotView view{game, slot, p, Position{p.x, p.y}, own, speed, steps_per_cell(speed), players};

    if (far_idle(view)) {
        store(p, m, far_idle_input(view, m));
        return;
    }

    const BotTuning tuning = bot_tuning(game, slot);
    const BotWindow window = bot_window(game, own.col, own.row);
    // The match stays as it is until store(): the bomb plans below may reuse
    // this visit's forecasts.
    const BotForecastReuse reuse;
    BotHazards own_hazards;
    const BotHazards& hazards = bot_hazards_seen(game, slot, window, tuning, own_hazards);
    const BotZone zone = bot_zone(game, own, view.spc);
    const std::uint32_t own_danger =
        window.contains(own.col, own.row) ? hazards.danger_from[window.index(own.col, own.row)] : kNever;
    // The reach that allows curse items is read only to flee (a bot in
    // danger, or walking to its kept escape cell) and for a remote bomb's
    // last resort; otherwise the bot thinks with the reach that keeps off
    // them, which the search keeping off them makes alone.
    const bool reads_curse_reach = search_fully || own_danger != kNever ||
                                   (m.goal.kind == BotGoalKind::Flee && m.goal.timer != 0) ||
                                   (p.remote && !p.pierce && !(m.last_input & input::kDetonate));
    std::uint32_t margin = tuning.flee_margin;
    // A leader in overtime has the match to lose: it keeps twice the margin.
    if ((game.mode == Mode::Deathmatch || game.mode == Mode::GoldRush) && leading(game, p)) margin *= 2;
    // Kept from visit to visit, so that its search unsets only what the last one set.
    BotReach& reach = kept_first_reach();
    if (search_fully || p.downed())
        bot_escape_path(game, slot, view.pos, speed, hazards, reads_curse_reach, reach);
    else
        bot_escape_path_until(game, slot, view.pos, speed, hazards, reads_curse_reach,
                              first_reads(view, m, own_danger, margin), reach);
    const bool kept_off = !reads_curse_reach;

    // The soonest arrival at a cell that stays safe, or one no later than any
    // that decides what follows when the search stopped early.
    const std::uint32_t safe = reach.soonest_safe;
    const bool must_flee =
        own_danger != kNever && (safe == kNever || own_danger <= sat_add(sat_add(safe, view.spc), margin));

    BotDecision d;
    if (const auto flee = fleeing(view, reach, hazards, must_flee, m)) {
        d.dir = *flee;
    } else if (p.downed()) {
        d.dir = downed_dir(view, reach, kept_off, hazards, zone, m);
    } else {
        d = think(view, tuning, window, reach, kept_off, hazards, zone, m);
    }

    // With nowhere safe to go, a remote bomb that waits on the bot is set off.
    if (p.remote && !p.pierce && safe == kNever && !(m.last_input & input::kDetonate) && bot_waiting_remote(game, slot))
        d.action |= input::kDetonate;
    if (d.action & input::kDetonate) d.dir = kNoDir;
    store(p, m, static_cast<std::uint8_t>(d.action | dir_input(d.dir)));
}

}  // namespace

}  // namespace kestrova::core
