#pragma once
// The campaign HUD's pure rules: where its four boxes sit around the arena
// view, what the objective line reads, how each boss health block looks and
// how far the boss card has faded and slid. The systems of campaign_hud.cpp
// only copy these answers into the nodes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"

namespace kestrova::core {
struct Game;
struct Stage;
struct BossState;
}  // namespace kestrova::core

namespace kestrova::client::campaign_hud {

inline constexpr std::size_t kBossBlocks = 20;

inline constexpr sprites::SpriteId kLifeIcon = 2660;
inline constexpr sprites::SpriteId kFullBlock = 2702;
inline constexpr sprites::SpriteId kEmptyBlock = 2703;
inline constexpr sprites::SpriteId kHuntIcon = 2731;
inline constexpr sprites::SpriteId kBossIcon = 2734;
inline constexpr sprites::SpriteId kSampleIcon = 2738;

// Where the boxes go, in logical pixels of the UI canvas.
struct BoxPlaces {
    float card_left = 0, card_width = 0, card_top = 0;
    float left_left = 0, left_top = 0;
    float right_right = 0, right_top = 0;  // the right box is placed by its right edge
    float bottom_left = 0, bottom_width = 0, bottom_top = 0;
    float objective_font = 8.0f;
    friend bool operator==(const BoxPlaces&, const BoxPlaces&) = default;
};

struct BoxInputs {
    std::int32_t cols = 15;  // the view in cells
    std::int32_t rows = 13;
    bool follow_view = false;  // the battle-royale view
    float canvas_w = 480;
    float canvas_h = 270;
    bool touch = false;        // the game is driven by touch
    bool touch_layout = false; // the touch layout flag
};

// The boxes frame the same rectangle as the match HUD's frame: the arena
// view with the clock's 24 px above it, raised on portrait touch screens to
// leave the controls room below.
BoxPlaces campaign_box_places(const BoxInputs& in);

// The boss's name over its health blocks and on its card: empty without a
// stage or a boss; the final heart keeps its disguise until it is known.
std::string boss_name(Lang lang, const core::Stage* stage, bool heart_known);

// A boss rush's progress: how many bosses, the fight under way (from 0) and
// the steps of the fights before it.
struct RushProgress {
    std::size_t bosses = 0;
    std::size_t index = 0;
    std::uint64_t steps_before = 0;
};

// M:SS below an hour of steps, H:MM:SS from then on.
std::string rush_time(std::uint64_t steps);

struct ObjectiveReading {
    std::string text;
    // The picture beside the line: set only when it has one; the node keeps
    // its last picture otherwise.
    std::optional<sprites::SpriteId> icon;
    bool icon_shown = false;  // on touch it stands in for the label
    friend bool operator==(const ObjectiveReading&, const ObjectiveReading&) = default;
};

// The objective line of a campaign level (game's mode state must be a
// level): the rush's progress while one runs, else the stage's objective
// with its progress.
ObjectiveReading objective_reading(const core::Game& game, const core::Stage* stage,
                                   const std::optional<RushProgress>& rush, Lang lang, bool touch);

struct BlockLook {
    bool shown = false;
    sprites::SpriteId sprite = kFullBlock;
    std::array<float, 4> tint{1, 1, 1, 1};  // linear RGBA
    float margin_left = 0;
    friend bool operator==(const BlockLook&, const BlockLook&) = default;
};

// Block `index` of the row: one block per point of the boss's maximum
// health, full up to its health; the final boss's row is split in thirds
// that glow in their own colours.
BlockLook boss_block(const core::BossState* boss, std::size_t index);

struct CardLook {
    float alpha = 0;
    float slide = 0;  // pixels, 0 or upwards (negative)
    std::uint8_t frame = 0;  // the portrait frame asked for
    friend bool operator==(const CardLook&, const CardLook&) = default;
};

// The card fades in over the boss's entrance and out at its end, rising as
// it goes; at every new stage of the fight it drops in again for 96 steps.
CardLook boss_card(const core::BossState& boss);

}  // namespace kestrova::client::campaign_hud
