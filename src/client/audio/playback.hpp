#pragma once
// The rules that turn one frame's effect requests into voices: merging,
// ducking, copy limits, the fall-off of further copies and pitch jitter.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "client/audio/audio.hpp"

namespace kestrova::client::audio {

struct SfxEntry {
    bool placed = false;
    float pan = 0.0f;
    float speed = 1.0f;
    float gain = 1.0f;
    std::uint8_t id = 0;
};

struct SfxVoicePlan {
    SfxEntry entry;
    float volume = 0.0f;
    std::uint8_t group = 0;
};

// Sounding copies per voice group.
using GroupCounts = std::array<std::uint8_t, 256>;

// The three explosions share group 1.
constexpr std::uint8_t sfx_group(std::uint8_t id) { return id == 32 || id == 33 ? 1 : id; }
constexpr std::uint8_t copy_limit(std::uint8_t group) { return group == 1 ? 4 : 3; }
bool pitch_varied(std::uint8_t id);

// The 64-bit xorshift step shared by the players; a number in [0, 1).
float next_unit(std::uint64_t& state);

// Centred requests first (the first for a number wins, with its speed), then
// placed ones (the louder of two for a number wins; equal gains keep the
// first).
std::vector<SfxEntry> collect_requests(std::span<const PlaySfx> plain,
                                       std::span<const PlaySfxPitched> pitched,
                                       std::span<const PlaySfxAt> placed);

// Lowers the music for the loud effects among `entries`; untouched otherwise.
void duck_music(std::span<const SfxEntry> entries, MusicDuck& duck);

// The voices to start at effect volume `v` (sfx_volume / 10), given the
// copies already sounding; `counts` grows by the voices planned.
std::vector<SfxVoicePlan> plan_voices(std::span<const SfxEntry> entries, float v, GroupCounts& counts,
                                      std::uint64_t& pitch_state);

inline constexpr float EMOTE_GAIN = 0.78f;
inline constexpr float JINGLE_GAIN = 0.85f;

}  // namespace kestrova::client::audio
