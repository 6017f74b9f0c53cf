// Listening to the whole program without a sound card: the silent output's
// capture of a scripted match holds the countdown's beeps, an onset for every
// blast, a whole match under the mix's ceiling with its top octave mostly
// clear, placed sounds on the side they happen, and silence when the effects
// are turned down to nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "analysis.hpp"
#include "base/log.hpp"
#include "client/app/app.hpp"
#include "client/audio/audio.hpp"
#include "client/audio/carried_clips.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/audio/wav.hpp"
#include "engine/render/camera.hpp"
#include "sound/loudness.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace ev = kestrova::core::ev;
using namespace kestrova::test::audio;

// The frames whose events held a blast, by the program's own frame count,
// and whether the match has ended.
struct BlastFrames {
    std::uint64_t frame = 0;
    std::vector<std::uint64_t> frames;
    bool match_over = false;
};

void note_blasts(engine::World& w) {
    auto blasts = w.resource_mut<BlastFrames>();
    const auto& events = w.resource<client::session::FrameEvents>().events;
    ++blasts.bypass_change_detection().frame;
    if (std::any_of(events.begin(), events.end(),
                    [](const core::GameEvent& e) { return std::holds_alternative<ev::Explosion>(e); }))
        blasts->frames.push_back(blasts.get().frame);
    if (std::any_of(events.begin(), events.end(),
                    [](const core::GameEvent& e) { return std::holds_alternative<ev::MatchOver>(e); }))
        blasts->match_over = true;
}

// What is heard does not depend on the picture, and the software renderer's
// frame costs far more than the program's: no camera draws, so a frame is
// only the program's (the cameras, and every view and listener placed from
// them, stay as they are).
void no_pictures(engine::World& w) {
    w.query<engine::render::Camera>().each([](engine::render::Camera& c) { c.active = false; });
}

class AudioProgram : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH",
                              "KESTROVA_AUDIO_CAPTURE", "KELMIT_AUDIO_CAPTURE"})
            env_.unset(n);
        env_.set("KESTROVA_SEED", "42");
        env_.set("KESTROVA_TUTORIAL", "0");
        // What is heard does not depend on the picture; a small one draws fast.
        env_.set("KESTROVA_WINDOW", "320x180");
        const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
        if (shots && *shots) {
            std::filesystem::create_directories(shots);
            wav_ = (std::filesystem::path(shots) / (std::string(test_name()) + ".wav")).string();
        }
        application.insert_resource(engine::audio::AudioCaptureSettings{.wav_path = wav_, .keep = true});
        client::app::build(application, {.headless = true, .before_plugin = {}});
        // The effects are heard alone; the music's own test turns it up.
        world().resource_mut<client::settings::Settings>()->music_volume = 0;
        application.init_resource<BlastFrames>();
        application.add_systems(engine::PostUpdate, note_blasts);
        application.add_systems(engine::PostUpdate, no_pictures);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
    }
    static std::string test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    engine::World& world() { return application.world(); }

    void start(core::Mode mode, std::uint8_t humans, std::uint8_t bots) {
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = humans;
        setup.bots = bots;
        setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
        application.update();
    }
    // Runs `seconds` of frames; returns where each frame's mix ended, in
    // stereo frames of the capture.
    std::vector<std::size_t> run(double seconds) {
        std::vector<std::size_t> ends;
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            application.update();
            ends.push_back(capture().samples.size() / 2);
        }
        return ends;
    }
    const engine::audio::AudioCapture& capture() { return world().resource<engine::audio::AudioCapture>(); }
    std::vector<float> channel(int c) {
        const auto& s = capture().samples;
        std::vector<float> out;
        out.reserve(s.size() / 2);
        for (std::size_t i = std::size_t(c); i < s.size(); i += 2) out.push_back(s[i]);
        return out;
    }
    std::vector<float> mono() {
        const std::vector<float> l = channel(0), r = channel(1);
        std::vector<float> out(l.size());
        for (std::size_t i = 0; i < l.size(); ++i) out[i] = 0.5f * (l[i] + r[i]);
        return out;
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }

    std::string wav_;
    engine::App application;
};


// Where the level first rises well above what came before, from `from` on.
std::vector<std::size_t> onsets(const std::vector<float>& s, std::size_t from, std::size_t to) {
    const std::size_t hop = at(0.005);
    std::vector<std::size_t> out;
    double before = 0;
    for (std::size_t i = from; i + hop <= std::min(to, s.size()); i += hop) {
        const double now = rms(s, i, i + hop);
        if (now > 0.01 && now > 4 * before + 1e-4 && (out.empty() || i - out.back() > at(0.3))) out.push_back(i);
        before = 0.6 * before + 0.4 * now;
    }
    return out;
}

std::vector<float> effect_clip(std::size_t number) {
    const auto pcm = engine::audio::decode_ogg(client::audio::carried_clip(client::audio::ClipKind::Effect, number));
    std::vector<float> out;
    if (!pcm) return out;
    const std::size_t ch = std::max<std::uint16_t>(pcm->channels, 1);
    for (std::size_t i = 0; i < pcm->samples->size(); i += ch) out.push_back(float((*pcm->samples)[i]) / 32768.0f);
    return out;
}

TEST_F(AudioProgram, FourBotClassicBeepsCountsDownAndSoundsEveryBlast) {
    start(core::Mode::Classic, 0, 4);
    // The seeded bots set off their first blasts between 5.5 and 9.5 s.
    const std::vector<std::size_t> ends = run(9.5);
    const std::vector<float> mix = mono();
    ASSERT_GE(mix.size(), at(9.4));

    // Three beeps about a second apart while the countdown runs, each shaped
    // like the beep clip itself.
    const std::vector<std::size_t> beeps = onsets(mix, 0, at(2.9));
    std::string at_seconds;
    for (const std::size_t b : beeps) at_seconds += std::to_string(double(b) / kRate) + " ";
    ASSERT_EQ(beeps.size(), 3u) << at_seconds;
    const std::vector<float> beep = effect_clip(12);
    ASSERT_FALSE(beep.empty());
    const std::vector<double> want = envelope(beep, 0.01, 0.005);
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        if (i > 0) {
            EXPECT_NEAR(double(beeps[i] - beeps[i - 1]) / kRate, 1.0, 0.05) << "beep " << i;
        }
        const std::vector<float> heard(mix.begin() + std::ptrdiff_t(beeps[i]),
                                       mix.begin() + std::ptrdiff_t(std::min(mix.size(), beeps[i] + beep.size())));
        std::vector<double> got = envelope(heard, 0.01, 0.005);
        got.resize(std::min(got.size(), want.size()));
        std::vector<double> w(want.begin(), want.begin() + std::ptrdiff_t(got.size()));
        EXPECT_GT(correlation(got, w), 0.8) << "beep " << i;
    }

    // Every frame that held a blast is heard: the level rises within 20 ms
    // of where that frame's mix ends (the voice starts with the next mix).
    const BlastFrames& blasts = world().resource<BlastFrames>();
    ASSERT_FALSE(blasts.frames.empty()) << "the bots set off nothing";
    std::size_t heard = 0;
    for (const std::uint64_t f : blasts.frames) {
        // The blast frames are counted from the program's first frame; `ends`
        // from the match's.
        const std::int64_t index = std::int64_t(f) - std::int64_t(blasts.frame - ends.size()) - 1;
        if (index < 0 || index >= std::int64_t(ends.size())) continue;
        const std::size_t t = ends[std::size_t(index)];
        const double before = rms(mix, t > at(0.05) ? t - at(0.05) : 0, t);
        double after = 0;
        for (std::size_t i = t; i + at(0.005) <= std::min(mix.size(), t + at(0.02)); i += at(0.005))
            after = std::max(after, rms(mix, i, i + at(0.005)));
        EXPECT_GT(after, 1.3 * before + 1e-3) << "blast frame " << f;
        ++heard;
    }
    EXPECT_GT(heard, 0u);
    EXPECT_LT(to_db(std::max(peak(channel(0)), peak(channel(1)))), 0.0);
}

// A whole seeded four-bot match with its music, heard as a player hears it:
// the mix never passes its ceiling, stacked blasts and all; the burning
// fuses and the cymbals leave the top octave mostly clear; and every blast
// is among the loudest moments of the mix.
TEST_F(AudioProgram, FourBotClassicMatchStaysUnderTheCeilingWithTheTopClearAndTheBlastsOnTop) {
    world().resource_mut<client::settings::Settings>()->music_volume = client::settings::Settings{}.music_volume;
    start(core::Mode::Classic, 0, 4);
    std::vector<std::size_t> ends;
    // Until the match is over and its last blast has rung out; a match of
    // three won rounds ends well inside the limit.
    int after_end = -1;
    for (int i = 0; i < 60 * 900 && after_end != 0; ++i) {
        application.update();
        ends.push_back(capture().samples.size() / 2);
        if (after_end > 0) --after_end;
        if (after_end < 0 && world().resource<BlastFrames>().match_over) after_end = 3 * 60;
    }
    ASSERT_EQ(after_end, 0) << "the match did not end";

    // The mix is kept as the output hands it out, at most the ceiling; then
    // only its mono sum, a whole match of stereo being large.
    std::vector<float> mix;
    {
        auto stereo = world().resource_mut<engine::audio::AudioCapture>();
        const std::vector<float>& s = stereo->samples;
        EXPECT_LE(peak(s), std::pow(10.0f, engine::audio::MIX_CEILING_DB / 20.0f)) << "the mix passes its ceiling";
        mix.resize(s.size() / 2);
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = 0.5f * (s[2 * i] + s[2 * i + 1]);
        stereo->samples = {};
    }

    // The top octave is busy in a 50 ms frame when its band (10 to 20 kHz)
    // is at -50 dBFS or more: the mean square of the band's signal, from
    // the frame's windowed spectrum, against that of full scale.
    const std::size_t frame = at(0.05);
    std::size_t frames = 0, busy = 0;
    double window_power = 0;
    for (std::size_t i = 0; i < frame; ++i)
        window_power += std::pow(0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(frame - 1)), 2);
    for (std::size_t from = ends.front(); from + frame <= mix.size(); from += frame, ++frames) {
        const Spectrum sp = spectrum(mix, from, from + frame, 2048);
        const double fft_size = 2.0 * double(sp.power.size());
        const double band = 2 * band_energy(sp, 10000, 20000) / (fft_size * window_power);
        if (10 * std::log10(band + 1e-30) >= -50) ++busy;
    }
    EXPECT_LT(double(busy) / double(frames), 0.2) << busy << " of " << frames << " frames";

    // Each blast rises among the loudest moments of the mix within 60 ms of
    // the program's frame that held it (its voice starts with the next mix,
    // and its crack is its loudest instant): measured in 20 ms frames by the
    // ear's weighting, every blast reaches the loudest quarter of the match's
    // frames and four in five reach the loudest tenth. A match sets off
    // hundreds, so a stricter share could not hold them all.
    const std::size_t first = ends.front(), block = at(0.02);
    const kestrova::sound::Channels match{std::span(mix).subspan(first, mix.size() - first)};
    const std::vector<double> loud = kestrova::sound::block_lufs(match, kRate, 0.02, 0.02);
    std::vector<double> sorted = loud;
    std::sort(sorted.begin(), sorted.end());
    const auto loudest = [&](double share) { return sorted[std::size_t(double(sorted.size()) * (1 - share))]; };
    const BlastFrames& blasts = world().resource<BlastFrames>();
    std::size_t heard = 0, in_tenth = 0;
    for (const std::uint64_t f : blasts.frames) {
        // The blast frames are counted from the program's first frame, `ends`
        // from the match's.
        const std::int64_t index = std::int64_t(f) - std::int64_t(blasts.frame - ends.size()) - 1;
        if (index < 0 || std::size_t(index) >= ends.size()) continue;
        const std::size_t from = (ends[std::size_t(index)] - first) / block;
        double top = -200;
        for (std::size_t k = from; k < std::min(loud.size(), from + 3); ++k) top = std::max(top, loud[k]);
        EXPECT_GE(top, loudest(0.25)) << "blast frame " << f << " at " << double(ends[std::size_t(index)]) / kRate << " s";
        in_tenth += top >= loudest(0.1) ? 1 : 0;
        ++heard;
    }
    EXPECT_GE(double(in_tenth), 0.8 * double(heard)) << in_tenth << " of " << heard << " blasts";
    EXPECT_GE(heard, 100u) << "the bots set off too few blasts to tell";
}

TEST_F(AudioProgram, PlacedBombsSoundOnTheirSide) {
    start(core::Mode::BattleRoyale, 1, 7);
    run(0.2);
    game().paused = true;  // no countdown beeps, no steps: only the bombs placed here
    run(0.5);
    const core::Player& me = game().players[0];
    const std::int32_t x = me.x / 256, y = me.y / 256;
    // One bomb at a time, each heard after the last has died away.
    auto side_ratio = [&](std::int32_t dx) {
        for (int i = 0; i < 600; ++i) {
            const auto& mix = capture().samples;
            if (mix.size() >= 1470 && peak({mix.end() - 1470, mix.end()}) < 1e-4) break;
            application.update();
        }
        const std::size_t from = capture().samples.size() / 2;
        world().resource_mut<client::session::FrameEvents>()->events.push_back(ev::BombPlaced{x + dx, y});
        run(0.5);
        const std::vector<float> l = channel(0), r = channel(1);
        return rms(r, from, r.size()) / std::max(rms(l, from, l.size()), 1e-9);
    };
    EXPECT_GE(side_ratio(8), 1.5);
    EXPECT_LE(side_ratio(-8), 1 / 1.5);
}

TEST_F(AudioProgram, NoEffectsVolumeRendersSilence) {
    world().resource_mut<client::settings::Settings>()->sfx_volume = 0;
    start(core::Mode::Classic, 0, 4);
    run(3.5);  // the countdown's beeps and the start
    const std::vector<float> mix = mono();
    ASSERT_GE(mix.size(), at(3.4));
    EXPECT_LT(to_db(std::max(peak(channel(0)), peak(channel(1)))), -90.0);
}

// The music heard: the menu's track and the match's at a steady, moderate
// level, a dip under a loud effect that recovers, and the pause's lowering.
TEST_F(AudioProgram, MusicPlaysInTheMenuAndTheMatchAtItsLevels) {
    {
        auto settings = world().resource_mut<client::settings::Settings>();
        settings->music_volume = 6;
        settings->sfx_volume = 0;  // only the music; the ducking still follows the effects asked for
    }
    kestrova::log::begin_capture();
    const auto level = [&](double seconds) {
        const std::vector<float> mix = mono();
        return to_db(rms(mix, mix.size() - at(seconds), mix.size()));
    };
    run(1.4);  // the menu's track, faded in after 1 s
    const double menu = level(0.35);
    EXPECT_GT(menu, -30.0) << "the menu plays its music";
    EXPECT_LT(menu, -8.0);

    start(core::Mode::Classic, 0, 4);
    run(1.4);
    const double match = level(0.35);
    EXPECT_GT(match, -30.0) << "the match plays its music";
    EXPECT_LT(match, -8.0);

    // A loud effect takes the music down to about 0.32 (-10 dB) and lets it back up.
    world().write_message(client::audio::PlaySfx{70});
    run(0.45);
    EXPECT_LT(level(0.3) - match, -6.0) << "ducked";
    run(1.9);
    EXPECT_GT(level(0.3) - match, -3.5) << "recovered";
    // Paused: about 0.3 of the level (-10.5 dB).
    game().paused = true;
    run(0.45);
    EXPECT_LT(level(0.25) - match, -6.5) << "lowered while paused";

    const std::string log = kestrova::log::end_capture();
    EXPECT_NE(log.find("\tmúsica: Galeria"), std::string::npos) << log;
    EXPECT_LT(to_db(std::max(peak(channel(0)), peak(channel(1)))), -1.0) << "no music near clipping";
}

}  // namespace
