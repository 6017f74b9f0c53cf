#pragma once
// The preview's loop as numbers: what every piece of the scene shows at a
// moment of the engine clock for the shown settings. The system writes
// these into the nodes; tests read them directly.

#include <cstdint>

#include "client/options_screen/options_screen.hpp"

namespace kestrova::client::options_screen {

inline constexpr float kLoopSecs = 2.8f;
inline constexpr float kBlastAt = 1.6f;
inline constexpr float kBlastEnd = 2.2f;
inline constexpr float kVictimGoneAt = 1.68f;
inline constexpr int kSparks = 10;

struct PreviewFrame {
    float t = 0;               // loop time, [0, 2.8)
    bool outside = true;       // before or after the blast window
    std::uint32_t fuse = 51;   // the bomb's sprite
    bool bomb_shown = true;
    std::uint32_t blast_base = 60;  // plus the cell's part
    bool victim_shown = true;
    float jitter[2] = {0, 0};  // the scene's offset, whole pixels
    float flash_alpha = 0;
    float glow_alpha = 0;
    int sparks = 0;            // how many sparks show
    float travel = 0;          // along the launch direction, pixels
    float drop = 0;            // fallen, pixels
};

PreviewFrame preview_frame(float elapsed_secs, const Preview& preview);

// A spark's launch direction, n = 0..9: a fan upwards from 14° to 166°.
void spark_direction(int n, float& dx, float& dy);

}  // namespace kestrova::client::options_screen
