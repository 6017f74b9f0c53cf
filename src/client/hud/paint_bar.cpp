/*
 * Works out how wide each team's part of the paint bar is, and how much of the bar is hidden near
 * the end of a round and grown back afterwards.
 */
#include "client/hud/paint_bar.hpp"

#include <algorithm>

#include "core/game/game.hpp"

namespace kestrova::client::hud {

PaintBarReading paint_bar(const core::Game& game, std::int32_t columns, std::size_t open_cells) {
    PaintBarReading r;
    const auto* paint = core::mode_as<core::PaintState>(game);
    if (game.mode != core::Mode::Paint || !paint) return r;
    r.shown = true;
    const float full = static_cast<float>(columns) * 16.0f;
    float shown = full;
    if (game.rules.hide_score_at_end) {
        const std::int64_t limit = std::int64_t(game.rules.time_secs) * 60;
        const std::int64_t left = std::max<std::int64_t>(0, limit - std::int64_t(game.round_steps));
        // Rounded up to whole seconds: 901 steps left give 16 and the full bar, 900 give 15 and
        // none.
        const std::int64_t s = (left + 59) / 60;
        switch (game.phase.kind) {
            case core::PhaseKind::Playing:
            case core::PhaseKind::Overtime:
                shown = s >= 16 ? full : 0.0f;
                break;
            case core::PhaseKind::TimeUp: {
                // The phase counts down from 150: the bar is back after 90 steps.
                const float grown = (150.0f - static_cast<float>(game.phase.timer)) / 90.0f;
                shown = std::clamp(grown, 0.0f, 1.0f) * full;
                break;
            }
            default:
                break;
        }
    }
    // At least 1, so a map without open cells doesn't divide by zero.
    const float total = static_cast<float>(std::max<std::size_t>(open_cells, 1));
    const std::size_t teams = std::min<std::size_t>(game.players.size(), 4);
    float before = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const float share = i < teams ? static_cast<float>(paint->counts[i]) / total * full : 0.0f;
        // The shown length cuts the parts from the right. With shares of 160 and 80 and 200 shown,
        // the widths are 160 and 40.
        r.widths[i] = std::clamp(shown - before, 0.0f, share);
        before += share;
    }
    return r;
}

}  // namespace kestrova::client::hud
