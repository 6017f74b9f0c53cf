#pragma once
// The audio output inside the application: a resource that owns the engine,
// and entities that play. An entity with an `AudioPlayer` (and, optionally,
// `PlaybackSettings` and a position) starts sounding in the
// post-update steps of the frame it appears in and gets an `AudioSink`, the
// handle through which the program changes it while it plays; what happens
// when the sound ends is its playback mode's choice. Dropping the sink (or the
// entity) silences the voice.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/audio_engine.hpp"
#include "engine/audio/wav.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::engine::audio {

// Resource read once, when the plugin is added: insert it before to choose the
// silent output (tests, films) or other limits.
struct AudioSettings {
    AudioConfig config{};
};

// Resource read once, when the plugin is added: keep what the output mixes,
// to listen without a sound card. The output is then the silent one, which
// renders as much audio as the frames advance.
struct AudioCaptureSettings {
    std::string wav_path;  // empty: no file
    bool keep = true;      // in AudioCapture::samples, for tests to read
};

// Resource, with AudioCaptureSettings: what has been mixed so far.
struct AudioCapture {
    std::uint32_t sample_rate = 44100;
    std::vector<float> samples{};  // interleaved stereo, when kept
    std::uint64_t frames = 0;      // rendered in all
    std::optional<WavWriter> wav{};
};

// Resource: the output. Absent only when no output at all could be made; then
// players end as soon as they appear.
struct Audio {
    AudioEngine engine;
};

enum class PlaybackMode : std::uint8_t {
    Once,     // play to the end; the entity stays and its sink reports empty
    Loop,     // play again from the start, until stopped
    Despawn,  // despawn the entity when the sound ends
    Remove,   // take the player, settings and sink off the entity when it ends
};

// Read once, when the player starts; a playing voice is changed through its
// sink (`Audio::engine` with `AudioSink::voice`).
struct PlaybackSettings {
    PlaybackMode mode = PlaybackMode::Once;
    float volume = 1.0f;
    float speed = 1.0f;
    bool paused = false;
    bool muted = false;    // starts at volume 0
    bool spatial = false;  // placed by its `SpatialPosition` relative to the listener's ears
};

struct AudioPlayer {
    std::variant<ClipId, StreamId> source;
};

// Added when the player starts; no voice when it could not start.
struct AudioSink {
    std::optional<VoiceId> voice;
};

// True when the sink's sound has played out, was stopped, or never started.
bool sink_empty(const Audio& audio, const AudioSink& sink);

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// The one listener: where its two ears are, as offsets from the listener
// entity's `render::Transform` translation (from the origin without one).
// Spatial emitters are heard from their place along the line between the ears.
struct SpatialListener {
    Vec3 left_ear{-1.0f, 0.0f, 0.0f};
    Vec3 right_ear{1.0f, 0.0f, 0.0f};
};

// Where a spatial emitter is. Without it, the translation of the entity's
// `render::Transform` serves.
struct SpatialPosition {
    Vec3 position;
};

// The stereo position of an emitter: its offset from the midpoint of the ears
// along the line through them, scaled so that a point level with either ear is
// fully on that side (-1 left, +1 right); further out stays fully there.
float spatial_pan(const SpatialListener& listener, Vec3 emitter);

// Creates the output from `AudioSettings` and adds the post-update steps that
// start, place and end players, and the pause on suspend (`AppLifecycle`
// messages, when the window layer sends them).
void plugin(App& app);

// Starts making the output now, on a thread of its own, from the settings
// inserted so far; the plugin, added later, takes it when it is made.
// Opening a sound card takes the system a tenth of a second and more, which
// the rest of a program's start (the renderer) hides. Call it once no other
// thread is starting the window layer: the output starts SDL's audio.
void start_output(App& app);

}  // namespace kestrova::engine::audio
