// The match's events heard: which effect each event asks for, how a battle
// royale places them around the listening player, the explosions' turns,
// pitch and chord, the gold pitches, the countdown beeps and the warning.

#include "client/audio/event_sfx.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/records/match.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio_plugin.hpp"

namespace kestrova::client::audio {
namespace {

namespace ev = core::ev;

// Feeds hand-built events to `event_sounds` and compares the requests it writes. `match_in`
// supplies a match with its players on cell (10, 10), and `Hearing` keeps the memory that lasts
// from frame to frame, the context a test edits between frames and the output lists. Positions
// count 256 to a cell, so `cell(10)` is 2688, the middle of cell 10, and distances in the tests
// are whole cells. The last test runs the audio plugin in an app instead and looks at the voices
// that result.
constexpr std::int32_t cell(std::int32_t c) { return c * 256 + 128; }

// Sets the mode and its state together, since the state is a variant that has to agree with the
// mode. Modes without a case here, gold rush among them, get a `ClassicState`. The players share
// one cell, so a test that needs distance between them moves one.
core::Game match_in(core::Mode mode, std::size_t players = 2) {
    core::Game g;
    g.mode = mode;
    switch (mode) {
        case core::Mode::Deathmatch:
            g.mode_state = core::DeathmatchState{};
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
    // Tests of countdowns or of the match's end replace this phase. In play there is no countdown
    // beep to mix with the effect under test.
    g.phase = core::Phase::playing();
    g.players.resize(players);
    for (std::size_t i = 0; i < players; ++i) {
        g.players[i].x = cell(10);
        g.players[i].y = cell(10);
    }
    return g;
}

// Stands in for the enemy definitions: kinds 0 to 2 have an id, and a kind past the table gives an
// empty view instead of reading beyond it. The views point at string literals, so they stay valid
// after the return.
std::string_view enemy_ids(std::uint8_t kind) {
    constexpr std::string_view ids[] = {"roda", "ninho", "morcego"};
    return kind < 3 ? ids[kind] : std::string_view{};
}

// One listener's state over a test. `memory` carries recent blasts, turns and beeps from frame to
// frame, so a test that wants a clean start makes a new `Hearing`. `context.game` is a pointer:
// the match must outlive the calls, and edits to it are seen by the next frame.
struct Hearing {
    EventSfxMemory memory;
    EventSfxContext context;
    SfxRequests out;

    // Runs one frame at time `now`, in seconds. The result refers to `out`, which the next call
    // clears and refills, so a result kept from one frame must be read before the next frame is
    // run.
    const SfxRequests& frame(std::vector<core::GameEvent> events, float now) {
        out.clear();
        context.now = now;
        const session::FrameEvents frame{std::move(events)};
        event_sounds(memory, context, &frame, out);
        return out;
    }
};

// Flattens the requests by list, plain, then pitched, then placed, and not by the order of the
// events. A frame with a plain 29 and a pitched 25 gives {29, 25} whichever was asked for first.
std::vector<int> ids(const SfxRequests& r) {
    std::vector<int> out;
    for (const auto& m : r.plain) out.push_back(m.id);
    for (const auto& m : r.pitched) out.push_back(m.id);
    for (const auto& m : r.placed) out.push_back(m.id);
    return out;
}

TEST(EventSfx, EffectsThatDependOnFieldsAndOnTheLevel) {
    struct Case {
        const char* name;
        core::GameEvent event;
        bool level;
        std::vector<int> heard;
    };
    // An empty `heard` means the event must ask for nothing. Pairs that differ just in `level`,
    // such as the gas with 14 and 79, show that the mode picks the effect and not the event alone.
    const std::vector<Case> cases = {
        {"bomb placed", ev::BombPlaced{3, 4}, false, {0}},
        {"paused", ev::Paused{0}, false, {19}},
        {"item destroyed is silent", ev::ItemDestroyed{}, false, {}},
        {"curse picked is silent", ev::ItemPicked{0, core::Item::Curse}, false, {}},
        {"life", ev::ItemPicked{0, core::Item::Life}, false, {61}},
        {"sample", ev::ItemPicked{0, core::Item::Sample}, false, {60}},
        {"key", ev::ItemPicked{0, core::Item::Key}, false, {59}},
        {"other item", ev::ItemPicked{0, core::Item::Kick}, false, {3}},
        {"pickaxe blow", ev::PickaxeHit{0, 1, 1, false}, false, {35}},
        {"breaking blow is silent", ev::PickaxeHit{0, 1, 1, true}, false, {}},
        {"scored", ev::Scored{0, 1}, false, {21}},
        {"self-kill", ev::Scored{0, -1}, false, {22}},
        {"deposit outside a level", ev::DepositDone{}, false, {}},
        {"deposit in a level", ev::DepositDone{}, true, {78}},
        {"gas", ev::GasAdvancing{}, false, {14}},
        {"gas in a level", ev::GasAdvancing{}, true, {79}},
        {"round won", ev::RoundOver{std::uint8_t{1}}, false, {15}},
        {"round drawn", ev::RoundOver{std::nullopt}, false, {16}},
        {"time up", ev::TimeUp{}, false, {15}},
        {"switch on", ev::SwitchHit{0, 0, true}, false, {55}},
        {"switch off", ev::SwitchHit{0, 0, false}, false, {56}},
        {"wheel hurt", ev::EnemyHurt{0, 0, 0}, true, {86}},
        {"nest hurt", ev::EnemyHurt{0, 0, 1}, true, {103}},
        {"other enemy hurt", ev::EnemyHurt{0, 0, 2}, true, {52}},
        {"unknown enemy hurt", ev::EnemyHurt{0, 0, 9}, true, {52}},
        {"level lost without a stage", ev::LevelFailed{}, true, {63}},
        {"the salamander lands", ev::BossCue{core::BossKind::Salamandra, 1, 0, 0}, true, {66}},
        {"the salamander's quiet cue", ev::BossCue{core::BossKind::Salamandra, 6, 0, 0}, true, {}},
        {"the catfish's splash", ev::BossCue{core::BossKind::Bagre, 1, 0, 0}, true, {106}},
        {"the final boss's visuals-only cue", ev::BossCue{core::BossKind::MaeKelmita, 38, 0, 0}, true, {}},
        {"boss cue from its look's table", ev::BossCue{core::BossKind::Drusa, 1, 0, 0}, true, {66}},
        {"boss cue its look does not list", ev::BossCue{core::BossKind::Drusa, 40, 0, 0}, true, {}},
        {"match over is silent", ev::MatchOver{}, false, {}},
        {"hound", ev::HoundGrowled{}, true, {101}},
    };
    // The bosses are heard through their looks, which the campaign renderer
    // hands over.
    engine::App looks;
    // Adding the plugin is enough to make the `BossCueSounds` resource available; the app is never
    // updated. The pointer below leads into this app's world, so `looks` has to live as long as
    // the loop uses it.
    looks.add_plugin(render_campaign::plugin);
    const auto* boss_cues = looks.world().get_resource<BossCueSounds>();
    ASSERT_TRUE(boss_cues && boss_cues->sound);
    for (const Case& c : cases) {
        core::Game g = match_in(c.level ? core::Mode::Campaign : core::Mode::Classic);
        // A new listener per case, because remembered blasts or beeps would otherwise leak from
        // one row into the next.
        Hearing h;
        h.context.game = &g;
        h.context.enemy_id = enemy_ids;
        h.context.boss_cue_sound = boss_cues->sound;
        // The whole list is compared, so an extra effect fails a case just as a missing one does.
        EXPECT_EQ(ids(h.frame({c.event}, 5.0f)), c.heard) << c.name;
    }

    // Time up during the match-end countdown follows its result.
    core::Game g = match_in(core::Mode::Classic);
    // No winner in the phase makes the time-up event sound as a draw, 16, where the table above
    // got 15 while the match was still playing.
    g.phase = core::Phase::time_up(60, std::nullopt);
    Hearing h;
    h.context.game = &g;
    EXPECT_EQ(ids(h.frame({ev::TimeUp{}}, 5.0f)), std::vector<int>{16});
    // Slot 0 is a winner, not an absent one: the optional holds a value, so the effect goes back
    // to 15. The context still points at `g` and needs no update.
    g.phase = core::Phase::time_up(60, std::uint8_t{0});
    EXPECT_EQ(ids(h.frame({ev::TimeUp{}}, 6.0f)), std::vector<int>{15});

    // Without definitions every hurt enemy sounds the same, and without the
    // bosses' looks their cues are silent.
    Hearing bare;
    // Kind 0 sounds as 86 when its id is known. With neither a match nor an id lookup in the
    // context it falls back to 52, the effect of enemies without a sound of their own.
    EXPECT_EQ(ids(bare.frame({ev::EnemyHurt{0, 0, 0}}, 1.0f)), std::vector<int>{52});
    EXPECT_TRUE(bare.frame({ev::BossCue{core::BossKind::Drusa, 1, 0, 0}}, 2.0f).empty());
}

TEST(EventSfx, FailureEffectByObjective) {
    // cacada, chaves, interruptores, chefe, resgate, sobreviver, demolicao, ouro, fuga
    const int expected[] = {63, 63, 63, 63, 63, 80, 80, 80, 80};
    // The first five objectives share 63 and the last four share 80, so the result hangs on the
    // order of the list above.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(failure_effect(i), expected[i]) << i;
    EXPECT_EQ(failure_effect(std::nullopt), 63);
}

// Player 0, on cell 10, is the listener. Gain is the square of 1 - distance / 13 and reaches
// nothing at 13 cells; pan is the columns between them over 10, held to -1 to 1. At column 21 the
// distance is 11, so gain is (2 / 13)² = 4 / 169 and pan 1.1 is cut to 1. Blasts use 31 in place
// of 13.
TEST(EventSfx, BattleRoyalePlacesSoundsAroundTheListener) {
    struct Case {
        const char* name;
        core::Mode mode;
        core::GameEvent event;
        bool placed;
        int heard;  // -1: nothing
        float gain;
        float pan;
    };
    // Three cells away: (10 / 13)², about 0.592. Two rows share it, one to the left by position
    // and one to the right by player.
    const float three = std::pow(1.0f - 3.0f / 13.0f, 2.0f);
    const Case cases[] = {
        {"3 cells left", core::Mode::BattleRoyale, ev::BombPlaced{7, 10}, true, 0, three, -0.3f},
        {"12 cells down", core::Mode::BattleRoyale, ev::BombPlaced{10, 22}, true, 0, 1.0f / 169.0f, 0.0f},
        {"13 cells away", core::Mode::BattleRoyale, ev::BombPlaced{23, 10}, true, -1, 0, 0},
        {"far right pans fully", core::Mode::BattleRoyale, ev::WallDropped{21, 10}, true, 11, 4.0f / 169.0f,
         1.0f},
        {"at the event's player", core::Mode::BattleRoyale, ev::PlayerDied{1, {}}, true, 5, three, 0.3f},
        {"a player that does not exist", core::Mode::BattleRoyale, ev::PlayerDied{7, {}}, true, -1, 0, 0},
        {"a centred kind stays centred", core::Mode::BattleRoyale, ev::Radar{}, false, 31, 1, 0},
        {"classic is centred", core::Mode::Classic, ev::BombPlaced{7, 10}, false, 0, 1, 0},
        {"a level is centred", core::Mode::Campaign, ev::BombPlaced{7, 10}, false, 0, 1, 0},
        {"blasts reach 30 cells", core::Mode::BattleRoyale, ev::Explosion{40, 10}, true, 1,
         std::pow(1.0f / 31.0f, 2.0f), 1.0f},
    };
    for (const Case& c : cases) {
        core::Game g = match_in(c.mode);
        // Puts player 1 three cells to the right of the listener, which gives the row for the
        // event's player its pan of 0.3.
        g.players[1].x = cell(13);
        Hearing h;
        h.context.game = &g;
        const SfxRequests& r = h.frame({c.event}, 5.0f);
        // For silent rows neither `placed` nor the gain and pan of the table are read.
        if (c.heard < 0) {
            EXPECT_TRUE(r.empty()) << c.name;
            continue;
        }
        // Centred sounds travel in the plain list, which is compared by id; the gain 1 and pan 0
        // in these rows are there to fill the table.
        if (!c.placed) {
            ASSERT_EQ(r.plain.size(), 1u) << c.name;
            EXPECT_EQ(r.plain[0].id, c.heard) << c.name;
            EXPECT_TRUE(r.placed.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(r.placed.size(), 1u) << c.name;
        EXPECT_EQ(r.placed[0].id, c.heard) << c.name;
        EXPECT_NEAR(r.placed[0].gain, c.gain, 1e-5f) << c.name;
        EXPECT_NEAR(r.placed[0].pan, c.pan, 1e-6f) << c.name;
    }
}

// The bomb lies on the fallen player's cell and ten cells right of the watched one. Heard from the
// first it has gain 1 and pan 0, from the second pan 1, so one number tells who is listening.
TEST(EventSfx, AFallenListenerIsFollowedForAMomentThenTheWatchedPlayer) {
    core::Game g = match_in(core::Mode::BattleRoyale, 3);
    g.players[0].alive = false;
    g.players[1].x = cell(0);  // the watched player, far to the left
    Hearing h;
    h.context.game = &g;
    h.context.spectate = camera::Spectate{.target = 1, .local_slot = 0};
    // The last step on which the fallen player is still the listener; the change comes at 60.
    g.players[0].dead_steps = 59;
    const auto& near_local = h.frame({ev::BombPlaced{10, 10}}, 5.0f);
    ASSERT_EQ(near_local.placed.size(), 1u);
    EXPECT_FLOAT_EQ(near_local.placed[0].gain, 1.0f);
    g.players[0].dead_steps = 60;
    const auto& near_watched = h.frame({ev::BombPlaced{10, 10}}, 6.0f);
    ASSERT_EQ(near_watched.placed.size(), 1u);
    EXPECT_FLOAT_EQ(near_watched.placed[0].pan, 1.0f);
    // Without anyone watched the fallen local player stays the listener; a
    // local slot that does not exist hears nothing.
    h.context.spectate = camera::Spectate{.target = std::nullopt, .local_slot = 0};
    // `dead_steps` is still 60 here, so it is the missing target that keeps the local player as
    // listener. `at(0)` throws if nothing was placed, where an index would read past the end.
    EXPECT_FLOAT_EQ(h.frame({ev::BombPlaced{10, 10}}, 7.0f).placed.at(0).gain, 1.0f);
    h.context.spectate = camera::Spectate{.target = std::nullopt, .local_slot = 9};
    EXPECT_TRUE(h.frame({ev::BombPlaced{10, 10}}, 8.0f).empty());
}

// The base effects go round 1, 32, 33 and back to 1, moving on by frame and not by blast: both
// blasts of the first frame use 1. The pitch rises one semitone for each blast remembered from the
// last 0.3 s.
TEST(EventSfx, ExplosionsTakeTurnsRiseAndSoundTheirChord) {
    // Centred: the first of a frame plain, the second pitched by the blasts
    // already heard (none before the frame: unchanged).
    core::Game classic = match_in(core::Mode::Classic);
    Hearing h;
    h.context.game = &classic;
    const auto& first = h.frame({ev::Explosion{1, 1}, ev::Explosion{3, 1}}, 2.0f);
    ASSERT_EQ(first.plain.size(), 1u);
    ASSERT_EQ(first.pitched.size(), 1u);
    EXPECT_EQ(first.plain[0].id, 1);
    EXPECT_EQ(first.pitched[0].id, 1);
    // The second blast goes to the pitched list even though its speed is 1. The blast before it in
    // the same frame does not raise it.
    EXPECT_FLOAT_EQ(first.pitched[0].speed, 1.0f);
    // Within 0.3 s: the next effect, two semitones up for the two before.
    const auto& second = h.frame({ev::Explosion{5, 1}}, 2.2f);
    ASSERT_EQ(second.pitched.size(), 1u);
    EXPECT_EQ(second.pitched[0].id, 32);
    // Two semitones are a speed of 2^(2/12), about 1.122.
    EXPECT_NEAR(second.pitched[0].speed, std::exp2(2.0f / 12.0f), 1e-6f);
    // The third blast within the window brings the chord, centred.
    EXPECT_EQ(second.plain.size(), 1u);
    EXPECT_EQ(second.plain.at(0).id, 34);
    // Later on, the list has emptied: plain again, the third effect.
    const auto& third = h.frame({ev::Explosion{5, 1}}, 3.0f);
    EXPECT_EQ(ids(third), std::vector<int>{33});
    // The turn has come round to effect 1. A full second after the last blast, there is neither a
    // raised pitch nor a chord.
    EXPECT_EQ(ids(h.frame({ev::Explosion{5, 1}}, 4.0f)), std::vector<int>{1});

    // Placed: five blasts within 0.3 s give one chord, at the third, with the
    // loudest blast's placement; none again before 0.9 s.
    core::Game br = match_in(core::Mode::BattleRoyale);
    Hearing p;
    p.context.game = &br;
    int chords = 0;
    // The five blasts span 0.3 s. From the third on there are three within the window, so the
    // fourth and fifth could bring a chord too if the 0.9 s wait did not hold it back.
    const float times[] = {10.0f, 10.1f, 10.2f, 10.25f, 10.3f};
    // Distances from the listener on column 10 are 4, 2, 0, 1 and 3 cells. The third blast is the
    // nearest, so the chord must come with gain 1 and pan 0.
    const std::int32_t cols[] = {14, 12, 10, 11, 13};
    for (int i = 0; i < 5; ++i) {
        const auto& r = p.frame({ev::Explosion{cols[i], 10}}, times[i]);
        // The blast itself is placed as well, so the chord, 34, is picked out by its id.
        for (const auto& m : r.placed) {
            if (m.id != 34) continue;
            ++chords;
            EXPECT_EQ(i, 2);
            EXPECT_FLOAT_EQ(m.gain, 1.0f);
            EXPECT_FLOAT_EQ(m.pan, 0.0f);
        }
        // In a battle royale the blasts stay out of the pitched list, even those that follow
        // others closely.
        EXPECT_TRUE(r.pitched.empty());
    }
    EXPECT_EQ(chords, 1);
    // Blasts out of hearing count for nothing.
    core::Game far = match_in(core::Mode::BattleRoyale);
    Hearing q;
    q.context.game = &far;
    // Column 90 is 80 cells away, far past a blast's reach. Three such blasts in 0.2 s would bring
    // the chord if they were counted.
    for (float t : {20.0f, 20.1f, 20.2f}) EXPECT_TRUE(q.frame({ev::Explosion{90, 10}}, t).empty());
}

// Speed is two to the power of semitones / 12. Banked runs of 0 and 1 both give the base note, a
// run of 5 gives seven semitones, about 1.498, and a run of 15 gives sixteen, about 2.52.
TEST(EventSfx, GoldClimbsItsScales) {
    core::Game g = match_in(core::Mode::GoldRush);
    Hearing h;
    h.context.game = &g;
    struct Case {
        std::uint8_t run;
        float speed;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{5, 1.49831f}, Case{15, 2.51984f}}) {
        const auto& r = h.frame({ev::GoldBanked{0, c.run}}, 1.0f);
        ASSERT_EQ(r.pitched.size(), 1u) << int(c.run);
        EXPECT_EQ(r.pitched[0].id, 26);
        EXPECT_NEAR(r.pitched[0].speed, c.speed, 1e-4f) << int(c.run);
    }
    // A pick with 12 as its last field sounds eleven semitones up, about 1.888, and brings the
    // plain effect 29 along with it. With 1 there the speed is unchanged.
    const auto& full = h.frame({ev::GoldPicked{0, 1, 12}}, 1.0f);
    ASSERT_EQ(full.pitched.size(), 1u);
    EXPECT_EQ(full.pitched[0].id, 25);
    EXPECT_NEAR(full.pitched[0].speed, std::exp2(11.0f / 12.0f), 1e-5f);
    EXPECT_EQ(ids(full), (std::vector<int>{29, 25}));
    EXPECT_FLOAT_EQ(h.frame({ev::GoldPicked{0, 1, 1}}, 1.0f).pitched.at(0).speed, 1.0f);
    core::Game level = match_in(core::Mode::Campaign);
    // Same listener, other match: in a level the pick is the plain effect 77, with no pitched note
    // beside it.
    h.context.game = &level;
    EXPECT_EQ(ids(h.frame({ev::GoldPicked{0, 1, 3}}, 1.0f)), std::vector<int>{77});
}

// Steps run at 60 a second and the seconds left are rounded up. The beeps fall at 180, 120 and 60
// steps, and once more when play resumes at 90, still within second 2. `now` stays at 1.0, so the
// match's steps alone drive them.
TEST(EventSfx, CountdownBeepsTheLastThreeSecondsAgainAfterAPause) {
    core::Game g = match_in(core::Mode::Classic);
    Hearing h;
    h.context.game = &g;
    std::vector<int> beeps_at;  // whole seconds left at each beep
    for (int t = 300; t > 0; --t) {
        g.phase = core::Phase::countdown(static_cast<std::uint16_t>(t));
        // Steps 100 to 91 are paused and silent.
        g.paused = t <= 100 && t > 90;  // paused and resumed within second 2
        if (!h.frame({}, 1.0f).plain.empty()) {
            EXPECT_EQ(h.out.plain[0].id, 12);
            // Rounds up: 180 steps give 239 / 60 = 3, while 90 give 149 / 60 = 2.
            beeps_at.push_back((t + 59) / 60);
        }
    }
    EXPECT_EQ(beeps_at, (std::vector<int>{3, 2, 2, 1}));

    // A countdown that starts short beeps at once; no match, no beeps.
    Hearing s;
    core::Game short_one = match_in(core::Mode::Classic);
    // 100 steps count as second 2, already inside the last three, so the first frame beeps without
    // a change of second being seen.
    short_one.phase = core::Phase::countdown(100);
    s.context.game = &short_one;
    EXPECT_EQ(ids(s.frame({}, 1.0f)), std::vector<int>{12});
    s.context.game = nullptr;
    EXPECT_TRUE(s.frame({}, 1.0f).empty());
}

// 120 s are 7200 steps. The loop goes on to 7300 and records each step with a warning, so a repeat
// or one after the end would show. Classic, given the same time, must stay without one.
TEST(EventSfx, TimedMatchesWarnOnceAtTenSeconds) {
    for (const core::Mode mode : {core::Mode::Deathmatch, core::Mode::Classic}) {
        core::Game g = match_in(mode);
        g.rules.time_secs = 120;
        Hearing h;
        h.context.game = &g;
        std::vector<std::uint32_t> warned_at;
        for (std::uint32_t step = 0; step <= 7300; ++step) {
            g.round_steps = step;
            // The list is filtered by id so that other plain effects near the end of the time do
            // not count.
            for (const auto& m : h.frame({}, 1.0f).plain)
                if (m.id == 14) warned_at.push_back(step);
        }
        // 600 steps, ten whole seconds, are left at step 6600.
        EXPECT_EQ(warned_at, mode == core::Mode::Deathmatch ? std::vector<std::uint32_t>{6600}
                                                            : std::vector<std::uint32_t>{});
    }
}

// Goes the whole way from the `FrameEvents` resource to `SfxVoice` entities in one update, on the
// silent output. The two events give one voice each, in groups 0 and 4.
TEST(EventSfx, TheMatchsEventsSoundInTheRunningApp) {
    engine::App app;
    app.insert_resource(engine::audio::AudioSettings{{.output = engine::audio::OutputMode::Silent}});
    app.add_plugin(engine::audio::plugin);
    app.insert_resource(settings::Settings{});
    app.add_plugin(audio::plugin);
    app.insert_resource(session::FrameEvents{{ev::BombPlaced{1, 1}, ev::Cursed{0, {}}}});
    app.update();
    std::vector<int> groups;
    app.world().query<const SfxVoice>().each([&](const SfxVoice& v) { groups.push_back(v.group); });
    EXPECT_EQ(groups, (std::vector<int>{0, 4}));
}

}  // namespace
}  // namespace kestrova::client::audio
