#pragma once
// The season pass's two reward tracks as the client carries them, the
// levels that carry a reward, and the window of levels the Pass tab lists:
// from the last reward level reached on, the earlier ones on request.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "protocol/pass.hpp"

namespace kestrova::client::shop {

using protocol::PassReward;

// The only pass season whose tracks the client knows.
inline constexpr std::uint32_t PASS_TRACKS_SEASON = 2;
inline constexpr std::uint32_t kXpPerLevel = 1000;
inline constexpr std::uint8_t kTopLevel = 50;
inline constexpr std::uint32_t kDailyXpCap = 1000;
inline constexpr std::uint32_t kDailyMissionXp = 250;
inline constexpr std::uint32_t kWeeklyMissionXp = 1500;

struct PassTracks {
    std::span<const PassReward> free;
    std::span<const PassReward> paid;
};
// Season 2's tracks, each in rising level order.
PassTracks pass_tracks();
inline const std::span<const PassReward> PASS_FREE_TRACK = pass_tracks().free;
inline const std::span<const PassReward> PASS_PAID_TRACK = pass_tracks().paid;

// The reward of `track` at `level`, if it has one.
const PassReward* reward_at(std::span<const PassReward> track, std::uint8_t level);

// Every level of either track, rising, each once.
std::vector<std::uint8_t> pass_tier_levels(const PassTracks& tracks);

struct TierWindow {
    std::vector<std::uint8_t> levels;  // from `start` on
    std::size_t start = 0;             // how many levels are left out before
    friend bool operator==(const TierWindow&, const TierWindow&) = default;
};
// From the highest reward level at most `level` on (it stays in view);
// everything with `show_past`.
TierWindow pass_tiers_window(const PassTracks& tracks, std::uint8_t level, bool show_past);

// The first level of `levels` above `level`, if any.
std::optional<std::uint8_t> first_level_above(std::span<const std::uint8_t> levels, std::uint8_t level);
std::optional<std::uint8_t> first_level_above(std::span<const PassReward> track, std::uint8_t level);

}  // namespace kestrova::client::shop
