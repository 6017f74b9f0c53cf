#pragma once
// The carried short clips (effects, voice lines, emote sounds, jingles)
// decoded on a worker thread, for a program with a window: decoding one
// costs a frame up to a few milliseconds (a match's first voice line cost
// its frame 2.5 ms), and the frame only has to hand the finished samples to
// the output. The worker decodes what it is given in the order given and
// waits, idle, for more.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "client/audio/carried_clips.hpp"
#include "engine/audio/pcm.hpp"

namespace kestrova::client::audio {

struct EffectDecoder;  // the worker, what it has still to do and what it has finished

struct ClipRef {
    ClipKind kind = ClipKind::Effect;
    std::uint8_t number = 0;
    friend bool operator==(const ClipRef&, const ClipRef&) = default;
};

struct DecodedClip {
    ClipKind kind = ClipKind::Effect;
    std::uint8_t number = 0;
    engine::audio::Pcm pcm;
};

std::shared_ptr<EffectDecoder> start_effect_decoder();

// Adds clips to decode after those given before. Stopping the decoder
// (dropping the last pointer) waits for the clip being decoded, no longer.
void decode_clips(EffectDecoder& decoder, std::span<const ClipRef> clips);

// The clips finished since the last call, in the order they were given.
std::vector<DecodedClip> take_decoded_clips(EffectDecoder& decoder);

}  // namespace kestrova::client::audio
