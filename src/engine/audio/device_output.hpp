#pragma once
// The machine's sound card, fed from the engine's own mix bus: the audio
// worker asks for each buffer, the engine mixes it and passes it through its
// limiter, so what reaches the speakers is exactly what a silent engine
// renders into memory.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kestrova::engine::audio {

class DeviceOutput {
  public:
    // Called on the audio worker's thread, for `frames` frames of
    // interleaved stereo floats. It must not block, lock or allocate.
    using Fill = void (*)(void* user, float* out, std::size_t frames);

    // The default output at about `sample_rate` (the card's own rate may
    // differ: `sample_rate()` tells), held until `start`. Null when the
    // machine has no output to open.
    static std::unique_ptr<DeviceOutput> open(std::uint32_t sample_rate, Fill fill, void* user);
    ~DeviceOutput();
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    std::uint32_t sample_rate() const { return rate_; }
    // Starts and holds the worker; while held the card plays silence.
    void set_running(bool on);

  private:
    DeviceOutput() = default;
    std::uint32_t device_ = 0;
    std::uint32_t rate_ = 0;
    Fill fill_ = nullptr;
    void* user_ = nullptr;
    friend struct DeviceCallback;
};

}  // namespace kestrova::engine::audio
