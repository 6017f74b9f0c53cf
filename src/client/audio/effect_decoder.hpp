#pragma once
// The carried effects, then the voice lines, emote sounds and jingles,
// decoded on a worker thread, for a program with a window: decoding one
// costs a frame up to a few milliseconds (a match's first voice line cost
// its frame 2.5 ms), and the frame only has to hand the finished samples to
// the output.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "client/audio/carried_clips.hpp"
#include "engine/audio/pcm.hpp"

namespace kestrova::client::audio {

struct EffectDecoder;  // the worker and what it has finished

// Starts decoding effects 0 to SFX_COUNT - 1, in order, then the other
// short clips in table order.
std::shared_ptr<EffectDecoder> start_effect_decoder();

// The voice lines, emote sounds and jingles a decoder hands over.
inline constexpr std::size_t kOtherShortClips = VOICE_LINE_COUNT + EMOTE_SOUND_COUNT + JINGLE_COUNT;

struct DecodedClip {
    ClipKind kind = ClipKind::VoiceLine;
    std::uint8_t number = 0;
    engine::audio::Pcm pcm;
};

// The effects finished since the last call, by slot, in order. Stopping the
// decoder (dropping the last pointer) waits for the effect being decoded, no longer.
std::vector<std::pair<std::uint8_t, engine::audio::Pcm>> take_decoded_effects(EffectDecoder& decoder);
// The other clips finished since the last call, in table order.
std::vector<DecodedClip> take_decoded_clips(EffectDecoder& decoder);

}  // namespace kestrova::client::audio
