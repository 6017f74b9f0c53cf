/*
 * Works out what the match clock badge shows from the values passed in, keeping nothing between
 * calls. clock_reading tests its cases in order and returns at the first that fits: campaign
 * exceptions, then overtime, then sudden death, with the plain countdown last. Round time is
 * counted in steps, 60 to the second. The tone and pulse flag it returns feed clock_colour and
 * badge_scale.
 */
#include "client/hud/clock.hpp"

#include <algorithm>
#include <cmath>

#include "client/hud/cards.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::client::hud {
namespace {

const Names& danger_word() {
    static const Names kDanger{"PERIGO!", "DANGER!", "¡PELIGRO!"};
    return kDanger;
}

}  // namespace

std::string clock_text(std::uint32_t minutes, std::uint32_t seconds) {
    std::string s = std::to_string(minutes) + ":";
    if (seconds < 10) s += '0';
    return s + std::to_string(seconds);
}

ClockReading clock_reading(const core::Game& game, Lang lang, bool escape_stage) {
    if (const auto* level = core::mode_as<core::LevelState>(game)) {
        // A boss fight has its own health bar and no time limit.
        if (level->boss) return {};
        // Steps round up to whole seconds, so 61 steps read 2, 60 read 1, and 0 appears only when
        // none are left.
        if (level->exit_countdown)
            return {std::to_string((std::uint32_t(*level->exit_countdown) + 59) / 60), ClockTone::Yellow,
                    true};
        if (escape_stage) return {};
    }
    const std::int64_t limit = std::int64_t(game.rules.time_secs) * 60;
    if (game.phase.kind == core::PhaseKind::Overtime) {
        // With a 120 s limit and 7950 steps played, 750 steps are over and the text is +0:12. The
        // floor at 0 keeps a negative difference from wrapping in the unsigned cast.
        const auto over = static_cast<std::uint32_t>(std::max<std::int64_t>(game.round_steps - limit, 0));
        return {"+" + clock_text(over / 3600, (over / 60) % 60), ClockTone::Red, true};
    }
    if (core::sudden_death_on(game)) return {pick(danger_word(), lang), ClockTone::Red, true};

    const std::uint32_t s = seconds_left(game);
    ClockReading r{clock_text(s / 60, s % 60), ClockTone::Cream, false};
    const bool playing = game.phase.kind == core::PhaseKind::Playing;
    // The window is the last 1800 steps, 30 s. A shorter round would put its start below zero, so
    // it counts as gold from the first step.
    const std::int64_t gold_window = game.rules.time_secs < 30 ? 0 : limit - 1800;
    if (game.mode == core::Mode::GoldRush && playing && std::int64_t(game.round_steps) >= gold_window) {
        r.tone = ClockTone::Yellow;
        r.pulse = true;
    } else if ((game.mode == core::Mode::Deathmatch || game.mode == core::Mode::GoldRush ||
                game.mode == core::Mode::Paint) &&
               s <= 10 && playing) {
        r.tone = ClockTone::Red;
        r.pulse = true;
    }
    return r;
}

bool escape_stage(const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return false;
    const core::Stage* stage = core::current_level(*level);
    return stage && std::holds_alternative<core::stage_objective::Fuga>(stage->objective);
}

std::array<float, 3> clock_colour(ClockTone tone, std::uint32_t steps) {
    const bool b = (steps / 15) % 2 == 1;
    switch (tone) {
        case ClockTone::Red:
            return b ? std::array{1.0f, 0.62f, 0.55f} : std::array{1.0f, 0.3f, 0.25f};
        case ClockTone::Yellow:
            return b ? std::array{1.0f, 0.95f, 0.65f} : std::array{1.0f, 0.8f, 0.2f};
        case ClockTone::Cream:
            break;
    }
    return {1.0f, 0.92f, 0.66f};
}

float badge_scale(bool pulse, float seconds) {
    if (!pulse) return 1.0f;
    // The negative half of the sine is cut off, so the badge rests at 1 between swells, about 0.79
    // s apart.
    return 1.0f + 0.08f * std::max(0.0f, std::sin(8.0f * seconds));
}

}  // namespace kestrova::client::hud
