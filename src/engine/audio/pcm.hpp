#pragma once
// A decoded clip: interleaved signed 16-bit samples, shared and never changed
// once built, so any number of playbacks can read one copy.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/result.hpp"
#include "engine/audio/audio_error.hpp"

namespace kestrova::engine::audio {

struct Pcm {
    std::shared_ptr<const std::vector<std::int16_t>> samples;
    std::uint32_t sample_rate = 0;
    std::uint16_t channels = 0;

    std::size_t frames() const { return samples && channels ? samples->size() / channels : 0; }
    double seconds() const { return sample_rate ? static_cast<double>(frames()) / sample_rate : 0.0; }
};

// Wraps samples the program made itself (a synthesised tone, a test signal).
Pcm make_pcm(std::vector<std::int16_t> samples, std::uint32_t sample_rate, std::uint16_t channels);

// Decodes a whole Ogg Vorbis file held in memory. A stream with no audio
// packets gives a clip with no samples.
Result<Pcm, AudioError> decode_ogg(std::span<const std::uint8_t> bytes);

}  // namespace kestrova::engine::audio
