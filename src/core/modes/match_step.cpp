/*
 * Moves a match on by one step and decides when a round or the match ends. In the phases that
 * play, step runs tick first, then decide reads the new state without changing it, and apply
 * writes the decision into the phase and the event list. A Grace outcome takes longer: play goes
 * on in RoundEnding until its timer runs out, and settle_grace then finds the winner from the
 * state of that moment. The other timed phases count down in step and lead to play, a new round or
 * MatchOver, which step never leaves.
 */
#include "core/modes/match_step.hpp"

#include <algorithm>
#include <array>

#include "base/check.hpp"
#include "core/arena/round.hpp"
#include "core/game/deaths.hpp"
#include "core/game/tick.hpp"
#include "core/modes/br_zone.hpp"
#include "core/modes/standings.hpp"

namespace kestrova::core {

namespace {

enum class Outcome { None, Grace, RoundOverNoWinner, Overtime, TimeUp, LevelCleared, LevelFailed };

// What decide found. The winner stays empty for a draw and for outcomes that name nobody yet, such
// as Grace.
struct Decision {
    Outcome outcome = Outcome::None;
    std::optional<std::uint8_t> winner;
};

// Used in the phases that do not run tick, TimeUp and RoundOver. The count stops at 65535 instead
// of wrapping.
void count_dead_steps(Game& game) {
    for (Player& p : game.players) {
        if (!p.alive && p.dead_steps < 65535) ++p.dead_steps;
    }
}

// End rule shared by deathmatch and gold rush. With time_secs 120 the limit is step 7200: a sole
// leader wins there, while a tie starts overtime. In overtime the same test runs each step, so the
// first sole leader wins at once, and a tie still standing at step 7200 + 3600 = 10800 ends
// without a winner.
Decision timed_by_leaders(const Game& game, std::span<const std::int32_t> scores) {
    const std::uint32_t limit = static_cast<std::uint32_t>(game.rules.time_secs) * 60;
    if (game.round_steps < limit) return {};
    // One leader wins; several play on. Counted in place, as the step takes nothing from the heap.
    const std::size_t n = std::min(game.players.size(), scores.size());
    if (n != 0) {
        const std::int32_t top =
            *std::max_element(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n));
        // The search runs over the whole span but stops within the first n entries, since top was
        // taken from them.
        const auto first = std::find(scores.begin(), scores.end(), top) - scores.begin();
        if (std::count(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n), top) == 1)
            return {Outcome::TimeUp, static_cast<std::uint8_t>(first)};
    }
    // The phase tells the first tied step from later ones, so overtime is entered once.
    if (game.phase.kind == PhaseKind::Playing) return {Outcome::Overtime, std::nullopt};
    if (game.round_steps >= limit + kOvertimeSteps) return {Outcome::TimeUp, std::nullopt};
    return {};
}

Decision decide(const Game& game) {
    const std::size_t n = game.players.size();
    const std::uint32_t limit = static_cast<std::uint32_t>(game.rules.time_secs) * 60;
    switch (game.mode) {
        case Mode::Classic: {
            const auto alive = std::count_if(game.players.begin(), game.players.end(), [](const Player& p) { return p.alive; });
            // A single player may play on alone until dead or out of time; with two or more, one
            // survivor is enough to end the round. No winner is named yet, because the survivor
            // can still die during the grace steps.
            if (n == 0 || alive == 0 || (n != 1 && alive == 1)) return {Outcome::Grace, std::nullopt};
            // With sudden death on, the clock does not end the round; deaths alone do.
            if (game.rules.sudden_death) return {};
            if (game.round_steps >= limit) return {Outcome::RoundOverNoWinner, std::nullopt};
            return {};
        }
        case Mode::Deathmatch: {
            KESTROVA_CHECK(n <= 4, "deathmatch with more than four players");
            return timed_by_leaders(game, std::get<DeathmatchState>(game.mode_state).counters);
        }
        case Mode::GoldRush: {
            KESTROVA_CHECK(n <= 4, "gold rush with more than four players");
            return timed_by_leaders(game, std::get<GoldRushState>(game.mode_state).banked);
        }
        case Mode::Paint: {
            KESTROVA_CHECK(n <= 4, "paint with more than four players");
            if (game.round_steps < limit) return {};
            const auto& counts = std::get<PaintState>(game.mode_state).counts;
            std::optional<std::uint8_t> best;
            bool tie = false;
            for (std::size_t s = 0; s < n; ++s) {
                // A new best clears the tie, since a tie below it no longer matters: counts 9, 9,
                // 12 give slot 2, while 5, 9, 9 leave the tie set and give no winner. Paint has no
                // overtime.
                if (!best || counts[s] > counts[*best]) {
                    best = static_cast<std::uint8_t>(s);
                    tie = false;
                } else if (counts[s] == counts[*best]) {
                    tie = true;
                }
            }
            return {Outcome::TimeUp, tie ? std::nullopt : best};
        }
        case Mode::BattleRoyale: {
            const std::uint32_t size = game.rules.team_size;
            std::size_t sides = n, standing = 0;
            if (size >= 2) {
                // Rounds up so that an incomplete team still counts as a side: 5 players in teams
                // of 2 give (5 + 2 - 1) / 2 = 3.
                sides = (n + size - 1) / size;
                standing = alive_team_count(game);
            } else {
                standing = static_cast<std::size_t>(
                    std::count_if(game.players.begin(), game.players.end(), [](const Player& p) { return p.alive; }));
            }
            // A match that began with a single side does not end here, or it would be over on its
            // first step.
            if (sides >= 2 && standing <= 1) return {Outcome::Grace, std::nullopt};
            return {};
        }
        case Mode::Campaign: {
            const auto& level = std::get<LevelState>(game.mode_state);
            if (level.outcome == kLevelCleared) return {Outcome::LevelCleared, std::uint8_t{0}};
            if (level.outcome == kLevelFailed) return {Outcome::LevelFailed, std::nullopt};
            return {};
        }
    }
    return {};
}

void apply(Game& game, const Decision& d) {
    switch (d.outcome) {
        case Outcome::None: break;
        case Outcome::Grace: game.phase = Phase::round_ending(kGraceSteps); break;
        case Outcome::RoundOverNoWinner:
            game.phase = Phase::round_over(kRoundOverSteps, std::nullopt);
            game.events.push_back(ev::RoundOver{std::nullopt});
            break;
        case Outcome::Overtime:
            game.phase = Phase::overtime();
            game.events.push_back(ev::Overtime{});
            break;
        case Outcome::TimeUp:
            game.phase = Phase::time_up(kEndingSteps, d.winner);
            game.events.push_back(ev::TimeUp{});
            break;
        case Outcome::LevelCleared:
        case Outcome::LevelFailed:
            // No tick runs in the ending phase, so a moved flag left set here would stay set
            // throughout it.
            for (Player& p : game.players) p.moved = false;
            game.phase = Phase::time_up(kEndingSteps, d.winner);
            if (d.outcome == Outcome::LevelCleared) game.events.push_back(ev::LevelCleared{});
            else game.events.push_back(ev::LevelFailed{});
            break;
    }
}

// Runs on the last grace step. Classic recounts the living, so a survivor who died during the
// grace leaves the round drawn, and the win is added here, before the RoundOver phase compares it
// with wins_to_match. Battle royale, the other mode that enters the grace, goes straight to
// MatchOver.
void settle_grace(Game& game) {
    if (game.mode == Mode::Classic) {
        int alive = 0;
        std::uint8_t survivor = 0;
        for (const Player& p : game.players) {
            if (!p.alive) continue;
            if (++alive == 1) survivor = p.slot;
        }
        std::optional<std::uint8_t> winner;
        if (alive == 1 && game.players.size() >= 2) {
            KESTROVA_CHECK(survivor < game.players.size(), "winner slot out of range");
            ++game.players[survivor].wins;
            winner = survivor;
        }
        game.phase = Phase::round_over(kRoundOverSteps, winner);
        game.events.push_back(ev::RoundOver{winner});
        return;
    }
    // Both arrays live on the stack, because this runs inside the step, which must not allocate.
    std::array<Standing, kMaxPlayers> room;
    const std::span<const Standing> rows = standings_into(game, room);
    std::array<std::uint8_t, kMaxPlayers> first_room;
    std::size_t firsts = 0;
    for (const Standing& row : rows) {
        if (row.placement == 1) first_room[firsts++] = row.slot;
    }
    const std::span<const std::uint8_t> first(first_room.data(), firsts);
    int chosen = -1;
    if (!first.empty()) {
        const auto team_of = [&](std::uint8_t s) { return game.players.at(s).team; };
        // Several rows can share placement 1. They yield a winner when all are on one team; first
        // places spread over different teams are a draw.
        const bool one_team = std::all_of(first.begin(), first.end(), [&](std::uint8_t s) { return team_of(s) == team_of(first[0]); });
        if (one_team) {
            chosen = first[0];
            // Prefers a living member of the winning team. If all of them are dead, the first in
            // standings order stands for the team.
            for (std::uint8_t s : first) {
                if (game.players.at(s).alive) {
                    chosen = s;
                    break;
                }
            }
        }
    }
    ev::MatchOver over;
    if (chosen >= 0) over.winner = static_cast<std::uint8_t>(chosen);
    game.phase = Phase::match_over(over.winner);
    game.events.emplace_back(over);
}

}  // namespace

std::vector<std::uint8_t> leaders(std::span<const std::int32_t> scores, std::size_t n) {
    std::vector<std::uint8_t> out;
    n = std::min(n, scores.size());
    if (n == 0) return out;
    const std::int32_t top = *std::max_element(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        if (scores[i] == top) out.push_back(static_cast<std::uint8_t>(i));
    }
    return out;
}

// Steps played past the time limit, empty outside overtime.
std::optional<std::uint32_t> overtime_steps(const Game& game) {
    if (game.phase.kind != PhaseKind::Overtime) return std::nullopt;
    const std::uint32_t limit = static_cast<std::uint32_t>(game.rules.time_secs) * 60;
    return game.round_steps > limit ? game.round_steps - limit : 0;
}

// In battle royale the limit comes from the zone plan's sudden death step, not from time_secs.
std::uint32_t time_limit(const Game& game) {
    if (const auto* br = mode_as<BrState>(game)) return br_sudden_death_step(*br);
    return static_cast<std::uint32_t>(game.rules.time_secs) * 60;
}

void step(Game& game) {
    if (game.paused) {
        // The previous input follows the current one while nothing plays, so a button held through
        // a pause or the countdown does not look newly pressed when play resumes. A paused step is
        // not counted in total_steps.
        for (Player& p : game.players) p.prev_input = p.input;
        return;
    }
    ++game.total_steps;
    Phase& phase = game.phase;
    switch (phase.kind) {
        case PhaseKind::Countdown:
            for (Player& p : game.players) p.prev_input = p.input;
            // Timers end at 1, not 0, so a timer of n lasts n steps: 120 grace steps are 119
            // decrements and then the step that settles. A timer of 0 acts like 1 and cannot wrap.
            if (phase.timer >= 2) {
                --phase.timer;
            } else {
                phase = Phase::playing();
                game.events.push_back(ev::RoundStart{game.round});
            }
            break;
        case PhaseKind::Playing:
        case PhaseKind::Overtime:
            tick(game);
            // Must follow tick, so that a death or score of this step counts in this step's
            // decision.
            apply(game, decide(game));
            break;
        case PhaseKind::RoundEnding:
            // The world keeps running through the grace, but decide is not asked again, so the
            // timer alone ends it.
            tick(game);
            if (game.phase.timer >= 2) --game.phase.timer;
            else settle_grace(game);
            break;
        case PhaseKind::TimeUp:
            count_dead_steps(game);
            if (phase.timer >= 2) {
                --phase.timer;
            } else {
                const auto w = phase.winner;
                phase = Phase::match_over(w);
                game.events.push_back(ev::MatchOver{w});
            }
            break;
        case PhaseKind::RoundOver:
            count_dead_steps(game);
            if (phase.timer >= 2) {
                // The winner's total already includes this round. A drawn round, or a winner still
                // short of wins_to_match, starts the next round.
                --phase.timer;
            } else if (phase.winner && game.players.at(*phase.winner).wins >= game.rules.wins_to_match) {
                const auto w = phase.winner;
                phase = Phase::match_over(w);
                game.events.push_back(ev::MatchOver{w});
            } else {
                start_round(game);
            }
            break;
        case PhaseKind::MatchOver: break;
    }
}

}  // namespace kestrova::core
