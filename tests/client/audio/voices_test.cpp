// The miners' voice lines: remarks by chance and cool-down, hurt, death
// and victory lines with their gaps, the battle royale's on-screen rule,
// and the one line a frame that sounds, through the running app.

#include "client/audio/voices.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/looks.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio_plugin.hpp"

namespace kestrova::client::audio {
namespace {

namespace ev = core::ev;

constexpr std::int32_t at_cell(std::int32_t c) { return c * 256 + 128; }

core::Game game_of(bool royale, std::size_t players = 4) {
    core::Game g;
    g.mode = royale ? core::Mode::BattleRoyale : core::Mode::Classic;
    if (royale) g.mode_state = core::BrState{};
    g.phase = core::Phase::playing();
    g.players.resize(players);
    for (std::size_t i = 0; i < players; ++i) {
        g.players[i].x = at_cell(5 + std::int32_t(i));
        g.players[i].y = at_cell(5);
    }
    return g;
}

struct Speaking {
    explicit Speaking(core::Game g) : game(std::move(g)) {}
    core::Game game;
    looks::Races races{{0, 1, 2, 3}};
    VoiceMemory memory;
    VoiceRequests out;
    camera::View view;  // 15 x 13 cells from the origin

    const VoiceRequests& frame(std::vector<core::GameEvent> events, float now) {
        out.clear();
        VoiceContext c{.game = &game, .races = &races, .spectate = {}, .view = view, .now = now};
        event_voice_requests(memory, c, session::FrameEvents{std::move(events)}, out);
        return out;
    }
};

TEST(Voices, RemarksComeByChanceAndCoolDown) {
    Speaking s{game_of(false)};
    // Throws spaced beyond every cool-down: about 18 % get a remark, the same
    // ones in every run.
    int remarks = 0;
    std::vector<int> first_run;
    for (int i = 0; i < 1000; ++i)
        if (!s.frame({ev::BombThrown{1}}, 10.0f * float(i)).voices.empty()) {
            ++remarks;
            if (first_run.size() < 20) first_run.push_back(i);
        }
    EXPECT_NEAR(remarks, 180, 30);
    Speaking again{game_of(false)};
    std::vector<int> second_run;
    for (int i = 0; i < 1000 && second_run.size() < 20; ++i)
        if (!again.frame({ev::BombThrown{1}}, 10.0f * float(i)).voices.empty()) second_run.push_back(i);
    EXPECT_EQ(first_run, second_run);

    // A remark, then the same thrower 5 s later cannot (8 s each), another
    // player can (4.5 s since any line): step the chance until it gives one.
    Speaking t{game_of(false)};
    float now = 0;
    while (t.frame({ev::BombThrown{2}}, now).voices.empty()) now += 10;
    ASSERT_EQ(t.out.voices[0].kind, 0);
    EXPECT_EQ(t.out.voices[0].race, 2);
    const std::uint64_t chance = t.memory.chance;
    EXPECT_TRUE(t.frame({ev::BombThrown{2}}, now + 5).voices.empty());
    EXPECT_EQ(t.memory.chance, chance) << "a refused remark does not draw";
    bool other = false;
    for (int i = 0; i < 60 && !other; ++i) {
        Speaking u = t;
        u.memory.chance = chance + std::uint64_t(i);
        other = !u.frame({ev::BombThrown{3}}, now + 5).voices.empty();
    }
    EXPECT_TRUE(other);

    // A placed bomb speaks for the owner of the bomb on its cell.
    Speaking b{game_of(false)};
    core::Bomb bomb;
    bomb.x = at_cell(7);
    bomb.y = at_cell(5);
    bomb.owner = 3;
    b.game.bombs.push_back(bomb);
    now = 0;
    while (b.frame({ev::BombPlaced{7, 5}}, now).voices.empty() && now < 1e5f) now += 10;
    ASSERT_FALSE(b.out.voices.empty());
    EXPECT_EQ(b.out.voices[0].race, 3);
    EXPECT_TRUE(b.frame({ev::BombPlaced{9, 9}}, now + 100).voices.empty()) << "no bomb there";
}

TEST(Voices, HurtDeathAndVictoryLines) {
    Speaking s{game_of(false)};
    // Stunned twice within 1.5 s: the jingle twice, the line once.
    s.frame({ev::PlayerStunned{1}}, 10.0f);
    EXPECT_EQ(s.out.jingles.size(), 1u);
    ASSERT_EQ(s.out.voices.size(), 1u);
    EXPECT_EQ(s.out.voices[0].kind, 1);
    s.frame({ev::PlayerStunned{1}}, 11.5f);
    EXPECT_EQ(s.out.jingles.size(), 1u);
    EXPECT_TRUE(s.out.voices.empty());

    // One second after a line: the listener's death still speaks, another's not.
    Speaking d{game_of(false)};
    d.frame({ev::HelmetBroken{2}}, 20.0f);
    EXPECT_TRUE(d.frame({ev::PlayerDied{2, {}}}, 21.0f).voices.empty());
    ASSERT_EQ(d.frame({ev::PlayerDied{0, {}}}, 21.0f).voices.size(), 1u);
    EXPECT_EQ(d.out.voices[0].kind, 2);

    // Victory: no winner no line; a winner speaks in its race, once per 2 s.
    Speaking v{game_of(false)};
    EXPECT_TRUE(v.frame({ev::MatchOver{}}, 30.0f).voices.empty());
    ASSERT_EQ(v.frame({ev::RoundOver{std::uint8_t(1)}}, 30.0f).voices.size(), 1u);
    EXPECT_EQ(v.out.voices[0].race, 1);
    EXPECT_EQ(v.out.voices[0].kind, 3);
    EXPECT_TRUE(v.frame({ev::MatchOver{std::uint8_t(1)}}, 31.0f).voices.empty());
    // A revival gives jingle 1.
    EXPECT_EQ(v.frame({ev::PlayerRevived{2, 1}}, 40.0f).jingles.size(), 1u);
    EXPECT_EQ(v.out.jingles[0].jingle, 1);
}

TEST(Voices, BattleRoyaleHearsOnlyWhatIsOnScreen) {
    for (const bool royale : {true, false}) {
        Speaking s{game_of(royale)};
        s.game.players[3].x = at_cell(40);  // far off the 15-cell view
        s.frame({ev::PlayerStunned{3}, ev::PlayerRevived{3, 0}}, 10.0f);
        EXPECT_EQ(s.out.jingles.size(), royale ? 0u : 2u) << royale;
        EXPECT_EQ(s.out.voices.size(), royale ? 0u : 1u) << royale;
        // The listener itself speaks wherever it is.
        s.game.players[0].x = at_cell(50);
        EXPECT_EQ(s.frame({ev::PlayerDied{0, {}}}, 20.0f).voices.size(), 1u) << royale;
        // A taken-off player never speaks.
        s.game.players[1].x = -1'000'000;
        EXPECT_TRUE(s.frame({ev::PlayerDied{1, {}}}, 30.0f).voices.empty() == royale) << royale;
    }
}

TEST(Voices, OneLineAFrameTheImportantOnesCuttingIn) {
    const auto pick = [](std::vector<PlayVoice> r) { return choose_voice(r); };
    EXPECT_EQ(pick({{0, 0}, {1, 3}, {2, 1}})->race, 1);
    EXPECT_EQ(pick({{0, 1}, {1, 0}})->kind, 1);
    EXPECT_EQ(pick({{0, 4}, {1, 3}})->kind, 3);
    EXPECT_FALSE(pick({}));
    // Out of range: race mod 4, a kind above 4 dropped.
    EXPECT_EQ(pick({{6, 2}})->race, 2);
    EXPECT_FALSE(pick({{0, 5}}));
    EXPECT_EQ(voice_clip_index(*pick({{7, 4}})), 19u);

    std::uint64_t state = 0;
    for (int i = 0; i < 200; ++i) {
        const float v = voice_speed(state);
        EXPECT_GE(v, 0.97f);
        EXPECT_LE(v, 1.03f);
    }
}

struct AppVoices : ::testing::Test {
    void SetUp() override {
        app.insert_resource(engine::audio::AudioSettings{{.output = engine::audio::OutputMode::Silent}});
        app.add_plugin(engine::audio::plugin);
        settings::Settings s;
        s.sfx_volume = 10;
        app.insert_resource(s);
        app.add_plugin(audio::plugin);
    }
    std::vector<float> voices() {
        std::vector<float> out;
        app.world().query<const ActiveVoice, const engine::audio::PlaybackSettings>().each(
            [&](const ActiveVoice&, const engine::audio::PlaybackSettings& p) { out.push_back(p.volume); });
        return out;
    }
    engine::App app;
};

TEST_F(AppVoices, ALineAtATimeAndCutIns) {
    app.world().write_message(PlayVoice{0, 0});
    app.update();
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_FLOAT_EQ(voices()[0], 0.84f);
    // While it sounds a hurt line waits; a victory line replaces it.
    app.world().write_message(PlayVoice{1, 1});
    app.update();
    EXPECT_EQ(voices().size(), 1u);
    for (const PlayVoice v : {PlayVoice{0, 0}, PlayVoice{2, 3}, PlayVoice{1, 1}})
        app.world().write_message(v);
    app.update();
    EXPECT_EQ(voices().size(), 1u);
}

}  // namespace
}  // namespace kestrova::client::audio
