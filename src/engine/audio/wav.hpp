#pragma once
// A 16-bit PCM WAV file written as the mix comes: the header is brought up
// to date after every append, so the file is whole at any moment, also when
// the program ends without closing it.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "engine/audio/audio_error.hpp"

namespace kestrova::engine::audio {

class WavWriter {
  public:
    // Creates (or empties) the file at `path`, stereo at `sample_rate`.
    static Result<WavWriter, AudioError> create(const std::string& path, std::uint32_t sample_rate);

    // Interleaved stereo floats; values beyond [-1, 1] are clipped.
    Result<void, AudioError> append(std::span<const float> stereo);
    std::uint64_t frames() const { return frames_; }

  private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    WavWriter(std::unique_ptr<std::FILE, Close> file, std::uint32_t rate)
        : file_(std::move(file)), rate_(rate) {}
    Result<void, AudioError> write_header();

    std::unique_ptr<std::FILE, Close> file_;
    std::uint32_t rate_ = 44100;
    std::uint64_t frames_ = 0;
    std::vector<std::int16_t> scratch_;
};

// The 16-bit sample of a float in [-1, 1], clipped beyond it.
std::int16_t pcm16(float v);

}  // namespace kestrova::engine::audio
