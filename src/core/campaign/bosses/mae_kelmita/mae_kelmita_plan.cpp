// The plan Mãe-Kelmita hands one bot: the core is hurt only by the blast the
// module delivers, at the right time, so for each module a post to wait at
// and a cell to lay the bomb on, and when to lay it so that it reaches the
// open core inside its window.
#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core::mae_plan {

namespace {

// Turns the state of the fight into one hint for one bot: go to a cell, lay a bomb, or step in a
// direction. `mae_bot_hint` first deals with bombs the bot already has down, then picks a post for
// the trick in force and compares the bomb's travel time with an estimate of when the core opens.
// `core_open_eta` makes that estimate from the phase and the rest of the cycle, and both
// `send_now` and `walk_in_time` rest on it. Nothing is kept between calls, so each hint is worked
// out afresh from the game as it stands.
struct Post {
    GridCell wait, bomb;
};
// One way to push a bomb into a cage. `push` lies on the far side of `bomb` from `cage`, so a step
// in `dir` heads through the bomb: from {4, 8} Left meets the bomb at {3, 8}, with the cage at {2,
// 8} beyond.
struct Lane {
    GridCell cage, bomb, push;
    Dir dir;
};

constexpr Lane kLanes[] = {
    {{2, 8}, {3, 8}, {4, 8}, Dir::Left},    {{2, 8}, {2, 7}, {2, 6}, Dir::Down},   {{2, 8}, {2, 9}, {2, 10}, Dir::Up},
    {{12, 8}, {11, 8}, {10, 8}, Dir::Right}, {{12, 8}, {12, 7}, {12, 6}, Dir::Down}, {{12, 8}, {12, 9}, {12, 10}, Dir::Up},
};
// Slack in steps kept at both ends of the core's window, since the opening time is only an
// estimate.
constexpr std::uint16_t kPlanMargin = 16;
constexpr std::uint16_t kFleeFuse = 40;
constexpr std::uint32_t kVentSoon = 72;
constexpr std::uint8_t kHandKind = static_cast<std::uint8_t>(MaePartKind::Hand);

// Order matters, because `pick_post` keeps the earlier post on a tie. For Gaiolas the waiting cell
// is the bomb cell itself. Termal and Ramal get their posts elsewhere, so they fall to the empty
// list here.
std::vector<Post> posts_of(Trick t) {
    switch (t) {
        case Trick::Paiol:
        case Trick::Britagem: return {{{7, 10}, {7, 9}}, {{6, 10}, {6, 9}}, {{8, 10}, {8, 9}}};
        case Trick::Cristal: return {{{4, 6}, {5, 6}}, {{10, 6}, {9, 6}}, {{6, 8}, {6, 7}}};
        case Trick::Escorada: return {{{7, 9}, {7, 8}}, {{6, 9}, {6, 8}}, {{8, 9}, {8, 8}}};
        case Trick::Alagada: return {{{7, 10}, {7, 8}}, {{6, 10}, {6, 8}}, {{8, 10}, {8, 8}}};
        case Trick::Gaiolas:
            return {{{3, 8}, {3, 8}}, {{2, 7}, {2, 7}}, {{2, 9}, {2, 9}}, {{11, 8}, {11, 8}}, {{12, 7}, {12, 7}}, {{12, 9}, {12, 9}}};
        default: return {};
    }
}

// Steps counted from laying the bomb until its effect reaches the core. Ramal does not use the
// default, as both timing checks answer for it before they ask.
std::uint16_t to_core(Trick t) {
    switch (t) {
        case Trick::Paiol: return 171;
        case Trick::Escorada: return 217;
        case Trick::Gaiolas: return 210;
        case Trick::Termal: return 194;
        case Trick::Alagada: return 225;
        default: return 150;
    }
}
std::uint16_t per_cell(Trick t) { return t == Trick::Alagada ? 40 : 24; }

std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

bool lying_bomb_on(const Game& game, GridCell c) {
    return std::any_of(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) {
        return is_live(b.state) && cell_of(b.x) == c.col && cell_of(b.y) == c.row;
    });
}

// A hand marker covers two cells by two from its own corner, and its `timer` holds the part's
// kind, not a time. A marker at {6, 8} blocks columns 6 and 7 on rows 8 and 9.
bool free_cell(const Game& game, const BossState& boss, GridCell c) {
    for (const BossMarker& m : boss.markers)
        if (m.timer == kHandKind && c.col >= m.col && c.col <= m.col + 1 && c.row >= m.row && c.row <= m.row + 1) return false;
    return std::find(boss.cells.begin(), boss.cells.end(), c) == boss.cells.end() && !lying_bomb_on(game, c);
}

// Only the bomb cell must be free, while nearness is measured to the waiting cell. Empty when each
// post is blocked or the list is empty.
std::optional<Post> pick_post(const Game& game, const BossState& boss, GridCell bot, const std::vector<Post>& posts) {
    std::optional<Post> best;
    for (const Post& p : posts) {
        if (!free_cell(game, boss, p.bomb)) continue;
        if (!best || manhattan(p.wait, bot) < manhattan(best->wait, bot)) best = p;
    }
    return best;
}

// A vent with no countdown counts as ready; otherwise it must be more than `kVentSoon` steps from
// its next turn.
bool vent_ready(const Game& game, const BossState& boss, std::int32_t col) {
    if (!free_cell(game, boss, {col, 10})) return false;
    const auto next = vent_countdown(game, col, 10);
    return !next || *next > kVentSoon;
}

std::optional<Post> pick_vent(const Game& game, const BossState& boss, GridCell bot) {
    constexpr std::int32_t kVents[] = {7, 6, 8};
    // A bot already standing on a free vent keeps it, whatever its countdown, so it isn't sent off
    // to another vent partway through.
    if (bot.row == 10 && bot.col >= 6 && bot.col <= 8 && free_cell(game, boss, bot)) return Post{{bot.col, 11}, bot};
    const auto nearest = [&](auto&& ok) -> std::optional<Post> {
        std::optional<Post> best;
        for (const std::int32_t c : kVents) {
            if (!ok(c)) continue;
            const Post p{{c, 11}, {c, 10}};
            if (!best || manhattan(p.bomb, bot) < manhattan(best->bomb, bot)) best = p;
        }
        return best;
    };
    // Two passes: first the nearest vent that is ready, then, if there is none, the nearest that
    // is merely free. Column 7 is tried first and so wins ties.
    if (auto p = nearest([&](std::int32_t c) { return vent_ready(game, boss, c); })) return p;
    return nearest([&](std::int32_t c) { return free_cell(game, boss, {c, 10}); });
}

// How long a move of the cycle takes, as the plan counts it.
std::uint32_t expected_length(const MoveDef& m, Difficulty difficulty) {
    if (const auto* x = std::get_if<move::Chuva>(&m)) return x->aviso + 26u;
    if (const auto* x = std::get_if<move::Agarrao>(&m)) return x->aviso + 26u;
    if (const auto* x = std::get_if<move::Onda>(&m)) return x->aviso + 26u;
    if (const auto* x = std::get_if<move::Jatos>(&m)) return x->aviso + 26u;
    if (const auto* x = std::get_if<move::Cristais>(&m)) return x->aviso + 44u;
    if (const auto* x = std::get_if<move::Mordida>(&m)) return x->aviso + 44u;
    if (const auto* x = std::get_if<move::BarrisCaem>(&m)) return x->aviso + 20u;
    if (const auto* x = std::get_if<move::Tiros>(&m)) return x->aviso + 20u;
    if (const auto* x = std::get_if<move::Tentaculos>(&m)) return x->aviso + 50u;
    if (const auto* x = std::get_if<move::Braco>(&m)) return x->aviso + 100u;
    if (const auto* x = std::get_if<move::Pausa>(&m)) return std::max<std::uint16_t>(scale_by_difficulty(x->duracao, difficulty), 1);
    return 0;
}

const StageModule* module_for(const BossSpec& def, Trick trick) {
    for (const StageModule& m : def.modules)
        if (m.truque == static_cast<std::uint8_t>(trick)) return &m;
    return nullptr;
}

struct Eta {
    std::uint32_t opens_in, open_for;
};
// Steps until the core opens and how long it then stays open. Empty outside the campaign, when the
// trick has no module or no core move, and in phases that give no basis for a count; callers then
// hold the bomb back.
std::optional<Eta> core_open_eta(const Game& game, const BossState& boss, const BossSpec& def) {
    if (game.mode != Mode::Campaign) return std::nullopt;
    const StageModule* module = module_for(def, mae_trick_in_force(boss));
    if (!module) return std::nullopt;
    const auto at = def.moves.find(module->nucleo);
    const auto* core = at == def.moves.end() ? nullptr : std::get_if<move::Nucleo>(&at->second);
    if (!core) return std::nullopt;
    const BossPhase& ph = boss.phase;
    switch (ph.kind) {
        case BossPhaseKind::Crack: return Eta{ph.ticks, core->duracao};
        case BossPhaseKind::Core: return Eta{0, ph.ticks};
        case BossPhaseKind::Shift:
        case BossPhaseKind::Molt:
        case BossPhaseKind::Carts: return std::nullopt;
        default: break;
    }
    // Only these phases have ticks that count toward the sum; in others the current move adds
    // nothing.
    const bool counted = ph.kind == BossPhaseKind::Pause || ph.kind == BossPhaseKind::Arm || mae_strike_point(ph.kind);
    std::uint32_t sum = counted ? ph.ticks : 0;
    const std::vector<std::string> cycle = build_cycle(boss, def);
    const auto* level = mode_as<LevelState>(game);
    const Difficulty difficulty = level ? level->difficulty : Difficulty::Normal;
    // Starts after the current move, whose remaining ticks are already in `sum`. With 20 ticks
    // left and one Mordida of `aviso` 60 to come, the sum is 20 + 104 = 124, and the core's own
    // `aviso` goes on top.
    for (std::size_t i = std::size_t{boss.cycle} + 1; i < cycle.size(); ++i) {
        const auto m = def.moves.find(cycle[i]);
        if (m != def.moves.end()) sum += expected_length(m->second, difficulty);
    }
    return Eta{core->aviso + sum, core->duracao};
}

bool ceiling_or_hands_to_come(const BossState& boss, const BossSpec& def) {
    const BossPhase& ph = boss.phase;
    // The 26 matches the tail `expected_length` adds after the warning of these two moves, so a
    // move already down to that tail no longer holds the bomb back.
    if ((ph.kind == BossPhaseKind::Rain || ph.kind == BossPhaseKind::Grab) && ph.ticks > 26) return true;
    const std::vector<std::string> cycle = build_cycle(boss, def);
    for (std::size_t i = std::size_t{boss.cycle} + 1; i < cycle.size(); ++i) {
        const auto m = def.moves.find(cycle[i]);
        if (m != def.moves.end() &&
            (std::holds_alternative<move::Chuva>(m->second) || std::holds_alternative<move::Agarrao>(m->second)))
            return true;
    }
    return false;
}

// Either end of a pair identifies it, and the first match decides. The cages may sit in the first
// or second trick state, so both are looked at.
bool cage_at_rest(const Game& game, GridCell lower) {
    const auto* cages = std::get_if<trick_state::Gaiolas>(&game.trick_state);
    if (!cages) cages = std::get_if<trick_state::Gaiolas>(&game.second_trick_state);
    if (!cages) return false;
    for (const CagePair& p : cages->cages)
        if (p.end_a == lower || p.end_b == lower)
            return std::holds_alternative<cage_rider::Empty>(p.rider) && p.travel == 0 && p.closing == 0 &&
                   p.cooldown == 0 && !p.jammed;
    return false;
}

// Whether a bomb laid this step would reach the open core. For Paiol, 171 steps against a core
// opening in 100 passes the early test, as 171 is at least 116; the core must then stay open 87
// steps or more, since 100 + 87 = 187 = 171 + 16.
bool send_now(const Game& game, const BossState& boss, const BossSpec& def, Trick trick, GridCell bomb) {
    const BossPhase& ph = boss.phase;
    if (trick == Trick::Ramal) {
        const auto e = static_cast<std::uint16_t>(ph.total - ph.ticks);
        // Comes to true for the first 31 steps of the phase, `e` from 0 to 30.
        if (ph.kind == BossPhaseKind::Core) return e + 60 - 18 < 73;
        // The cast makes an early `e` wrap to a large number and fail: 10 - 18 becomes 65528. So
        // the test holds for `e` from 18 to 90 and needs no separate lower bound.
        if (ph.kind == BossPhaseKind::Crack) return static_cast<std::uint16_t>(e - 18) < 73;
        return false;
    }
    if (trick == Trick::Gaiolas && !cage_at_rest(game, bomb.col < 7 ? GridCell{2, 8} : GridCell{12, 8})) return false;
    if (ceiling_or_hands_to_come(boss, def)) return false;
    const auto eta = core_open_eta(game, boss, def);
    if (!eta) return false;
    const std::uint32_t t = to_core(trick);
    return t >= eta->opens_in + kPlanMargin && eta->opens_in + eta->open_for >= t + kPlanMargin;
}

// Tells the bot when to leave its waiting cell, so that it doesn't stand on the bomb cell too
// early. Three cells away for Paiol, `reach` is 171 + 72 = 243, so it sets out once the core is
// due in 227 steps or fewer.
bool walk_in_time(const Game& game, const BossState& boss, const BossSpec& def, Trick trick, GridCell bot, GridCell bomb) {
    if (trick == Trick::Ramal)
        return boss.phase.kind == BossPhaseKind::Crack || (boss.phase.kind == BossPhaseKind::Carts && boss.phase.ticks < 16);
    const auto eta = core_open_eta(game, boss, def);
    if (!eta) return false;
    const std::uint32_t t = to_core(trick), reach = t + per_cell(trick) * static_cast<std::uint32_t>(manhattan(bot, bomb));
    if (reach < eta->opens_in + kPlanMargin) return false;
    return eta->opens_in + eta->open_for >= t + kPlanMargin;
}

// The 255 fills the place where a step hint carries its direction.
BotHint go_to(GridCell c) { return BotHint{kHintGoTo, 255, c}; }

}  // namespace

}  // namespace kestrova::core::mae_plan

namespace kestrova::core {

std::optional<BotHint> mae_bot_hint(const Game& game, const BossState& boss, const BossSpec& def, std::uint8_t slot) {
    using namespace mae_plan;
    // Only the first bot that is alive and not downed gets a plan; if it goes down, the next one
    // in player order takes over on the following call.
    const auto planner = std::find_if(game.players.begin(), game.players.end(),
                                      [](const Player& p) { return p.alive && !p.downed() && p.is_bot(); });
    if (planner == game.players.end() || static_cast<std::size_t>(planner - game.players.begin()) != slot) return std::nullopt;
    if (boss.invulnerable > 0 || boss.phase.kind == BossPhaseKind::Molt) return std::nullopt;
    // During a shift the plan is already made for the trick to come. The counter is capped at 8
    // before the cast to keep a larger value out of the enum.
    const Trick trick = boss.phase.kind == BossPhaseKind::Shift
                            ? static_cast<Trick>(std::min<std::uint16_t>(boss.counters[kMaePendingTrick], 8))
                            : mae_trick_in_force(boss);
    const Player& bot = *planner;
    const GridCell at{cell_of(bot.x), cell_of(bot.y)};
    std::vector<const Bomb*> mine;
    for (const Bomb& b : game.bombs)
        if (b.owner == slot && !b.barrel) mine.push_back(&b);
    GridCell flee = at.col < 8 ? GridCell{2, 10} : GridCell{12, 10};
    if (trick == Trick::Ramal) flee = at.col < 8 ? GridCell{4, 8} : GridCell{10, 8};
    // While a bomb of its own is down the bot lays no other: it pushes that bomb toward a cage or
    // keeps clear of it.
    if (!mine.empty()) {
        if (trick == Trick::Gaiolas)
            for (const Lane& lane : kLanes)
                for (const Bomb* b : mine) {
                    const bool resting = std::holds_alternative<bomb_state::Lying>(b->state) ||
                                         std::holds_alternative<bomb_state::Conveyed>(b->state);
                    if (!resting || cell_of(b->x) != lane.bomb.col || cell_of(b->y) != lane.bomb.row) continue;
                    // Comes before the push, so a bot already in place still leaves when the fuse
                    // runs short.
                    if (b->fuse < kFleeFuse) return go_to(flee);
                    if (at == lane.push) return BotHint{kHintStep, static_cast<std::uint8_t>(lane.dir), {}};
                    return go_to(lane.push);
                }
        return go_to(flee);
    }
    std::optional<Post> post;
    switch (trick) {
        case Trick::Ramal:
            if (free_cell(game, boss, {5, 6})) post = Post{{5, 7}, {5, 6}};
            break;
        case Trick::Termal: post = pick_vent(game, boss, at); break;
        case Trick::Galeria: break;
        default: post = pick_post(game, boss, at, posts_of(trick)); break;
    }
    // Galeria ends here without a hint, as does a trick whose bomb cells are all taken.
    if (!post) return std::nullopt;
    // Must precede the timing checks, which have no estimate during a shift; the bot uses the time
    // to reach its waiting cell.
    if (boss.phase.kind == BossPhaseKind::Shift) return go_to(post->wait);
    if (send_now(game, boss, def, trick, post->bomb))
        return at == post->bomb ? BotHint{kHintBomb, 255, {}} : go_to(post->bomb);
    // A bot on the bomb cell may be told to go to that same cell, which holds it there until
    // `send_now` agrees.
    return go_to(walk_in_time(game, boss, def, trick, at, post->bomb) ? post->bomb : post->wait);
}

}  // namespace kestrova::core
