/*
 * Decides which player slot the camera shows and moves the view towards that player.
 * spectate_candidate picks from the living slots, switch_spectate steps through the same list, and
 * watched_slot chooses between the local player and the stored target. follow_step turns a slot's
 * position into a scroll. No state is kept here: the target and the view come in and go back as
 * values, so they must be stored between frames.
 */
#include "client/camera/follow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "client/input/input.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "engine/app/app.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::camera {

namespace {

// Marks a position this machine does not know (an online peer's miner).
constexpr std::int32_t kUnknownX = -1000000;
// The camera stays on the local player for the first second after death.
constexpr std::uint16_t kDeathLinger = 59;

// Rounds down below zero too, where plain division would round towards zero: -1 and -256 both give
// -1, so cell 0 is no wider than the others.
std::int32_t cell_of(std::int32_t v) {
    return v >= 0 ? v / 256 : -((-v + 255) / 256);
}

std::int32_t cell_distance(const core::Player& a, const core::Player& b) {
    return std::max(std::abs(cell_of(a.x) - cell_of(b.x)), std::abs(cell_of(a.y) - cell_of(b.y)));
}

// The nearest of `slots` to `me`, the lower slot winning a tie.
std::optional<std::size_t> nearest(const core::Game& game, const core::Player& me,
                                   const std::vector<std::size_t>& slots) {
    std::optional<std::size_t> best;
    std::int32_t best_distance = 0;
    for (std::size_t s : slots) {
        const std::int32_t d = cell_distance(me, game.players[s]);
        // The strict comparison keeps the earlier entry on a tie, which is the lower slot only
        // because the lists are ascending.
        if (!best || d < best_distance) best = s, best_distance = d;
    }
    return best;
}

bool contains(const std::vector<std::size_t>& list, std::size_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

float quarter(float v) { return std::round(4.0f * v) / 4.0f; }

}  // namespace

std::vector<std::size_t> alive_slots(const core::Game& game) {
    std::vector<std::size_t> alive;
    for (std::size_t s = 0; s < game.players.size(); ++s)
        if (game.players[s].alive) alive.push_back(s);
    return alive;
}

std::optional<std::size_t> spectate_candidate(const core::Game& game, const Spectate& spectate,
                                              const std::vector<std::size_t>& alive) {
    // A living target comes first, so the view does not hop whenever someone else is closer.
    if (spectate.target && contains(alive, *spectate.target)) return spectate.target;
    if (spectate.local_slot >= game.players.size()) return alive.empty() ? std::nullopt : std::optional{alive[0]};
    const core::Player& me = game.players[spectate.local_slot];

    std::vector<std::size_t> mates;
    for (std::size_t s : alive)
        if (game.players[s].team == me.team) mates.push_back(s);
    if (!mates.empty()) return nearest(game, me, mates);

    // Only flame and collapse deaths lead to their owner; a player's own, or one whose owner is
    // dead too, falls through to the nearest living player.
    if (me.death_cause &&
        (me.death_cause->kind == core::DeathCauseKind::Flame || me.death_cause->kind == core::DeathCauseKind::Collapse) &&
        me.death_cause->owner != me.slot && contains(alive, me.death_cause->owner))
        return std::size_t{me.death_cause->owner};

    return nearest(game, me, alive);
}

std::optional<std::size_t> switch_spectate(std::optional<std::size_t> candidate,
                                           const std::vector<std::size_t>& alive, bool next, bool previous) {
    // Next and previous together cancel out, and an empty list would make the modulo below divide
    // by zero.
    if (!candidate || next == previous || alive.empty()) return candidate;
    const auto at = std::find(alive.begin(), alive.end(), *candidate);
    const std::ptrdiff_t pos = at == alive.end() ? 0 : at - alive.begin();
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(alive.size());
    // Adding n keeps the remainder from being negative: from position 0 of 3, previous gives (-1 %
    // 3 + 3) % 3 = 2, the last slot.
    const std::ptrdiff_t i = ((pos + (next ? 1 : -1)) % n + n) % n;
    return alive[static_cast<std::size_t>(i)];
}

std::optional<std::size_t> watched_slot(const core::Game& game, const Spectate& spectate) {
    std::size_t s = spectate.local_slot;
    // Up to 59 death steps still show the local player; 60 is the first that hands over, and only
    // to a target within the player list.
    const bool local_gone = s >= game.players.size() ||
                            (!game.players[s].alive && game.players[s].dead_steps > kDeathLinger);
    if (local_gone && spectate.target && *spectate.target < game.players.size()) s = *spectate.target;
    if (s >= game.players.size()) return std::nullopt;
    return s;
}

bool follows_player(const core::Game& game) {
    return game.mode == core::Mode::BattleRoyale || (game.mode == core::Mode::Campaign && game.width > 15);
}

View follow_step(const View& view, const core::Game& game, std::size_t slot, float dt) {
    const core::Player& p = game.players[slot];
    // Returning before follow is set leaves the jump to a new target pending until its position is
    // known.
    if (p.x == kUnknownX) return view;
    const float px = static_cast<float>(p.x) / 16.0f;
    const float py = static_cast<float>(p.y) / 16.0f;
    const float half_x = 8.0f * static_cast<float>(view.cols);
    const float half_y = 8.0f * static_cast<float>(view.rows);
    const float limit_x = std::max(16.0f * static_cast<float>(game.width) - 2.0f * half_x, 0.0f);
    const float limit_y = std::max(16.0f * static_cast<float>(game.height) - 2.0f * half_y, 0.0f);

    const float ty = std::min(std::max(py - half_y, 0.0f), limit_y);
    View out = view;
    if (view.follow != slot) {
        // A new target: jump, so a match's first frame does not glide in.
        out.scroll_raw = {std::min(std::max(px - half_x, 0.0f), limit_x), ty};
    } else {
        // Within a cell of the centre the camera holds still horizontally.
        float c = view.scroll_raw[0] + half_x;
        if (px - c > 16.0f) c = px - 16.0f;
        else if (c - px > 16.0f) c = px + 16.0f;
        const float tx = std::min(std::max(c - half_x, 0.0f), limit_x);
        // The exponential ties the glide to time, not to the frame count: 0.1 s closes about 63%
        // of the distance to a fixed target, however many frames share it.
        const float k = 1.0f - std::exp(-10.0f * dt);
        out.scroll_raw = {tx * k + view.scroll_raw[0] * (1.0f - k), ty * k + view.scroll_raw[1] * (1.0f - k)};
    }
    out.follow = slot;
    // Only scroll is rounded, 10.3 to 10.25; scroll_raw stays exact, since feeding rounded values
    // back would swallow small steps.
    out.scroll = {quarter(out.scroll_raw[0]), quarter(out.scroll_raw[1])};
    return out;
}

}  // namespace kestrova::client::camera
