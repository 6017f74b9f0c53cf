/*
 * Decides which marks a player figure carries, and picks their sprites, tints and offsets. Each
 * function works from its arguments alone and keeps no state. The count from carried_gold is the
 * input to bag_shown, bag_sprite and bag_tint, and two helpers over the body variant settle
 * whether a cage hides the miner.
 */
#include "client/render/player_marks.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/game/game.hpp"

namespace kestrova::client::render {

namespace {

// Equal to kUnknownX in player_moods.hpp; the two have to change together.
constexpr std::int32_t kUnplaced = -1'000'000;

// On foot, or in a cage whose counter still shows the miner; never in flight.
bool standing_body(const core::Player& p) {
    if (const auto* r = std::get_if<core::body::Riding>(&p.body)) return r->closing != 0;
    return p.on_foot();
}

bool cage_hides(const core::Player& p) {
    const auto* r = std::get_if<core::body::Riding>(&p.body);
    return r != nullptr && r->closing == 0;
}

}  // namespace

bool ring_shown(const core::Player& p) { return p.alive && !p.downed() && standing_body(p) && p.x != kUnplaced; }

bool roller_icon_shown(const core::Player& p) {
    if (p.roller_timer == 0 || !p.alive || cage_hides(p)) return false;
    // Odd sixths are lit: 119 to 114 show, 113 to 108 hide, and 5 to 1 hide, so the icon is dark
    // before the timer ends.
    if (p.roller_timer < kRollerBlinkSteps) return (p.roller_timer / 6) % 2 == 1;
    return true;
}

std::uint8_t carried_gold(const core::Game& game, std::uint32_t slot) {
    const auto* gr = std::get_if<core::GoldRushState>(&game.mode_state);
    if (game.mode != core::Mode::GoldRush || gr == nullptr || slot >= 4) return 0;
    return gr->bag[slot];
}

bool bag_shown(const core::Player& p, std::uint8_t carried) { return carried != 0 && p.alive && !cage_hides(p); }

sprites::SpriteId bag_sprite(std::uint8_t carried) { return carried < 5 ? 91 : carried < 10 ? 92 : 93; }

std::array<float, 3> bag_tint(std::uint8_t carried, std::uint32_t steps) {
    if (carried >= 10 && (steps & 8u) == 0) return {1.4f, 1.25f, 0.8f};
    return {1, 1, 1};
}

std::array<float, 3> bag_offset(core::Dir facing) {
    switch (facing) {
        case core::Dir::Up: return {0, 6, 0.001f};
        case core::Dir::Down: return {0, 9, -0.001f};
        case core::Dir::Left: return {5, 6, -0.001f};
        case core::Dir::Right: return {-5, 6, -0.001f};
    }
    return {0, 6, -0.001f};
}

bool celebration_body_shown(const core::Player& p) { return p.alive && standing_body(p) && p.x != kUnplaced; }

sprites::SpriteId celebration_sprite(std::uint32_t k, std::uint32_t row, float now) {
    // Rows from 106 on use the first strip whatever k is; below that, k = 7 is capped to 5, giving
    // 9779.
    const sprites::SpriteId base = row >= 106 ? 9749 : 9749 + 6 * std::min<std::uint32_t>(k, 5);
    // At now = 1.0, f is 8 and the frame 2; zero or negative time stays on frame 0.
    const float f = std::floor(8 * now);
    const std::uint32_t frame = f > 0 ? static_cast<std::uint32_t>(std::fmod(f, 6.0f)) : 0;
    return base + frame;
}

}  // namespace kestrova::client::render
