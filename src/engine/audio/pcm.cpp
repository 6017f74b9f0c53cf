/*
 * Builds shared, immutable clips, either from samples already at hand or by draining an
 * `OggReader` chunk by chunk into one growing vector.
 */
#include "engine/audio/pcm.hpp"

#include "engine/audio/ogg_reader.hpp"

namespace kestrova::engine::audio {

Pcm make_pcm(std::vector<std::int16_t> samples, std::uint32_t sample_rate, std::uint16_t channels) {
    return Pcm{std::make_shared<const std::vector<std::int16_t>>(std::move(samples)), sample_rate, channels};
}

Result<Pcm, AudioError> decode_ogg(std::span<const std::uint8_t> bytes) {
    auto reader = OggReader::open(bytes);
    if (!reader) return Err(std::move(reader).error());
    const std::uint16_t channels = reader->channels();
    std::vector<std::int16_t> samples;
    // Only a hint: an unknown length reserves nothing and the vector grows as it goes.
    samples.reserve(reader->total_frames() * channels);
    constexpr std::size_t kChunkFrames = 4096;
    for (;;) {
        const std::size_t at = samples.size();
        samples.resize(at + kChunkFrames * channels);
        auto got = reader->read(std::span(samples).subspan(at));
        if (!got) return Err(std::move(got).error());
        // Cuts the chunk to what was decoded: 1000 stereo frames at `at` = 8192 leave 10192
        // samples.
        samples.resize(at + *got * channels);
        if (*got == 0) break;
    }
    samples.shrink_to_fit();
    return make_pcm(std::move(samples), reader->sample_rate(), channels);
}

}  // namespace kestrova::engine::audio
