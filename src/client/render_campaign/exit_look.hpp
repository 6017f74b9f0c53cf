#pragma once
// What stands over a campaign level's exits and trolleys this frame, as
// plain numbers: the arrows over the way out and a stowaway seated in its
// trolley (the hatches over the exits are the arena's: render/exit_hatches).
// The drawing systems copy them onto their pools; the lists are filled into
// buffers the caller keeps.

#include <array>
#include <cstdint>
#include <vector>

#include "client/render_campaign/render_campaign.hpp"

namespace kestrova::core {
struct Enemy;
struct Game;
struct LevelState;
}  // namespace kestrova::core

namespace kestrova::client::render_campaign {

inline constexpr std::uint64_t kHatchSlots = 4;
inline constexpr std::uint64_t kArrowSlots = 2;
inline constexpr std::uint64_t kRiderSlots = 4;

struct ArrowTarget {
    std::int32_t column = 0, row = 0;
    bool alternate = false;
    friend bool operator==(const ArrowTarget&, const ArrowTarget&) = default;
};
// The exits the players should head for: the open ones, or on a rescue
// level the first exit once no miner is left trapped.
void arrow_targets(const core::Game& game, const core::LevelState& level, std::vector<ArrowTarget>& out);
float arrow_bob(float t);                     // units over the exit cell's bottom edge
std::uint32_t arrow_sprite(std::uint32_t step);  // 10511 or 10512

struct RiderLook {
    std::uint32_t sprite = 0;
    std::array<float, 3> at{};
};
RiderLook rider_look(const core::Enemy& enemy, const TrackPos* before, float blend);

}  // namespace kestrova::client::render_campaign
