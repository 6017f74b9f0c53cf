#pragma once
// Signals made in the test, an Ogg Vorbis encoder for them, and measurements
// of what the engine renders.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/pcm.hpp"

namespace kestrova::engine::audio::testing {

// A sine in every channel; amplitude is a fraction of full scale.
Pcm sine(double frequency, double seconds, std::uint32_t sample_rate = 44100, std::uint16_t channels = 1,
         double amplitude = 0.25);
// Channel 0 carries f0 and channel 1 carries f1.
Pcm stereo_sines(double f0, double f1, double seconds, std::uint32_t sample_rate = 44100, double amplitude = 0.25);

std::vector<std::uint8_t> encode_ogg(const Pcm& pcm, float quality = 0.5f);

// One channel of an interleaved stereo render.
std::vector<float> channel(std::span<const float> stereo, int which);
float peak(std::span<const float> signal);
float rms(std::span<const float> signal);
// The frequency of a steady tone, from its zero crossings.
double tone_frequency(std::span<const float> signal, std::uint32_t sample_rate);
// Amplitude of one frequency in the signal (a single DFT bin).
double tone_level(std::span<const float> signal, double frequency, std::uint32_t sample_rate);

}  // namespace kestrova::engine::audio::testing
