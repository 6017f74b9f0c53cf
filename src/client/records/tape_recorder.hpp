#pragma once
// The tape a campaign level or a test run records while it is played: the
// campaign client and the test runs start it, the session adds every step's
// inputs to it.

#include <cstdint>
#include <optional>

#include "core/campaign/run/tape.hpp"

namespace kestrova::client::campaign {

// Resource, present only while something is recorded.
struct Recorder {
    core::Tape tape;
    // The inputs seen while the match was paused, appended with the next step.
    std::optional<std::uint32_t> held_input;
    // Written once; later writes do nothing.
    bool written = false;
    friend bool operator==(const Recorder&, const Recorder&) = default;
};

// One match step's inputs (byte i: player slot i): held while paused,
// otherwise appended after a held word, if any.
void record_step(Recorder& recorder, bool paused, std::uint32_t word);  // client/campaign/tapes.cpp

}  // namespace kestrova::client::campaign
