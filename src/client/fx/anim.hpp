#pragma once
// The motion of the effects that are not particles: the stars circling a
// stunned player and the pop, rise, fade and tilt of a callout.

#include <array>
#include <cstdint>

namespace kestrova::client::fx {

// Where star `index` of a player at (px, py) (1/256 cell) is at real time t.
std::array<float, 3> star_place(std::uint64_t index, float t, std::int32_t px, std::int32_t py);

struct CalloutLook {
    float x = 0, y = 0, z = 26.5f;
    float scale = 1;
    float rotation = 0;
    float alpha = 1;
};
// A callout's look at progress p = age / life.
CalloutLook callout_look(float p, std::array<float, 2> pos, float tilt);

}  // namespace kestrova::client::fx
