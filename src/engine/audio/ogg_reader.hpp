#pragma once
// Incremental Ogg Vorbis decoding over bytes held in memory. Shared by the
// whole-clip decoder and by streamed playback, which reads a chunk at a time.
// The decoder's own headers stay in the .cpp.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/result.hpp"
#include "engine/audio/audio_error.hpp"

namespace kestrova::engine::audio {

class OggReader {
public:
    // Reads `bytes` in place; `owner`, when given, keeps them alive for as long
    // as the reader lives.
    static Result<OggReader, AudioError> open(std::span<const std::uint8_t> bytes,
                                              std::shared_ptr<const void> owner = {});

    OggReader(OggReader&&) noexcept;
    OggReader& operator=(OggReader&&) noexcept;
    ~OggReader();

    std::uint16_t channels() const;
    std::uint32_t sample_rate() const;
    // Frames in the whole stream as its last page states them (0 when unknown).
    std::size_t total_frames() const;

    // Decodes up to out.size() / channels() frames of interleaved signed 16-bit
    // samples; returns the frames written, 0 at the end of the stream.
    Result<std::size_t, AudioError> read(std::span<std::int16_t> out);
    // Back to the first sample, for looping.
    Result<void, AudioError> rewind();

    struct State;  // the decoder's own state, opaque here

private:
    explicit OggReader(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace kestrova::engine::audio
