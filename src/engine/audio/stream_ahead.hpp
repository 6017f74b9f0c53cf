#pragma once
// One playing stream's Ogg Vorbis decoded ahead of the mixer on a thread of
// its own. Decoding a buffer of music costs a frame a millisecond or more;
// here it happens while the frames are worked out, and the frame that needs
// a buffer takes one already decoded. The buffers are cut exactly as a
// decode in the frame would cut them, and a buffer not decoded yet is waited
// for, so what is mixed never depends on timing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ogg_reader.hpp"

namespace kestrova::engine::audio {

class StreamAhead {
public:
    // Decodes `reader` in buffers of `buffer_frames` frames, keeping up to
    // `ahead` of them ready; a looping stream starts again at its end.
    StreamAhead(OggReader reader, bool looping, std::size_t buffer_frames, std::size_t ahead);
    // Stops the thread once the buffer it is decoding is done.
    ~StreamAhead();
    StreamAhead(const StreamAhead&) = delete;
    StreamAhead& operator=(const StreamAhead&) = delete;

    std::uint16_t channels() const { return channels_; }
    std::uint32_t sample_rate() const { return sample_rate_; }

    // The next buffer of interleaved samples (whole frames, up to
    // buffer_frames of them) swapped into `out`; false once the stream has
    // nothing more to give (its end, or a decoding error, which is logged).
    bool next(std::vector<std::int16_t>& out);

    struct Shared;

private:
    std::uint16_t channels_ = 0;
    std::uint32_t sample_rate_ = 0;
    std::unique_ptr<Shared> shared_;
};

}  // namespace kestrova::engine::audio
