// The effect players: a frame's requests merged, ducked, limited and jittered
// into voices at the right volumes, and the bank's decode-on-first-use rule,
// through a real app on the engine's silent output.

#include "client/audio/playback.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/audio/bank.hpp"
#include "client/audio/effect_decoder.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::audio {
namespace {

namespace ea = engine::audio;

// Each call fills one of the three spans and leaves the others empty, so the merge is checked
// first within a kind and then between centred and placed.
TEST(AudioRules, RequestsMergeByNumberAndPlacement) {
    // Two plain and one pitched request for 5: the first wins at speed 1.
    const PlaySfx plain[] = {{5}, {5}};
    // The pitched request shares number 5 with the plain ones and is centred like them, so it adds
    // no entry and its 1.5 is lost.
    const PlaySfxPitched pitched[] = {{1.5f, 5}};
    auto list = collect_requests(plain, pitched, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].speed, 1.0f);

    // The louder placed request wins; equal gains keep the first pan.
    const PlaySfxAt louder[] = {{0.4f, -0.5f, 2}, {0.9f, 0.7f, 2}};
    list = collect_requests({}, {}, louder);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].gain, 0.9f);
    EXPECT_FLOAT_EQ(list[0].pan, 0.7f);
    const PlaySfxAt equal[] = {{0.5f, -0.5f, 2}, {0.5f, 0.7f, 2}};
    EXPECT_FLOAT_EQ(collect_requests({}, {}, equal)[0].pan, -0.5f);

    // A centred and a placed request for one number are two entries, the
    // centred first.
    const PlaySfx one[] = {{7}};
    const PlaySfxAt at[] = {{0.5f, 0.2f, 7}};
    list = collect_requests(one, {}, at);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].placed);
    EXPECT_TRUE(list[1].placed);
}

// Each case stands for a frame in which some copies of a group already sound, and asks for one
// more.
TEST(AudioRules, CopyLimitsAndFallOff) {
    struct Case {
        const char* name;
        std::uint8_t sounding_group;
        std::uint8_t sounding;
        std::uint8_t id;
        bool plays;
        float volume;  // at v = 1
    };
    // A copy is played at 0.82 to the power of the copies already sounding: with three blasts
    // sounding, 0.82 cubed is about 0.551. Ids 1 and 33 are both counted in group 1, which takes
    // four copies, while effect 0 takes three.
    const Case cases[] = {
        {"fourth copy of effect 0", 0, 3, 0, false, 0.0f},
        {"fourth explosion", 1, 3, 33, true, std::pow(0.82f, 3.0f)},
        {"fifth explosion", 1, 4, 1, false, 0.0f},
        {"second copy", 5, 1, 5, true, 0.82f},
    };
    for (const Case& c : cases) {
        GroupCounts counts{};
        counts[c.sounding_group] = c.sounding;
        std::uint64_t state = 0;
        const SfxEntry entry{.id = c.id};
        const auto plans = plan_voices(std::span(&entry, 1), 1.0f, counts, state);
        // The size is asserted, not just expected, because plans[0] is read next and must exist.
        ASSERT_EQ(plans.size(), c.plays ? 1u : 0u) << c.name;
        if (c.plays) {
            EXPECT_NEAR(plans[0].volume, c.volume, 1e-5f) << c.name;
        }
    }
    // Later entries of one frame see the copies planned before them.
    GroupCounts counts{};
    std::uint64_t state = 0;
    const SfxEntry blasts[] = {{.id = 1}, {.id = 32}, {.id = 33}, {.id = 1}, {.id = 32}};
    // Ids 1, 32 and 33 share one group, so the five requests count together: four are planned and
    // the fifth is dropped, though no single id comes up more than twice.
    EXPECT_EQ(plan_voices(blasts, 1.0f, counts, state).size(), 4u);
}

TEST(AudioRules, GainThresholdVolumeAndDucking) {
    GroupCounts counts{};
    std::uint64_t state = 0;
    // The cut-off lies between the two gains: 0.01 is dropped and 0.02 is played. The dropped one
    // must not use up a copy either, which the zero count for effect 4 checks.
    const SfxEntry faint[] = {{.placed = true, .gain = 0.01f, .id = 4},
                              {.placed = true, .gain = 0.02f, .id = 5}};
    const auto plans = plan_voices(faint, 1.0f, counts, state);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].entry.id, 5);
    EXPECT_EQ(counts[4], 0);

    // At sfx_volume 8: a centred first copy 0.8; a placed one at gain 0.5
    // 0.4 (no placed boost: our output has no distance fall-off).
    counts = {};
    // The counts are emptied first because effect 5 was planned above. Counted as a second copy it
    // would come out at 0.8 x 0.82 = 0.656 instead of 0.8.
    const SfxEntry two[] = {{.id = 5}, {.placed = true, .gain = 0.5f, .id = 12}};
    const auto at8 = plan_voices(two, 0.8f, counts, state);
    ASSERT_EQ(at8.size(), 2u);
    EXPECT_FLOAT_EQ(at8[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(at8[1].volume, 0.4f);
    // These two pin the constants themselves: 0.624 / 0.8 gives an emote gain of 0.78, and 0.68 /
    // 0.8 a jingle gain of 0.85.
    EXPECT_FLOAT_EQ(EMOTE_GAIN * 0.8f, 0.624f);
    EXPECT_FLOAT_EQ(JINGLE_GAIN * 0.8f, 0.68f);

    // Volume 0 plays nothing; effect 70 still ducks the music.
    counts = {};
    const SfxEntry loud[] = {{.id = 70}, {.id = 34}};
    EXPECT_TRUE(plan_voices(loud, 0.0f, counts, state).empty());
    MusicDuck duck;
    // Ducking is worked out from the requested entries and not from the planned voices, which is
    // why it still happens when the plan is empty.
    duck_music(loud, duck);
    EXPECT_LE(duck.floor, 0.32f);
    EXPECT_GE(duck.hold, 1.1f);
}

TEST(AudioRules, PitchJitterIsTheSameEveryRunAndWithinFourPercent) {
    std::uint64_t state = 0;
    const float u = next_unit(state);
    // A xorshift generator can't leave zero, since every shift and xor of zero is zero again. A
    // state of 0 is therefore replaced by this constant before the first step, and a
    // default-initialised state works without seeding.
    std::uint64_t x = 0x2545F4914F6CDD1DULL;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    EXPECT_EQ(state, x);
    // Shifting by 40 keeps the top 24 bits, and 16777216 is 2 to the 24th, so the result is at
    // least 0 and below 1. A float holds 24 bits exactly, so nothing is rounded up to 1.
    EXPECT_FLOAT_EQ(u, static_cast<float>(x >> 40) / 16777216.0f);

    // The random state runs on through the 20 rounds so that the jitter varies, but the counts are
    // emptied each round. Otherwise effect 0 would reach its limit of three copies and the list
    // would lose its strict alternation.
    const auto speeds = [] {
        GroupCounts counts{};
        std::uint64_t s = 0;
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            counts = {};
            const SfxEntry e[] = {{.id = 0}, {.id = 5}};
            for (const auto& p : plan_voices(e, 1.0f, counts, s)) out.push_back(p.entry.speed);
        }
        return out;
    };
    const auto a = speeds();
    EXPECT_EQ(a, speeds());
    // Even places hold effect 0 and odd places effect 5, which relies on both being planned, in
    // order, in every round.
    for (std::size_t i = 0; i < a.size(); i += 2) {
        EXPECT_NEAR(a[i], 1.0f, 0.04f);
        EXPECT_FLOAT_EQ(a[i + 1], 1.0f);  // effect 5 is not jittered
    }
}

TEST(AudioBank, TrackLengthFromTheLastEndOfStreamPage) {
    // A minimal Ogg file: a page header of 27 bytes and one segment-table byte put the Vorbis
    // identification packet at 28.
    std::vector<std::uint8_t> file(200, 0);
    const std::uint8_t id[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    std::copy(std::begin(id), std::end(id), file.begin() + 28);
    const std::uint32_t rate = 44100;
    // The sample rate is 12 bytes into the packet, after the 7-byte signature, 4 bytes of version
    // and 1 of channel count, with the lowest byte first.
    for (int i = 0; i < 4; ++i) file[28 + 12 + i] = std::uint8_t(rate >> (8 * i));
    // Writes just the header fields the length needs: the capture pattern, the flag byte at +5 and
    // the 64-bit sample position at +6, lowest byte first. In the flags 0x02 marks the first page
    // of a stream and 0x04 the last.
    const auto page = [&](std::size_t at, std::uint8_t type, std::uint64_t granule) {
        file[at] = 'O', file[at + 1] = 'g', file[at + 2] = 'g', file[at + 3] = 'S', file[at + 4] = 0;
        file[at + 5] = type;
        for (int i = 0; i < 8; ++i) file[at + 6 + i] = std::uint8_t(granule >> (8 * i));
    };
    page(0, 0x02, 0);
    // 3283434 samples / 44100 per second = 74.454 s.
    page(100, 0x04, 3283434);
    EXPECT_NEAR(track_length(file), 74.45f, 0.005f);
    // Had this page been used, the length would be 9999999 / 44100, about 226.8 s.
    page(150, 0x00, 9999999);  // a later page without the flag is passed over
    EXPECT_NEAR(track_length(file), 74.45f, 0.005f);

    // Without a usable page or with a rate of 0 there is no length to work out, and the answer is
    // infinity, not zero or a failed division.
    EXPECT_TRUE(std::isinf(track_length(std::vector<std::uint8_t>(40, 0))));
    file[28 + 12] = file[28 + 13] = file[28 + 14] = file[28 + 15] = 0;
    EXPECT_TRUE(std::isinf(track_length(file)));
}

// Builds a fresh app for each test, with the output mode and the settings inserted before the
// plugins that go with them.
struct AudioApp : ::testing::Test {
    engine::App app;
    void SetUp() override {
        app.insert_resource(ea::AudioSettings{{.output = ea::OutputMode::Silent}});
        app.add_plugin(ea::plugin);
        app.insert_resource(settings::Settings{});
        app.add_plugin(audio::plugin);
    }
    engine::World& world() { return app.world(); }
    // Lists effect voices only: emote sounds and jingles have players but no SfxVoice. The pairs
    // are copies, so they can be read after the query has ended.
    std::vector<std::pair<SfxVoice, ea::PlaybackSettings>> voices() {
        std::vector<std::pair<SfxVoice, ea::PlaybackSettings>> out;
        world().query<const SfxVoice, const ea::PlaybackSettings>().each(
            [&](const SfxVoice& v, const ea::PlaybackSettings& s) { out.emplace_back(v, s); });
        return out;
    }
};

// No update is run here, so everything checked must have been put in place when the plugin was
// added.
TEST_F(AudioApp, StartsWithTheDefaultsAndTheBankBeforeStartup) {
    ASSERT_TRUE(world().has_resource<SoundBank>());
    EXPECT_EQ(world().resource<MusicOverride>().track, 255);
    const auto& list = world().resource<Playlist>();
    EXPECT_TRUE(list.queue.empty());
    EXPECT_EQ(list.current, 255);
    EXPECT_FALSE(world().resource<MatchMusic>().round.has_value());
    const auto& duck = world().resource<MusicDuck>();
    EXPECT_EQ(duck.level, 1.0f);
    EXPECT_EQ(duck.floor, 1.0f);
    EXPECT_EQ(duck.hold, 0.0f);
    EXPECT_EQ(duck.fade, 1.0f);
    for (std::size_t t = 0; t < 27; ++t) {
        EXPECT_TRUE(world().resource<SoundBank>().music_tracks[t].has_value()) << t;
        EXPECT_GT(world().resource<SoundBank>().track_lengths[t], 5.0f) << t;
    }
}

// Builds its own app because the fixture adds the audio plugin in SetUp, too late to insert a
// resource ahead of it.
TEST(AudioPlugin, AResourcePresentBeforeKeepsItsValue) {
    engine::App app;
    app.insert_resource(ea::AudioSettings{{.output = ea::OutputMode::Silent}});
    app.add_plugin(ea::plugin);
    app.insert_resource(MusicOverride{7});
    app.add_plugin(audio::plugin);
    EXPECT_EQ(app.world().resource<MusicOverride>().track, 7);
}

TEST_F(AudioApp, PredecodesOneEffectAFrameAndHonoursEarlierRequests) {
    const auto& bank = world().resource<SoundBank>();
    app.update();
    EXPECT_TRUE(bank.sfx_clips[0].has_value());
    EXPECT_FALSE(bank.sfx_clips[1].has_value());
    // Four updates in all by the end of this loop, so the one-a-frame decoding has gone no further
    // than effect 3 when 90 is asked for.
    for (int f = 2; f < 5; ++f) app.update();
    world().write_message(PlaySfx{90});
    world().write_message(PlaySfx{200});  // effect 0
    app.update();
    EXPECT_TRUE(bank.sfx_clips[90].has_value());
    EXPECT_FALSE(bank.sfx_clips[5].has_value());
    // Brings the total to 133 updates, one for each of the 133 effects.
    for (int f = 6; f <= 133; ++f) app.update();
    for (std::size_t i = 0; i < SFX_COUNT; ++i) EXPECT_TRUE(bank.sfx_clips[i].has_value()) << i;
}

TEST_F(AudioApp, WithAWindowTheMenusClipsDecodeOnAWorkerAndAMatchsOnceOneIsOnItsWay) {
    world().insert_resource(engine::Window{});  // a window, not headless
    const auto& bank = world().resource<SoundBank>();
    // Asked before the worker has them: decoded here.
    world().write_message(PlaySfx{90});
    world().write_message(PlaySynth{3});
    app.update();
    ASSERT_TRUE(bank.sfx_clips[90].has_value());
    ASSERT_TRUE(bank.jingle_clips[3].has_value());
    // Keeps the clip ids handed out on request, to show later that the worker's results leave them
    // alone.
    const auto asked = *bank.sfx_clips[90], asked_jingle = *bank.jingle_clips[3];
    // True once every clip on one side of the menus/match split is in the bank. It says nothing
    // about the other side, and music tracks are left out.
    const auto all_in = [&](bool menus) {
        for (const CarriedClip& c : CARRIED_CLIPS)
            if (c.kind != ClipKind::MusicTrack && plays_in_menus(c.kind, c.number) == menus &&
                !clip_in(bank, c.kind, c.number))
                return false;
        return true;
    };
    // Sleeps between frames to give the worker time, and gives up after 4000 frames, at least 20
    // s. It doesn't report giving up, so each call is followed by an assertion on the same
    // condition.
    const auto run_until = [&](const auto& done) {
        for (int f = 0; f < 4000 && !done(); ++f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app.update();
        }
    };
    run_until([&] { return all_in(true); });
    ASSERT_TRUE(all_in(true)) << "the menus' effects, voice lines and jingles";
    // Nothing of a match's is decoded for the menus: the blasts, the
    // emote sounds, the miners' remarks.
    for (int f = 0; f < 20; ++f) app.update();
    // The 20 extra frames above give a wrongly queued match clip time to arrive before its absence
    // is checked.
    EXPECT_FALSE(bank.sfx_clips[1].has_value());
    EXPECT_FALSE(bank.sfx_clips[132].has_value());
    EXPECT_FALSE(bank.emote_clips[0].has_value());
    EXPECT_FALSE(bank.voice_clips[0].has_value());
    EXPECT_TRUE(bank.voice_clips[3].has_value());
    EXPECT_TRUE(bank.sfx_clips[17].has_value());

    world().write_message(session::MatchOnItsWay{});
    run_until([&] { return all_in(false); });
    ASSERT_TRUE(all_in(false)) << "a match's effects, voice lines and emote sounds";
    // The worker's copies did not replace them.
    EXPECT_EQ(*bank.sfx_clips[90], asked);
    EXPECT_EQ(*bank.jingle_clips[3], asked_jingle);
    // Each clip went to the output once: 133 effects and 43 others, no more.
    auto& engine = world().resource_mut<ea::Audio>()->engine;
    // Ids are given out from 0 upwards, so the id of one more clip equals the number added before
    // it, here 133 + 43 = 176. A clip added twice would push it higher. Which effect is decoded
    // for this doesn't matter.
    const auto next = engine.add_clip(decode_effect(3));
    ASSERT_TRUE(next);
    EXPECT_EQ(next.value().value, SFX_COUNT + VOICE_LINE_COUNT + EMOTE_SOUND_COUNT + JINGLE_COUNT);

    // Back on Home after the match's way: its clips go, the menus' stay, and
    // the next match on its way decodes them again into the ids given back.
    world().write_message(session::MatchWayLeft{});
    app.update();
    for (const CarriedClip& c : CARRIED_CLIPS) {
        if (c.kind == ClipKind::MusicTrack) continue;
        // Checks both directions at once: a match clip still in the bank fails, and so does a menu
        // clip that is gone.
        EXPECT_EQ(clip_in(bank, c.kind, c.number), plays_in_menus(c.kind, c.number)) << c.name;
    }
    world().write_message(session::MatchOnItsWay{});
    run_until([&] { return all_in(false); });
    ASSERT_TRUE(all_in(false)) << "a match's clips again";
    EXPECT_TRUE(all_in(true));
    // The probe clip above holds id 176 and the match clips went back into their freed ids, so the
    // next new id is 177. Without reuse it would be higher by the number of match clips.
    EXPECT_EQ(engine.add_clip(decode_effect(3)).value().value, next.value().value + 1);
}

TEST(AudioEffectDecoder, HandsOverWhatItIsGivenInOrderAsDecodedOnTheSpot) {
    const auto decoder = start_effect_decoder();
    // Kinds are mixed and the numbers fall, so results sorted by kind or number would not pass for
    // results in the order asked.
    const ClipRef first[] = {{ClipKind::Effect, 57}, {ClipKind::Jingle, 2}, {ClipKind::Effect, 0}};
    const ClipRef then[] = {{ClipKind::VoiceLine, 19}, {ClipKind::EmoteSound, 13}, {ClipKind::Effect, 132}};
    std::vector<DecodedClip> got;
    // Polls, because taking returns only what is ready. Clips pile up in got, so n is a running
    // total: 3 after the first batch, 6 after the second.
    const auto take_until = [&](std::size_t n) {
        for (int tries = 0; got.size() < n && tries < 4000; ++tries) {
            for (auto& clip : take_decoded_clips(*decoder)) got.push_back(std::move(clip));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    decode_clips(*decoder, first);
    take_until(3);
    ASSERT_EQ(got.size(), 3u);
    // Idle, then given more.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(take_decoded_clips(*decoder).empty());
    // The second batch comes after the queue has run dry, so the worker must wait for more work
    // rather than end.
    decode_clips(*decoder, then);
    take_until(6);
    ASSERT_EQ(got.size(), 6u);
    std::vector<ClipRef> order;
    for (const ClipRef& c : first) order.push_back(c);
    for (const ClipRef& c : then) order.push_back(c);
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ((ClipRef{got[i].kind, got[i].number}), order[i]) << i;
        const ea::Pcm here = decode_short_clip(order[i].kind, order[i].number);
        EXPECT_EQ(got[i].pcm.sample_rate, here.sample_rate);
        EXPECT_EQ(got[i].pcm.channels, here.channels);
        // Compares the samples themselves through the pointers, as the two decodes own separate
        // buffers.
        EXPECT_EQ(*got[i].pcm.samples, *here.samples) << i;
    }
    EXPECT_TRUE(take_decoded_clips(*decoder).empty());
}

TEST_F(AudioApp, RequestsBecomeVoicesWithTheirVolumesAndClips) {
    // The four requests merge into one centred voice at 0.8. The placed one stays separate but
    // counts as a second copy of effect 0, giving 0.5 x 0.8 x 0.82 = 0.328.
    for (int i = 0; i < 4; ++i) world().write_message(PlaySfx{0});
    world().write_message(PlaySfxAt{0.5f, -0.5f, 0});
    world().write_message(PlayEmoteSfx{15});
    world().write_message(PlaySynth{3});
    world().write_message(PlaySynth{9});  // dropped alone
    app.update();
    const auto v = voices();
    ASSERT_EQ(v.size(), 2u);  // one centred and one placed copy of effect 0
    EXPECT_NEAR(v[0].second.volume, 0.8f, 1e-6f);
    EXPECT_NEAR(v[1].second.volume, 0.5f * 0.8f * 0.82f, 1e-6f);
    EXPECT_TRUE(v[1].second.spatial);
    EXPECT_TRUE(world().resource<SoundBank>().emote_clips[1].has_value());
    EXPECT_TRUE(world().resource<SoundBank>().jingle_clips[3].has_value());
    std::size_t players = 0;
    world().query<const ea::AudioPlayer>().each([&](const ea::AudioPlayer&) { ++players; });
    // Two effect voices, one emote sound and one jingle; the refused jingle 9 adds no player and
    // doesn't take jingle 3 down with it.
    EXPECT_EQ(players, 4u);
    std::size_t listeners = 0;
    world().query<const ea::SpatialListener>().each([&](const ea::SpatialListener&) { ++listeners; });
    EXPECT_EQ(listeners, 1u);
}

// The same rule as in the planning test, here from the message to the MusicDuck resource in one
// update.
TEST_F(AudioApp, NothingPlaysAtVolumeZeroButTheMusicStillDucks) {
    world().resource_mut<settings::Settings>()->sfx_volume = 0;
    world().write_message(PlaySfx{70});
    world().write_message(PlayEmoteSfx{2});
    app.update();
    EXPECT_TRUE(voices().empty());
    EXPECT_LE(world().resource<MusicDuck>().floor, 0.32f);
    EXPECT_GE(world().resource<MusicDuck>().hold, 1.1f);
}

}  // namespace
}  // namespace kestrova::client::audio
