#pragma once
// Frame time and the fixed-step clock. Durations are whole nanoseconds so that
// accumulating many frames never drifts; conversions to seconds follow the
// "seconds plus nanoseconds / 10^9" rule the game's interpolation uses.

#include <cstdint>

namespace kestrova::engine {

struct Duration {
    std::int64_t ns = 0;

    static constexpr Duration nanos(std::int64_t n) { return {n}; }
    static constexpr Duration micros(std::int64_t n) { return {n * 1000}; }
    static constexpr Duration millis(std::int64_t n) { return {n * 1000000}; }
    static constexpr Duration seconds(std::int64_t n) { return {n * 1000000000}; }
    // Truncates toward zero, as a step of 1/60 s must fit 15 times into 250 ms.
    static constexpr Duration from_secs_f64(double s) { return {static_cast<std::int64_t>(s * 1e9)}; }

    constexpr std::int64_t whole_secs() const { return ns / 1000000000; }
    constexpr std::uint32_t subsec_nanos() const { return static_cast<std::uint32_t>(ns % 1000000000); }
    constexpr float as_secs_f32() const {
        return static_cast<float>(whole_secs()) + static_cast<float>(subsec_nanos()) / 1e9f;
    }
    constexpr double as_secs_f64() const { return static_cast<double>(ns) / 1e9; }

    friend constexpr Duration operator+(Duration a, Duration b) { return {a.ns + b.ns}; }
    friend constexpr Duration operator-(Duration a, Duration b) { return {a.ns - b.ns}; }
    constexpr Duration& operator+=(Duration o) { ns += o.ns; return *this; }
    constexpr Duration& operator-=(Duration o) { ns -= o.ns; return *this; }
    friend constexpr bool operator==(Duration a, Duration b) = default;
    friend constexpr auto operator<=>(Duration a, Duration b) = default;
};

// How the clock advances each frame.
enum class ClockMode : std::uint8_t {
    Real,    // measured wall time between frames (the default)
    Manual,  // `Clock::manual_delta` per frame: tests drive time by hand
    Film,    // exactly one fixed step per frame, whatever the wall time
};

// Resource: how the next frames advance time.
struct Clock {
    ClockMode mode = ClockMode::Real;
    Duration manual_delta{};                      // used in Manual mode
    Duration max_delta = Duration::millis(250);  // a longer stall is not caught up
};

// Resource: the frame's time, after the cap.
struct Time {
    Duration delta{};         // this frame's advance
    Duration elapsed{};       // sum of all advances
    Duration raw_delta{};     // this frame's advance before the cap
    Duration raw_elapsed{};   // sum of uncapped advances: real time since start
    Duration wrap_period = Duration::seconds(3600);
    std::uint64_t frame = 0;  // 1 in the first frame

    float delta_secs() const { return delta.as_secs_f32(); }
    float elapsed_secs() const { return elapsed.as_secs_f32(); }
    // elapsed time wrapped at `wrap_period`, for shaders and animations.
    Duration elapsed_wrapped() const { return {elapsed.ns % wrap_period.ns}; }
};

// Resource: the fixed-step clock. Each frame adds `Time::delta` to the
// accumulator (`overstep`) and runs one step per whole `timestep` it holds.
struct FixedTime {
    Duration timestep = Duration::from_secs_f64(1.0 / 60.0);
    Duration overstep{};    // time accumulated towards the next step
    Duration elapsed{};     // sum of all steps run
    std::uint64_t steps = 0;            // steps run since start
    std::uint32_t steps_this_frame = 0;
    Duration wrap_period = Duration::seconds(3600);

    // overstep / timestep, each as seconds in 32-bit floats.
    float overstep_fraction() const { return overstep.as_secs_f32() / timestep.as_secs_f32(); }
    // elapsed time wrapped at `wrap_period`, for shaders and animations.
    Duration elapsed_wrapped() const { return {elapsed.ns % wrap_period.ns}; }
};

}  // namespace kestrova::engine
