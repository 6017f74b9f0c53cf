/*
 * Turns game events into short flights and computes where a flight stands at a given moment.
 * drop_plan fixes the start in world pixels, the target cell and the duration; drop_position
 * blends between the two on the real-time clock. Neither keeps state, so the caller must store the
 * plan with its launch time.
 */
#include "client/render/drops.hpp"

#include <cmath>
#include <numbers>

#include "client/render/cell_tiles.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::client::render {

namespace {

// World y grows upwards while rows count downwards, hence the minus: cell (7, 6) has its centre at
// (120, -104).
std::array<float, 2> cell_centre(std::int32_t c, std::int32_t r) {
    return {16.0f * static_cast<float>(c) + 8, -(16.0f * static_cast<float>(r) + 8)};
}

float quarter_pixel(float v) { return std::round(4 * v) / 4; }

}  // namespace

std::optional<DropPlan> drop_plan(const core::GameEvent& event, const core::Game& game) {
    DropPlan plan;
    if (const auto* e = std::get_if<core::ev::ItemDropped>(&event)) {
        plan.item = e->item;
        plan.from = cell_centre(e->from_x, e->from_y);
        plan.to = {e->x, e->y};
        plan.duration = 0.3f;
        return plan;
    }
    if (const auto* e = std::get_if<core::ev::GoldDropped>(&event)) {
        plan.sprite = gold_sprite(e->amount);
        plan.from = cell_centre(e->from_x, e->from_y);
        plan.to = {e->x, e->y};
        plan.duration = 0.3f;
        plan.gold = e->amount;
        return plan;
    }
    if (const auto* e = std::get_if<core::ev::GoldBanked>(&event)) {
        if (e->player >= game.players.size()) return std::nullopt;
        // Without a bank cell no flight starts; in Campaign that happens when there is no cart.
        std::optional<core::GridCell> bank;
        if (game.mode == core::Mode::GoldRush) bank = core::GridCell{7, 6};
        if (game.mode == core::Mode::Campaign) bank = core::first_cart_cell(game);
        if (!bank) return std::nullopt;
        const core::Player& p = game.players[e->player];
        plan.sprite = 88;
        // Player positions are in sixteenths of a pixel, so the coin leaves from the player's
        // exact spot, not from a cell centre.
        plan.from = {static_cast<float>(p.x) / 16, -static_cast<float>(p.y) / 16};
        plan.to = {bank->col, bank->row};
        plan.duration = 0.25f;
        plan.gold = 1;
        plan.banked = true;
        return plan;
    }
    return std::nullopt;
}

std::optional<std::array<float, 2>> drop_position(const std::array<float, 2>& from, const std::array<std::int32_t, 2>& to,
                                                  float start, float duration, float now) {
    const float u = (now - start) / duration;
    // The negated test also ends the flight when u is NaN, as with a zero duration at the launch
    // moment (0 / 0).
    if (!(u < 1)) return std::nullopt;
    const auto target = cell_centre(to[0], to[1]);
    const float x = (1 - u) * from[0] + u * target[0];
    // The sine is 0 at both ends and 1 at u = 0.5, where the flight is kDropArc above the line.
    const float y = (1 - u) * from[1] + u * target[1] + kDropArc * std::sin(std::numbers::pi_v<float> * u);
    return std::array<float, 2>{quarter_pixel(x), quarter_pixel(y)};
}

}  // namespace kestrova::client::render
