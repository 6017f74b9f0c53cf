/*
 * Drives one audio engine, held as the `Audio` resource, from the entities of the world. `plugin`
 * makes the engine, or takes the one `start_output` began on another thread, then registers the
 * systems and the hook that stops a voice when its sink goes. From then on `AudioSink` carries the
 * state: a player without one is due to start, and a sink whose voice is absent or ended counts as
 * finished. Every system copes with a missing `Audio`, so the program runs on without output.
 */
#include "engine/audio/audio_plugin.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "base/log.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine::audio {

namespace {

Vec3 translation_of(const render::Transform& t) {
    return {t.translation[0], t.translation[1], t.translation[2]};
}

// The listener's ears in world coordinates.
std::optional<SpatialListener> find_listener(World& w) {
    std::optional<SpatialListener> found;
    w.query<const SpatialListener, Opt<const render::Transform>>().each(
        [&](const SpatialListener& l, const render::Transform* t) {
            // The first listener the query visits wins. Its ears are moved by the translation
            // alone: turning or scaling the entity does not move them.
            if (found) return;
            found = l;
            if (t) {
                const Vec3 at = translation_of(*t);
                for (Vec3* ear : {&found->left_ear, &found->right_ear}) {
                    ear->x += at.x;
                    ear->y += at.y;
                    ear->z += at.z;
                }
            }
        });
    return found;
}

// An explicit position wins and is taken as a world position, not as an offset from the transform.
std::optional<Vec3> emitter_position(const SpatialPosition* at, const render::Transform* t) {
    if (at) return at->position;
    if (t) return translation_of(*t);
    return std::nullopt;
}

// Follows the program's life: held while the system has it in the background.
void follow_lifecycle(World& w) {
    if (!w.has_resource<Messages<AppLifecycle>>()) return;
    auto audio = w.get_resource_mut<Audio>();
    // States apply in order, so a suspend and a resume read in the same batch leave the engine
    // running.
    for (const AppLifecycle state : w.read_messages<AppLifecycle>()) {
        if (!audio) continue;
        const bool away = state == AppLifecycle::WillSuspend || state == AppLifecycle::Suspended;
        const bool back = state == AppLifecycle::WillResume || state == AppLifecycle::Running;
        if (away || back) audio.bypass_change_detection().engine.set_master_paused(away);
    }
}

void advance_output(World& w) {
    auto audio = w.get_resource_mut<Audio>();
    if (!audio) return;
    AudioEngine& engine = audio.bypass_change_detection().engine;
    // With a window, a silent mix that is not captured is heard by nobody:
    // it goes off the frame. Headless programs keep it, so it stays the same
    // samples whatever the timing.
    const auto* window = w.get_resource<Window>();
    engine.set_mixing_apart(window && !window->headless && !w.has_resource<AudioCapture>());
    // Silent output renders this much audio: at 44100 Hz a frame of 1/60 s makes 735 stereo
    // frames, which `collect_capture` then receives as 1470 floats.
    engine.update(w.resource<Time>().delta.as_secs_f64());
}

// Hands what the output mixed this frame to the capture and its file. A file
// that fails is closed with an error and the capture goes on in memory.
void collect_capture(World& w) {
    auto audio = w.get_resource_mut<Audio>();
    auto capture = w.get_resource_mut<AudioCapture>();
    if (!audio || !capture) return;
    const std::vector<float> mixed = audio.bypass_change_detection().engine.take_captured();
    if (mixed.empty()) return;
    AudioCapture& c = *capture;
    c.frames += mixed.size() / 2;
    // Looked up every frame, so `AudioCaptureSettings` has to stay in the world as long as
    // `AudioCapture` does. `frames` counts on even when the samples are not kept.
    if (const auto& settings = w.resource<AudioCaptureSettings>(); settings.keep)
        c.samples.insert(c.samples.end(), mixed.begin(), mixed.end());
    if (c.wav) {
        if (auto written = c.wav->append(mixed); !written) {
            log::error("audio: capture file: {}", written.error().message);
            c.wav.reset();
        }
    }
}

void end_finished_players(World& w) {
    const Audio* audio = w.get_resource<Audio>();
    // Gathered first and acted on after the query, because despawning and removing components
    // change what is being iterated.
    std::vector<std::pair<Entity, PlaybackMode>> ended;
    w.query<const AudioSink, Opt<const PlaybackSettings>>().each(
        [&](Entity e, const AudioSink& sink, const PlaybackSettings* settings) {
            const PlaybackMode mode = settings ? settings->mode : PlaybackMode::Once;
            if (mode != PlaybackMode::Despawn && mode != PlaybackMode::Remove) return;
            // A player that never got a voice ends here too, so a Despawn entity does not linger
            // when its sound could not start.
            if (!sink.voice || !audio || !audio->engine.is_playing(*sink.voice)) ended.emplace_back(e, mode);
        });
    for (const auto& [e, mode] : ended) {
        if (mode == PlaybackMode::Despawn) {
            w.despawn(e);
        } else {
            // The player has to go along with the sink: left alone, it would match the query in
            // `start_players` and sound again in this same frame.
            w.remove<AudioPlayer>(e);
            w.remove<PlaybackSettings>(e);
            w.remove<AudioSink>(e);
        }
    }
}

void start_players(World& w) {
    auto audio = w.get_resource_mut<Audio>();
    const auto listener = find_listener(w);
    std::vector<std::pair<Entity, AudioSink>> started;
    // Lacking a sink is what marks a player as new. The sink is added even when nothing started,
    // so a failed start is not tried again each frame.
    w.query<const AudioPlayer, Opt<const PlaybackSettings>, Opt<const SpatialPosition>,
            Opt<const render::Transform>, Without<AudioSink>>()
        .each([&](Entity e, const AudioPlayer& player, const PlaybackSettings* given,
                  const SpatialPosition* at, const render::Transform* t) {
            AudioSink sink;
            if (audio) {
                const PlaybackSettings s = given ? *given : PlaybackSettings{};
                PlaySettings play;
                // The voice does not know the volume it was muted from; unmuting means setting
                // `PlaybackSettings::volume` on it through the engine.
                play.volume = s.muted ? 0.0f : s.volume;
                play.speed = s.speed;
                play.looping = s.mode == PlaybackMode::Loop;
                play.paused = s.paused;
                const auto position = emitter_position(at, t);
                // Panned from the outset, so the voice need not begin centred before
                // `place_spatial_emitters` reaches it.
                if (s.spatial && position && listener) play.pan = spatial_pan(*listener, *position);
                AudioEngine& engine = audio.bypass_change_detection().engine;
                sink.voice =
                    std::visit([&](auto source) { return engine.play(source, play); }, player.source);
            }
            started.emplace_back(e, sink);
        });
    for (auto& [e, sink] : started) w.insert(e, std::move(sink));
}

void place_spatial_emitters(World& w) {
    auto audio = w.get_resource_mut<Audio>();
    if (!audio) return;
    const auto listener = find_listener(w);
    if (!listener) return;
    AudioEngine& engine = audio.bypass_change_detection().engine;
    // Runs for playing voices too, so moving emitters and ears are followed. Settings are required
    // here because without them a player is not spatial. With no listener, voices keep their last
    // pan.
    w.query<const AudioSink, const PlaybackSettings, Opt<const SpatialPosition>,
            Opt<const render::Transform>>()
        .each([&](const AudioSink& sink, const PlaybackSettings& s, const SpatialPosition* at,
                  const render::Transform* t) {
            const auto position = emitter_position(at, t);
            if (s.spatial && sink.voice && position)
                engine.set_pan(*sink.voice, spatial_pan(*listener, *position));
        });
}

}  // namespace

bool sink_empty(const Audio& audio, const AudioSink& sink) {
    return !sink.voice || !audio.engine.is_playing(*sink.voice);
}

float spatial_pan(const SpatialListener& listener, Vec3 emitter) {
    // Projects the emitter onto the line from left ear to right. With ears at x = -1 and 1, `a` is
    // (2, 0, 0) and `span` 4: an emitter at x = 0.5 gives `along` 1 and pan 0.5, while x = 3 gives
    // 3, clamped to 1. Distance off that line changes nothing.
    const Vec3 a{listener.right_ear.x - listener.left_ear.x, listener.right_ear.y - listener.left_ear.y,
                 listener.right_ear.z - listener.left_ear.z};
    const float span = a.x * a.x + a.y * a.y + a.z * a.z;
    // Written as a negation so that a NaN span is caught as well.
    if (!(span > 0.0f)) return 0.0f;  // both ears in one place: nothing to tell apart
    const Vec3 mid{(listener.left_ear.x + listener.right_ear.x) / 2,
                   (listener.left_ear.y + listener.right_ear.y) / 2,
                   (listener.left_ear.z + listener.right_ear.z) / 2};
    const float along = (emitter.x - mid.x) * a.x + (emitter.y - mid.y) * a.y + (emitter.z - mid.z) * a.z;
    const float pan = 2.0f * along / span;
    // `std::clamp` would let NaN through, and infinite coordinates can produce it (infinity times
    // a zero component of `a`), so that case is centred.
    return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

namespace {

// The output being made by start_output, until the plugin takes it.
// (Boxed: GCC 12 misreads a future's own result of this type as freed off the heap.)
using MadeOutput = std::unique_ptr<Result<AudioEngine, AudioError>>;
// Its presence tells `start_output` that an output is already under way. Destroying a future from
// `std::async` waits for its task, so dropping this untaken blocks until the engine is made.
struct OutputOnItsWay {
    std::future<MadeOutput> made;
};

AudioConfig output_config(World& w) {
    AudioConfig config = w.init_resource<AudioSettings>().config;
    if (w.has_resource<AudioCaptureSettings>()) config.output = OutputMode::Silent;
    return config;
}

// The output start_output made (waited for), or one made now.
Result<AudioEngine, AudioError> take_output(World& w, const AudioConfig& config) {
    auto early = w.get_resource_mut<OutputOnItsWay>();
    if (!early) return AudioEngine::create(config);
    // Moved out before the resource holding it is removed; `get` then blocks until the worker has
    // finished. An engine made early keeps the settings it was started with and `config` goes
    // unused, so both settings resources must be final before `start_output`.
    std::future<MadeOutput> made = std::move(early.bypass_change_detection().made);
    w.remove_resource<OutputOnItsWay>();
    return std::move(*made.get());
}

}  // namespace

void start_output(App& app) {
    World& w = app.world();
    if (w.has_resource<OutputOnItsWay>()) return;
    const AudioConfig config = output_config(w);
    // The config is captured by value because the task outlives this call, and it leaves the world
    // untouched from the other thread. `std::launch::async` matters: a deferred task would only
    // run once the plugin asks for it.
    w.insert_resource(OutputOnItsWay{std::async(std::launch::async, [config] {
        return std::make_unique<Result<AudioEngine, AudioError>>(AudioEngine::create(config));
    })});
}

void plugin(App& app) {
    World& w = app.world();
    const AudioConfig config = output_config(w);
    const AudioCaptureSettings* capture = w.get_resource<AudioCaptureSettings>();
    auto engine = take_output(w, config);
    if (engine) {
        if (capture) {
            // Switched on before the first update, so the capture holds the mix from its
            // beginning.
            engine.value().set_capturing(true);
            AudioCapture c{.sample_rate = config.sample_rate};
            if (!capture->wav_path.empty()) {
                auto wav = WavWriter::create(capture->wav_path, config.sample_rate);
                if (wav) {
                    c.wav.emplace(std::move(wav).value());
                } else {
                    // `c.wav` stays empty, and the capture goes on in memory without a file.
                    log::error("audio: capture file {}: {}", capture->wav_path, wav.error().message);
                }
            }
            w.insert_resource(std::move(c));
        }
        w.insert_resource(Audio{std::move(engine).value()});
    } else {
        log::error("audio: no output: {}", engine.error().message);
    }
    // A sink that goes (with its entity or alone) takes its voice with it.
    w.on_remove<AudioSink>([](World& world, Entity e) {
        const AudioSink* sink = world.get<AudioSink>(e);
        auto audio = world.get_resource_mut<Audio>();
        // When the voice has already ended, as for sinks taken off by `end_finished_players`, its
        // id is stale and the stop does nothing.
        if (sink && sink->voice && audio) audio.bypass_change_detection().engine.stop(*sink->voice);
    });
    app.add_systems(PreUpdate, follow_lifecycle);
    // The order matters: the capture collects what this frame's update mixed, ended voices are
    // noticed right after the update that ended them, and new sinks exist before emitters are
    // placed. A player that fails to start is therefore ended one frame later.
    app.add_systems(PostUpdate, chain(advance_output, collect_capture, end_finished_players, start_players,
                                      place_spatial_emitters));
}

}  // namespace kestrova::engine::audio
