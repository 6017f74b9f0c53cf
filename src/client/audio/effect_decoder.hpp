#pragma once
// The carried effects decoded on a worker thread, for a program with a
// window: decoding one costs a menu frame up to a few milliseconds, and the
// frame only has to hand the finished samples to the output.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/pcm.hpp"

namespace kestrova::client::audio {

struct EffectDecoder;  // the worker and what it has finished

// Starts decoding effects 0 to SFX_COUNT - 1, in order.
std::shared_ptr<EffectDecoder> start_effect_decoder();

// The effects finished since the last call, by slot, in order. Stopping the
// decoder (dropping the last pointer) waits for the effect being decoded, no longer.
std::vector<std::pair<std::uint8_t, engine::audio::Pcm>> take_decoded_effects(EffectDecoder& decoder);

}  // namespace kestrova::client::audio
