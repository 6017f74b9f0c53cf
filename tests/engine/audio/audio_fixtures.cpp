/*
 * Synthesises sine clips as interleaved 16-bit PCM, encodes a clip to an Ogg Vorbis file held in
 * memory, and measures float audio. A test makes a signal whose pitch and level it knows, sends it
 * through the decoder or the engine, splits the result into channels and measures those. The
 * functions share no state, and the encoder takes whatever channel count and rate the clip
 * carries.
 */
#include "engine/audio/audio_fixtures.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kestrova::engine::audio::testing {

Pcm sine(double frequency, double seconds, std::uint32_t sample_rate, std::uint16_t channels, double amplitude) {
    // The product is truncated, so a trailing part of a frame is dropped: 0.5 s at 44100 Hz gives
    // 22050 frames.
    const auto frames = static_cast<std::size_t>(seconds * sample_rate);
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sample_rate);
        // Scaling by 32767 keeps amplitude 1.0 within 16 bits at both ends; the default 0.25 peaks
        // at 8192. An amplitude above 1.0 would not fit the cast.
        for (std::uint16_t c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<std::int16_t>(std::lround(s * 32767.0));
    }
    return make_pcm(std::move(samples), sample_rate, channels);
}

Pcm stereo_sines(double f0, double f1, double seconds, std::uint32_t sample_rate, double amplitude) {
    const auto frames = static_cast<std::size_t>(seconds * sample_rate);
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        samples[2 * i] = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * f0 * t)));
        samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * f1 * t)));
    }
    return make_pcm(std::move(samples), sample_rate, 2);
}

namespace {
// Copies the bytes at once, because the page only points into buffers owned by the ogg stream,
// which later calls on it may reuse.
void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<std::uint8_t> encode_ogg(const Pcm& pcm, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // The return type has no room for an error, so a rate, channel count or quality the encoder
    // refuses ends the process.
    if (vorbis_encode_init_vbr(&info, pcm.channels, static_cast<long>(pcm.sample_rate), quality) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<std::uint8_t> out;
    ogg_page page;
    ogg_packet packet;
    {
        // Vorbis requires these three header packets first and in this order. Flushing after them
        // closes their last page, so audio starts on a new one.
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);
    }
    // Moves what the encoder has ready from blocks to packets to pages. Only full pages come out
    // here; a partly filled one waits for later packets or the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append_page(out, page);
            }
        }
    };
    const std::size_t frames = pcm.frames();
    constexpr std::size_t kBlock = 4096;
    // Feeds at most 4096 frames at a time: 44100 frames go in as ten full blocks and one of 3140.
    for (std::size_t at = 0; at < frames;) {
        const std::size_t n = std::min(kBlock, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            for (std::uint16_t c = 0; c < pcm.channels; ++c) {
                // The encoder wants one float array per channel, so the interleaved samples are
                // separated here and scaled into [-1, 1).
                buffer[c][i] = static_cast<float>((*pcm.samples)[(at + i) * pcm.channels + c]) / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        at += n;
        drain();
    }
    // Writing zero frames marks the end of the stream. Without it the last blocks would stay in
    // the encoder and the final page would not carry the true length.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // The info goes last, since the block and the encoder state still refer to it while they are
    // cleared.
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> channel(std::span<const float> stereo, int which) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<std::size_t>(which)];
    return out;
}

float peak(std::span<const float> signal) {
    float p = 0.0f;
    for (float s : signal) p = std::max(p, std::abs(s));
    return p;
}

float rms(std::span<const float> signal) {
    if (signal.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : signal) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

double tone_frequency(std::span<const float> signal, std::uint32_t sample_rate) {
    // Interpolated positions of the first and last upward crossings give a
    // period count over a known span, good to a fraction of a hertz.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            // A straight line between the two samples places the crossing: -0.3 followed by 0.1
            // gives -0.3 / -0.4 = 0.75 of a sample after the first. Positions are never negative,
            // which lets -1 mean "none yet".
            const double at = static_cast<double>(i - 1) + signal[i - 1] / (signal[i - 1] - signal[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    // One crossing spans no time and would divide by zero. With n crossings there are n - 1
    // periods: 5 of them over 400 samples at 44100 Hz give 441 Hz.
    if (crossings < 2) return 0.0;
    return (crossings - 1) * static_cast<double>(sample_rate) / (last - first);
}

// Correlating with both cosine and sine makes the result independent of the tone's phase. A sine
// of amplitude A sums to about A * N / 2, hence the factor 2 / N; it is closest when the signal
// holds whole cycles. The signal must not be empty.
double tone_level(std::span<const float> signal, double frequency, std::uint32_t sample_rate) {
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sample_rate;
        re += signal[i] * std::cos(phase);
        im += signal[i] * std::sin(phase);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(signal.size());
}

}  // namespace kestrova::engine::audio::testing
