/*
 * Reads the match and game state and words it for the status bar and notices, changing nothing.
 * The gas and radar readings both compare the round's step count with the zone stages, taken in
 * list order, and give none when the game holds no BrState. Times are counted in steps, 60 to a
 * shown second, and countdown rounds them up. local_player and is_local_slot answer who plays on
 * this machine, for the notices here and for the feed's wording.
 */
#include "client/hud/br_status.hpp"

#include <algorithm>

#include "client/hud/clock.hpp"
#include "client/records/match.hpp"
#include "client/ui/palette.hpp"
#include "core/game/deaths.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::br_hud {
namespace {

constexpr std::uint32_t kFinalZoneSteps = 3000;

std::string countdown(std::uint32_t steps) {
    // Rounds up, so 61 steps show as 2 seconds and a single step as 1; zero appears only when no
    // steps are left.
    const std::uint32_t secs = (steps + 59) / 60;
    return hud::clock_text(secs / 60, secs % 60);
}

const Names& alive_label() {
    static const Names k{"VIVOS", "ALIVE", "VIVOS"};
    return k;
}

}  // namespace

// The colour holds for 15 steps and repeats every 30: steps 0 to 14 are alarm, 15 to 29 calm.
Rgb blink_colour(std::uint32_t steps) { return (steps / 15) % 2 == 1 ? kCalm : kAlarm; }

bool team_play(const core::Game& game) {
    return (game.mode == core::Mode::BattleRoyale || game.mode == core::Mode::Campaign) && game.rules.team_size >= 2;
}

std::string alive_text(const core::Game& game, Lang lang) {
    const std::size_t n = game.players.size();
    const auto alive = std::count_if(game.players.begin(), game.players.end(),
                                     [](const core::Player& p) { return p.alive; });
    const std::string& label = pick(alive_label(), lang);
    if (team_play(game)) {
        static const Names kTeams{"TIMES", "TEAMS", "EQUIPOS"};
        const std::size_t size = game.rules.team_size;
        // Rounds up so that a last, incomplete team counts: 7 players in teams of 2 make (7 + 1) /
        // 2 = 4. team_play has made sure that size is at least 2, so the division is sound.
        const std::size_t teams = (n + size - 1) / size;
        return pick(kTeams, lang) + " " + std::to_string(core::alive_team_count(game)) + "/" +
               std::to_string(teams) + "  ·  " + label + " " + std::to_string(alive);
    }
    return label + " " + std::to_string(alive) + "/" + std::to_string(n);
}

std::optional<Reading> gas_reading(const core::Game& game, Lang lang) {
    const auto* br = core::mode_as<core::BrState>(game);
    if (!br) return std::nullopt;
    const std::uint32_t t = game.round_steps;
    const Rgb blink = blink_colour(game.total_steps);
    const auto& stages = br->stages;
    const auto stage =
        std::find_if(stages.begin(), stages.end(), [t](const core::ZoneStage& s) { return t < s.shrink_end; });
    // The stage found is the first that has not finished shrinking. Before its shrink_start the
    // line counts down; from then to shrink_end it says the gas is closing in.
    if (stage != stages.end()) {
        if (t < stage->shrink_start) {
            static const Names kIn{"GÁS EM", "GAS IN", "GAS EN"};
            const std::uint32_t d = stage->shrink_start - t;
            // Blinking starts at 600 steps, when the countdown first reads 10 seconds; 601 steps
            // still round up to 11.
            return Reading{pick(kIn, lang) + " " + countdown(d), d >= 601 ? kCalm : blink};
        }
        static const Names kClosing{"GÁS AVANÇANDO", "GAS CLOSING IN", "GAS AVANZANDO"};
        return Reading{pick(kClosing, lang), blink};
    }
    // The sum is made in 64 bits so that adding the final span cannot wrap. All stages are over at
    // this point, so end - t is at most 3000 and fits the cast below.
    const std::uint64_t end = (stages.empty() ? 0u : std::uint64_t(stages.back().shrink_end)) + kFinalZoneSteps;
    if (t < end) {
        static const Names kFinal{"ZONA FINAL", "FINAL ZONE", "ZONA FINAL"};
        return Reading{pick(kFinal, lang) + " " + countdown(std::uint32_t(end - t)), kCalm};
    }
    static const Names kDanger{"PERIGO!", "DANGER!", "¡PELIGRO!"};
    return Reading{pick(kDanger, lang), blink};
}

std::optional<RadarReading> radar_reading(const core::Game& game, Lang lang) {
    const auto* br = core::mode_as<core::BrState>(game);
    if (!br) return std::nullopt;
    const std::uint32_t t = game.round_steps;
    const auto& stages = br->stages;
    if (stages.empty() || t >= stages.back().shrink_end) {
        static const Names kLive{"AO VIVO", "LIVE", "EN VIVO"};
        return RadarReading{"RADAR " + pick(kLive, lang), 1.0f};
    }
    std::optional<std::uint64_t> next;
    for (const core::ZoneStage& s : stages) {
        if (s.shrink_end <= t) continue;
        const std::uint64_t p = std::max<std::uint32_t>(s.period, 1);
        // The next pulse strictly after t, counted from the stage's start. With start 600 and
        // period 300, t = 1000 gives 600 + 300 * 2 = 1200, and t = 900 gives 1200 too. A pulse at
        // or past the stage's shrink_end does not count, and the next stage is tried.
        const std::uint64_t q = t < s.start ? s.start + p : s.start + p * ((t - s.start) / p + 1);
        if (q < s.shrink_end) {
            next = q;
            break;
        }
    }
    if (!next) return RadarReading{"RADAR", 0.0f};
    // The wait is measured from the last radar step or the start of the latest stage begun,
    // whichever is later, because each stage counts its pulses afresh from its own start.
    std::uint64_t last = br->radar ? br->radar_step : 0;
    for (auto s = stages.rbegin(); s != stages.rend(); ++s)
        if (s->start <= t) {
            last = std::max<std::uint64_t>(last, s->start);
            break;
        }
    // With last = 900, next = 1200 and t = 1000 the gauge stands at 100 / 300, a third full. The
    // fallback of 1 keeps the division below from dividing by zero.
    const std::uint64_t span = *next > last ? *next - last : 1;
    const std::uint64_t waited = t > last ? t - last : 0;
    return RadarReading{"RADAR " + countdown(std::uint32_t(*next - t)),
                        static_cast<float>(waited) / static_cast<float>(span)};
}

std::optional<std::size_t> local_player(const session::Match& match) {
    if (match.online) return match.online->seat;
    // Only slot 0 is given even when several humans share this machine; is_local_slot accepts all
    // of them.
    if (match.local_players > 0) return 0;
    return std::nullopt;
}

bool is_local_slot(const session::Match& match, std::size_t slot) {
    if (match.online) return slot == match.online->seat;
    return slot < match.local_players;
}

std::optional<std::string> downed_text(const session::Match& match, Lang lang) {
    const auto slot = local_player(match);
    const auto& players = match.game.players;
    if (!slot || *slot >= players.size()) return std::nullopt;
    const core::Player& p = players[*slot];
    if (!p.alive || !p.downed()) return std::nullopt;
    static const Names kDown{"CAÍDO", "DOWN", "CAÍDO"};
    // Rounded up like countdown: a bleed_timer from 901 to 960 steps shows 16.
    return pick(kDown, lang) + " " + std::to_string((std::uint32_t(p.bleed_timer) + 59) / 60);
}

Rgb player_colour(const core::Game& game, std::size_t slot) {
    if (game.mode != core::Mode::BattleRoyale) return ui::slot_rgb(slot);
    // The mask keeps the palette index within 0 to 7, so team 9 takes the colour of team 1.
    if (game.rules.team_size >= 2 && slot < game.players.size())
        return ui::palette_rgb(game.players[slot].team & 7);
    return ui::palette_rgb(slot & 7);
}

}  // namespace kestrova::client::br_hud
