#include "engine/audio/audio_engine.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numbers>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/check.hpp"
#include "base/log.hpp"
#include "engine/audio/device_output.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/ogg_reader.hpp"
#include "engine/audio/stream_ahead.hpp"

namespace kestrova::engine::audio {

namespace {

// A stream keeps this much decoded audio queued ahead of the mixer: enough to
// ride out a long frame on the device, small enough to start at once.
constexpr std::size_t kStreamBuffers = 4;
constexpr std::size_t kStreamBufferFrames = 8192;
// Buffers decoded ahead of those queued, so a frame that hands the mixer a
// buffer finds it ready.
constexpr std::size_t kStreamDecodedAhead = 2;
// A silent engine renders in slices this long, feeding streams and moving
// fades between them.
constexpr std::size_t kRenderSliceFrames = 1024;
constexpr float kMaxVolume = 16.0f;
constexpr float kMinSpeed = 1.0f / 64.0f;
constexpr float kMaxSpeed = 16.0f;
// The stereo mixer reaches full separation about 60 degrees off centre, so
// the pan range maps onto that arc.
constexpr double kPanArc = std::numbers::pi / 3.0;

float clean_volume(float v) { return v >= 0.0f ? std::min(v, kMaxVolume) : 0.0f; }
float clean_speed(float s) { return std::isnan(s) ? 1.0f : std::clamp(s, kMinSpeed, kMaxSpeed); }
float clean_pan(float p) { return std::isnan(p) ? 0.0f : std::clamp(p, -1.0f, 1.0f); }

ALenum format_of(std::uint16_t channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

struct Clip {
    ALuint buffer = 0;
    std::uint16_t channels = 0;
};

struct Stream {
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const std::vector<std::uint8_t>> owned;  // none for bytes carried in the program
    std::uint16_t channels = 0;
};

struct StreamPlay {
    StreamAhead decoded;
    std::array<ALuint, kStreamBuffers> buffers{};
    std::vector<std::int16_t> scratch;
};

struct Voice {
    ALuint source = 0;
    std::uint32_t generation = 1;
    bool live = false;
    bool held = false;     // paused by its owner
    bool started = false;  // the mixer has been told to play it at least once
    std::uint16_t channels = 1;
    std::uint64_t serial = 0;
    float volume = 1.0f;
    bool fading = false;
    float fade_target = 0.0f;
    float fade_rate = 0.0f;  // volume per second
    FadeEnd fade_end = FadeEnd::Hold;
    std::unique_ptr<StreamPlay> stream;
};

// The silent mix of a program nobody reads it from, rendered off its frame:
// the frame only adds to what is owed.
class ApartMixer {
public:
    ApartMixer(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, std::size_t most_owed)
        : device_(device), render_(render), most_owed_(most_owed), thread_([this] { mix(); }) {}
    ~ApartMixer() {
        {
            const std::scoped_lock hold(lock_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    ApartMixer(const ApartMixer&) = delete;
    ApartMixer& operator=(const ApartMixer&) = delete;

    void owe(std::size_t frames) {
        {
            const std::scoped_lock hold(lock_);
            // A mixer that fell behind drops what it owes beyond a second:
            // the mix is not heard, and catching up would only eat the core.
            owed_ = std::min(owed_ + frames, most_owed_);
        }
        wake_.notify_one();
    }

private:
    void mix() {
        std::vector<float> out(2 * kRenderSliceFrames);
        std::unique_lock hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return owed_ > 0 || stopping_; });
            if (stopping_) return;
            const std::size_t n = std::min(kRenderSliceFrames, owed_);
            owed_ -= n;
            hold.unlock();
            render_(device_, out.data(), static_cast<ALCsizei>(n));
            hold.lock();
        }
    }

    ALCdevice* device_;
    LPALCRENDERSAMPLESSOFT render_;
    std::size_t most_owed_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::size_t owed_ = 0;   // guarded by lock_
    bool stopping_ = false;  // guarded by lock_
    std::thread thread_;     // last: started once the rest is in place
};

// Sounds played faster or slower (every blast, step and chime varies its
// pitch a little) are resampled as they mix. OpenAL's own choice, straight
// lines between the samples, mirrors a loud sound's body up into the top
// octave as a hash; a windowed-sinc resampler keeps it out. The shortest
// sinc offered, or a cubic where there is none; -1 leaves OpenAL's choice.
ALint best_resampler() {
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
    auto name_of = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (!name_of) return -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    ALint cubic = -1;
    for (ALint i = 0; i < count; ++i) {
        const std::string_view name = name_of(AL_RESAMPLER_NAME_SOFT, i);
        if (name.find("inc") != std::string_view::npos) return i;
        if (name.find("ubic") != std::string_view::npos) cubic = i;
    }
    return cubic;
}

}  // namespace

struct AudioEngine::Impl {
    AudioConfig config;
    OutputMode mode = OutputMode::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render_samples = nullptr;
    bool direct_channels = false;
    // The mix bus ends in the limiter; on the device only the audio worker
    // touches it, on the silent output only the engine's thread.
    std::optional<Limiter> limiter;
    std::unique_ptr<DeviceOutput> output;

    std::vector<Clip> clips;
    std::vector<std::uint32_t> free_clips;  // ids of removed clips, reused first
    std::vector<Stream> streams;
    std::vector<Voice> voices;
    std::uint64_t next_serial = 0;
    bool master_held = false;
    double frame_debt = 0.0;
    std::vector<float> scratch;
    bool capturing = false;
    std::vector<float> captured;
    std::unique_ptr<ApartMixer> apart;  // silent output mixed on its own thread

    Result<StreamId, AudioError> add_stream(std::span<const std::uint8_t> bytes,
                                            std::shared_ptr<const std::vector<std::uint8_t>> owned) {
        auto reader = OggReader::open(bytes);
        if (!reader) return Err(std::move(reader).error());
        if (reader->channels() > 2) return Err(AudioError{"a stream must have one or two channels"});
        streams.push_back(Stream{bytes, std::move(owned), reader->channels()});
        return StreamId{static_cast<std::uint32_t>(streams.size() - 1)};
    }

    ~Impl() {
        // No mix may run while the device goes.
        apart.reset();
        output.reset();
        if (context) {
            bind();
            for (auto& v : voices) {
                if (v.live) release(v);
                alDeleteSources(1, &v.source);
            }
            for (auto& c : clips) alDeleteBuffers(1, &c.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Several engines may live in one process (tests make many); the calls
    // below go to whichever context is current, so make it ours first.
    void bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    Voice* find(VoiceId id) {
        if (id.index >= voices.size()) return nullptr;
        Voice& v = voices[id.index];
        return v.live && v.generation == id.generation ? &v : nullptr;
    }
    const Voice* find(VoiceId id) const { return const_cast<Impl*>(this)->find(id); }

    VoiceId id_of(const Voice& v) const {
        return VoiceId{static_cast<std::uint32_t>(&v - voices.data()), v.generation};
    }

    bool sounding(const Voice& v) const { return !v.held && !master_held; }

    void release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (v.stream) {
            alDeleteBuffers(static_cast<ALsizei>(kStreamBuffers), v.stream->buffers.data());
            v.stream.reset();
        }
        v.live = false;
        v.fading = false;
        ++v.generation;
    }

    // A free voice, or one taken from a clip voice that gives way; nullptr when
    // none does. Streams take a voice whatever their volume: music is never
    // the sound to drop.
    Voice* acquire(float volume, bool for_stream) {
        for (auto& v : voices) {
            if (!v.live) return &v;
        }
        Voice* victim = nullptr;
        for (auto& v : voices) {
            if (v.stream) continue;
            if (!victim) {
                victim = &v;
                continue;
            }
            const bool better =
                config.steal == StealPolicy::Oldest
                    ? v.serial < victim->serial
                    : v.volume < victim->volume || (v.volume == victim->volume && v.serial < victim->serial);
            if (better) victim = &v;
        }
        if (!victim) return nullptr;
        if (config.steal == StealPolicy::Quietest && !for_stream && volume < victim->volume) return nullptr;
        release(*victim);
        return victim;
    }

    void place(const Voice& v, float pan) {
        if (v.channels == 1) {
            const double angle = static_cast<double>(pan) * kPanArc;
            alSource3f(v.source, AL_POSITION, static_cast<float>(std::sin(angle)), 0.0f,
                       static_cast<float>(-std::cos(angle)));
        }
    }

    void configure(Voice& v, const PlaySettings& s, std::uint16_t channels) {
        v.live = true;
        v.held = s.paused;
        v.started = false;
        v.channels = channels;
        v.serial = next_serial++;
        v.volume = clean_volume(s.volume);
        v.fading = false;
        alSourcef(v.source, AL_GAIN, v.volume);
        alSourcef(v.source, AL_PITCH, clean_speed(s.speed));
        if (direct_channels) alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, channels > 1 ? AL_TRUE : AL_FALSE);
        place(v, clean_pan(s.pan));
    }

    void start_if_sounding(Voice& v) {
        if (sounding(v)) {
            alSourcePlay(v.source);
            v.started = true;
        }
    }

    // Hands the next decoded buffer to the mixer; false when the stream has
    // nothing more to give.
    bool fill(StreamPlay& s, ALuint buffer) {
        if (!s.decoded.next(s.scratch)) return false;
        alBufferData(buffer, format_of(s.decoded.channels()), s.scratch.data(),
                     static_cast<ALsizei>(s.scratch.size() * sizeof(std::int16_t)),
                     static_cast<ALsizei>(s.decoded.sample_rate()));
        return true;
    }

    void feed(Voice& v) {
        StreamPlay& s = *v.stream;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(v.source, 1, &buffer);
            if (fill(s, buffer))
                alSourceQueueBuffers(v.source, 1, &buffer);
        }
    }

    void step_fade(Voice& v, double seconds) {
        if (!v.fading || !sounding(v)) return;
        const float delta = static_cast<float>(seconds) * v.fade_rate;
        if (v.volume < v.fade_target) {
            v.volume = std::min(v.fade_target, v.volume + delta);
        } else {
            v.volume = std::max(v.fade_target, v.volume - delta);
        }
        alSourcef(v.source, AL_GAIN, v.volume);
        if (v.volume == v.fade_target) {
            v.fading = false;
            if (v.fade_end == FadeEnd::Stop) release(v);
        }
    }

    // Advances the engine's clock: fades, stream feeding, and voices that ended.
    void step(double seconds) {
        for (auto& v : voices) {
            if (!v.live) continue;
            step_fade(v, seconds);
            if (!v.live) continue;
            if (v.stream) feed(v);
            if (!v.started) continue;
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state != AL_STOPPED) continue;
            if (!v.stream) {
                release(v);
                continue;
            }
            ALint queued = 0;
            alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) {
                // The mixer ran dry before the stream ended (a long frame on
                // the device): carry on from what is queued.
                alSourcePlay(v.source);
            } else {
                release(v);
            }
        }
    }

    // The audio worker's call for the device's next buffer.
    static void fill_device(void* self, float* out, std::size_t frames) {
        auto* m = static_cast<Impl*>(self);
        m->render_samples(m->device, out, static_cast<ALCsizei>(frames));
        m->limiter->process(std::span(out, 2 * frames));
    }

    void render_frames(float* out, std::size_t frames) {
        std::size_t done = 0;
        while (done < frames) {
            const std::size_t n = std::min(kRenderSliceFrames, frames - done);
            float* dest = out;
            if (out) {
                dest = out + 2 * done;
            } else {
                scratch.resize(2 * kRenderSliceFrames);
                dest = scratch.data();
            }
            render_samples(device, dest, static_cast<ALCsizei>(n));
            limiter->process(std::span(dest, 2 * n));
            if (capturing) captured.insert(captured.end(), dest, dest + 2 * n);
            done += n;
            step(static_cast<double>(n) / config.sample_rate);
        }
    }
};

AudioEngine::AudioEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioEngine::AudioEngine(AudioEngine&&) noexcept = default;
AudioEngine& AudioEngine::operator=(AudioEngine&&) noexcept = default;
AudioEngine::~AudioEngine() = default;

Result<AudioEngine, AudioError> AudioEngine::create(const AudioConfig& config) {
    if (config.sample_rate < 8000 || config.sample_rate > 192000) {
        return Err(AudioError{"sample rate out of range"});
    }
    if (config.max_voices == 0 || config.max_voices > 250) {
        return Err(AudioError{"voice count out of range"});
    }
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    const auto voices = static_cast<ALCint>(config.max_voices);

    // Both outputs mix through OpenAL's in-memory device, so the mix bus and
    // its limiter are ours: the sound card's worker asks the engine for each
    // buffer, a silent engine renders on its own clock.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return Err(AudioError{"the OpenAL library cannot render into memory"});
    }
    auto open_loopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    impl->render_samples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open_loopback || !impl->render_samples) {
        return Err(AudioError{"the OpenAL library cannot render into memory"});
    }
    if (config.output == OutputMode::Device) {
        impl->output = DeviceOutput::open(config.sample_rate, &Impl::fill_device, impl.get());
        if (impl->output) {
            impl->mode = OutputMode::Device;
            impl->config.sample_rate = impl->output->sample_rate();
        } else {
            log::warn("audio: no sound device could be opened; playing silently");
        }
    }
    impl->device = open_loopback(nullptr);
    if (!impl->device) return Err(AudioError{"the in-memory audio device could not be opened"});
    // Nothing of OpenAL's own reshapes the mix (no limiter of its own, no
    // head-related filtering): the engine's limiter is the bus's one stage.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            static_cast<ALCint>(impl->config.sample_rate),
                            ALC_MONO_SOURCES,
                            voices,
                            ALC_STEREO_SOURCES,
                            voices,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context) return Err(AudioError{"the in-memory audio device refused its format"});
    impl->limiter.emplace(impl->config.sample_rate);

    impl->bind();
    impl->direct_channels = alIsExtensionPresent("AL_SOFT_direct_channels");
    const ALint resampler = best_resampler();
    impl->voices.resize(config.max_voices);
    for (auto& v : impl->voices) {
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            impl->voices.resize(static_cast<std::size_t>(&v - impl->voices.data()));
            return Err(AudioError{"the audio device has too few voices"});
        }
        // Placement is the pan alone: no fall-off with distance, and sounds sit
        // around the listener rather than anywhere in the world.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(v.source, AL_MAX_GAIN, kMaxVolume);
        if (resampler >= 0) alSourcei(v.source, AL_SOURCE_RESAMPLER_SOFT, resampler);
    }
    alListenerf(AL_GAIN, 1.0f);
    if (impl->output) impl->output->set_running(true);
    return AudioEngine(std::move(impl));
}

OutputMode AudioEngine::output() const { return impl_->mode; }
std::uint32_t AudioEngine::sample_rate() const { return impl_->config.sample_rate; }

Result<ClipId, AudioError> AudioEngine::add_clip(const Pcm& pcm) {
    if (pcm.channels != 1 && pcm.channels != 2)
        return Err(AudioError{"a clip must have one or two channels"});
    if (pcm.sample_rate == 0) return Err(AudioError{"a clip must have a sample rate"});
    if (pcm.samples && pcm.samples->size() % pcm.channels != 0) {
        return Err(AudioError{"a clip's samples must fill whole frames"});
    }
    impl_->bind();
    Clip clip{0, pcm.channels};
    alGetError();
    alGenBuffers(1, &clip.buffer);
    const std::size_t bytes = pcm.samples ? pcm.samples->size() * sizeof(std::int16_t) : 0;
    if (bytes > 0) {
        alBufferData(clip.buffer, format_of(pcm.channels), pcm.samples->data(), static_cast<ALsizei>(bytes),
                     static_cast<ALsizei>(pcm.sample_rate));
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &clip.buffer);
        return Err(AudioError{"the audio device refused the clip"});
    }
    // An empty clip keeps its buffer with no data; `play` recognises it.
    const Clip kept = bytes > 0 ? clip : Clip{clip.buffer, 0};
    if (!impl_->free_clips.empty()) {
        const std::uint32_t id = impl_->free_clips.back();
        impl_->free_clips.pop_back();
        impl_->clips[id] = kept;
        return ClipId{id};
    }
    impl_->clips.push_back(kept);
    return ClipId{static_cast<std::uint32_t>(impl_->clips.size() - 1)};
}

void AudioEngine::remove_clip(ClipId clip) {
    KESTROVA_CHECK(clip.value < impl_->clips.size(), "unknown clip id");
    Clip& c = impl_->clips[clip.value];
    if (c.buffer == 0) return;  // removed before
    impl_->bind();
    // A buffer still attached to a source, even a stopped one, is not deleted.
    for (Voice& v : impl_->voices) {
        if (v.stream) continue;
        ALint attached = 0;
        alGetSourcei(v.source, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == c.buffer) impl_->release(v);
    }
    alDeleteBuffers(1, &c.buffer);
    c = Clip{};
    impl_->free_clips.push_back(clip.value);
}

Result<StreamId, AudioError> AudioEngine::add_stream(std::span<const std::uint8_t> ogg) {
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(ogg.begin(), ogg.end());
    const std::span<const std::uint8_t> bytes(*owned);
    return impl_->add_stream(bytes, std::move(owned));
}

Result<StreamId, AudioError> AudioEngine::add_carried_stream(std::span<const std::uint8_t> ogg) {
    return impl_->add_stream(ogg, nullptr);
}

std::optional<VoiceId> AudioEngine::play(ClipId clip, const PlaySettings& settings) {
    KESTROVA_CHECK(clip.value < impl_->clips.size(), "unknown clip id");
    const Clip& c = impl_->clips[clip.value];
    if (c.channels == 0) return std::nullopt;
    impl_->bind();
    Voice* v = impl_->acquire(clean_volume(settings.volume), false);
    if (!v) return std::nullopt;
    impl_->configure(*v, settings, c.channels);
    alSourcei(v->source, AL_LOOPING, settings.looping ? AL_TRUE : AL_FALSE);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(c.buffer));
    impl_->start_if_sounding(*v);
    return impl_->id_of(*v);
}

std::optional<VoiceId> AudioEngine::play(StreamId stream, const PlaySettings& settings) {
    KESTROVA_CHECK(stream.value < impl_->streams.size(), "unknown stream id");
    const Stream& s = impl_->streams[stream.value];
    auto reader = OggReader::open(s.bytes, s.owned);
    if (!reader) {
        log::warn("audio: music stream could not be opened: {}", reader.error().message);
        return std::nullopt;
    }
    impl_->bind();
    Voice* v = impl_->acquire(clean_volume(settings.volume), true);
    if (!v) return std::nullopt;
    std::unique_ptr<StreamPlay> play(new StreamPlay{
        StreamAhead(std::move(*reader), settings.looping, kStreamBufferFrames, kStreamDecodedAhead), {}, {}});
    alGenBuffers(static_cast<ALsizei>(kStreamBuffers), play->buffers.data());
    impl_->configure(*v, settings, s.channels);
    alSourcei(v->source, AL_LOOPING, AL_FALSE);
    std::size_t queued = 0;
    for (ALuint buffer : play->buffers) {
        if (!impl_->fill(*play, buffer)) break;
        alSourceQueueBuffers(v->source, 1, &buffer);
        ++queued;
    }
    v->stream = std::move(play);
    if (queued == 0) {
        impl_->release(*v);
        return std::nullopt;
    }
    impl_->start_if_sounding(*v);
    return impl_->id_of(*v);
}

bool AudioEngine::is_playing(VoiceId voice) const { return impl_->find(voice) != nullptr; }

void AudioEngine::stop(VoiceId voice) {
    if (Voice* v = impl_->find(voice)) {
        impl_->bind();
        impl_->release(*v);
    }
}

void AudioEngine::set_volume(VoiceId voice, float volume) {
    if (Voice* v = impl_->find(voice)) {
        impl_->bind();
        v->fading = false;
        v->volume = clean_volume(volume);
        alSourcef(v->source, AL_GAIN, v->volume);
    }
}

std::optional<float> AudioEngine::volume(VoiceId voice) const {
    if (const Voice* v = impl_->find(voice)) return v->volume;
    return std::nullopt;
}

void AudioEngine::set_speed(VoiceId voice, float speed) {
    if (Voice* v = impl_->find(voice)) {
        impl_->bind();
        alSourcef(v->source, AL_PITCH, clean_speed(speed));
    }
}

void AudioEngine::set_pan(VoiceId voice, float pan) {
    if (Voice* v = impl_->find(voice)) {
        impl_->bind();
        impl_->place(*v, clean_pan(pan));
    }
}

void AudioEngine::set_paused(VoiceId voice, bool paused) {
    Voice* v = impl_->find(voice);
    if (!v || v->held == paused) return;
    impl_->bind();
    v->held = paused;
    if (paused) {
        if (v->started) alSourcePause(v->source);
    } else {
        impl_->start_if_sounding(*v);
    }
}

void AudioEngine::fade_to(VoiceId voice, float target, float seconds, FadeEnd end) {
    Voice* v = impl_->find(voice);
    if (!v) return;
    impl_->bind();
    target = clean_volume(target);
    if (!(seconds > 0.0f)) {
        v->volume = target;
        v->fading = false;
        alSourcef(v->source, AL_GAIN, target);
        if (end == FadeEnd::Stop) impl_->release(*v);
        return;
    }
    v->fading = true;
    v->fade_target = target;
    v->fade_rate = std::abs(target - v->volume) / seconds;
    v->fade_end = end;
    if (v->fade_rate == 0.0f) impl_->step_fade(*v, 0.0);
}

void AudioEngine::set_master_paused(bool paused) {
    Impl& m = *impl_;
    if (m.master_held == paused) return;
    m.bind();
    m.master_held = paused;
    for (auto& v : m.voices) {
        if (!v.live || v.held) continue;
        if (paused) {
            if (v.started) alSourcePause(v.source);
        } else {
            m.start_if_sounding(v);
        }
    }
    // On the device, also let the output itself rest while suspended.
    if (m.output) m.output->set_running(!paused);
}

bool AudioEngine::master_paused() const { return impl_->master_held; }

void AudioEngine::set_master_volume(float volume) {
    impl_->bind();
    alListenerf(AL_GAIN, clean_volume(volume));
}

void AudioEngine::update(double seconds) {
    Impl& m = *impl_;
    if (!(seconds > 0.0)) seconds = 0.0;
    m.bind();
    if (m.mode == OutputMode::Device) {
        m.step(seconds);
        return;
    }
    m.frame_debt += seconds * m.config.sample_rate;
    if (m.apart) {
        const double whole = std::floor(m.frame_debt);
        m.frame_debt -= whole;
        if (whole > 0.0) m.apart->owe(static_cast<std::size_t>(whole));
        m.step(seconds);
        return;
    }
    const double whole = std::floor(m.frame_debt);
    m.frame_debt -= whole;
    if (whole > 0.0) {
        m.render_frames(nullptr, static_cast<std::size_t>(whole));
    } else {
        m.step(0.0);
    }
}

void AudioEngine::render(std::span<float> out) {
    Impl& m = *impl_;
    KESTROVA_CHECK(m.mode == OutputMode::Silent, "render() needs the silent output");
    KESTROVA_CHECK(!m.apart, "render() of a silent output mixed apart");
    KESTROVA_CHECK(out.size() % 2 == 0, "render() fills whole stereo frames");
    m.bind();
    m.render_frames(out.data(), out.size() / 2);
}

std::size_t AudioEngine::voice_count() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->voices.begin(), impl_->voices.end(), [](const Voice& v) { return v.live; }));
}

void AudioEngine::set_mixing_apart(bool on) {
    Impl& m = *impl_;
    if (m.mode != OutputMode::Silent || on == (m.apart != nullptr)) return;
    KESTROVA_CHECK(!m.capturing, "a captured output is mixed on the frame");
    if (on) {
        m.apart = std::make_unique<ApartMixer>(m.device, m.render_samples, m.config.sample_rate);
    } else {
        m.apart.reset();
    }
}

void AudioEngine::set_capturing(bool on) {
    KESTROVA_CHECK(!on || impl_->mode == OutputMode::Silent, "only the silent output can be captured");
    KESTROVA_CHECK(!on || !impl_->apart, "a silent output mixed apart cannot be captured");
    impl_->capturing = on;
}

std::vector<float> AudioEngine::take_captured() { return std::exchange(impl_->captured, {}); }

std::optional<VoiceId> crossfade(AudioEngine& engine, VoiceId from, StreamId to, float seconds,
                                 const PlaySettings& settings) {
    engine.fade_to(from, 0.0f, seconds, FadeEnd::Stop);
    PlaySettings start = settings;
    start.volume = seconds > 0.0f ? 0.0f : settings.volume;
    auto voice = engine.play(to, start);
    if (voice) engine.fade_to(*voice, settings.volume, seconds);
    return voice;
}

}  // namespace kestrova::engine::audio
