/*
 * Writes float stereo to a 16-bit WAV file, rewriting the 44-byte header after each append.
 * `create` puts down a header for zero frames, `append` converts and writes samples at the end of
 * the file, and `write_header` derives its sizes from `frames_`, then returns to the end for the
 * next append.
 */
#include "engine/audio/wav.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace kestrova::engine::audio {
namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerSample = 2;
// The header's sizes are 32-bit: stop before they would wrap.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

void put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads `errno`, so it has to run straight after the failing call.
AudioError io_error(const char* what) { return AudioError{std::string(what) + ": " + std::strerror(errno)}; }

}  // namespace

std::int16_t pcm16(float v) {
    // NaN would pass through the clamp, and rounding it has no defined result.
    if (std::isnan(v)) return 0;
    // Scaling is symmetric: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384, so -32768 is never
    // produced.
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(scaled));
}

Result<WavWriter, AudioError> WavWriter::create(const std::string& path, std::uint32_t sample_rate) {
    std::unique_ptr<std::FILE, Close> file(std::fopen(path.c_str(), "wb"));
    if (!file) return Err(io_error("the capture file cannot be created"));
    WavWriter writer(std::move(file), sample_rate);
    if (auto written = writer.write_header(); !written) return Err(written.error());
    return writer;
}

Result<void, AudioError> WavWriter::write_header() {
    const std::uint64_t data = std::min(frames_ * kChannels * kBytesPerSample, kMaxDataBytes);
    std::array<std::uint8_t, 44> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The size leaves out the first 8 of the 44 header bytes: 100 frames are 400 data bytes, so
    // 436 goes here.
    put32(h.data() + 4, static_cast<std::uint32_t>(36 + data));
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16);
    put16(h.data() + 20, 1);  // integer PCM
    put16(h.data() + 22, kChannels);
    put32(h.data() + 24, rate_);
    put32(h.data() + 28, rate_ * kChannels * kBytesPerSample);
    put16(h.data() + 32, kChannels * kBytesPerSample);
    put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, static_cast<std::uint32_t>(data));
    std::FILE* f = file_.get();
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), f) != h.size() ||
        std::fseek(f, 0, SEEK_END) != 0 || std::fflush(f) != 0)
        return Err(io_error("the capture file cannot be written"));
    return {};
}

Result<void, AudioError> WavWriter::append(std::span<const float> stereo) {
    // An odd trailing sample is dropped.
    const std::size_t frames = stereo.size() / kChannels;
    if (frames == 0) return {};
    // Checked for the whole span beforehand, so a full file takes none of it.
    if ((frames_ + frames) * kChannels * kBytesPerSample > kMaxDataBytes)
        return Err(AudioError{"the capture file is full"});
    scratch_.resize(frames * kChannels);
    std::transform(stereo.begin(), stereo.begin() + static_cast<std::ptrdiff_t>(scratch_.size()),
                   scratch_.begin(), pcm16);
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    std::FILE* f = file_.get();
    if (std::fwrite(scratch_.data(), sizeof(std::int16_t), scratch_.size(), f) != scratch_.size())
        return Err(io_error("the capture file cannot be written"));
    // Counted only after a complete write, because the header announces this many frames.
    frames_ += frames;
    return write_header();
}

}  // namespace kestrova::engine::audio
