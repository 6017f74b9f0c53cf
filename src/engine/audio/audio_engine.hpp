#pragma once
// The audio output: decoded clips and streamed Ogg Vorbis music mixed into one
// stereo signal. Voices are started from clips or streams with a volume, a
// speed (which moves the pitch) and a stereo position, and can be faded,
// paused and stopped through the id `play` hands back; a voice ends by itself
// when its sound has played out.
//
// Two outputs: the machine's sound device, or silent, where the mix is
// rendered into memory instead (tests read it through `render`; films and
// machines without a sound card simply drop it). A silent engine's clock is
// the audio it has rendered, so everything it does is reproducible. Both end
// in one mix bus whose last stage is a limiter (engine/audio/limiter.hpp):
// whatever stacks up, what comes out stays at or under MIX_CEILING_DB.
//
// The engine belongs to one thread; nothing in it is locked. Only a playing
// stream reaches past it: its music is decoded ahead on a thread of its own,
// a silent engine told to mix apart renders on a thread of its own too, and
// the sound card's worker asks the mix bus for each buffer it plays.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/result.hpp"
#include "engine/audio/audio_error.hpp"
#include "engine/audio/pcm.hpp"

namespace kestrova::engine::audio {

enum class OutputMode : std::uint8_t { Device, Silent };

// Which clip voice gives way when every voice is busy. Streams never do.
enum class StealPolicy : std::uint8_t {
    Oldest,    // the clip voice that started first
    Quietest,  // the quietest clip voice (the oldest among equals); a new sound
               // quieter than all of them is not started at all
};

struct AudioConfig {
    OutputMode output = OutputMode::Device;
    std::uint32_t sample_rate = 44100;
    std::uint32_t max_voices = 32;
    StealPolicy steal = StealPolicy::Quietest;
};

struct ClipId {
    std::uint32_t value = UINT32_MAX;
    friend bool operator==(ClipId, ClipId) = default;
};
struct StreamId {
    std::uint32_t value = UINT32_MAX;
    friend bool operator==(StreamId, StreamId) = default;
};
// A voice id stays unique: once its voice has ended, the id answers "not
// playing" and every call on it does nothing, even after the slot is reused.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(VoiceId, VoiceId) = default;
};

struct PlaySettings {
    float volume = 1.0f;  // linear factor; above 1 amplifies
    float speed = 1.0f;   // playback rate; 2 plays an octave higher and ends in half the time
    float pan = 0.0f;     // -1 full left, 0 centred, +1 full right; mono sounds only
    bool looping = false;
    bool paused = false;  // start held; `set_paused(id, false)` starts it
};

// What a fade does once it reaches its target.
enum class FadeEnd : std::uint8_t { Hold, Stop };

class AudioEngine {
  public:
    // A device that cannot be opened falls back to silent output, with a
    // warning: the game goes on without sound rather than not at all.
    static Result<AudioEngine, AudioError> create(const AudioConfig& config = {});

    AudioEngine(AudioEngine&&) noexcept;
    AudioEngine& operator=(AudioEngine&&) noexcept;
    ~AudioEngine();

    OutputMode output() const;
    std::uint32_t sample_rate() const;

    // Uploads the clip once; every later playback reads that copy. One or two
    // channels at any sample rate.
    Result<ClipId, AudioError> add_clip(const Pcm& pcm);
    // Gives the clip's samples back: voices playing it end, and its id is
    // reused by a later add_clip, so whoever removes it forgets the id.
    void remove_clip(ClipId clip);
    // Keeps the compressed bytes; a stream voice decodes them as it plays.
    Result<StreamId, AudioError> add_stream(std::span<const std::uint8_t> ogg);
    // The same for bytes carried in the program, which outlive every engine:
    // only a view of them is kept, so 20 MiB of music is not copied.
    Result<StreamId, AudioError> add_carried_stream(std::span<const std::uint8_t> ogg);

    // nullopt when nothing starts: the clip is empty, or every voice is busy
    // and none gives way.
    std::optional<VoiceId> play(ClipId clip, const PlaySettings& settings = {});
    std::optional<VoiceId> play(StreamId stream, const PlaySettings& settings = {});

    // True from `play` until the voice has played out or was stopped; a paused
    // voice is still playing.
    bool is_playing(VoiceId voice) const;
    void stop(VoiceId voice);
    void set_volume(VoiceId voice, float volume);  // also ends any fade
    std::optional<float> volume(VoiceId voice) const;
    void set_speed(VoiceId voice, float speed);
    void set_pan(VoiceId voice, float pan);
    void set_paused(VoiceId voice, bool paused);
    // Moves the volume linearly to `target` over `seconds` of the engine's
    // clock; with FadeEnd::Stop the voice ends when it gets there.
    void fade_to(VoiceId voice, float target, float seconds, FadeEnd end = FadeEnd::Hold);

    // Holds every voice where it is (the program is suspended) and lets them
    // go on where they were. Sounds started meanwhile wait too.
    void set_master_paused(bool paused);
    bool master_paused() const;
    void set_master_volume(float volume);

    // Once a frame: advances fades, feeds streams, ends voices that played
    // out. A silent engine renders (and drops) `seconds` of audio doing it.
    void update(double seconds);
    // Silent output only: renders out.size() / 2 frames of interleaved stereo
    // into `out`, advancing the engine's clock by as much.
    void render(std::span<float> out);

    // Silent output, neither captured nor rendered by hand: the audio `update`
    // drops is mixed on a thread of its own, and the clock of fades and of
    // voices playing out is the time `update` is given, as on a device. For
    // a program with a window and no sound card, where mixing on the frame
    // costs it a tenth of a millisecond or more and nobody hears the mix;
    // headless programs keep the mix on their thread, so it stays
    // reproducible. Does nothing on the device.
    void set_mixing_apart(bool on);

    std::size_t voice_count() const;

    // Silent output only: while on, what `update` and `render` mix is also
    // kept, for `take_captured` to hand over as interleaved stereo at
    // `sample_rate` (the mix a device would have played).
    void set_capturing(bool on);
    std::vector<float> take_captured();

    struct Impl;

  private:
    explicit AudioEngine(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Fades `from` out and a new voice of `to` in over the same time; the old
// voice ends when silent. Returns the new voice (nullopt if it could not start;
// `from` still fades out).
std::optional<VoiceId> crossfade(AudioEngine& engine, VoiceId from, StreamId to, float seconds,
                                 const PlaySettings& settings = {});

}  // namespace kestrova::engine::audio
