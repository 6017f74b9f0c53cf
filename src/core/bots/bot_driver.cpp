#include "core/bots/bot_driver.hpp"

#include <algorithm>
#include <array>

#include "core/bots/bomb_score.hpp"
#include "core/bots/bot_decide.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/speed.hpp"
#include "core/modes/br_zone.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {

namespace {

constexpr std::array<GridCell, 4> kDeposit{{{7, 5}, {7, 7}, {6, 6}, {8, 6}}};
constexpr std::size_t kMaxTargets = 64;

struct Targets {
    std::array<GridCell, kMaxTargets> cells{};
    std::size_t count = 0;
    std::span<const GridCell> span() const { return {cells.data(), count}; }
};

Targets target_cells(const Game& game, std::uint8_t slot, const BotWindow& window) {
    Targets t;
    const Player& me = game.players[slot];
    for (const Player& p : game.players) {
        if (p.slot == slot || !p.alive || p.protect_timer != 0 || !present(p) || p.team == me.team) continue;
        const GridCell c{cell_of(p.x), cell_of(p.y)};
        if (window.contains(c.col, c.row) && t.count < kMaxTargets) t.cells[t.count++] = c;
    }
    if (game.mode == Mode::Campaign)
        t.count += hostile_cells(game, std::span<GridCell>{t.cells.data() + t.count, kMaxTargets - t.count});
    return t;
}

bool human_near(const Game& game, GridCell own) {
    return std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
        return p.alive && !p.bot && std::max(std::abs(cell_of(p.x) - own.col), std::abs(cell_of(p.y) - own.row)) <= 18;
    });
}

std::size_t alive_count(const Game& game) {
    return static_cast<std::size_t>(std::count_if(game.players.begin(), game.players.end(), [](const Player& p) { return p.alive; }));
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
        if (moving || (phase.phase == ZonePhaseKind::Waiting && left <= 1800 + 2 * d * spc)) z.rect = *next;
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
        if (carrying && std::find(kDeposit.begin(), kDeposit.end(), own) != kDeposit.end()) return false;
    }
    if (me.curse == Curse::NoBombs) return false;
    if (own_live_bombs(game.bombs, me) >= me.bombs) return false;
    const TileKind k = tile_at(game, own.col, own.row).kind;
    if (k != TileKind::Floor && k != TileKind::Gold) return false;
    if (!is_not_cage_cell(game, own.col, own.row)) return false;
    if (bomb_at(game, own.col, own.row)) return false;
    if (m.wait != 0 || (m.last_input & input::kAction)) return false;
    return !(game.mode == Mode::BattleRoyale && game.round_steps < 300);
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

}  // namespace

void drive_bots(Game& game) {
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (p.alive && p.bot && !p.frozen) drive_bot(game, static_cast<std::uint8_t>(s));
    }
}

void drive_bot(Game& game, std::uint8_t slot) {
    Player& p = game.players[slot];
    BotMemory m = *p.bot;
    if (m.wait > 0) --m.wait;
    if (has_goal(m) && m.goal.timer > 0) --m.goal.timer;

    if (p.stun_timer != 0 || p.holding || !p.on_foot()) {
        store(p, m, 0);
        return;
    }
    const Position pos{p.x, p.y};
    const GridCell own{cell_of(p.x), cell_of(p.y)};
    const std::uint32_t speed = player_speed(game, slot, own.col, own.row);
    const std::uint32_t spc = steps_per_cell(speed);

    if (game.mode == Mode::BattleRoyale && (game.round_steps + slot) % 4 != 0 && alive_count(game) >= 9 &&
        !human_near(game, own)) {
        std::uint8_t in = 0;
        if (!has_goal(m)) {
            in = p.downed() ? 0 : dir_input(centring_dir(pos, speed));
        } else if (GridCell{m.goal.col, m.goal.row} != own) {
            in = m.last_input & input::kDirs;
        } else if (!p.downed()) {
            if (is_dig(m.goal.kind)) {
                BotReach none;
                none.window = {};
                in = dir_input(bot_dir_toward(own, pos, speed, none, m.goal));
            } else {
                in = dir_input(centring_dir(pos, speed));
            }
        }
        store(p, m, in);
        return;
    }

    const BotTuning tuning = bot_tuning(game, slot);
    const BotWindow window = bot_window(game, own.col, own.row);
    // The match stays as it is until store(): the bomb plans below may reuse
    // this visit's forecasts.
    const BotForecastReuse reuse;
    BotHazards hazards;
    bot_hazards(game, slot, BotBombPlan::none(), window, tuning, hazards);
    const BotZone zone = bot_zone(game, own, spc);
    BotReach reach;
    bot_escape_path(game, slot, pos, speed, hazards, true, reach);

    const std::uint32_t own_danger = window.contains(own.col, own.row) ? hazards.danger_from[window.index(own.col, own.row)] : kNever;
    std::uint32_t safe = kNever;
    for (std::size_t i = 0; i < window.size(); ++i) {
        if (reach.arrive[i] != 0 && reach.arrive[i] != kNever && hazards.safe(i)) safe = std::min(safe, reach.arrive[i]);
    }
    std::uint32_t margin = tuning.flee_margin;
    if ((game.mode == Mode::Deathmatch || game.mode == Mode::GoldRush) && leading(game, p)) margin *= 2;
    const bool must_flee = own_danger != kNever && (safe == kNever || own_danger <= sat_add(sat_add(safe, spc), margin));

    std::uint8_t dir = kNoDir;
    std::uint8_t action = 0;
    const BotOthers others = bot_others(game, slot);

    enum class Next { Flee, Think, Compose };
    Next next = must_flee ? Next::Flee : Next::Think;
    if (m.goal.kind == BotGoalKind::Flee && m.goal.timer != 0) {
        const GridCell g{m.goal.col, m.goal.row};
        const bool good = bot_cell_safe(reach, hazards, g);
        if (good) {
            if (g != own || !centred(pos, speed)) {
                dir = bot_path_dir(own, pos, speed, reach, g);
                next = Next::Compose;
            }
        } else if (must_flee) {
            m.goal = BotGoal{};
        }
    }
    if (next == Next::Flee) {
        const auto cell = bot_flee_cell(reach, hazards, others, spc);
        m.goal = cell ? BotGoal{cell->col, cell->row, 240, BotGoalKind::Flee} : BotGoal{};
        if (cell) dir = bot_path_dir(own, pos, speed, reach, *cell);
        next = Next::Compose;
    }

    if (next == Next::Think && p.downed()) {
        if (reach.met_curse) bot_escape_path(game, slot, pos, speed, hazards, false, reach);
        m.goal = bot_teammate(game, slot, reach, hazards, zone);
        if (has_goal(m)) dir = bot_dir_from_map(own, reach, {m.goal.col, m.goal.row});
        next = Next::Compose;
    }

    if (next == Next::Think) {
        // Without a Curse item met, keeping off them changes nothing.
        if (reach.met_curse) bot_escape_path(game, slot, pos, speed, hazards, false, reach);
        if (game.mode == Mode::Campaign) {
            std::array<GridCell, 16> exits{};
            const std::size_t n = open_exits(game, slot, exits);
            bool hit = n == 0;
            for (std::size_t i = 0; i < n && !hit; ++i) hit = exits[i] == own || reach.arrival_at(exits[i].col, exits[i].row) != kNever;
            if (!hit) bot_escape_path(game, slot, pos, speed, hazards, true, reach);
        }
        const Targets targets = target_cells(game, slot, window);
        const std::uint8_t range = p.curse == Curse::ShortFire ? 1 : p.fire;
        const bool may_bomb = may_bomb_here(game, p, m, own);

        if (p.remote && !p.pierce && !(m.last_input & input::kDetonate) && bot_should_detonate(game, slot, targets.span()))
            action |= input::kDetonate;

        std::uint8_t hint_dir = kRefusedDir;
        if (game.mode == Mode::Campaign && live_boss(game)) {
            hint_dir = bot_hint_dir(reach, hazards, own, pos, speed, may_bomb, action, m.wait, tuning.bomb_cooldown,
                                    boss_bot_hint(game, slot));
        }
        if (hint_dir != kRefusedDir) {
            m.goal = BotGoal{};
            dir = hint_dir;
        } else {
            const BombValue score = bomb_score(game, slot, own.col, own.row, range, p.pierce, targets.span(), 0);
            const std::uint32_t bar = bot_bomb_threshold(game) * tuning.bomb_value_pct / 100;
            const bool at_goal = m.goal.kind == BotGoalKind::LayBomb && GridCell{m.goal.col, m.goal.row} == own;
            bool wants = may_bomb && score.value > 0 && (at_goal || static_cast<std::uint32_t>(score.value) >= bar);
            if (may_bomb && !wants && tuning.trap_check) wants = bot_traps_opponent(game, slot, own.col, own.row, range, p.pierce);
            bool laid = false;
            if (wants) {
                laid = bot_plan(game, slot, pos, speed, range, p.pierce, window) ||
                       bot_bomb_roll(game, slot, own, targets.span(), tuning.roll_handicap);
            }
            if (laid) {
                action |= input::kAction;
                m.wait = tuning.bomb_cooldown;
                m.goal = BotGoal{};
                dir = kNoDir;
            } else {
                if (!has_goal(m) || !bot_goal_valid(game, slot, pos, speed, reach, hazards, zone, m.goal)) {
                    BotChoice choice;
                    choice.reach = &reach;
                    choice.hazards = &hazards;
                    choice.range = range;
                    choice.pierce = p.pierce;
                    choice.may_bomb = may_bomb;
                    choice.targets = targets.span();
                    choice.spc = spc;
                    choice.zone = zone;
                    m.goal = bot_decide(game, slot, choice);
                }
                dir = has_goal(m) ? bot_dir_toward(own, pos, speed, reach, m.goal) : kNoDir;
                if (dir == kNoDir) dir = centring_dir(pos, speed);
            }
        }
    }

    if (p.remote && !p.pierce && safe == kNever && !(m.last_input & input::kDetonate) && bot_waiting_remote(game, slot))
        action |= input::kDetonate;
    if (action & input::kDetonate) dir = kNoDir;
    store(p, m, static_cast<std::uint8_t>(action | dir_input(dir)));
}

}  // namespace kestrova::core
