#pragma once
// The crate ritual: a pending crate shown on a full-window screen, tapped
// three times (or skipped), opened by the web service and its coins, race
// or cosmetic revealed, then the next crate. The screen is over whatever
// menu or results are up and holds the keys while it is.

#include <cstdint>
#include <optional>

#include "protocol/web_records.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::crate_open {

enum class CratePhase : std::uint8_t { Idle, Sealed, Opening, Opened };

// Resource, for the program's life.
struct CrateOpenState {
    CratePhase phase = CratePhase::Idle;
    protocol::CrateView crate;                      // Sealed, Opening, Opened
    std::uint8_t taps = 0;                          // Sealed: 0, 1 or 2
    std::optional<protocol::OpenCrateResult> result;  // Opened
    float since = 0;    // frame-clock seconds of the last change of phase or taps
    bool dirty = false;  // the screen is to be rebuilt
    friend bool operator==(const CrateOpenState&, const CrateOpenState&) = default;
};

// Components of the screen.
struct CrateOverlay {};  // the root
struct CrateHero {};     // the crate button, shaken by the animation
struct CrateConfetto {
    float x = 0, y = 0;    // UI pixels from the root's top-left corner
    float vx = 0, vy = 0;  // UI pixels per second, y downwards
    float spin = 0;        // radians per second
    friend bool operator==(const CrateConfetto&, const CrateConfetto&) = default;
};

// ---- the flow ----
void show_crate_screen(engine::World& world, const protocol::CrateView& crate);
void close_crate_result(engine::World& world);
// Opening, and the open request for the crate.
void send_crate_open(engine::World& world, const protocol::CrateView& crate);
void apply_crate_open_response(engine::World& world, const protocol::OpenCrateResult& result);
void show_next_crate_or_close(engine::World& world);
// The first pending crate; with none known, signed in, the list is asked for.
void begin_crate_open(engine::World& world);
// What the screen's buttons and the keys do.
void tap_crate(engine::World& world);
void skip_crate(engine::World& world);
void continue_crates(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::crate_open
