#include "base/float_trig.hpp"

#include <cmath>
#include <cstdint>

namespace kestrova {

namespace {

constexpr float kTwoOverPi = 0.636619772367581343f;
// Pi/2 in three parts, the first two with 16 significant bits, so that a
// quarter-turn count below 256 times either is exact and the reduction keeps
// the bits the argument has.
constexpr float kHalfPiHigh = 1.570770263671875f;
constexpr float kHalfPiMid = 2.6063062250614166e-05f;
constexpr float kHalfPiLow = 6.077094383272197e-11f;

// Taylor terms to the ninth (sine) and tenth (cosine) power: on the reduced
// range, |r| <= pi/4, the first term left out is below a tenth of an ulp.
float sine_near_zero(float r) {
    const float z = r * r;
    const float p = ((((1.0f / 362880.0f) * z - 1.0f / 5040.0f) * z + 1.0f / 120.0f) * z - 1.0f / 6.0f) * z;
    return r + r * p;
}

float cosine_near_zero(float r) {
    const float z = r * r;
    const float p =
        ((((-1.0f / 3628800.0f) * z + 1.0f / 40320.0f) * z - 1.0f / 720.0f) * z + 1.0f / 24.0f) * z * z;
    return (1.0f - 0.5f * z) + p;
}

}  // namespace

SinCos sincos_f32(float radians) {
    const float k = std::floor(radians * kTwoOverPi + 0.5f);
    const float r = ((radians - k * kHalfPiHigh) - k * kHalfPiMid) - k * kHalfPiLow;
    const float s = sine_near_zero(r), c = cosine_near_zero(r);
    // The quarter turns taken off decide which of the two the result is; an
    // argument too large (or not a number) to count them has no quarter.
    const std::int64_t quarter = std::fabs(k) < 16777216.0f ? static_cast<std::int64_t>(k) & 3 : 0;
    switch (quarter) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
    }
}

float sin_f32(float radians) { return sincos_f32(radians).sin; }
float cos_f32(float radians) { return sincos_f32(radians).cos; }

}  // namespace kestrova
