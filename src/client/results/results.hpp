#pragma once
// The screen every match at this machine ends on: who won, the podium or the
// battle-royale standings, and the options that lead on (play again, or back
// to the menu). Built once in the first match-over frame and only animated
// afterwards; gone as soon as the match leaves its end.

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/records/results_overlay.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::results {

// Resource, for the program's life.
struct ResultsState {
    std::size_t selected = 0;  // the highlighted option
    float opened_at = 0;       // real-clock seconds when the screen opened
    friend bool operator==(const ResultsState&, const ResultsState&) = default;
};

// Markers and pieces of the screen; the root's, ResultsOverlay, is in records/,
// where the modules below the screen ask for it.
// The column holding the option buttons; an offer that joins them (the ad's,
// the crate's) takes the row's width.
struct OptionsBox {
    float width = 0;
};
// One picture of a podium miner: a whole outfit sheet, or one layer of the
// race figure the match stacks (back, body, clothing, face, hat).
struct PodiumMiner {
    std::uint64_t sprite_base = 0;  // first frame of the miner's animation
    bool cheering = false;          // the winner's column jumps for joy
    std::uint8_t place = 1;
    bool still = false;  // a layer with one frame: it only hops
    std::size_t slot = 0;
};
// The emote balloon over a podium miner.
struct PodiumBalloon {
    std::size_t slot = 0;
};
// A number that counts up from zero, with the word after it.
struct CountUp {
    std::string plural;
    std::string singular;
    std::int32_t target = 0;
};
struct Headline {};
struct Confetto {
    float pos[2] = {0, 0};  // UI pixels
    float vel[2] = {0, 0};  // UI pixels per second
    float spin = 0;         // radians per second
};

// The point other modules order against: the per-frame group.
enum class ResultsSet : std::uint8_t { Update };

void plugin(engine::App& app);

}  // namespace kestrova::client::results
