/*
 * Turns float channel buffers into complete Ogg Vorbis or WAV files held in memory, and decodes an
 * Ogg file again to measure what the coding did to its levels. Encoding runs samples through the
 * Vorbis analysis into packets, packets into an Ogg stream, and finished pages into the returned
 * bytes. Measuring feeds those bytes to vorbisfile through a read callback, gathers whole channels
 * and hands them to the loudness meters. Both encoders take the length from the first channel, so
 * there must be at least one and none may be shorter.
 */
#include "encode.hpp"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "loudness.hpp"

namespace kestrova::sound {
namespace {

// The page points into memory the Ogg stream owns and reuses, so its bytes are copied out before
// the stream is touched again.
void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
    // Copied by hand: g++ 12 misreads vector::insert from these raw pointers
    // as an overflow.
    const std::size_t at = out.size(), head = std::size_t(page.header_len), body = std::size_t(page.body_len);
    out.resize(at + head + body);
    if (head) std::memcpy(out.data() + at, page.header, head);
    if (body) std::memcpy(out.data() + at + head, page.body, body);
}

}  // namespace

std::vector<std::uint8_t> encode_ogg(const std::vector<Buf>& channels, int serial, const std::string& title,
                                     float quality, double lowpass_khz) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    bool ready = vorbis_encode_setup_vbr(&vi, static_cast<long>(channels.size()), static_cast<long>(RATE), quality) == 0;
    // The cut can only be changed between choosing the mode and vorbis_encode_setup_init, which
    // fixes the settings. A refusal at any of the three steps returns an empty vector, which
    // callers read as failure.
    if (ready && lowpass_khz > 0) ready = vorbis_encode_ctl(&vi, OV_ECTL_LOWPASS_SET, &lowpass_khz) == 0;
    if (!ready || vorbis_encode_setup_init(&vi) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out on pages of their own, since Vorbis requires the audio to
    // begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append_page(out, page);

    const std::size_t n = channels.front().size();
    const std::size_t chunk = 4096;
    bool eos = false;
    std::size_t pos = 0;
    bool ended = false;
    while (!eos) {
        // A clip of 10,000 samples goes in as 4096, 4096 and 1808; the next pass takes 0 and
        // signals the end.
        const std::size_t take = std::min(chunk, n - pos);
        if (take > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(take));
            for (std::size_t c = 0; c < channels.size(); ++c)
                std::memcpy(buffer[c], channels[c].data() + pos, take * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(take));
            pos += take;
        } else if (!ended) {
            // Writing zero samples tells the coder that the input is over, so it drains what it
            // still holds and marks the last packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
            ended = true;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    append_page(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // With the input over and the coder drained, nothing more can arrive: what the stream
        // still holds goes out, and the loop ends even if no page carried the end mark.
        if (ended && !eos) {
            while (ogg_stream_flush(&os, &page) != 0) append_page(out, page);
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

namespace {

// A read position over bytes it doesn't own; they must outlive the decoder.
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

// Follows fread: it copies at most what is left and returns whole items, so 0 at the end of the
// bytes tells vorbisfile the stream is over.
std::size_t mem_read(void* dst, std::size_t size, std::size_t count, void* src) {
    auto* m = static_cast<Memory*>(src);
    const std::size_t n = std::min(size * count, m->bytes->size() - m->pos);
    std::memcpy(dst, m->bytes->data() + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}

}  // namespace

Levels decoded_levels(const std::vector<std::uint8_t>& ogg, bool whole) {
    Levels l;
    Memory m{&ogg};
    OggVorbis_File vf;
    // Without a seek callback vorbisfile treats the source as a plain stream, read once from front
    // to back.
    const ov_callbacks cb{mem_read, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return l;
    std::vector<std::vector<float>> channels(std::size_t(std::max(1, ov_info(&vf, -1)->channels)));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        for (std::size_t c = 0; c < channels.size(); ++c) channels[c].insert(channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    l.ok = true;
    const std::vector<float>& first = channels.front();
    const std::size_t tail = std::min(first.size(), frames(0.010));
    for (std::size_t i = first.size() - tail; i < first.size(); ++i)
        l.tail_peak = std::max(l.tail_peak, double(std::fabs(first[i])));
    // These are views into the decoded channels, not copies.
    const Channels all_channels(channels.begin(), channels.end());
    l.true_peak_db = true_peak_db(all_channels);
    if (whole) {
        l.lufs = integrated_lufs(all_channels, RATE);
        return l;
    }
    l.lufs = momentary_max_lufs(all_channels, RATE);
    l.speaker_lufs = momentary_max_lufs(all_channels, RATE, Listening::Speaker);
    return l;
}

std::vector<std::uint8_t> encode_wav(const std::vector<Buf>& channels) {
    const std::size_t n = channels.front().size(), ch = channels.size();
    const auto data = static_cast<std::uint32_t>(n * ch * 2);
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(ch));
    u32(static_cast<std::uint32_t>(RATE));
    u32(static_cast<std::uint32_t>(RATE) * static_cast<std::uint32_t>(ch) * 2);
    u16(static_cast<std::uint16_t>(ch * 2));
    u16(16);
    tag("data");
    u32(data);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < ch; ++c) {
            // Clamping keeps the product within 16 bits: 1.0 gives 32767, -1.0 gives -32767 and
            // 0.5 rounds to 16384.
            const float v = std::clamp(channels[c][i], -1.0f, 1.0f);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
        }
    return out;
}

}  // namespace kestrova::sound
