// The steam salamander's plan for one bot. Ordinary bombing never reaches
// its rear edge; dynamite a vent throws over the body into the niche does,
// while it is cold. So the first living bot stands beside the vent of the
// perch where the next cold window opens, steps on it and lays dynamite
// when a drop now would be thrown in time and burst inside the window.
#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/salamandra/salamandra_brain.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core::salamandra {

namespace {

constexpr std::uint32_t kLayToBurst = 194;  // dynamite laid on a perch vent bursts in the niche this late
// With 8 steps kept clear at both ends, a window shorter than 16 steps accepts no drop at all.
constexpr std::uint32_t kBurstMargin = 8;   // inside the window by this much at either end
constexpr std::uint32_t kThrowSoonest = 80; // the vent must throw it between these steps after it is laid
constexpr std::uint32_t kThrowLatest = 142;
constexpr std::uint32_t kLookAhead = 55;
// One step more than kThrowSoonest: with fewer than 80 steps to the eruption, fresh dynamite has
// to count on a later one, so waiting on the vent for this one gains nothing.
constexpr std::uint32_t kLeaveVent = 81;    // a bot waiting on the vent steps off before it erupts
constexpr std::uint32_t kMovesAhead = 12;
constexpr std::uint32_t kUnknownMoveSteps = 60;
constexpr std::uint32_t kSideCells = 2;

BotHint go_to(GridCell c) { return BotHint{kHintGoTo, 255, c}; }

std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

}  // namespace

// Walks the stage's cycle on from the current phase, adding up the steps of the moves until it
// meets an Esfria and moving one perch on for each Salto it passes. Crouching with 20 steps left,
// voo 40 and pouso 15 gives 75 steps when Esfria comes next, and 165 when a Sopro with aviso 30
// and sopro 60 lies between. Phases the switch does not list give no forecast.
std::optional<CoolingForecast> cooling_forecast(const BossState& boss, const BossSpec& def) {
    const std::size_t perches = def.postos.size();
    if (perches < 2) return std::nullopt;
    const std::vector<std::string>* cycle = stage_cycle(boss, def);
    if (!cycle || cycle->empty()) return std::nullopt;
    const std::uint32_t o = static_cast<std::uint32_t>(cycle->size());
    // k may run past the end of the cycle and wraps round; a name missing from the moves gives
    // null, which the loop below counts as 60 steps.
    const auto move_at = [&](std::uint32_t k) -> const MoveDef* {
        const auto at = def.moves.find((*cycle)[k % o]);
        return at == def.moves.end() ? nullptr : &at->second;
    };
    const std::uint32_t p = boss.counters[kPerch] < perches ? boss.counters[kPerch] : boss.counters[kPerch] % perches;
    const std::uint8_t t = boss.cycle;
    const auto* salto = move_at(t) ? std::get_if<move::Salto>(move_at(t)) : nullptr;
    const std::uint32_t flight = salto ? salto->voo : 0, recovery = salto ? salto->pouso : 0;
    const std::uint32_t left = boss.phase.ticks;
    // on_hurt sets the cycle to 255 on a change of stage; narrowing 255 + 1 to eight bits gives 0,
    // the new stage's first move.
    const auto next = static_cast<std::uint8_t>(t + 1);
    std::uint32_t until = left, perch = p;
    std::uint8_t from = next;
    bool jumping = false;
    switch (boss.phase.kind) {
        case BossPhaseKind::Cold: return CoolingForecast{p, 0, boss.phase.ticks, true};
        // While it crouches or leaps the perch counter is read as the perch it left, so the
        // landing perch is one further on. In Land the counter is read as already moved.
        case BossPhaseKind::Crouch:
            until = left + flight + recovery;
            perch = static_cast<std::uint32_t>((p + 1) % perches);
            jumping = true;
            break;
        case BossPhaseKind::Leap:
            until = left + recovery;
            perch = static_cast<std::uint32_t>((p + 1) % perches);
            jumping = true;
            break;
        case BossPhaseKind::Land: jumping = true; break;
        case BossPhaseKind::Pause:
            // A start that failed is tried again, so the walk begins at the same move instead of
            // the next.
            if (boss.counters[kRetries] != 0) from = t;
            break;
        case BossPhaseKind::Breath:
        case BossPhaseKind::Steam:
        case BossPhaseKind::Heat: break;
        default: return std::nullopt;
    }
    const MoveDef* first = move_at(from);
    // True when the jump under way leads straight into the cold window. good_vent_drop refuses a
    // forecast without it, so the bot waits beside the vent through the earlier moves.
    const bool imminent = jumping && first && std::holds_alternative<move::Esfria>(*first);
    // The bound matters for a cycle without an Esfria, which would otherwise be walked round for
    // ever.
    for (std::uint32_t k = 0; k < kMovesAhead; ++k) {
        const MoveDef* m = move_at(std::uint32_t{from} + k);
        if (!m) {
            until += kUnknownMoveSteps;
        } else if (const auto* cold = std::get_if<move::Esfria>(m)) {
            return CoolingForecast{perch, until, cold->duracao, imminent};
        } else if (const auto* wait = std::get_if<move::Pausa>(m)) {
            until += wait->duracao;
        } else if (const auto* leap = std::get_if<move::Salto>(m)) {
            until += std::uint32_t{leap->aviso} + leap->voo + leap->pouso;
            perch = static_cast<std::uint32_t>((perch + 1) % perches);
        } else if (const auto* breath = std::get_if<move::Sopro>(m)) {
            until += std::uint32_t{breath->aviso} + breath->sopro;
        } else if (const auto* balls = std::get_if<move::Bolas>(m)) {
            until += std::uint32_t{balls->aviso} + 2;
        } else {
            until += kUnknownMoveSteps;
        }
    }
    return std::nullopt;
}

bool open_floor_cell(const Game& game, const BossState& boss, GridCell cell) {
    // This test must stay first, because the tile lookup below indexes the grid with the same
    // coordinates.
    if (!in_grid(game, cell.col, cell.row)) return false;
    if (game.tiles[cell_index(game, cell.col, cell.row)].kind != TileKind::Floor) return false;
    // boss_covers_cell is asked directly because covers() answers false during a leap.
    return !boss_covers_cell(boss, cell.col, cell.row) && !bomb_at(game, cell.col, cell.row);
}

// Checks the burst against the window, then the throw against the vent's clock. For a window
// opening in 200 steps and lasting 100, t = 14 bursts at 208, the earliest allowed, and t = 98
// bursts at 292, the latest. The sums are 64-bit so that large step counts cannot wrap.
bool good_vent_drop(const CoolingForecast& forecast, std::uint32_t countdown, std::uint32_t period, std::uint32_t t) {
    if (!forecast.imminent) return false;
    const std::uint64_t burst = std::uint64_t{t} + kLayToBurst, opens = forecast.until;
    if (burst < opens + kBurstMargin || opens + forecast.length < burst + kBurstMargin) return false;
    // A period of 0 counts as 1, or the rounding below would divide by zero.
    const std::uint64_t first = std::max<std::uint32_t>(countdown, 1), every = std::max<std::uint32_t>(period, 1);
    const std::uint64_t soonest = std::uint64_t{t} + kThrowSoonest;
    // The first eruption at or after soonest. With t = 0, a countdown of 30 and a period of 60
    // give 90, within the 142 allowed; a period of 480 gives 510 and the drop is refused.
    const std::uint64_t throws = first >= soonest ? first : first + (soonest - first + every - 1) / every * every;
    return throws <= std::uint64_t{t} + kThrowLatest;
}

bool good_vent_drop_within(const CoolingForecast& forecast, std::uint32_t countdown, std::uint32_t period) {
    // Starts at 1 because bot_hint tests a drop right now by itself beforehand.
    for (std::uint32_t t = 1; t <= kLookAhead; ++t)
        if (good_vent_drop(forecast, countdown, period, t)) return true;
    return false;
}

std::optional<BotHint> SalamandraBrain::bot_hint(const Game& game, const BossState& boss, const BossSpec& def,
                                                 std::uint8_t slot) const {
    const auto first_bot = std::find_if(game.players.begin(), game.players.end(),
                                        [](const Player& p) { return p.alive && p.is_bot(); });
    // One bot at a time carries the plan; once it is dead, the next living bot in player order
    // gets the hints.
    if (first_bot == game.players.end() || first_bot->slot != slot) return std::nullopt;
    const Player& bot = *first_bot;
    const std::optional<CoolingForecast> f = cooling_forecast(boss, def);
    if (!f) return std::nullopt;
    const std::vector<Perch> perches = perch_list(trick_grid(game), def);
    // The forecast counts all entries of postos while perch_list leaves out those without a vent,
    // so the index can lie past the end of the list.
    if (f->perch >= perches.size()) return std::nullopt;
    const Perch& perch = perches[f->perch];
    const GridCell v = perch.vent;
    const bool across = perch.facing == Dir::Up || perch.facing == Dir::Down;
    const std::int32_t side = static_cast<std::int32_t>(kSideCells);
    // The waiting cells lie to the sides of the vent, off the line between body and vent. A vent
    // at (7, 5) with facing Down gives (9, 5) and (5, 5); the nearer open one wins, a tie goes to
    // the first, and with neither open the bot waits on the vent itself.
    const GridCell a = across ? GridCell{v.col + side, v.row} : GridCell{v.col, v.row + side};
    const GridCell b = across ? GridCell{v.col - side, v.row} : GridCell{v.col, v.row - side};
    const GridCell here{cell_of(bot.x), cell_of(bot.y)};
    GridCell stand = v;
    if (open_floor_cell(game, boss, a))
        stand = open_floor_cell(game, boss, b) && manhattan(b, here) < manhattan(a, here) ? b : a;
    else if (open_floor_cell(game, boss, b))
        stand = b;

    const bool bomb_out = std::any_of(game.bombs.begin(), game.bombs.end(),
                                      [&](const Bomb& x) { return x.owner == bot.slot && !x.barrel; });
    // With a bomb of its own still out, the bot keeps beside the vent and lays no second one.
    if (bomb_out) return go_to(stand);
    const std::optional<std::uint32_t> countdown = vent_countdown(game, v.col, v.row);
    if (!countdown) return std::nullopt;
    const std::uint32_t c = *countdown, period = vent_timing(game).period;
    if (here == v) {
        if (good_vent_drop(*f, c, period, 0)) return BotHint{kHintBomb, 255, {}};
        // A good drop is coming but not yet due: the bot holds its place while the eruption is at
        // least 81 steps away, else it steps off.
        if (good_vent_drop_within(*f, c, period) && c >= kLeaveVent) return go_to(v);
        return go_to(stand);
    }
    // Testing 55 steps ahead sends the bot off early, so that it has time to walk on to the vent
    // before the drop is due.
    if (good_vent_drop(*f, c, period, kLookAhead) || good_vent_drop(*f, c, period, 0)) return go_to(v);
    return go_to(stand);
}

}  // namespace kestrova::core::salamandra
