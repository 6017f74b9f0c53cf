/*
 * Decodes Ogg Vorbis from a block of memory by handing libvorbisfile callbacks that read, seek and
 * tell over a byte span. `open` first tries the stream as seekable and falls back to reading
 * straight through; `rewind` later follows whichever mode was settled on. The callbacks and the
 * decoder share one heap-allocated `State`, whose `position` is the file cursor. `read` then pulls
 * whole interleaved 16-bit frames until the buffer is full or the stream ends.
 */
#include "engine/audio/ogg_reader.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kestrova::engine::audio {

// The library keeps the address of this object as its data source, so it must stay put once
// opened. Moving an `OggReader` moves only the pointer to it.
struct OggReader::State {
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const void> owner;
    std::size_t position = 0;
    OggVorbis_File file{};
    bool opened = false;
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;

    ~State() {
        // Only a decoder that opened successfully is cleared; `rewind` lowers the flag while it
        // reopens, so a failure there does not lead to a second clear.
        if (opened) ov_clear(&file);
    }
};

namespace {

// Follows `fread`: the result counts items, not bytes, and 0 means the end. `position` never
// passes the size, so `left` cannot wrap.
std::size_t read_bytes(void* out, std::size_t size, std::size_t count, void* source) {
    auto& s = *static_cast<OggReader::State*>(source);
    const std::size_t wanted = size * count;
    if (wanted == 0) return 0;
    const std::size_t left = s.bytes.size() - s.position;
    const std::size_t n = std::min(wanted, left);
    std::memcpy(out, s.bytes.data() + s.position, n);
    s.position += n;
    return n / size;
}

int seek_bytes(void* source, ogg_int64_t offset, int whence) {
    auto& s = *static_cast<OggReader::State*>(source);
    const auto size = static_cast<ogg_int64_t>(s.bytes.size());
    ogg_int64_t base = 0;
    switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<ogg_int64_t>(s.position); break;
        case SEEK_END: base = size; break;
        default: return -1;
    }
    const ogg_int64_t target = base + offset;
    // A target equal to the size is allowed, since seeking to the end lands there; a refused seek
    // leaves `position` as it was.
    if (target < 0 || target > size) return -1;
    s.position = static_cast<std::size_t>(target);
    return 0;
}

long tell_bytes(void* source) { return static_cast<long>(static_cast<OggReader::State*>(source)->position); }

AudioError corrupt() { return {"corrupt Ogg Vorbis data"}; }

// The close callback is null because the bytes belong to `owner` or the caller, not to the
// decoder.
ov_callbacks seekable_callbacks() { return {read_bytes, seek_bytes, nullptr, tell_bytes}; }
// With no seek callback the library treats the source as unseekable and does not look for the last
// page.
ov_callbacks sequential_callbacks() { return {read_bytes, nullptr, nullptr, nullptr}; }

}  // namespace

OggReader::OggReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
OggReader::OggReader(OggReader&&) noexcept = default;
OggReader& OggReader::operator=(OggReader&&) noexcept = default;
OggReader::~OggReader() = default;

Result<OggReader, AudioError> OggReader::open(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner) {
    if (bytes.empty()) return Err(AudioError{"not an Ogg Vorbis stream"});
    auto state = std::make_unique<State>();
    state->bytes = bytes;
    state->owner = std::move(owner);
    int opened = ov_open_callbacks(state.get(), &state->file, nullptr, 0, seekable_callbacks());
    if (opened != 0) {
        // Opening as seekable reads the last page to learn the length; a file
        // cut short has none, yet all that precedes the cut can be played.
        state->position = 0;
        opened = ov_open_callbacks(state.get(), &state->file, nullptr, 0, sequential_callbacks());
    }
    if (opened != 0) {
        // A failed open leaves nothing to clear.
        return Err(AudioError{opened == OV_EREAD || opened == OV_EFAULT ? "corrupt Ogg Vorbis data"
                                                                        : "not an Ogg Vorbis stream"});
    }
    // Set before the format check, so that the error return below still clears the decoder through
    // the destructor.
    state->opened = true;
    const vorbis_info* info = ov_info(&state->file, -1);
    if (info == nullptr || info->channels < 1 || info->rate <= 0) {
        return Err(AudioError{"Ogg Vorbis stream without channels or sample rate"});
    }
    state->channels = static_cast<std::uint16_t>(info->channels);
    state->sample_rate = static_cast<std::uint32_t>(info->rate);
    return OggReader(std::move(state));
}

std::uint16_t OggReader::channels() const { return state_->channels; }
std::uint32_t OggReader::sample_rate() const { return state_->sample_rate; }
std::size_t OggReader::total_frames() const {
    // An unseekable stream gives a negative error code here, which becomes 0, so streams opened by
    // the fallback have no known length.
    const ogg_int64_t total = ov_pcm_total(&state_->file, -1);
    return total > 0 ? static_cast<std::size_t>(total) : 0;
}

Result<std::size_t, AudioError> OggReader::read(std::span<std::int16_t> out) {
    const std::size_t frame_bytes = std::size_t{state_->channels} * sizeof(std::int16_t);
    // Rounded down to whole frames: 5 stereo samples are 10 bytes, of which 8 are used, giving 2
    // frames. A span shorter than one frame returns 0, just as the end does.
    const std::size_t capacity = out.size_bytes() / frame_bytes * frame_bytes;
    auto* dest = reinterpret_cast<char*>(out.data());
    std::size_t filled = 0;
    while (filled < capacity) {
        int section = 0;
        // One call may return far less than asked for, hence the loop. The cap keeps the length
        // within an `int`, and the arguments 0, 2, 1 ask for little-endian, 16-bit, signed
        // samples.
        const long got = ov_read(&state_->file, dest + filled, static_cast<int>(std::min<std::size_t>(capacity - filled, 1 << 20)),
                                 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data; decoding resumes after it
        // Frames already decoded in this call are not reported when an error ends it.
        if (got < 0) return Err(corrupt());
        const vorbis_info* info = ov_info(&state_->file, section);
        if (info == nullptr || info->channels != state_->channels ||
            static_cast<std::uint32_t>(info->rate) != state_->sample_rate) {
            // A chained stream whose later links change the format cannot be
            // played as one sample sequence.
            return Err(AudioError{"Ogg Vorbis stream changes its format"});
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled / frame_bytes;
}

Result<void, AudioError> OggReader::rewind() {
    if (ov_seekable(&state_->file)) {
        if (ov_pcm_seek(&state_->file, 0) != 0) return Err(corrupt());
        return {};
    }
    // Without seeking, the only way back is to rebuild the decoder from byte 0, headers included.
    ov_clear(&state_->file);
    state_->opened = false;
    state_->position = 0;
    if (ov_open_callbacks(state_.get(), &state_->file, nullptr, 0, sequential_callbacks()) != 0) return Err(corrupt());
    state_->opened = true;
    return {};
}

}  // namespace kestrova::engine::audio
