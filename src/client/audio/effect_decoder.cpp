#include "client/audio/effect_decoder.hpp"

#include <mutex>
#include <utility>
#include <vector>
#include <stop_token>
#include <thread>

#include "client/audio/audio.hpp"
#include "client/audio/bank.hpp"
#include "client/audio/carried_clips.hpp"

namespace kestrova::client::audio {

struct EffectDecoder {
    std::mutex lock;
    std::vector<std::pair<std::uint8_t, engine::audio::Pcm>> done;  // guarded by lock
    std::vector<DecodedClip> others;                                  // guarded by lock
    std::jthread worker;  // last member: it stops and joins before the rest goes
};

namespace {

void decode_all(const std::stop_token& stop, EffectDecoder& decoder) {
    for (std::uint16_t slot = 0; slot < SFX_COUNT && !stop.stop_requested(); ++slot) {
        auto pcm = decode_effect(static_cast<std::uint8_t>(slot));
        const std::scoped_lock hold(decoder.lock);
        decoder.done.emplace_back(static_cast<std::uint8_t>(slot), std::move(pcm));
    }
    for (const CarriedClip& clip : CARRIED_CLIPS) {
        if (stop.stop_requested()) return;
        if (clip.kind != ClipKind::VoiceLine && clip.kind != ClipKind::EmoteSound && clip.kind != ClipKind::Jingle)
            continue;
        DecodedClip decoded{clip.kind, static_cast<std::uint8_t>(clip.number),
                            decode_clip(carried_clip(clip.kind, clip.number), clip.name.data())};
        const std::scoped_lock hold(decoder.lock);
        decoder.others.push_back(std::move(decoded));
    }
}

}  // namespace

std::shared_ptr<EffectDecoder> start_effect_decoder() {
    auto decoder = std::make_shared<EffectDecoder>();
    EffectDecoder& shared = *decoder;
    shared.worker = std::jthread([&shared](std::stop_token stop) { decode_all(stop, shared); });
    return decoder;
}

std::vector<std::pair<std::uint8_t, engine::audio::Pcm>> take_decoded_effects(EffectDecoder& decoder) {
    std::vector<std::pair<std::uint8_t, engine::audio::Pcm>> out;
    const std::scoped_lock hold(decoder.lock);
    out.swap(decoder.done);
    return out;
}

std::vector<DecodedClip> take_decoded_clips(EffectDecoder& decoder) {
    std::vector<DecodedClip> out;
    const std::scoped_lock hold(decoder.lock);
    out.swap(decoder.others);
    return out;
}

}  // namespace kestrova::client::audio
