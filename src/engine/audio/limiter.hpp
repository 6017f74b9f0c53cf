#pragma once
// The mix bus's last stage: a stereo-linked peak limiter with a short look
// ahead, so however many loud sounds stack up (a chain of blasts under the
// music) the output never passes its ceiling. The gain sinks before a peak
// arrives, holds long enough not to ride the cycles of a low thump, and
// comes back smoothly; below the ceiling the mix passes untouched, only
// delayed by the look-ahead.
//
// Built for the audio worker's callback: every buffer is sized when the
// limiter is made, and `process` never allocates, locks or calls out.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrova::engine::audio {

// The ceiling of every mix the engine hands out, in dBFS: a decibel of room
// under full scale, for the converter and any resampling after it.
inline constexpr float MIX_CEILING_DB = -1.0f;

class Limiter {
  public:
    explicit Limiter(std::uint32_t sample_rate, float ceiling_db = MIX_CEILING_DB);

    // Interleaved stereo, in place.
    void process(std::span<float> stereo);

    // How many frames a sample comes out later than it went in.
    std::size_t delay_frames() const { return ahead_; }
    float ceiling() const { return ceiling_; }
    // The gain applied to the last frame, 1 when the limiter rests.
    float gain() const { return last_gain_; }

  private:
    float ceiling_;
    std::size_t ahead_;    // look-ahead: the delay, and the length of the gain's attack
    std::size_t hold_;     // how long the least gain wanted is kept
    double release_;       // per frame, toward 1
    double envelope_ = 1.0;
    float last_gain_ = 1.0f;
    std::size_t at_ = 0;   // frames seen; every ring position derives from it
    // Delay line of frames (stereo), ring of the gains wanted (for the held
    // minimum, as a queue of ascending candidates), and ring of the envelope
    // (for the attack's running mean).
    std::vector<float> delay_;
    std::vector<float> wanted_;
    std::vector<std::size_t> queue_;
    std::size_t queue_head_ = 0, queue_size_ = 0;
    std::vector<double> recent_;
    double recent_sum_ = 0.0;
};

}  // namespace kestrova::engine::audio
