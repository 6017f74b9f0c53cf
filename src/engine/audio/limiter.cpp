#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::engine::audio {

namespace {

// 1.5 ms of look-ahead turns the gain down over as long, a ramp too short to
// hear as a fade and long enough not to click. The least gain is held for
// 12 ms, longer than half a cycle of a 40 Hz thump, so the gain does not
// follow the waveform (which would distort it) but its envelope; it comes
// back to 1 with a time constant of 80 ms, quick enough that a blast does not
// leave a hole behind it.
constexpr double kAheadSeconds = 0.0015;
constexpr double kHoldSeconds = 0.012;
constexpr double kReleaseSeconds = 0.08;

std::size_t frames_of(double seconds, std::uint32_t rate) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * rate)));
}

}  // namespace

Limiter::Limiter(std::uint32_t sample_rate, float ceiling_db)
    : ceiling_(std::pow(10.0f, ceiling_db / 20.0f)),
      ahead_(frames_of(kAheadSeconds, sample_rate)),
      hold_(std::max(ahead_, frames_of(kHoldSeconds, sample_rate))),
      release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * sample_rate))),
      delay_(2 * ahead_, 0.0f),
      wanted_(hold_ + 1, 1.0f),
      queue_(hold_ + 1, 0),
      recent_(ahead_ + 1, 1.0),
      recent_sum_(double(ahead_ + 1)) {}

void Limiter::process(std::span<float> stereo) {
    const std::size_t window = hold_ + 1, span = ahead_ + 1;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2, ++at_) {
        const float l = stereo[i], r = stereo[i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float want = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // The least gain wanted over the held window: a queue of frames whose
        // wants rise from front to back, so its front is the least. What left
        // the window goes first, so the queue never holds more than it.
        while (queue_size_ > 0 && queue_[queue_head_] + hold_ < at_) {
            queue_head_ = (queue_head_ + 1) % window;
            --queue_size_;
        }
        wanted_[at_ % window] = want;
        while (queue_size_ > 0 && wanted_[queue_[(queue_head_ + queue_size_ - 1) % window] % window] >= want)
            --queue_size_;
        queue_[(queue_head_ + queue_size_) % window] = at_;
        ++queue_size_;
        const double least = wanted_[queue_[queue_head_] % window];
        envelope_ = std::min(least, envelope_ + (1.0 - envelope_) * release_);
        // The gain is the mean of the envelope over the look-ahead: every value
        // in it already holds what the delayed frame's peak needs, so the
        // mean does too, and the gain moves in ramps rather than steps.
        double& slot = recent_[at_ % span];
        recent_sum_ += envelope_ - slot;
        slot = envelope_;
        const float gain = std::min(1.0f, static_cast<float>(recent_sum_ / double(span)));
        last_gain_ = gain;
        // Out comes the frame of `ahead_` frames ago.
        float* held = &delay_[2 * (at_ % ahead_)];
        const float out_l = held[0] * gain, out_r = held[1] * gain;
        held[0] = l;
        held[1] = r;
        // The sum's rounding, and only that, is met by a clamp.
        stereo[i] = std::clamp(out_l, -ceiling_, ceiling_);
        stereo[i + 1] = std::clamp(out_r, -ceiling_, ceiling_);
    }
}

}  // namespace kestrova::engine::audio
