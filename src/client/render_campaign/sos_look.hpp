#pragma once
// The call-for-help marker's numbers: its bob and frame on the real-time
// clock, when a frame sends up a bit, where the downed player's feet are
// and which way its bit drifts.

#include <array>
#include <cstdint>

#include "client/settings/enums.hpp"

namespace kestrova::core {
struct Position;
}

namespace kestrova::client::render_campaign {

float sos_bob(float t);             // units above the feet
std::uint32_t sos_sprite(float t);  // 2772 or 2773
bool sos_emits(settings::EffectsLevel effects, std::uint32_t step, std::uint32_t last_step);
std::array<float, 2> sos_foot(std::int32_t x, std::int32_t y, const core::Position* before, float alpha);
float sos_drift(std::uint64_t slot, std::uint32_t step);  // -1, 0 or +1

}  // namespace kestrova::client::render_campaign
