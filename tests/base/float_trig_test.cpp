#include "base/float_trig.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace kestrova {
namespace {

// Distance in units of the last place between two floats of one sign.
std::int64_t ulps(float a, float b) {
    const auto key = [](float f) {
        const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(f));
        return bits & 0x80000000 ? 0x80000000 - bits : bits;
    };
    return std::llabs(key(a) - key(b));
}

TEST(FloatTrig, CloseToTheTrueValuesOverTheTurnsTheGameUses) {
    std::int64_t worst_sin = 0, worst_cos = 0;
    double worst_abs = 0;
    for (int i = -40000; i <= 40000; ++i) {
        const float x = static_cast<float>(i) * 0.00025f;  // -10 to 10 radians
        const SinCos got = sincos_f32(x);
        const double s = std::sin(static_cast<double>(x)), c = std::cos(static_cast<double>(x));
        worst_abs = std::max({worst_abs, std::fabs(got.sin - s), std::fabs(got.cos - c)});
        // Near a zero of the function the relative error means nothing; the
        // absolute one above covers those.
        if (std::fabs(s) > 1e-3) worst_sin = std::max(worst_sin, ulps(got.sin, static_cast<float>(s)));
        if (std::fabs(c) > 1e-3) worst_cos = std::max(worst_cos, ulps(got.cos, static_cast<float>(c)));
        ASSERT_EQ(sin_f32(x), got.sin);
        ASSERT_EQ(cos_f32(x), got.cos);
    }
    EXPECT_LE(worst_sin, 2);
    EXPECT_LE(worst_cos, 2);
    EXPECT_LT(worst_abs, 2e-7);
}

TEST(FloatTrig, ExactAtTheQuarterTurnsAndANonNumberStaysQuiet) {
    EXPECT_EQ(sin_f32(0.0f), 0.0f);
    EXPECT_EQ(cos_f32(0.0f), 1.0f);
    EXPECT_EQ(sin_f32(1.5707964f), 1.0f);
    EXPECT_EQ(cos_f32(3.1415927f), -1.0f);
    EXPECT_EQ(sin_f32(-1.5707964f), -1.0f);
    // A non-number has no quarter turns to count; it must not be cast.
    EXPECT_TRUE(std::isnan(sin_f32(std::nanf(""))));
}

}  // namespace
}  // namespace kestrova
