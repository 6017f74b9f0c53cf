/*
 * Runs the audio plugin inside an App on the silent output and checks what its components do to
 * the engine's voices. Most tests build a Rig, add a clip, spawn entities with an AudioPlayer and
 * step frames; the plugin then attaches an AudioSink, whose voice is the handle used to question
 * the engine. Panning is also checked by rendering and comparing the two channels. The last two
 * tests build their own App, because they need an output that fails or one started ahead of the
 * plugin.
 */
#include <gtest/gtest.h>

#include "engine/app/app.hpp"
#include "engine/audio/audio_fixtures.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "base/log.hpp"
#include "engine/render/transform.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine::audio {
namespace {

// An app on the silent output with a 1/60 s frame.
struct Rig {
    App app;
    // The settings go in before the plugin, which makes its output while it is being added. The
    // manual clock makes n frames advance exactly n steps of 1/60 s, however long the test really
    // takes.
    Rig(std::uint32_t voices = 32) {
        app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
        app.world().resource_mut<Clock>()->manual_delta = Duration::from_secs_f64(1.0 / 60.0);
        app.insert_resource(AudioSettings{{OutputMode::Silent, 44100, voices, StealPolicy::Quietest}});
        app.add_plugin(plugin);
    }
    // Looks the engine up on every call, so it needs the Audio resource, which exists only when an
    // output could be made.
    AudioEngine& engine() { return app.world().resource_mut<Audio>()->engine; }
    ClipId clip(double seconds, double frequency = 440.0) {
        return *engine().add_clip(testing::sine(frequency, seconds));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.update();
    }
};

TEST(AudioPlugin, PlayersStartAndEndByTheirMode) {
    // What should hold once the clip's length has passed: whether the entity lives, whether it
    // still has its AudioPlayer, and whether the voice still sounds.
    struct Case {
        PlaybackMode mode;
        bool alive_after, player_after, playing_after;
    };
    const Case cases[] = {
        {PlaybackMode::Once, true, true, false},
        {PlaybackMode::Loop, true, true, true},
        {PlaybackMode::Despawn, false, false, false},
        {PlaybackMode::Remove, true, false, false},
    };
    for (const auto& c : cases) {
        Rig rig;
        const auto clip = rig.clip(0.1);
        World& w = rig.app.world();
        const Entity e = w.spawn(AudioPlayer{clip}, PlaybackSettings{.mode = c.mode});
        rig.frames(1);
        ASSERT_TRUE(w.has<AudioSink>(e));
        // The handle is copied out now, because in the Despawn case the entity and its sink are
        // gone by the time the voice is checked again.
        const auto voice = w.get<AudioSink>(e)->voice;
        ASSERT_TRUE(voice);
        EXPECT_TRUE(rig.engine().is_playing(*voice));
        // With the first frame that makes 11 / 60 = 0.183 s, past the end of the 0.1 s clip, so
        // only a looping voice can still be playing.
        rig.frames(10);  // 0.167 s
        const auto label = static_cast<int>(c.mode);
        EXPECT_EQ(w.alive(e), c.alive_after) << label;
        // Aliveness is tested first, so a despawned entity is never asked for its components.
        EXPECT_EQ(w.alive(e) && w.has<AudioPlayer>(e), c.player_after) << label;
        EXPECT_EQ(rig.engine().is_playing(*voice), c.playing_after) << label;
        // Once leaves the sink in place after the clip ends, so the sink itself can be asked
        // whether it has run out.
        if (c.mode == PlaybackMode::Once) {
            EXPECT_TRUE(sink_empty(w.resource<Audio>(), *w.get<AudioSink>(e)));
        }
    }
}

TEST(AudioPlugin, SettingsReachTheVoice) {
    Rig rig;
    World& w = rig.app.world();
    const auto clip = rig.clip(1.0);
    const Entity quiet = w.spawn(AudioPlayer{clip}, PlaybackSettings{.volume = 0.3f});
    // Muting wins over the volume: the voice reads 0 although 0.8 is asked for.
    const Entity muted = w.spawn(AudioPlayer{clip}, PlaybackSettings{.volume = 0.8f, .muted = true});
    const Entity held = w.spawn(AudioPlayer{clip}, PlaybackSettings{.paused = true});
    // Without PlaybackSettings the defaults apply, which the checks below show as full volume and
    // not paused.
    const Entity plain = w.spawn(AudioPlayer{clip});
    rig.frames(1);
    EXPECT_EQ(rig.engine().volume(*w.get<AudioSink>(quiet)->voice), 0.3f);
    EXPECT_EQ(rig.engine().volume(*w.get<AudioSink>(muted)->voice), 0.0f);
    EXPECT_EQ(rig.engine().volume(*w.get<AudioSink>(plain)->voice), 1.0f);
    // Two seconds on, the held voice has not moved; the others played out.
    rig.frames(120);
    // A paused voice still counts as playing, so is_playing tells "not finished", not "audible".
    EXPECT_TRUE(rig.engine().is_playing(*w.get<AudioSink>(held)->voice));
    EXPECT_FALSE(rig.engine().is_playing(*w.get<AudioSink>(plain)->voice));
}

TEST(AudioPlugin, GoneSinksSilenceTheirVoices) {
    Rig rig;
    World& w = rig.app.world();
    const auto clip = rig.clip(1.0);
    // Both voices loop, so they cannot end by themselves; if they stop, the removal stopped them.
    const Entity despawned = w.spawn(AudioPlayer{clip}, PlaybackSettings{.mode = PlaybackMode::Loop});
    const Entity stripped = w.spawn(AudioPlayer{clip}, PlaybackSettings{.mode = PlaybackMode::Loop});
    rig.frames(1);
    const auto a = *w.get<AudioSink>(despawned)->voice;
    const auto b = *w.get<AudioSink>(stripped)->voice;
    w.despawn(despawned);
    w.remove<AudioPlayer>(stripped);
    w.remove<AudioSink>(stripped);
    // No frame has run since the removals, so the voices must stop as part of them and not in a
    // later update. One frame on, the engine has also stopped counting them.
    EXPECT_FALSE(rig.engine().is_playing(a));
    EXPECT_FALSE(rig.engine().is_playing(b));
    rig.frames(1);
    EXPECT_EQ(rig.engine().voice_count(), 0u);
}

TEST(AudioPlugin, SpatialPanFollowsTheEars) {
    struct Case {
        SpatialListener listener;
        Vec3 emitter;
        float pan;
    };
    // The expected pans fit ears at x = -1 and x = 1: between them the pan equals x, and beyond
    // them it stays at -1 or 1, as for the emitter at x = 3.
    const SpatialListener centre{};
    // The midpoint is x = 11 and each ear is 1 away, so an emitter at 11.5 pans (11.5 - 11) / 1 =
    // 0.5. Its y of 4 lies across the ear axis and changes nothing.
    const SpatialListener moved{{10.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}};
    // Here the axis runs down y, from the left ear at 1 to the right ear at -1, so y = -0.25 pans
    // 0.25 to the right and x = 5 has no effect. In the last case both ears share one point,
    // leaving no axis, and the pan is 0.
    const SpatialListener turned{{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    const Case cases[] = {
        {centre, {-1.0f, 0.0f, 1.0f}, -1.0f}, {centre, {-0.5f, 0.0f, 1.0f}, -0.5f},
        {centre, {0.0f, 0.0f, 1.0f}, 0.0f},   {centre, {0.7f, 0.0f, 1.0f}, 0.7f},
        {centre, {3.0f, 0.0f, 1.0f}, 1.0f},   {moved, {11.5f, 4.0f, 0.0f}, 0.5f},
        {moved, {0.0f, 0.0f, 0.0f}, -1.0f},   {turned, {5.0f, -0.25f, 0.0f}, 0.25f},
        {SpatialListener{{1, 1, 1}, {1, 1, 1}}, {5.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(spatial_pan(c.listener, c.emitter), c.pan, 1e-6f)
            << c.emitter.x << "," << c.emitter.y << "," << c.emitter.z;
    }
}

TEST(AudioPlugin, SpatialEmittersAreHeardFromTheirSide) {
    Rig rig;
    World& w = rig.app.world();
    w.spawn(SpatialListener{});
    const auto clip = rig.clip(2.0);
    const Entity e = w.spawn(AudioPlayer{clip}, PlaybackSettings{.spatial = true}, SpatialPosition{{-1.0f, 0.0f, 1.0f}});
    rig.frames(1);
    ASSERT_TRUE(w.get<AudioSink>(e)->voice);
    // 4410 stereo frames, 0.1 s. The second render overwrites the first, so the levels are
    // measured 0.1 s after the change and not across it.
    std::vector<float> out(2 * 4410);
    rig.engine().render(out);
    rig.engine().render(out);
    // A factor of 50 is about 34 dB: clearly one-sided, without asking the far channel to be
    // exactly silent.
    EXPECT_GT(testing::rms(testing::channel(out, 0)), 50.0f * testing::rms(testing::channel(out, 1)));
    // Moved to the right: the next frames place it there.
    w.insert(e, SpatialPosition{{1.0f, 0.0f, 1.0f}});
    rig.frames(1);
    rig.engine().render(out);
    rig.engine().render(out);
    EXPECT_GT(testing::rms(testing::channel(out, 1)), 50.0f * testing::rms(testing::channel(out, 0)));
}

TEST(AudioPlugin, TransformsPlaceEmittersAndTheListener) {
    // Listener moved to x = 10: its ears sit at 9 and 11.
    struct Case {
        float emitter_x;
        bool right_louder;
    };
    // Each emitter stands level with one ear and so should be panned fully to that side. A new Rig
    // per case keeps the first emitter's voice out of the second measurement.
    for (const Case c : {Case{9.0f, false}, Case{11.0f, true}}) {
        Rig rig;
        World& w = rig.app.world();
        w.spawn(SpatialListener{}, render::Transform::from_xyz(10.0f, 0.0f, 0.0f));
        const auto clip = rig.clip(2.0);
        // Neither entity is given a SpatialPosition; the Transform alone places it.
        w.spawn(AudioPlayer{clip}, PlaybackSettings{.spatial = true}, render::Transform::from_xyz(c.emitter_x, 0.0f, 1.0f));
        rig.frames(1);
        std::vector<float> out(2 * 4410);
        rig.engine().render(out);
        rig.engine().render(out);
        const float left = testing::rms(testing::channel(out, 0)), right = testing::rms(testing::channel(out, 1));
        EXPECT_GT(c.right_louder ? right : left, 50.0f * (c.right_louder ? left : right)) << c.emitter_x;
    }
}

TEST(AudioPlugin, SuspendHoldsTheOutput) {
    Rig rig;
    World& w = rig.app.world();
    rig.app.add_message<AppLifecycle>();
    // The steps run in one app, so each starts from the state the last one left. Idle comes while
    // paused and must not release the output; Running must release it even without a WillResume
    // before it.
    const struct {
        AppLifecycle state;
        bool paused;
    } steps[] = {{AppLifecycle::WillSuspend, true}, {AppLifecycle::Suspended, true}, {AppLifecycle::Idle, true},
                 {AppLifecycle::WillResume, false}, {AppLifecycle::Suspended, true}, {AppLifecycle::Running, false}};
    for (const auto& s : steps) {
        w.write_message(s.state);
        rig.frames(1);
        EXPECT_EQ(rig.engine().master_paused(), s.paused) << static_cast<int>(s.state);
    }
}

TEST(AudioPlugin, WithoutAnOutputPlayersEndAtOnce) {
    App app;
    app.insert_resource(AudioSettings{{OutputMode::Silent, 44100, 0, StealPolicy::Oldest}});  // cannot be made
    // The capture has to surround add_plugin, since the failure is logged there.
    log::begin_capture();
    app.add_plugin(plugin);
    EXPECT_NE(log::end_capture().find("audio: no output: voice count out of range"), std::string::npos);
    EXPECT_FALSE(app.world().has_resource<Audio>());
    World& w = app.world();
    const Entity gone = w.spawn(AudioPlayer{ClipId{0}}, PlaybackSettings{.mode = PlaybackMode::Despawn});
    const Entity kept = w.spawn(AudioPlayer{ClipId{0}});
    app.update();
    app.update();
    EXPECT_FALSE(w.alive(gone));
    // The player still gets a sink, but one without a voice, so code that reads a sink has to test
    // the voice before using it.
    ASSERT_TRUE(w.has<AudioSink>(kept));
    EXPECT_FALSE(w.get<AudioSink>(kept)->voice);
}

// An output started before the plugin (a program opens its sound card while
// the renderer is made) is the one the plugin takes: it plays, and an output
// that cannot be made reports as one made by the plugin does.
TEST(AudioPlugin, AnOutputStartedEarlyIsTheOneThePluginTakes) {
    {
        App app;
        app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
        app.insert_resource(AudioSettings{{OutputMode::Silent, 44100, 32, StealPolicy::Quietest}});
        start_output(app);
        // The second call must leave the first output usable, which the playback below confirms.
        start_output(app);  // once is enough
        app.add_plugin(plugin);
        ASSERT_TRUE(app.world().has_resource<Audio>());
        World& w = app.world();
        const auto clip = *w.resource_mut<Audio>()->engine.add_clip(testing::sine(440.0, 0.5));
        const Entity e = w.spawn(AudioPlayer{clip});
        app.update();
        ASSERT_TRUE(w.has<AudioSink>(e));
        ASSERT_TRUE(w.get<AudioSink>(e)->voice);
        EXPECT_TRUE(w.resource<Audio>().engine.is_playing(*w.get<AudioSink>(e)->voice));
    }
    App app;
    app.insert_resource(AudioSettings{{OutputMode::Silent, 44100, 0, StealPolicy::Oldest}});  // cannot be made
    start_output(app);
    // Capturing starts only after start_output, so the message matched below must be logged when
    // the plugin is added, not when the output failed.
    log::begin_capture();
    app.add_plugin(plugin);
    EXPECT_NE(log::end_capture().find("audio: no output: voice count out of range"), std::string::npos);
    EXPECT_FALSE(app.world().has_resource<Audio>());
}

}  // namespace
}  // namespace kestrova::engine::audio
