#pragma once
// The benchmark mode: KELMIT_BENCH turns the program into a repeatable load
// for an outside profiler. The effects and the resolution are fixed by
// KELMIT_EFFECTS and KELMIT_RES, the automatic quality drop is off, nothing
// is written to disk, and the program stays in the menu ("menu") or plays a
// match between bots ("br": a 32-slot battle royale; any other value: a
// classic match to nine won rounds). Nothing is timed here.

#include <optional>
#include <string_view>

#include "client/session/match.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::bench {

// Resource, present while benchmarking: the touch module's watch of slow
// frames lowers neither the effects nor the resolution.
struct Benchmarking {};

// The values of KELMIT_EFFECTS and KELMIT_RES, exact lower case; any other
// text leaves the setting.
std::optional<settings::EffectsLevel> effects_from_switch(std::string_view text);
std::optional<settings::Resolution> resolution_from_switch(std::string_view text);

// The bots' match a value of KELMIT_BENCH plays: none for "menu" (and, until
// the editor's load exists, "editor").
std::optional<session::LocalSetup> bench_match_setup(std::string_view value);

void plugin(engine::App& app);

}  // namespace kestrova::client::bench
