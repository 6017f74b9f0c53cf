// The campaign renderer's miners, calls for help, bits and puffs, event
// effects, riders, hatches and exit arrows, in a test App on the match
// screen with the scripted fixture levels as the campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/records/app_state.hpp"
#include "client/render_campaign/bits.hpp"
#include "client/render/exit_hatches.hpp"
#include "core/maps/layout_in_force.hpp"
#include "client/render_campaign/exit_look.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/sos_look.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/events.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace rc = kestrova::client::render_campaign;
namespace ev = kestrova::core::ev;
using client::AppState;
using Level = client::settings::EffectsLevel;

// Anything other than Hidden counts as shown. Only the entity's own value is looked at, so a
// hidden parent would not be noticed here.
bool on_screen(const er::Visibility& v) { return v != er::Visibility::Hidden; }
// The sprite id is resolved to its place in an atlas and only the index is compared, not the
// image. A sprite without an atlas matches no id.
bool shows(const client::sprites::Sprite& s, std::uint32_t id) {
    const auto e = client::sprites::resolve_sprite(id);
    return s.atlas && s.atlas->index == e.index;
}

// Events name an enemy by its index in the loaded list, so the byte has to be looked up by key
// after the fixture campaign is loaded. A list with the key third gives 2.
std::uint8_t enemy_kind(std::string_view key) {
    const auto defs = core::loaded_enemies(core::campaign_data());
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].id == key) return static_cast<std::uint8_t>(i);
    // ADD_FAILURE is used because the fatal ASSERT macros need a void function. The test is marked
    // failed and goes on with kind 0.
    ADD_FAILURE() << "no enemy " << key;
    return 0;
}

// Holds an App with just the resources the renderer's plugin reads. Tests edit the match directly
// and call update to see what is drawn; nothing here steps the simulation, so total_steps changes
// only where a test sets it.
class CampaignScene : public core::testing::FixtureLevels {
  protected:
    void SetUp() override {
        app.init_state(AppState::InGame);
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::session::Interp{});
        app.insert_resource(client::session::FrameEvents{});
        app.insert_resource(client::camera::Shake{});
        app.add_plugin(rc::plugin);
        // A delta of zero lets any number of frames run without time passing, so effects neither
        // move nor age until a test asks for it.
        clock(0);
    }
    engine::World& world() { return app.world(); }
    // In manual mode each update moves the time on by exactly this much: clock(0.05) gives
    // 50,000,000 ns a frame until the next call.
    void clock(double seconds) {
        auto c = world().resource_mut<engine::Clock>();
        c->mode = engine::ClockMode::Manual;
        c->manual_delta = engine::Duration::nanos(static_cast<std::int64_t>(seconds * 1e9));
    }
    // Replaces the whole match, then runs one frame so that the checks after it see the level
    // already drawn. References taken from game() or level() before this call must not be used
    // after it.
    void start(std::string_view id, std::uint8_t humans = 1) {
        world().insert_resource(client::session::Match{core::testing::level_match(id, humans), std::nullopt, 1});
        app.update();
    }
    void effects(Level level) { world().resource_mut<client::settings::Settings>()->effects = level; }
    // Change detection is bypassed, so a test's edit is not announced as a changed Match: the
    // renderer has to pick it up from the state itself.
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Needs a match whose mode state is a LevelState, because the pointer from mode_as is
    // dereferenced directly.
    core::LevelState& level() { return *core::mode_as<core::LevelState>(game()); }
    // One frame with these events, then none.
    void frame(std::vector<core::GameEvent> events) {
        // The list is emptied after the frame because later helpers call update too. Left in
        // place, the same events would spawn their effects again in the update that ends
        // clear_effects.
        world().resource_mut<client::session::FrameEvents>()->events = std::move(events);
        app.update();
        world().resource_mut<client::session::FrameEvents>()->events.clear();
    }
    float shake() { return world().resource<client::camera::Shake>().level; }
    // Counts entities whether shown or hidden. That suits bits and puffs, which are removed once
    // they have lived out; for markers whose entities may stay while hidden, use visible.
    template <typename C>
    std::size_t count() {
        return world().query<const C>().count();
    }
    // Removes the effects and the shake so that the next count starts from nothing. The update at
    // the end draws a full frame, so effects that come from the match's state and step, not from
    // events, can already appear in it; some tests below rely on that.
    void clear_effects() {
        for (auto e : world().query<engine::With<rc::Bit>>().entities()) world().commands().despawn(e);
        for (auto e : world().query<engine::With<rc::Poof>>().entities()) world().commands().despawn(e);
        world().resource_mut<client::camera::Shake>()->level = 0;
        app.update();
    }
    template <typename Marker>
    std::size_t visible() {
        std::size_t n = 0;
        world().query<const Marker, const er::Visibility>().each(
            [&](const Marker&, const er::Visibility& v) { n += on_screen(v) ? 1 : 0; });
        return n;
    }
    // A copy of what one slot shows, so it stays valid over later frames and two moments can be
    // compared.
    struct Drawn {
        bool visible = false;
        er::Transform tf;
        client::sprites::Sprite sprite;
    };
    template <typename Marker>
    Drawn drawn(std::uint64_t slot) {
        // If no entity has this slot the default is returned, whose visible is false, so a missing
        // entity and a hidden one read alike.
        Drawn out;
        world().query<const Marker, const client::sprites::Sprite, const er::Transform, const er::Visibility>().each(
            [&](const Marker& m, const client::sprites::Sprite& s, const er::Transform& t, const er::Visibility& v) {
                if (m.slot == slot) out = {on_screen(v), t, s};
            });
        return out;
    }

    engine::App app;
};

TEST_F(CampaignScene, EventsPuffRingAndShakeByTheirTable) {
    start("resgate");
    // A frame without events shows that the level alone makes no bits, puffs or shake, so whatever
    // the table counts comes from its events.
    frame({});
    EXPECT_EQ(count<rc::Bit>() + count<rc::Poof>(), 0u);
    EXPECT_FLOAT_EQ(shake(), 0);

    const std::uint8_t ninho = enemy_kind("ninho"), roda = enemy_kind("toupeira");
    // One event under one effects setting, with the puffs, bits and shake expected after a single
    // frame.
    struct Case {
        const char* what;
        core::GameEvent event;
        Level effects;
        std::size_t poofs, bits;
        float shake;
    };
    // Sums keep apart the bits that every setting shows and those Minimal drops: a ninho's death
    // gives 9 + 1 at Low and only the 1 at Minimal, a split 1 + 5 and then 1. Puffs and shake are
    // the same at both settings. Kind 250 is past the loaded list and player 3 is not in this
    // one-player match, so these rows cover indexes that must not be looked up.
    const Case cases[] = {
        {"bump", ev::EnemyBump{3, 3}, Level::Low, 1, 0, 0.1f},
        {"door powered", ev::DoorPowered{3, 3}, Level::Low, 0, 5, 0.08f},
        {"switch on", ev::SwitchHit{3, 3, true}, Level::Low, 0, 6, 0},
        {"switch off", ev::SwitchHit{3, 3, false}, Level::Low, 0, 0, 0},
        {"boss stage 0", ev::BossStage{0}, Level::High, 0, 0, 0},
        {"boss stage 1", ev::BossStage{1}, Level::High, 0, 0, 0.3f},
        {"boss bump, no boss", ev::BossBump{}, Level::High, 0, 0, 0.5f},
        {"miner freed", ev::MinerFreed{6, 6}, Level::Low, 1, 6, 0.05f},
        {"miner freed, minimal", ev::MinerFreed{6, 6}, Level::Minimal, 1, 0, 0.05f},
        {"hurt", ev::EnemyHurt{2, 2, roda}, Level::Low, 1, 5, 0},
        {"died ninho", ev::EnemyDied{2, 2, ninho, 0}, Level::Low, 1, 9 + 1, 0.25f},
        {"died ninho, minimal", ev::EnemyDied{2, 2, ninho, 0}, Level::Minimal, 1, 1, 0.25f},
        {"died, kind past the list", ev::EnemyDied{2, 2, 250, 0}, Level::Low, 1, 7, 0},
        {"split", ev::EnemySplit{2, 2}, Level::Low, 0, 1 + 5, 0},
        {"split, minimal", ev::EnemySplit{2, 2}, Level::Minimal, 0, 1, 0},
        {"revived, no such player", ev::PlayerRevived{3, 0}, Level::Low, 0, 0, 0},
        {"revived", ev::PlayerRevived{0, 1}, Level::Low, 1, 9, 0},
        {"boss cue of no kind", ev::BossCue{static_cast<core::BossKind>(200), 0, 3, 3}, Level::High, 0, 0, 0},
        {"exit opened: not an effect", ev::ExitOpened{3, 3}, Level::High, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Shake adds up from event to event, so without clearing it each row would also carry the
        // shakes of the rows before it.
        clear_effects();
        effects(c.effects);
        frame({c.event});
        EXPECT_EQ(count<rc::Poof>(), c.poofs) << c.what;
        EXPECT_EQ(count<rc::Bit>(), c.bits) << c.what;
        EXPECT_FLOAT_EQ(shake(), c.shake) << c.what;
    }

    // A boss cue looks as the kind's look says: its shake, pop-up and burst.
    for (const auto kind : {core::BossKind::Perfuratriz, core::BossKind::Estopim, core::BossKind::Drusa,
                            core::BossKind::Mandibula, core::BossKind::MaeKelmita})
        for (std::uint8_t code = 0; code < 6; ++code) {
            // The expected numbers are read from the look itself, so this checks that the renderer
            // passes a cue on, not what the cue holds.
            const client::render_chefes::CueLook cue = client::render_chefes::boss_look(kind).event_cue(code);
            clear_effects();
            effects(Level::High);
            frame({ev::BossCue{kind, code, 3, 3}});
            // The pop-up is spawned as a bit like the burst's particles, hence the sum below. One
            // with no frames has nothing to show and counts as absent.
            const std::size_t popup = cue.popup && cue.popup->frames > 0 ? 1 : 0;
            const std::size_t burst = cue.burst ? cue.burst->count : 0;
            EXPECT_EQ(count<rc::Bit>(), popup + burst) << int(kind) << " cue " << int(code);
            EXPECT_FLOAT_EQ(shake(), std::min(cue.shake, 1.0f)) << int(kind) << " cue " << int(code);
        }

    // A ring's particles fly apart and all rise at first; the pop-up stands on the cell.
    clear_effects();
    effects(Level::Low);
    frame({ev::DoorPowered{3, 3}});
    float lowest_vy = 1e9f;
    // With the clock at zero the particles still stand where they were born. A cell is 16 units
    // and y grows upwards, so cell (3, 3) has its centre at (56, -56), and 12 units above that is
    // -44.
    world().query<const rc::Bit, const er::Transform>().each([&](const rc::Bit& b, const er::Transform& t) {
        lowest_vy = std::min(lowest_vy, b.vel[1]);
        EXPECT_FLOAT_EQ(t.translation[0], 3 * 16 + 8);
        EXPECT_FLOAT_EQ(t.translation[1], -(3 * 16 + 8) + 12);
        EXPECT_FLOAT_EQ(t.translation[2], 21.98f);
    });
    EXPECT_GT(lowest_vy, -40.0f);

    // Shakes add up and stop at one.
    clear_effects();
    // Three times 0.5 and once 0.1 make 1.6, well past the limit.
    frame({ev::BossBump{}, ev::BossBump{}, ev::BossBump{}, ev::EnemyBump{1, 1}});
    EXPECT_FLOAT_EQ(shake(), 1.0f);
}

TEST_F(CampaignScene, AFrogSplashesOnlyOntoWaterInsideTheMap) {
    start("bicho-sapo");
    effects(Level::Minimal);  // the drops come at every level
    // Each call starts clean and leaves its own frame in place, so the puff and shake checks
    // further down belong to the last call.
    const auto drops = [&](std::int32_t x, std::int32_t y) {
        clear_effects();
        frame({ev::FrogSplash{x, y}});
        return count<rc::Bit>();
    };
    // There is one drop for each water cell among the eight around the landing cell; here all of
    // them are water.
    EXPECT_EQ(drops(6, 7), 8u);  // in the middle of the pond
    EXPECT_EQ(drops(4, 6), 3u);  // at its corner: (5, 6), (4, 7), (5, 7)
    // The neighbours of (0, 0) include column and row -1, which must be left out before the map is
    // asked about them.
    EXPECT_EQ(drops(0, 0), 0u);
    EXPECT_EQ(drops(14, 12), 0u);
    // The last landing threw no drops, yet the puff and the shake still came: they do not depend
    // on water.
    EXPECT_EQ(count<rc::Poof>(), 1u);
    EXPECT_FLOAT_EQ(shake(), 0.08f);
    // The level state is still there and only the mode differs, which shows that the drops are
    // tied to the mode. This comes last because the match is not put back.
    game().mode = core::Mode::BattleRoyale;
    EXPECT_EQ(drops(6, 7), 0u);
}

TEST_F(CampaignScene, BitsAndPuffsPlayOnTheRealTimeClockAndGo) {
    start("resgate");
    clock(0);
    app.update();
    // Ages are measured on the raw elapsed time, so the birth time must come from the same clock
    // for the age to start at 0.
    const float now = world().resource<engine::Time>().raw_elapsed.as_secs_f32();
    rc::BitSpawn b;
    b.sprite = 2652;
    b.bit.frames = rc::Bit::Frames{2652, 3};
    // A life of 0.3 s over three frames gives each picture 0.1 s.
    b.bit.life = 0.3f, b.bit.alpha = 0.8f, b.bit.born = now;
    b.bit.vel[1] = 10;
    {
        engine::Commands commands = world().commands();
        rc::spawn_bit(commands, world().resource<client::assets::GameAssets>(), b);
        rc::spawn_poof(commands, world().resource<client::assets::GameAssets>(), now, 10, -20);
    }
    app.update();
    const auto bit = [&] {
        client::sprites::Sprite out;
        world().query<const rc::Bit, const client::sprites::Sprite>().each(
            [&](const rc::Bit&, const client::sprites::Sprite& s) { out = s; });
        return out;
    };
    const auto poof = [&] {
        client::sprites::Sprite out;
        world().query<const rc::Poof, const client::sprites::Sprite>().each(
            [&](const rc::Poof&, const client::sprites::Sprite& s) { out = s; });
        return out;
    };
    // The match stands still throughout: the effects play on regardless,
    // each frame a third of their life (a tenth of a second).
    clock(0.05);
    // The samples fall in the middle of each picture's time so that rounding cannot tip them over:
    // 0.05 / 0.3 * 3 = 0.5 is picture 0, 0.15 s gives 1.5 and picture 1, 0.25 s gives 2.5 and
    // picture 2.
    const std::pair<std::uint32_t, std::uint32_t> expected[] = {{2652, 2460}, {2653, 2461}, {2654, 2462}};
    for (int i = 0; i < 3; ++i) {
        app.update();  // 0.05, 0.15, 0.25 s
        EXPECT_TRUE(shows(bit(), expected[i].first)) << i;
        EXPECT_TRUE(shows(poof(), expected[i].second)) << i;
        // Set after the update, so the first step is 0.05 s and the later ones 0.1 s.
        clock(0.1);
    }
    app.update();  // 0.35 s: both lived out
    EXPECT_EQ(count<rc::Bit>(), 0u);
    EXPECT_EQ(count<rc::Poof>(), 0u);

    // The second argument is the share of life gone by, and the product is cut down: 3 * 0.34 =
    // 1.02 gives 1 and 3 * 0.9999 gives 2, so the frame stays below the count right up to the end.
    EXPECT_EQ(rc::bit_frame(3, 0), 0u);
    EXPECT_EQ(rc::bit_frame(3, 0.34f), 1u);
    EXPECT_EQ(rc::bit_frame(3, 0.67f), 2u);
    EXPECT_EQ(rc::bit_frame(3, 0.9999f), 2u);
    // Three quarters of the starting opacity at half life fits 1 - t * t, which fades slowly at
    // first and is close to nothing at 0.999.
    EXPECT_FLOAT_EQ(rc::bit_opacity(0.8f, 0.5f), 0.75f * 0.8f);
    EXPECT_LT(rc::bit_opacity(1, 0.999f), 0.01f);
    EXPECT_EQ(rc::poof_sprite(0.0f), 2460u);
    EXPECT_EQ(rc::poof_sprite(0.99f), 2462u);
}

TEST_F(CampaignScene, AChargeLeavesAfterimagesAndDustOnTheStepsItFinds) {
    start("bicho-rato");
    ASSERT_FALSE(level().enemies.empty());
    // A single enemy is kept so that every bit counted belongs to it.
    level().enemies.resize(1);
    level().enemies[0].state = 2;
    level().enemies[0].dir = core::Dir::Left;
    // The frame inside clear_effects still runs on the step seen before, which sheds nothing
    // twice. Only then does the step move on, so the count is what the new step alone adds.
    const auto bits_at = [&](std::uint32_t step, Level fx) {
        clear_effects();
        effects(fx);
        game().total_steps = step;
        app.update();
        return count<rc::Bit>();
    };
    // The steps fit an afterimage on multiples of three and dust on multiples of five: 15 gives
    // both, 16 neither, 18 the first and 20 the second.
    EXPECT_EQ(bits_at(15, Level::Low), 2u);  // an afterimage and a dust bit
    EXPECT_EQ(bits_at(15, Level::Low), 0u);  // the same step again: paused
    EXPECT_EQ(bits_at(16, Level::Low), 0u);
    EXPECT_EQ(bits_at(18, Level::High), 1u);
    EXPECT_EQ(bits_at(20, Level::Low), 1u);
    // Step 30 is a multiple of both, so only the Minimal setting can be what keeps it empty.
    EXPECT_EQ(bits_at(30, Level::Minimal), 0u);
    // Dust is thrown back behind a left-facing charge, on the floor layer.
    bits_at(25, Level::Low);
    // Step 25 was chosen because it gives dust and no afterimage, so each bit met here is dust.
    world().query<const rc::Bit, const er::Transform>().each([&](const rc::Bit& b, const er::Transform& t) {
        EXPECT_FLOAT_EQ(b.vel[0], 14);
        EXPECT_FLOAT_EQ(t.translation[2], 2.6f);
    });
    // A termite eating sheds a crumb every five steps of its own clock.
    level().enemies[0].state = 10;
    // The age stays at 3 for both calls and only the step changes, so the crumb's timing depends
    // on the step as well.
    level().enemies[0].age = 3;
    EXPECT_EQ(bits_at(32, Level::Low), 1u);
    EXPECT_EQ(bits_at(33, Level::Low), 0u);
}

TEST_F(CampaignScene, ADownedPartnerCallsForHelp) {
    start("resgate", 2);
    ASSERT_EQ(game().players.size(), 2u);
    EXPECT_EQ(visible<rc::DownedSos>(), 0u);
    game().players[1].downed_cause = core::DeathCause{};
    game().total_steps = 36;
    // The setting has to be in place before clear_effects, since the bit counted below is shed in
    // the update that ends it.
    effects(Level::Low);
    clear_effects();
    EXPECT_EQ(visible<rc::DownedSos>(), 1u);
    EXPECT_TRUE(drawn<rc::DownedSos>(1).visible);
    const auto& p = game().players[1];
    const Drawn d = drawn<rc::DownedSos>(1);
    // Positions have 256 parts to a cell, or 16 to a world unit, and the call snaps to quarter
    // units: an x of 2690 is 168.125 units and is drawn at 168.25.
    EXPECT_FLOAT_EQ(d.tf.translation[0], std::round(4 * p.x / 16.0f) / 4);
    EXPECT_FLOAT_EQ(d.tf.translation[2], 22.0f);
    EXPECT_EQ(count<rc::Bit>(), 1u);  // step 36: one bit, once
    // A second frame on step 36 adds no bit, as happens while the match is paused.
    app.update();
    EXPECT_EQ(count<rc::Bit>(), 1u);
    // Step 54 would shed a bit, being a multiple of 18 like 36. Minimal drops the bit but keeps
    // the call itself on screen.
    game().total_steps = 54;
    effects(Level::Minimal);
    clear_effects();
    EXPECT_EQ(count<rc::Bit>(), 0u);
    EXPECT_EQ(visible<rc::DownedSos>(), 1u);
    // Out of the level: no call, whatever the cause says.
    game().players[1].alive = false;
    app.update();
    EXPECT_EQ(visible<rc::DownedSos>(), 0u);

    // The values fit a cycle of -1, 0, 1 that starts one place further on for each slot and moves
    // on every 18 steps: step 36 is two places on, from -1 to 1.
    EXPECT_EQ(rc::sos_drift(0, 0), -1.0f);
    EXPECT_EQ(rc::sos_drift(1, 0), 0.0f);
    EXPECT_EQ(rc::sos_drift(0, 36), 1.0f);
    // The arguments after the setting are the step now and the step last seen. 17 is no multiple
    // of 18, 18 after 18 is a repeat, and a step that went back to 0 counts as new.
    EXPECT_FALSE(rc::sos_emits(Level::Low, 17, 0));
    EXPECT_FALSE(rc::sos_emits(Level::Low, 18, 18));
    EXPECT_TRUE(rc::sos_emits(Level::High, 0, 18));
}

TEST_F(CampaignScene, MinersDrawTheFirstEightAndBubblesBobWhileThePauseHolds) {
    start("resgate");
    ASSERT_EQ(level().miners.size(), 1u);
    EXPECT_EQ(visible<rc::MinerBody>(), 1u);
    EXPECT_EQ(visible<rc::MinerShade>(), 1u);
    EXPECT_EQ(visible<rc::MinerBubble>(), 1u);
    EXPECT_EQ(visible<rc::MinerStar>(), 0u);
    // Nine copies of one miner, one more than is drawn.
    level().miners.resize(9, level().miners[0]);
    app.update();
    EXPECT_EQ(visible<rc::MinerBody>(), 8u);
    EXPECT_EQ(visible<rc::MinerBubble>(), 8u);
    // The match stands still; the bubble still bobs and blinks.
    clock(0.13);
    // Six frames of 0.13 s cover 0.78 s while total_steps stands still, so any difference in
    // height must come from real time.
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        app.update();
        heights.push_back(drawn<rc::MinerBubble>(0).tf.translation[1]);
    }
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), *std::min_element(heights.begin(), heights.end()));
    // Freed and stunned: two stars, no bubble.
    level().miners[0].state = 1;
    // Only slot 0 is changed, so both stars belong to it; the other miners drawn are still trapped
    // and have none.
    level().miners[0].stun = 20;
    app.update();
    EXPECT_FALSE(drawn<rc::MinerBubble>(0).visible);
    EXPECT_EQ(visible<rc::MinerStar>(), 2u);
}

TEST_F(CampaignScene, FourStowawaysRideAtOnce) {
    start("bicho-rato");
    ASSERT_FALSE(level().enemies.empty());
    level().enemies.resize(5, level().enemies[0]);
    // The fifth enemy, in state 18, would also be drawn as a rider were it not for the limit of
    // four. Each stands at the centre of its own column: the first at 128, which is 8 world units.
    for (std::size_t i = 0; i < 5; ++i) {
        level().enemies[i].id = static_cast<std::uint16_t>(100 + i);
        level().enemies[i].state = i == 4 ? 18 : 17;
        level().enemies[i].x = static_cast<std::int32_t>(i) * 256 + 128;
    }
    app.update();
    EXPECT_EQ(visible<rc::Rider>(), 4u);
    const Drawn first = drawn<rc::Rider>(0);
    EXPECT_FLOAT_EQ(first.tf.translation[0], 8);
    // About to jump: shudders on even clock values.
    core::Enemy e = level().enemies[4];
    e.age = 10;
    // Only the age differs between the two looks, so the difference of one unit is the shudder
    // alone.
    const rc::RiderLook even = rc::rider_look(e, nullptr, 1);
    e.age = 11;
    const rc::RiderLook odd = rc::rider_look(e, nullptr, 1);
    EXPECT_FLOAT_EQ(even.at[0] - odd.at[0], 1.0f);
    EXPECT_EQ(even.sprite, 3217u + 2);
    EXPECT_EQ(odd.sprite, 3217u + 2);
    // Depth is worked out from 6 units below the drawn height, and a lower place on the screen
    // gives a larger z, in front.
    EXPECT_FLOAT_EQ(even.at[2], 10.002f - (even.at[1] - 6) / 8192);
}

TEST_F(CampaignScene, TheRescueArrowComesOnceTheLastMinerIsFree) {
    start("resgate");
    EXPECT_EQ(visible<rc::ExitArrow>(), 0u);
    EXPECT_EQ(visible<rc::ExitHatch>(), 1u);
    EXPECT_TRUE(shows(drawn<rc::ExitHatch>(0).sprite, 2664));
    level().miners[0].state = 1;
    app.update();
    ASSERT_EQ(visible<rc::ExitArrow>(), 1u);
    const Drawn arrow = drawn<rc::ExitArrow>(0);
    EXPECT_FLOAT_EQ(arrow.tf.translation[0], 13 * 16 + 8);
    EXPECT_EQ(arrow.sprite.color, er::srgb(1.0f, 0.86f, 0.32f));
    // The height is measured from 16 * 12 units down the map. The arrow bobs, so a range is
    // checked instead of one value.
    const float over = arrow.tf.translation[1] + 16 * 12;
    EXPECT_GE(over, 14.5f);
    EXPECT_LE(over, 18.1f);
    // The exits open: the hatch opens in a loop, the arrow stays.
    level().exits_open = true;
    // Each picture lasts ten steps and there are three: 0, 10 and 20 give 2665 to 2667, and 30
    // starts over at 2665.
    for (std::uint32_t s : {0u, 10u, 20u, 30u}) {
        game().total_steps = s;
        app.update();
        EXPECT_TRUE(shows(drawn<rc::ExitHatch>(0).sprite, 2665 + (s / 10) % 3)) << s;
    }
    EXPECT_EQ(visible<rc::ExitArrow>(), 1u);
    // Once the level is cleared the arrow goes, even though the exits are still open.
    level().outcome = core::kLevelCleared;
    app.update();
    EXPECT_EQ(visible<rc::ExitArrow>(), 0u);
}

TEST_F(CampaignScene, TheSurvivalExitIsAnElevatorAndTheAlternateWaitsToBeFound) {
    start("ondas");
    // Asks the shared hatch list directly, with a new vector each time, so that edits to the level
    // can be checked without drawing a frame.
    const auto hatches = [&] {
        std::vector<kestrova::client::render::Hatch> out;
        kestrova::client::render::exit_hatches(game(), core::current_level(level()), &level(), out);
        return out;
    };
    ASSERT_EQ(hatches().size(), 1u);  // the alternate exit is still hidden
    EXPECT_EQ(hatches()[0], (kestrova::client::render::Hatch{3, 1, 2786}));
    struct Case {
        std::uint16_t clock;
        std::uint32_t sprite;
    };
    // The rise changes picture every 50 steps, 2787 + clock / 50: 49 is still the first, 50 the
    // second, 299 the sixth. A clock of 0 is already rising, unlike the state before it was set,
    // which showed 2786.
    for (const Case c : {Case{0, 2787}, Case{49, 2787}, Case{50, 2788}, Case{250, 2792}, Case{299, 2792}}) {
        level().elevator_steps = c.clock;
        EXPECT_EQ(hatches()[0].sprite, c.sprite) << c.clock;
    }
    // At 300 the rise is over and the sprite follows the match's step: 20 / 10 = 2, the third open
    // picture.
    level().elevator_steps = 300;
    game().total_steps = 20;
    EXPECT_EQ(hatches()[0].sprite, 2793u + 2);
    level().alt_revealed = true;
    ASSERT_EQ(hatches().size(), 2u);
    EXPECT_EQ(hatches()[1], (kestrova::client::render::Hatch{13, 11, 2668}));
    level().exits_open = true;
    game().total_steps = 10;
    EXPECT_EQ(hatches()[1].sprite, 2669u);
    app.update();
    EXPECT_EQ(visible<rc::ExitHatch>(), 2u);

    // The arrows over open exits: the alternate one aqua once revealed.
    std::vector<rc::ArrowTarget> targets;
    // The same vector is passed again after the alternate exit is hidden and then holds one entry,
    // so the call replaces what was there.
    rc::arrow_targets(game(), level(), targets);
    EXPECT_EQ(targets, (std::vector<rc::ArrowTarget>{{3, 1, false}, {13, 11, true}}));
    EXPECT_EQ(visible<rc::ExitArrow>(), 2u);
    EXPECT_EQ(drawn<rc::ExitArrow>(1).sprite.color, er::srgb(0.35f, 1.0f, 0.84f));
    level().alt_revealed = false;
    rc::arrow_targets(game(), level(), targets);
    EXPECT_EQ(targets, (std::vector<rc::ArrowTarget>{{3, 1, false}}));
    // 15 and 16 lie on either side of a change of picture.
    EXPECT_EQ(rc::arrow_sprite(15), 10511u);
    EXPECT_EQ(rc::arrow_sprite(16), 10512u);
}

}  // namespace
