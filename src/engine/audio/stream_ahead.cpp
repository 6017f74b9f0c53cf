#include "engine/audio/stream_ahead.hpp"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

#include "base/log.hpp"

namespace kestrova::engine::audio {

struct StreamAhead::Shared {
    explicit Shared(OggReader r) : reader(std::move(r)) {}
    OggReader reader;  // the thread's alone once it runs
    bool looping = false;
    std::size_t buffer_frames = 0;
    std::size_t ahead = 0;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<std::int16_t>> ready;  // guarded by lock, as are the three below
    std::vector<std::vector<std::int16_t>> spare;  // handed back, so steady play allocates nothing
    bool finished = false;  // the last buffer is in `ready`
    bool stopping = false;
    std::thread thread;  // last: started once the rest is in place
};

namespace {

// Up to `capacity` frames into `out`, starting again at the end of a looping
// stream; `at_end` once nothing is left.
std::size_t decode_buffer(OggReader& reader, bool looping, std::size_t capacity, std::vector<std::int16_t>& out,
                          bool& at_end) {
    const std::size_t channels = reader.channels();
    out.resize(capacity * channels);
    std::size_t frames = 0;
    bool rewound = false;
    while (frames < capacity && !at_end) {
        auto got = reader.read(std::span(out).subspan(frames * channels));
        if (!got) {
            log::warn("audio: music stream stopped: {}", got.error().message);
            at_end = true;
            break;
        }
        frames += *got;
        if (*got == 0) {
            // Rewinding twice without a sample in between would spin on a
            // stream that has none.
            if (looping && !rewound && reader.rewind()) {
                rewound = true;
            } else {
                at_end = true;
            }
        } else {
            rewound = false;
        }
    }
    out.resize(frames * channels);
    return frames;
}

void decode_ahead(StreamAhead::Shared& s) {
    std::unique_lock hold(s.lock);
    bool at_end = false;
    while (!at_end) {
        s.changed.wait(hold, [&] { return s.stopping || s.ready.size() < s.ahead; });
        if (s.stopping) return;
        std::vector<std::int16_t> buffer;
        if (!s.spare.empty()) {
            buffer = std::move(s.spare.back());
            s.spare.pop_back();
        }
        hold.unlock();
        const std::size_t frames = decode_buffer(s.reader, s.looping, s.buffer_frames, buffer, at_end);
        hold.lock();
        if (frames > 0) s.ready.push_back(std::move(buffer));
        s.finished = at_end;
        s.changed.notify_all();
    }
}

}  // namespace

StreamAhead::StreamAhead(OggReader reader, bool looping, std::size_t buffer_frames, std::size_t ahead)
    : channels_(reader.channels()), sample_rate_(reader.sample_rate()),
      shared_(std::make_unique<Shared>(std::move(reader))) {
    Shared& s = *shared_;
    s.looping = looping;
    s.buffer_frames = buffer_frames;
    s.ahead = ahead > 0 ? ahead : 1;
    s.thread = std::thread([&s] { decode_ahead(s); });
    pthread_setname_np(s.thread.native_handle(), "music");
}

StreamAhead::~StreamAhead() {
    {
        std::lock_guard hold(shared_->lock);
        shared_->stopping = true;
    }
    shared_->changed.notify_all();
    shared_->thread.join();
}

bool StreamAhead::next(std::vector<std::int16_t>& out) {
    Shared& s = *shared_;
    std::unique_lock hold(s.lock);
    s.changed.wait(hold, [&] { return !s.ready.empty() || s.finished; });
    if (s.ready.empty()) return false;
    s.spare.push_back(std::move(out));
    out = std::move(s.ready.front());
    s.ready.pop_front();
    s.changed.notify_all();
    return true;
}

}  // namespace kestrova::engine::audio
