#pragma once
// The benchmark mode: KELMIT_BENCH turns the program into a repeatable load
// for an outside profiler. The effects and the resolution are fixed by
// KELMIT_EFFECTS and KELMIT_RES, the automatic quality drop is off, nothing
// is written to disk, and the program stays in the menu ("menu") or plays a
// match between bots ("br": a 32-slot battle royale; any other value: a
// classic match to nine won rounds), or opens the level editor on a large
// generated map whose view keeps zooming, panning and being painted
// ("editor"). Nothing is timed here.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "client/records/match.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::bench {

// Resource, present while benchmarking.
// frames lowers neither the effects nor the resolution.
struct Benchmarking {};

// The values of KELMIT_EFFECTS and KELMIT_RES, exact lower case; any other
// text leaves the setting.
std::optional<settings::EffectsLevel> effects_from_switch(std::string_view text);
std::optional<settings::Resolution> resolution_from_switch(std::string_view text);

// The bots' match a value of KELMIT_BENCH plays: none for "menu" and
// "editor".
std::optional<session::LocalSetup> bench_match_setup(std::string_view value);

// The editor load at `t` real seconds: the cell size swings between 3 and 40
// pixels and back every 12 s; the view centre circles the map's middle.
float bench_cell_size(float t);
std::array<float, 2> bench_view_centre(float t, std::int32_t width, std::int32_t height);

// The line the load paints on its frame `n` (counted from 1), when it paints:
// every sixth frame during three of every four seconds.
struct BenchStroke {
    std::int32_t x = 0;
    std::int32_t y = 0;
    char32_t glyph = U'#';
    bool rightwards = true;  // else downwards
    friend bool operator==(const BenchStroke&, const BenchStroke&) = default;
};
std::optional<BenchStroke> bench_stroke(std::uint32_t n, float t, std::array<float, 2> centre);

void plugin(engine::App& app);

}  // namespace kestrova::client::bench
