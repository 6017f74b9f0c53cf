/*
 * Passes clips to one worker thread and collects the results through two lists behind a single
 * lock. decode_clips appends to the queue and wakes the worker, which decodes from the front and
 * appends to done; take_decoded_clips empties done. With a single worker, results come out in the
 * order they were asked for.
 */
#include "client/audio/effect_decoder.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "client/audio/bank.hpp"

namespace kestrova::client::audio {

struct EffectDecoder {
    std::mutex lock;
    std::condition_variable_any wake;
    std::deque<ClipRef> queue;       // guarded by lock
    std::vector<DecodedClip> done;   // guarded by lock
    std::jthread worker;  // last member: it stops and joins before the rest goes
};

namespace {

void decode_all(const std::stop_token& stop, EffectDecoder& decoder) {
    std::unique_lock hold(decoder.lock);
    for (;;) {
        if (!decoder.wake.wait(hold, stop, [&] { return !decoder.queue.empty(); })) return;
        const ClipRef clip = decoder.queue.front();
        decoder.queue.pop_front();
        // The lock is released while decoding, so callers adding clips or taking results do not
        // wait for a whole clip.
        hold.unlock();
        DecodedClip decoded{clip.kind, clip.number, decode_short_clip(clip.kind, clip.number)};
        hold.lock();
        decoder.done.push_back(std::move(decoded));
    }
}

}  // namespace

std::shared_ptr<EffectDecoder> start_effect_decoder() {
    auto decoder = std::make_shared<EffectDecoder>();
    EffectDecoder& shared = *decoder;
    // The thread gets a reference, not a copy of the shared pointer: a copy held by the worker
    // would keep the decoder alive after its users dropped it.
    shared.worker = std::jthread([&shared](std::stop_token stop) { decode_all(stop, shared); });
    return decoder;
}

void decode_clips(EffectDecoder& decoder, std::span<const ClipRef> clips) {
    if (clips.empty()) return;
    {
        const std::scoped_lock hold(decoder.lock);
        decoder.queue.insert(decoder.queue.end(), clips.begin(), clips.end());
    }
    decoder.wake.notify_one();
}

std::vector<DecodedClip> take_decoded_clips(EffectDecoder& decoder) {
    std::vector<DecodedClip> out;
    const std::scoped_lock hold(decoder.lock);
    out.swap(decoder.done);
    return out;
}

}  // namespace kestrova::client::audio
