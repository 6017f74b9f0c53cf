/*
 * Checks the audio engine by the sound it produces: a test plays generated tones, renders a
 * stretch of output and measures its pitch, level or silence. Apart from the device test, the
 * engines use silent output, so time passes only as render() or update() asks for it, and the
 * durations in a test can be added up by hand. The exception is mixing apart, where a thread does
 * the mixing and the test has to wait for it. Checks leave a margin of some hundredths of a second
 * around a voice's end, and a short stretch is often rendered and dropped before measuring.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_engine.hpp"
#include "engine/audio/audio_fixtures.hpp"

namespace kestrova::engine::audio {
namespace {

using testing::channel;
using testing::peak;
using testing::rms;
using testing::sine;
using testing::tone_frequency;
using testing::tone_level;

// Used for the output and for most clips, so resampling comes in only where a test picks another
// clip rate or a speed.
constexpr std::uint32_t kRate = 44100;

// With silent output nothing depends on a sound card. The small voice counts some tests pass make
// the engine run full after a few plays.
AudioEngine silent_engine(std::uint32_t voices = 32, StealPolicy steal = StealPolicy::Quietest) {
    auto engine = AudioEngine::create({OutputMode::Silent, kRate, voices, steal});
    EXPECT_TRUE(engine) << engine.error().message;
    return std::move(engine).value();
}

// Moves the engine's clock on by the time asked for, so even a call whose result is dropped
// matters. The output is interleaved stereo: the frame count is cut to a whole number first and
// doubled after, so 0.1 s gives 4410 frames and 8820 floats.
std::vector<float> render(AudioEngine& engine, double seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate));
    engine.render(out);
    return out;
}

ClipId clip_of(AudioEngine& engine, const Pcm& pcm) {
    auto clip = engine.add_clip(pcm);
    EXPECT_TRUE(clip) << clip.error().message;
    return *clip;
}

// The samples pass through Vorbis, which is lossy, so what a stream plays is compared with
// tolerances and not sample by sample.
StreamId stream_of(AudioEngine& engine, const Pcm& pcm) {
    auto stream = engine.add_stream(testing::encode_ogg(pcm));
    EXPECT_TRUE(stream) << stream.error().message;
    return *stream;
}

TEST(AudioEngine, SpeedMovesThePitch) {
    struct Case {
        std::uint32_t clip_rate;
        float speed;
        double expected;
    };
    // The expected pitch is 440 Hz times the speed, whatever the clip's own rate. A 22050 Hz clip
    // played without rate conversion would come out at 880 Hz.
    const Case cases[] = {
        {44100, 1.0f, 440.0}, {44100, 1.5f, 660.0}, {44100, 0.5f, 220.0},
        {44100, 2.0f, 880.0}, {22050, 1.0f, 440.0}, {48000, 1.25f, 550.0},
    };
    for (const auto& c : cases) {
        auto engine = silent_engine();
        // Three seconds are enough for the fastest case: at speed 2 the clip lasts 1.5 s, and 1.1
        // s are rendered.
        const auto clip = clip_of(engine, sine(440.0, 3.0, c.clip_rate));
        ASSERT_TRUE(engine.play(clip, {.speed = c.speed}));
        render(engine, 0.1);
        const auto out = render(engine, 1.0);
        EXPECT_NEAR(tone_frequency(channel(out, 0), kRate), c.expected, 1.0)
            << c.clip_rate << " Hz clip at speed " << c.speed;
    }
}

TEST(AudioEngine, VolumeScalesTheAmplitude) {
    auto level = [](float volume, float master) {
        auto engine = silent_engine();
        const auto clip = clip_of(engine, sine(440.0, 1.0, kRate, 1, 0.1));
        engine.set_master_volume(master);
        EXPECT_TRUE(engine.play(clip, {.volume = volume}));
        render(engine, 0.1);
        return rms(channel(render(engine, 0.5), 0));
    };
    // The other levels are divided by this one, so any fixed gain in the mixer cancels out. The
    // check that follows keeps a silent engine from turning the ratios into noise.
    const float full = level(1.0f, 1.0f);
    ASSERT_GT(full, 0.01f);
    struct Case {
        float volume, master, ratio;
    };
    const Case cases[] = {{0.5f, 1.0f, 0.5f}, {0.25f, 1.0f, 0.25f}, {2.0f, 1.0f, 2.0f}, {1.0f, 0.5f, 0.5f}, {0.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(level(c.volume, c.master) / full, c.ratio, 0.01) << c.volume << " x " << c.master;
    }
}

TEST(AudioEngine, PanPlacesMonoSoundsBetweenTheChannels) {
    struct Case {
        float pan;
        // Bounds on left divided by right. They are loose off centre because only the direction
        // and rough strength of the pan are fixed, and tight at 0, where both sides must match
        // within one percent.
        float min_left_over_right, max_left_over_right;
    };
    const Case cases[] = {
        {-1.0f, 50.0f, 1e9f}, {-0.5f, 2.0f, 50.0f}, {0.0f, 0.99f, 1.01f}, {0.5f, 0.02f, 0.5f}, {1.0f, 0.0f, 0.02f},
    };
    for (const auto& c : cases) {
        auto engine = silent_engine();
        const auto clip = clip_of(engine, sine(440.0, 1.0));
        ASSERT_TRUE(engine.play(clip, {.pan = c.pan}));
        render(engine, 0.1);
        const auto out = render(engine, 0.5);
        const float left = rms(channel(out, 0)), right = rms(channel(out, 1));
        // Without this a silent engine would pass the hard left case, since a right level of zero
        // gives the ratio 1e9.
        ASSERT_GT(left + right, 0.05f);
        const float ratio = right > 0.0f ? left / right : 1e9f;
        EXPECT_GE(ratio, c.min_left_over_right) << "pan " << c.pan;
        EXPECT_LE(ratio, c.max_left_over_right) << "pan " << c.pan;
    }
}

TEST(AudioEngine, StereoClipKeepsItsChannels) {
    auto engine = silent_engine();
    const auto clip = clip_of(engine, testing::stereo_sines(440.0, 660.0, 1.0));
    ASSERT_TRUE(engine.play(clip, {.pan = -1.0f}));  // pan is for mono sounds only
    render(engine, 0.1);
    const auto out = render(engine, 0.5);
    EXPECT_NEAR(tone_frequency(channel(out, 0), kRate), 440.0, 1.0);
    EXPECT_NEAR(tone_frequency(channel(out, 1), kRate), 660.0, 1.0);
    // A sine of amplitude 0.25 has an RMS of 0.25 / sqrt(2), about 0.177. The right channel is the
    // one a full left pan would have silenced.
    EXPECT_NEAR(rms(channel(out, 1)), 0.25f / std::sqrt(2.0f), 0.01f);
}

TEST(AudioEngine, PausedVoicesAreSilentAndResumeWhereTheyStopped) {
    auto engine = silent_engine();
    const auto clip = clip_of(engine, sine(440.0, 0.5));
    const auto voice = engine.play(clip);
    ASSERT_TRUE(voice);
    render(engine, 0.2);
    engine.set_paused(*voice, true);
    render(engine, 0.05);  // the mixer ramps down instead of clicking
    // Exactly zero, not merely quiet, and for longer than the whole clip lasts; the voice must
    // still count as playing afterwards.
    EXPECT_EQ(peak(render(engine, 2.0)), 0.0f);
    EXPECT_TRUE(engine.is_playing(*voice));
    engine.set_paused(*voice, false);
    // 0.3 s of the clip were left, whatever the time spent paused.
    EXPECT_GT(peak(render(engine, 0.2)), 0.1f);
    // Together with the 0.2 s just rendered this makes 0.35 s, past the 0.3 s that were left.
    render(engine, 0.15);
    EXPECT_FALSE(engine.is_playing(*voice));
}

TEST(AudioEngine, MasterPauseHoldsEverythingUntilResumed) {
    auto engine = silent_engine();
    const auto clip = clip_of(engine, sine(440.0, 0.5));
    const auto music = stream_of(engine, sine(330.0, 2.0));
    const auto a = engine.play(clip);
    const auto b = engine.play(music);
    // Paused by its owner as well, which the master pause must not overwrite when it is lifted.
    const auto held = engine.play(clip, {.paused = true});
    ASSERT_TRUE(a && b && held);
    render(engine, 0.1);
    engine.set_master_paused(true);
    EXPECT_TRUE(engine.master_paused());
    const auto during = engine.play(clip);  // started while suspended: waits
    ASSERT_TRUE(during);
    render(engine, 0.05);
    EXPECT_EQ(peak(render(engine, 3.0)), 0.0f);
    // The 3.05 s rendered under the pause exceed the 0.5 s clip, yet all four voices keep their
    // places.
    EXPECT_EQ(engine.voice_count(), 4u);

    engine.set_master_paused(false);
    render(engine, 0.45);
    // The first clip had 0.4 s left and ended; the one started while
    // suspended played its 0.45 s; the voice paused by its owner stays held.
    EXPECT_FALSE(engine.is_playing(*a));
    EXPECT_TRUE(engine.is_playing(*b));
    EXPECT_TRUE(engine.is_playing(*held));
    // The voice started during the pause has 0.05 s left, so this finishes it.
    render(engine, 0.1);
    EXPECT_FALSE(engine.is_playing(*during));
}

TEST(AudioEngine, VoicesEndWhenTheirSoundPlaysOut) {
    struct Case {
        float speed;
        bool looping;
        // To be compared with 0.25 s divided by the speed: 0.125 s at speed 2, and 0.5 s at half
        // speed, where 0.45 s is still inside. The looping case runs through the clip eight times.
        double render_seconds;
        bool playing_after;
    };
    // A 0.25 s clip.
    const Case cases[] = {
        {1.0f, false, 0.2, true}, {1.0f, false, 0.3, false}, {2.0f, false, 0.15, false},
        {0.5f, false, 0.45, true}, {1.0f, true, 2.0, true},
    };
    for (const auto& c : cases) {
        auto engine = silent_engine();
        const auto clip = clip_of(engine, sine(440.0, 0.25));
        const auto voice = engine.play(clip, {.speed = c.speed, .looping = c.looping});
        ASSERT_TRUE(voice);
        render(engine, c.render_seconds);
        EXPECT_EQ(engine.is_playing(*voice), c.playing_after) << "speed " << c.speed << " after " << c.render_seconds;
        // A voice that played out gives up its place without a call to stop.
        EXPECT_EQ(engine.voice_count(), c.playing_after ? 1u : 0u);
    }
}

TEST(AudioEngine, SilentUpdateAdvancesTheClock) {
    auto engine = silent_engine();
    const auto clip = clip_of(engine, sine(440.0, 0.25));
    const auto voice = engine.play(clip);
    ASSERT_TRUE(voice);
    // No render() here: with silent output, update() alone plays the sound on by the frame's time.
    for (int frame = 0; frame < 14; ++frame) engine.update(1.0 / 60.0);
    EXPECT_TRUE(engine.is_playing(*voice));  // 0.233 s
    for (int frame = 0; frame < 2; ++frame) engine.update(1.0 / 60.0);
    EXPECT_FALSE(engine.is_playing(*voice));  // 0.267 s
}

// Mixed apart, fades follow the time the frames give, and a voice still ends
// once the mixing thread has played it out; mixed on the frame again, the
// engine's clock is the audio it renders, as before.
TEST(AudioEngine, MixedApartVoicesStillPlayOutAndFadesFollowTheFrames) {
    auto engine = silent_engine();
    engine.set_mixing_apart(true);
    const auto clip = clip_of(engine, sine(440.0, 0.1));
    const auto voice = engine.play(clip);
    // Loops so that it outlives the short clip and its fade can still be read.
    const auto held = engine.play(clip, {.looping = true});
    ASSERT_TRUE(voice && held);
    engine.fade_to(*held, 0.0f, 0.5f);
    // Six frames make 0.1 s, a fifth of the fade from 1 to 0, hence 0.8. The value comes from the
    // frame times, so it does not depend on how far the mixing thread has got.
    for (int frame = 0; frame < 6; ++frame) engine.update(1.0 / 60.0);
    EXPECT_NEAR(engine.volume(*held).value_or(-1.0f), 0.8f, 1e-4f) << "0.1 s of a 0.5 s fade";
    // Owed far more than a second: the mixer drops the rest, and neither
    // waiting for it nor the engine's end hangs.
    engine.update(30.0);
    // The thread runs in real time, so the end is polled for, up to 400 times 5 ms or about two
    // seconds. The update with 0.0 lets the engine do its frame work without adding time.
    for (int tries = 0; tries < 400 && engine.is_playing(*voice); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.update(0.0);
    }
    EXPECT_FALSE(engine.is_playing(*voice)) << "the mixing thread never played the clip out";

    engine.set_mixing_apart(false);
    const auto again = engine.play(clip);
    ASSERT_TRUE(again);
    // Rendering drives the clock again: 0.05 s lies inside the 0.1 s clip, and 0.11 s in total
    // lies past it.
    render(engine, 0.05);
    EXPECT_TRUE(engine.is_playing(*again));
    render(engine, 0.06);
    EXPECT_FALSE(engine.is_playing(*again));
}

TEST(AudioEngine, EndedVoiceIdsStayEnded) {
    // A single voice forces the second sound into the slot the first one used.
    auto engine = silent_engine(1);
    const auto clip = clip_of(engine, sine(440.0, 0.1));
    const auto first = engine.play(clip);
    ASSERT_TRUE(first);
    render(engine, 0.2);
    ASSERT_FALSE(engine.is_playing(*first));
    const auto second = engine.play(clip, {.looping = true});
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    // Calls through the old id reach nothing, though the slot is the same.
    engine.stop(*first);
    engine.set_volume(*first, 0.0f);
    engine.set_paused(*first, true);
    // An ended id gives an empty volume, not zero, so it cannot be mistaken for a muted voice.
    EXPECT_FALSE(engine.volume(*first));
    EXPECT_TRUE(engine.is_playing(*second));
    EXPECT_EQ(engine.volume(*second), 1.0f);
    EXPECT_GT(peak(render(engine, 0.2)), 0.1f);
    engine.stop(*second);
    EXPECT_FALSE(engine.is_playing(*second));
    EXPECT_EQ(engine.voice_count(), 0u);
}

TEST(AudioEngine, FullVoicesGiveWayByPolicy) {
    struct Case {
        const char* name;
        StealPolicy policy;
        // In the order they are played, so index 0 is the oldest. In the tie at 0.3 the lower
        // index is the older voice and the one to go.
        float volumes[3];
        float new_volume;
        int dropped;  // which of the three playing voices ends; -1: the new one is refused
    };
    const Case cases[] = {
        {"oldest goes", StealPolicy::Oldest, {0.2f, 0.9f, 0.5f}, 0.1f, 0},
        {"quietest goes", StealPolicy::Quietest, {0.9f, 0.2f, 0.5f}, 0.6f, 1},
        {"oldest of the quietest", StealPolicy::Quietest, {0.9f, 0.3f, 0.3f}, 0.6f, 1},
        {"a quieter newcomer is refused", StealPolicy::Quietest, {0.9f, 0.3f, 0.5f}, 0.1f, -1},
    };
    for (const auto& c : cases) {
        auto engine = silent_engine(3, c.policy);
        const auto clip = clip_of(engine, sine(440.0, 1.0));
        std::optional<VoiceId> voices[3];
        for (int i = 0; i < 3; ++i) voices[i] = engine.play(clip, {.volume = c.volumes[i]});
        // Nothing has been rendered yet, so the choice rests on the volumes and the order of the
        // plays, not on how the voices have sounded.
        const auto added = engine.play(clip, {.volume = c.new_volume});
        EXPECT_EQ(added.has_value(), c.dropped >= 0) << c.name;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(voices[i]);
            // With dropped at -1 no index matches, so all three voices must still be playing. The
            // stored ids stay readable even when their voice has ended.
            EXPECT_EQ(engine.is_playing(*voices[i]), i != c.dropped) << c.name << ", voice " << i;
        }
        EXPECT_EQ(engine.voice_count(), 3u) << c.name;
    }
}

TEST(AudioEngine, StreamsNeverGiveWay) {
    auto engine = silent_engine(2, StealPolicy::Oldest);
    const auto clip = clip_of(engine, sine(440.0, 1.0));
    const auto music = stream_of(engine, sine(330.0, 1.0));
    // Both the oldest and the quietest voice, so it would be the first to go under either policy
    // if streams could be taken.
    const auto song = engine.play(music, {.volume = 0.01f});
    const auto effect = engine.play(clip);
    ASSERT_TRUE(song && effect);
    // A further effect takes the other effect's voice; a further stream takes
    // it too, however quiet; a stream cannot take another stream's voice.
    const auto effect2 = engine.play(clip);
    ASSERT_TRUE(effect2);
    EXPECT_FALSE(engine.is_playing(*effect));
    const auto song2 = engine.play(music, {.volume = 0.0f});
    ASSERT_TRUE(song2);
    EXPECT_FALSE(engine.is_playing(*effect2));
    // Two streams now hold both voices, so nothing can give way and both kinds of sound are
    // refused.
    EXPECT_FALSE(engine.play(clip));
    EXPECT_FALSE(engine.play(music));
    EXPECT_TRUE(engine.is_playing(*song));
    EXPECT_TRUE(engine.is_playing(*song2));
}

TEST(AudioEngine, StreamsPlayThroughAndLoop) {
    for (bool looping : {false, true}) {
        auto engine = silent_engine();
        const auto music = stream_of(engine, testing::stereo_sines(440.0, 550.0, 2.5));
        const auto voice = engine.play(music, {.looping = looping});
        ASSERT_TRUE(voice);
        // Far longer than what a stream keeps queued, in one call.
        const auto out = render(engine, 2.4);
        const auto left = channel(out, 0), right = channel(out, 1);
        EXPECT_NEAR(tone_frequency(left, kRate), 440.0, 1.0);
        EXPECT_NEAR(tone_frequency(right, kRate), 550.0, 1.0);
        // No gap where one queued buffer gives way to the next.
        for (std::size_t at = kRate / 10; at + 441 < left.size(); at += 441) {
            // 441 frames are 10 ms, more than four periods of the 440 Hz tone, so an unbroken
            // sound reaches its peak within every window.
            ASSERT_GT(peak(std::span(left).subspan(at, 441)), 0.2f) << "at frame " << at;
        }
        // Covers 2.4 s to 3.4 s of a 2.5 s stream. Only the second half is measured, from 2.9 s
        // on, well clear of the end or the loop point.
        const auto tail = render(engine, 1.0);
        EXPECT_EQ(engine.is_playing(*voice), looping);
        if (looping) {
            EXPECT_GT(peak(std::span(tail).subspan(tail.size() / 2)), 0.2f);
        } else {
            EXPECT_EQ(peak(std::span(tail).subspan(tail.size() / 2)), 0.0f);
        }
    }
}

TEST(AudioEngine, FadeMovesTheVolumeOverItsTime) {
    auto engine = silent_engine();
    const auto clip = clip_of(engine, sine(440.0, 3.0));
    const auto voice = engine.play(clip);
    ASSERT_TRUE(voice);
    render(engine, 0.1);
    const float full = peak(channel(render(engine, 0.05), 0));
    engine.fade_to(*voice, 0.0f, 1.0f, FadeEnd::Stop);
    // The next window then runs from 0.475 s to 0.525 s, centred on the middle of the fade. The
    // volume read after it is the one at 0.525 s, hence 0.475.
    render(engine, 0.475);
    // Half way through the fade, half the level.
    EXPECT_NEAR(peak(channel(render(engine, 0.05), 0)) / full, 0.5f, 0.04f);
    EXPECT_NEAR(*engine.volume(*voice), 0.475f, 0.03f);
    // Brings the fade to 1.025 s, past its end, where FadeEnd::Stop ends the voice although the
    // clip has more to play.
    render(engine, 0.5);
    EXPECT_FALSE(engine.is_playing(*voice));

    const auto again = engine.play(clip, {.volume = 0.0f});
    ASSERT_TRUE(again);
    // Fades up from silence without FadeEnd::Stop. A voice at volume 0 has to stay alive for this
    // to work, and it plays on once the target is reached.
    engine.fade_to(*again, 0.8f, 0.5f);
    render(engine, 0.6);
    EXPECT_TRUE(engine.is_playing(*again));
    // An exact comparison: a finished fade must land on its target and not on a sum of small steps
    // close to it.
    EXPECT_EQ(engine.volume(*again), 0.8f);
    EXPECT_NEAR(peak(channel(render(engine, 0.05), 0)) / full, 0.8f, 0.03f);
}

TEST(AudioEngine, CrossfadeHandsOneTrackToTheNext) {
    auto engine = silent_engine();
    const auto first = stream_of(engine, sine(440.0, 4.0));
    const auto second = stream_of(engine, sine(660.0, 4.0));
    const auto old_voice = engine.play(first, {.looping = true});
    ASSERT_TRUE(old_voice);
    render(engine, 0.2);
    // Each call also moves the clock on by 0.1 s, which counts towards the crossfade.
    const auto window = [&] { return channel(render(engine, 0.1), 0); };
    const auto before = window();
    const double level = tone_level(before, 440.0, kRate);
    EXPECT_LT(tone_level(before, 660.0, kRate), 0.01 * level);

    const auto new_voice = crossfade(engine, *old_voice, second, 1.0f, {.looping = true});
    ASSERT_TRUE(new_voice);
    // Puts the middle window at 0.45 s to 0.55 s of the one second crossfade. Both tones are
    // expected at half their level there, so the two fades are linear in amplitude.
    render(engine, 0.45);
    const auto middle = window();  // centred on half way
    EXPECT_NEAR(tone_level(middle, 440.0, kRate) / level, 0.5, 0.06);
    EXPECT_NEAR(tone_level(middle, 660.0, kRate) / level, 0.5, 0.06);
    // With the middle window this makes 1.05 s, so the old track has faded out and its voice has
    // ended, although it was looping.
    render(engine, 0.5);
    EXPECT_FALSE(engine.is_playing(*old_voice));
    const auto after = window();
    EXPECT_LT(tone_level(after, 440.0, kRate), 0.01 * level);
    EXPECT_NEAR(tone_level(after, 660.0, kRate) / level, 1.0, 0.03);
}

TEST(AudioEngine, RefusesClipsAndStreamsItCannotPlay) {
    auto engine = silent_engine();
    struct Case {
        const char* name;
        Pcm pcm;
        const char* error;
    };
    const Case cases[] = {
        {"no channels", make_pcm({0, 0}, kRate, 0), "a clip must have one or two channels"},
        {"three channels", make_pcm({0, 0, 0}, kRate, 3), "a clip must have one or two channels"},
        {"no sample rate", make_pcm({0, 0}, 0, 1), "a clip must have a sample rate"},
        {"half a frame", make_pcm({0, 0, 0}, kRate, 2), "a clip's samples must fill whole frames"},
    };
    for (const auto& c : cases) {
        auto clip = engine.add_clip(c.pcm);
        ASSERT_FALSE(clip) << c.name;
        EXPECT_EQ(clip.error().message, c.error) << c.name;
    }
    // Begins with the letters that open an Ogg page, so looking at those alone would not be enough
    // to refuse it.
    const std::uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
    auto stream = engine.add_stream(junk);
    ASSERT_FALSE(stream);
    EXPECT_EQ(stream.error().message, "not an Ogg Vorbis stream");

    // An empty clip is accepted and plays as nothing.
    auto empty = engine.add_clip(make_pcm({}, kRate, 1));
    ASSERT_TRUE(empty);
    // Nothing to play gives an empty result, and no voice is taken up for it.
    EXPECT_FALSE(engine.play(*empty));
    EXPECT_EQ(engine.voice_count(), 0u);
}

// A clip removed while it plays (and one that played out, still attached to
// its voice's source) gives its samples back: its voices end, its id plays
// nothing until a later clip takes it, and that clip sounds as itself.
TEST(AudioEngine, ARemovedClipEndsItsVoicesAndItsIdGoesToTheNextClip) {
    auto engine = silent_engine();
    const auto low = clip_of(engine, sine(220.0, 3.0));
    const auto blip = clip_of(engine, sine(440.0, 0.01));
    const auto kept = clip_of(engine, sine(880.0, 3.0));
    const auto playing = engine.play(low);
    ASSERT_TRUE(playing);
    ASSERT_TRUE(engine.play(blip));
    // Long enough for the 0.01 s blip to play out while low goes on, so the removals meet both a
    // finished voice and a running one.
    render(engine, 0.1);
    engine.remove_clip(low);
    engine.remove_clip(blip);
    engine.remove_clip(low);  // twice: nothing more happens
    EXPECT_FALSE(engine.is_playing(*playing));
    EXPECT_FALSE(engine.play(low));
    EXPECT_EQ(engine.voice_count(), 0u);

    const auto again = clip_of(engine, sine(330.0, 3.0));
    // Either freed id will do; which of them is reused first is left open.
    EXPECT_TRUE(again == low || again == blip);
    ASSERT_TRUE(engine.play(again));
    render(engine, 0.1);
    // A tone of 220 Hz here would mean that the removed clip's samples still sound under the
    // reused id.
    EXPECT_NEAR(tone_frequency(channel(render(engine, 1.0), 0), kRate), 330.0, 1.0);
    ASSERT_TRUE(engine.play(kept));
    EXPECT_EQ(engine.voice_count(), 2u);
}

TEST(AudioEngine, DeviceOutputWorksWithOrWithoutASoundCard) {
    // Without a sound card the engine falls back to silent output and keeps
    // its clock with update().
    auto engine = AudioEngine::create({OutputMode::Device, kRate, 8, StealPolicy::Quietest});
    ASSERT_TRUE(engine) << engine.error().message;
    // Very quiet samples, played at a very low volume as well, so a run on a machine with speakers
    // is hardly heard.
    const auto clip = clip_of(*engine, sine(440.0, 0.1, kRate, 1, 0.01));
    const auto voice = engine->play(clip, {.volume = 0.01f});
    ASSERT_TRUE(voice);
    engine->update(1.0 / 60.0);
    engine->set_master_paused(true);
    engine->set_master_paused(false);
    // The count is read right after this with no update between, so the stop must take effect at
    // once. No timing is checked, as a real device keeps its own clock.
    engine->stop(*voice);
    EXPECT_EQ(engine->voice_count(), 0u);
}

TEST(AudioEngine, ConfigurationOutOfRangeIsAnError) {
    // One value is wrong at a time: a sample rate of zero here, no voices on the next line.
    EXPECT_FALSE(AudioEngine::create({OutputMode::Silent, 0, 32, StealPolicy::Oldest}));
    EXPECT_FALSE(AudioEngine::create({OutputMode::Silent, kRate, 0, StealPolicy::Oldest}));
}

}  // namespace
}  // namespace kestrova::engine::audio
