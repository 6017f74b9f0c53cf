/*
 * Turns the effect requests of one frame into a list of voices to start. collect_requests merges
 * duplicates into entries, duck_music lets the loud ones push the music down, and plan_voices
 * applies the copy limits, volumes and pitch variation. The copy counts, the duck and the random
 * state belong to the caller and are changed in place.
 */
#include "client/audio/playback.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::client::audio {
namespace {

// The music level an effect pushes down to, and the seconds that step_duck keeps it from rising
// again.
struct Duck {
    std::uint8_t id;
    float floor;
    float hold;
};
constexpr Duck kDucks[] = {
    {70, 0.32f, 1.1f}, {120, 0.32f, 1.1f}, {132, 0.45f, 0.9f},
    {62, 0.38f, 0.7f}, {63, 0.38f, 0.7f},  {34, 0.55f, 0.35f},
};

constexpr std::uint8_t kPitchVaried[] = {0,  1,  2,  3,  6,  7,  8,  9,  10, 11, 24, 32,
                                         33, 34, 39, 40, 41, 43, 48, 49, 87, 88, 100};

}  // namespace

bool pitch_varied(std::uint8_t id) { return std::ranges::find(kPitchVaried, id) != std::end(kPitchVaried); }

float next_unit(std::uint64_t& state) {
    if (state == 0) state = 0x2545F4914F6CDD1DULL;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The top 24 bits are divided by 2^24; a float holds 24 bits exactly, so the result cannot
    // round up to 1.
    return static_cast<float>(state >> 40) / 16777216.0f;
}

std::vector<SfxEntry> collect_requests(std::span<const PlaySfx> plain,
                                       std::span<const PlaySfxPitched> pitched,
                                       std::span<const PlaySfxAt> placed) {
    std::vector<SfxEntry> list;
    const auto centred = [&](std::uint8_t id, float speed) {
        // Only centred entries are compared, so one number can appear twice in the list, once
        // centred and once placed.
        for (const SfxEntry& e : list)
            if (!e.placed && e.id == id) return;
        list.push_back({.placed = false, .pan = 0.0f, .speed = speed, .gain = 1.0f, .id = id});
    };
    for (const PlaySfx& r : plain) centred(r.id, 1.0f);
    for (const PlaySfxPitched& r : pitched) centred(r.id, r.speed);
    for (const PlaySfxAt& r : placed) {
        auto same = std::ranges::find_if(list, [&](const SfxEntry& e) { return e.placed && e.id == r.id; });
        if (same == list.end()) {
            list.push_back({.placed = true, .pan = r.pan, .speed = 1.0f, .gain = r.gain, .id = r.id});
        } else if (r.gain > same->gain) {
            // Gain and pan move together, so the merged effect sits where its louder source is.
            same->gain = r.gain;
            same->pan = r.pan;
        }
    }
    return list;
}

void duck_music(std::span<const SfxEntry> entries, MusicDuck& duck) {
    for (const SfxEntry& e : entries)
        for (const Duck& d : kDucks)
            if (d.id == e.id) {
                // Effects that overlap combine to the deepest floor and the longest hold: 62 after
                // 132 gives 0.38 and still 0.9 seconds.
                duck.floor = std::min(duck.floor, d.floor);
                duck.hold = std::max(duck.hold, d.hold);
            }
}

std::vector<SfxVoicePlan> plan_voices(std::span<const SfxEntry> entries, float v, GroupCounts& counts,
                                      std::uint64_t& pitch_state) {
    std::vector<SfxVoicePlan> plans;
    if (v <= 0.0f) return plans;
    for (const SfxEntry& e : entries) {
        // Skipped before counting, so a nearly silent effect takes no copy from an audible one.
        if (e.gain <= 0.01f) continue;
        const std::uint8_t group = sfx_group(e.id);
        // Copies counted before this one set its volume below: the first plays at full, the second
        // at 0.82 and the third at about 0.67.
        const std::uint8_t n = counts[group];
        if (n >= copy_limit(group)) continue;
        counts[group] = static_cast<std::uint8_t>(n + 1);
        SfxVoicePlan plan{.entry = e, .volume = 0.0f, .group = group};
        // Varies the requested speed by up to 4 percent either way. The random state advances only
        // for voices that are really planned.
        if (pitch_varied(e.id)) plan.entry.speed *= 1.0f + 0.04f * (2.0f * next_unit(pitch_state) - 1.0f);
        // No factor for placed effects: the output places by pan alone, with
        // no fall-off with distance to make up for, so a placed effect in
        // the listener's own cell is as loud as a centred one.
        plan.volume = e.gain * v * std::pow(0.82f, static_cast<float>(n));
        plans.push_back(plan);
    }
    return plans;
}

}  // namespace kestrova::client::audio
