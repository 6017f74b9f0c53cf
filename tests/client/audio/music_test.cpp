// The music's rules: the wanted track of each screen and match moment, the
// playlist's shuffle and refill, the tense stretch, fades, ducking and the
// pause fade; and the music players of the running app with their volumes
// and the track line in the log.

#include "client/audio/music.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/audio/audio_plugin.hpp"

namespace kestrova::client::audio {
namespace {

// Checks the music first as plain functions on plain records, then in a running app.
// `follow_match` watches a match and updates `MatchMusic` and `Playlist`; `wanted_track` turns
// those, the screen and any override into a track number; `step_fade` moves a player's gain toward
// or away from that track, and `step_duck` lowers the music under effects and pauses. `game_in`
// builds the match in play that the tests then alter. The `MusicApp` fixture drives the plugin
// with a fixed clock, so a count of frames is an exact time.
core::Game game_in(core::Mode mode) {
    core::Game g;
    g.mode = mode;
    switch (mode) {
        case core::Mode::Deathmatch:
            g.mode_state = core::DeathmatchState{};
            break;
        case core::Mode::GoldRush:
            g.mode_state = core::GoldRushState{};
            break;
        case core::Mode::Paint:
            g.mode_state = core::PaintState{};
            break;
        case core::Mode::BattleRoyale:
            g.mode_state = core::BrState{};
            break;
        case core::Mode::Campaign:
            g.mode_state = core::LevelState{};
            break;
        default:
            g.mode_state = core::ClassicState{};
            break;
    }
    g.phase = core::Phase::playing();
    return g;
}

// With the queue empty, the first advance refills it with the tracks 1 to 6 except the current one
// and draws one. Four more draws use up the rest, and the next refill again leaves out the track
// just heard. Seed 0 is among the seeds, so a shuffle that gets stuck on zero would show.
TEST(MusicRules, PlaylistShufflesAllSixBeforeRepeatingAndNeverStartsWithTheLastHeard) {
    for (std::uint64_t seed : {1ull, 77ull, 0x1234567ull, 0ull}) {
        Playlist p;
        p.seed = seed;
        p.current = 4;
        p.elapsed = 9.0f;
        advance_playlist(p);
        EXPECT_NE(p.current, 4) << seed;
        // Moving on restarts the track's clock from the 9 s set above.
        EXPECT_EQ(p.elapsed, 0.0f);
        // A multiset keeps repeats, so a track drawn twice would fail the comparison instead of
        // vanishing into a set.
        std::multiset<int> heard{p.current};
        for (int i = 0; i < 4; ++i) heard.insert(advance_playlist(p));
        // The refill held 1, 2, 3, 5 and 6, each once.
        EXPECT_EQ(heard, (std::multiset<int>{1, 2, 3, 5, 6})) << seed;
        EXPECT_TRUE(p.queue.empty());
        const std::uint8_t last = p.current;
        EXPECT_NE(advance_playlist(p), last);
    }
    // The same seed gives the same order.
    Playlist a, b;
    a.seed = b.seed = 99;
    // Twelve draws need more than one refill, so the later shuffles are checked to repeat as well
    // as the first.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(advance_playlist(a), advance_playlist(b));
}

// Calls the choice directly, with no app. An override of 255 means none. It counts on the menu and
// the campaign screens but not in a match, and 27 lies past the last track and is ignored.
TEST(MusicRules, WantedTrackByStateAndMatchMoment) {
    const Playlist playlist{.queue = {}, .seed = 0, .elapsed = 0, .current = 3};
    const MatchMusic calm;
    const MatchMusic tense{.round = 0, .step = 0, .tense = true, .end_heard = false};
    const MatchMusic heard{.round = 0, .step = 0, .tense = false, .end_heard = true};
    core::Game playing = game_in(core::Mode::Classic);
    core::Game over = playing;
    over.phase = core::Phase{core::PhaseKind::MatchOver, 0, 0};
    core::Game cleared = game_in(core::Mode::Campaign);
    // The cleared level is over just as the other match is; the outcome set next is what makes it
    // want 26 and the failed one 8.
    cleared.phase = over.phase;
    // `std::get` throws if the variant holds another state, so this depends on `game_in` having
    // given the campaign a `LevelState`.
    std::get<core::LevelState>(cleared.mode_state).outcome = core::kLevelCleared;
    core::Game failed = cleared;
    std::get<core::LevelState>(failed.mode_state).outcome = core::kLevelFailed;
    struct Case {
        const char* name;
        AppState state;
        std::uint8_t forced;
        const core::Game* game;
        // These are references, so the playlists and the music records have to be declared before
        // the table and outlive it.
        const Playlist& playlist;
        const MatchMusic& music;
        int want;
    };
    const Playlist none;
    // The order of the rules shows in the pairs: a finished match wants 9 even while still marked
    // tense, and 8 once that ending has been heard. An unset playlist falls back to track 1.
    const Case cases[] = {
        {"menu", AppState::Menu, 255, nullptr, playlist, calm, 0},
        {"sound test", AppState::Menu, 17, nullptr, playlist, calm, 17},
        {"override past the tracks", AppState::Menu, 27, nullptr, playlist, calm, 0},
        {"editor", AppState::Editor, 255, nullptr, playlist, calm, 0},
        {"campaign map", AppState::Campaign, 255, nullptr, playlist, calm, 12},
        {"campaign screen's own", AppState::Campaign, 16, nullptr, playlist, calm, 16},
        {"match ignores override", AppState::InGame, 17, &playing, playlist, calm, 3},
        {"no playlist yet", AppState::InGame, 255, &playing, none, calm, 1},
        {"tense", AppState::InGame, 255, &playing, playlist, tense, 7},
        {"match over", AppState::InGame, 255, &over, playlist, tense, 9},
        {"victory heard", AppState::InGame, 255, &over, playlist, heard, 8},
        {"level cleared", AppState::InGame, 255, &cleared, playlist, calm, 26},
        {"level failed", AppState::InGame, 255, &failed, playlist, calm, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wanted_track(c.state, MusicOverride{c.forced}, c.game, c.playlist, c.music), c.want)
            << c.name;
}

// Follows one match through its moments with the same `music` and `playlist`, since each look is
// compared with what the one before left there.
TEST(MusicRules, NewMatchRoundsAndTheTenseStretch) {
    core::Game g = game_in(core::Mode::Deathmatch);
    g.rules.time_secs = 60;
    MatchMusic music;
    // Leftovers of an earlier match: the new match must drop the queue and replace the current
    // track.
    Playlist playlist{.queue = {5, 6}, .seed = 0, .elapsed = 7.0f, .current = 6};
    follow_match({.game = &g, .now_ns = 1000, .level_music = {}}, music, playlist);
    EXPECT_EQ(playlist.current, 2);  // deathmatch's own track
    EXPECT_TRUE(playlist.queue.empty());
    // 1000 becomes 1001. The lowest bit is forced on, so the seed cannot be zero.
    EXPECT_EQ(playlist.seed, (1000ull ^ 0ull) | 1u);
    EXPECT_EQ(music.round, 0);

    // 10 s left: tense, and it stays so while the round lasts.
    g.total_steps = g.round_steps = 60 * 60 - 601;
    follow_match(MatchLook{.game = &g, .now_ns = 0, .level_music = {}}, music, playlist);
    EXPECT_FALSE(music.tense);
    g.total_steps = g.round_steps = 60 * 60 - 600;
    follow_match(MatchLook{.game = &g, .now_ns = 0, .level_music = {}}, music, playlist);
    EXPECT_TRUE(music.tense);
    // The end of the round does not clear the tense mark by itself; the change of round below
    // does.
    g.phase = core::Phase{core::PhaseKind::RoundOver, 100, 0};
    follow_match(MatchLook{.game = &g, .now_ns = 0, .level_music = {}}, music, playlist);
    EXPECT_TRUE(music.tense);

    // The next round: not tense, the playlist moves on.
    g.round = 1;
    g.round_steps = 0;
    // The total keeps growing across rounds. If it fell, the next look would take this for a new
    // match instead of a new round.
    g.total_steps += 300;
    g.phase = core::Phase::playing();
    follow_match(MatchLook{.game = &g, .now_ns = 0, .level_music = {}}, music, playlist);
    EXPECT_FALSE(music.tense);
    EXPECT_NE(playlist.current, 2);
    // The queue was empty, so it was refilled with the five tracks other than 2 and one was drawn,
    // leaving four.
    EXPECT_EQ(playlist.queue.size(), 4u);

    // Fewer steps than before: a new match, with a level's music.
    core::Game level = game_in(core::Mode::Campaign);
    // This match has 0 total steps after 3300, which marks it as new. The level's music name then
    // picks the track, 24.
    follow_match(MatchLook{.game = &level, .now_ns = 5, .level_music = "termal"}, music, playlist);
    EXPECT_EQ(playlist.current, 24);
    // Without a match the remembered round is emptied, so the next look starts afresh even though
    // the level's step count has not dropped.
    follow_match(MatchLook{.game = nullptr, .now_ns = 0, .level_music = {}}, music, playlist);
    EXPECT_FALSE(music.round);
    follow_match(MatchLook{.game = &level, .now_ns = 5, .level_music = "nenhuma"}, music, playlist);
    // "nenhuma" gives the level track 10.
    EXPECT_EQ(playlist.current, 10);
}

// Limits are in steps, 60 to a second. Gold rush turns tense with 30 s left: in a round of 90 s
// that is step 3600, and in one of 20 s it is so from the start. Classic waits for step 5400, when
// its time has run out, and needs sudden death switched on.
TEST(MusicRules, TenseByMode) {
    struct Case {
        const char* name;
        core::Mode mode;
        std::uint16_t time_secs;
        bool sudden_death;
        core::PhaseKind phase;
        std::uint32_t round_steps;
        bool tense;
    };
    // The countdown row has a 10 s round with all of it left, which would be tense in play; it is
    // the phase that keeps it calm.
    const Case cases[] = {
        {"paint overtime", core::Mode::Paint, 90, true, core::PhaseKind::Overtime, 0, true},
        {"paint 11 s left", core::Mode::Paint, 90, true, core::PhaseKind::Playing, 90 * 60 - 601, false},
        {"gold rush last 30 s", core::Mode::GoldRush, 90, true, core::PhaseKind::Playing, 60 * 60, true},
        {"gold rush 31 s left", core::Mode::GoldRush, 90, true, core::PhaseKind::Playing, 60 * 60 - 1, false},
        {"gold rush short round", core::Mode::GoldRush, 20, true, core::PhaseKind::Playing, 0, true},
        {"countdown is calm", core::Mode::Deathmatch, 10, true, core::PhaseKind::Countdown, 0, false},
        {"classic sudden death", core::Mode::Classic, 90, true, core::PhaseKind::Playing, 90 * 60, true},
        {"classic before it", core::Mode::Classic, 90, true, core::PhaseKind::Playing, 90 * 60 - 1, false},
        {"classic without it", core::Mode::Classic, 90, false, core::PhaseKind::Playing, 99 * 60, false},
    };
    for (const Case& c : cases) {
        core::Game g = game_in(c.mode);
        g.rules.time_secs = c.time_secs;
        g.rules.sudden_death = c.sudden_death;
        g.phase = core::Phase{c.phase, 0, std::nullopt};
        g.round_steps = c.round_steps;
        // New records for each row, so the mark is decided by a single look and not carried over
        // from the row before.
        MatchMusic music;
        Playlist playlist;
        follow_match(MatchLook{.game = &g, .now_ns = 0, .level_music = {}}, music, playlist);
        EXPECT_EQ(music.tense, c.tense) << c.name;
    }
}

// Steps the volume factors by hand. `level` follows effects, `fade` follows the pause, and `gain`
// belongs to a single player and its track.
TEST(MusicRules, DuckPauseAndFades) {
    // Effect 70 sets floor 0.32 and hold 1.1: down within about 0.11 s.
    MusicDuck duck{.level = 1.0f, .floor = 0.32f, .hold = 1.1f, .fade = 1.0f};
    float t = 0;
    while (duck.level > 0.32f) {
        step_duck(duck, 1.0f / 60.0f, false);
        t += 1.0f / 60.0f;
    }
    EXPECT_NEAR(t, 0.11f, 1.0f / 60.0f);
    // `t` is not reset after the way down, so the hold is measured from the start of the duck: the
    // 1.1 s include the 0.11 s of falling.
    while (duck.hold > 0) {
        step_duck(duck, 1.0f / 60.0f, false);
        t += 1.0f / 60.0f;
    }
    EXPECT_NEAR(t, 1.1f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(duck.level, 0.32f);
    // With the hold over, the floor goes back to 1 and the level climbs 1.4 a second: 0.32 + 0.35
    // = 0.67 after a quarter of a second.
    step_duck(duck, 0.25f, false);
    EXPECT_FLOAT_EQ(duck.floor, 1.0f);
    EXPECT_NEAR(duck.level, 0.32f + 1.4f * 0.25f, 1e-5f);

    // Paused: 0.3 in about 0.16 s, and back.
    MusicDuck pause;
    // At 0.15 s the fade is still above 0.3; the next hundredth brings it there and it stops at
    // that value. The way back is capped at 1 even by a step of a whole second.
    step_duck(pause, 0.15f, true);
    EXPECT_GT(pause.fade, 0.3f);
    step_duck(pause, 0.01f, true);
    EXPECT_FLOAT_EQ(pause.fade, 0.3f);
    step_duck(pause, 1.0f, false);
    EXPECT_FLOAT_EQ(pause.fade, 1.0f);

    // A setting of 6 with nothing ducked gives 0.42, the full level that the app test below
    // measures against. A setting of 0 is exact silence.
    EXPECT_NEAR(base_music_volume(6, MusicDuck{}), 0.42f, 1e-6f);
    EXPECT_FLOAT_EQ(base_music_volume(0, MusicDuck{}), 0.0f);

    // A fade-in of 1 s, then the wanted track changes and it fades out in
    // 1.5 s toward a playlist track, 0.25 s toward Victory.
    MusicPlayer p = new_music_player(track::Galeria);
    EXPECT_EQ(p.gain, 0.0f);
    // 30 frames are half of the 1 s fade-in. The 31 after them go one past its end, to reach the
    // cap.
    for (int i = 0; i < 30; ++i) step_fade(p, track::Galeria, 1.0f / 60.0f);
    EXPECT_NEAR(p.gain, 0.5f, 1e-4f);
    for (int i = 0; i < 31; ++i) step_fade(p, track::Galeria, 1.0f / 60.0f);
    EXPECT_EQ(p.gain, 1.0f) << "capped at full level";
    // Copied while still at full gain, so both fade-outs start from 1 and can be timed separately.
    MusicPlayer to_victory = p;
    // True means the player is still fading: 0.75 s is half of 1.5 s, so the gain is 0.5. The 0.76
    // s that follow pass the end and return false.
    EXPECT_TRUE(step_fade(p, 2, 0.75f));
    EXPECT_TRUE(p.leaving);
    EXPECT_NEAR(p.gain, 0.5f, 1e-4f);
    EXPECT_FALSE(step_fade(p, 2, 0.76f));
    EXPECT_FALSE(step_fade(to_victory, track::Victory, 0.26f));
    // Victory skips the fade-in and starts at full gain, unlike Galeria above.
    EXPECT_EQ(new_music_player(track::Victory).gain, 1.0f);
    EXPECT_TRUE(plays_once(track::Victory) && plays_once(track::FimFase) && plays_once(track::FinalOuro));
    EXPECT_FALSE(plays_once(track::Resultados));
    EXPECT_EQ(track_name(7), "RetaFinal");
    EXPECT_EQ(track_name(1), "Galeria");
}

// The music of the running app: the audio plugin on the silent output in a
// chosen state, the clock advancing 1/60 s a frame.
class MusicApp : public ::testing::Test {
  protected:
    void SetUp() override {
        app.insert_resource(engine::audio::AudioSettings{{.output = engine::audio::OutputMode::Silent}});
        app.add_plugin(engine::audio::plugin);
        app.insert_resource(settings::Settings{});
        app.init_state(AppState::Menu);
        app.add_plugin(audio::plugin);
        // With the clock in manual mode each update advances the same 1/60 s however long the test
        // takes, so fades can be checked by counting frames.
        auto clock = app.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::from_secs_f64(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.update();
    }
    // Returns copies, which stay as they were while later frames change or remove the players.
    std::vector<MusicPlayer> players() {
        std::vector<MusicPlayer> out;
        app.world().query<const MusicPlayer>().each([&](const MusicPlayer& p) { out.push_back(p); });
        return out;
    }
    // The sink volume of the player of `track` that is not leaving.
    float volume_of(std::uint8_t track) {
        // -1 means that no current player of the track has a voice, -2 that the engine gives no
        // volume for the voice. Neither can be taken for a real level in the checks.
        float v = -1;
        const auto& audio = app.world().resource<engine::audio::Audio>();
        app.world().query<const MusicPlayer, const engine::audio::AudioSink>().each(
            [&](const MusicPlayer& p, const engine::audio::AudioSink& s) {
                // Players on their way out are skipped, so an old player of the same track cannot
                // hide the current one.
                if (p.track == track && !p.leaving && s.voice) v = audio.engine.volume(*s.voice).value_or(-2);
            });
        return v;
    }
    engine::App app;
};

// One app goes through menu, match, pause, duck and match end, so each part begins with the
// volumes the one before left. The log is captured from before the first frame, or the line for
// the menu's track would be missed.
TEST_F(MusicApp, MenuTrackFadesInAndMatchesFollowTheirMode) {
    log::begin_capture();
    // 70 frames are past the 1 s fade-in, so the menu track is at its full level.
    frames(70);
    ASSERT_EQ(players().size(), 1u);
    EXPECT_EQ(players()[0].track, track::Menu);
    EXPECT_NEAR(volume_of(track::Menu), 0.42f, 1e-3f);  // music_volume 6, faded in

    core::Game g = game_in(core::Mode::Classic);
    app.world().insert_resource(session::Match{g, std::nullopt, 1});
    engine::set_next_state(app.world(), AppState::InGame);
    frames(1);
    auto now = players();
    // Both tracks sound at once: the menu's is fading out while the match's fades in.
    ASSERT_EQ(now.size(), 2u);
    frames(59);
    EXPECT_NEAR(volume_of(track::Galeria), 0.42f * (59.0f / 60.0f) * (59.0f / 60.0f), 0.02f);
    // Makes 120 frames, 2 s, since the change; the menu track needed 1.5 s to go.
    frames(60);
    ASSERT_EQ(players().size(), 1u);  // the menu track has faded out
    EXPECT_NEAR(volume_of(track::Galeria), 0.42f, 1e-3f);

    // Pausing lowers the music to 0.3 of its level and stops the playlist's clock.
    const float elapsed = app.world().resource<Playlist>().elapsed;
    app.world().resource_mut<session::Match>()->game.paused = true;
    // 12 frames are 0.2 s, enough for the pause fade of about 0.16 s. The comparison of `elapsed`
    // is exact, so not one paused frame may count.
    frames(12);
    EXPECT_NEAR(volume_of(track::Galeria), 0.42f * 0.3f, 1e-3f);
    EXPECT_EQ(app.world().resource<Playlist>().elapsed, elapsed);
    app.world().resource_mut<session::Match>()->game.paused = false;

    // Effect 70 ducks it to 0.32.
    app.world().write_message(PlaySfx{70});
    // A third of a second covers both the return from the pause and the drop of the duck, and is
    // well within the 1.1 s hold, so the level rests at 0.32.
    frames(20);
    EXPECT_NEAR(volume_of(track::Galeria), 0.42f * 0.32f, 1e-3f);

    // Match over: Victory at full level at once.
    app.world().resource_mut<session::Match>()->game.phase = core::Phase{core::PhaseKind::MatchOver, 0, 0};
    frames(2);
    const auto end = players();
    // Searches the players because Galeria may still be on its way out beside Victory.
    EXPECT_TRUE(std::ranges::any_of(
        end, [](const MusicPlayer& p) { return p.track == track::Victory && !p.leaving && p.gain == 1.0f; }));
    // The duck from effect 70 is still held, 22 frames into its 1.1 s, so the volume may be near
    // 0.42 × 0.32 = 0.134 and not 0.42. The limit lies below that.
    EXPECT_GT(volume_of(track::Victory), 0.1f);
    const std::string log = log::end_capture();
    // The line carries the track's name and not its number, with a tab before it in the log.
    EXPECT_NE(log.find("\tmúsica: Menu"), std::string::npos) << log;
    EXPECT_NE(log.find("\tmúsica: Galeria"), std::string::npos) << log;
    EXPECT_NE(log.find("\tmúsica: Victory"), std::string::npos) << log;
}

}  // namespace
}  // namespace kestrova::client::audio
