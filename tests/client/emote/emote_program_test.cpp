// Emotes in the whole program, headless: holding the taunt key opens the
// wheel's four icons over player 1 and a direction shows the balloon with
// its pop, its sound and a voice line. Pictures and a film of it when
// KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/emote/emote.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/transform.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace emote = kestrova::client::emote;
namespace er = kestrova::engine::render;
using client::AppState;
using engine::KeyCode;

// Drives the whole program without a window and reads the results back from the world. Input goes
// in through key(), which also advances a frame, and the helpers then copy what the wheel and
// balloon entities hold at that moment. Call start() first, since the tests need a running match
// with player 0 in it.
class EmoteProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // Scales, visibility, sounds and cooldowns: no check reads a picture.
    EmoteProgram() {
        no_pictures = true;
        // Pairs a test's name with the environment variable it reads, so both strings must match
        // the Screenshots test below.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    // One human against one bot on a fixed map, so player 0 is the one the keys drive. The setup
    // goes into the world before the state is entered, and the update lets the first frame of the
    // match run.
    void start() {
        client::session::LocalSetup setup;
        setup.mode = core::Mode::Classic;
        setup.humans = 1;
        setup.bots = 1;
        setup.maps[core::Mode::Classic] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        enter(AppState::InGame);
        application.update();
    }
    // Each call costs one frame, so two calls in a row are presses in separate frames, and the
    // frame counts below must include them.
    void key(KeyCode k, bool down) {
        engine::inject_key(engine::injected_input(world()), k, down);
        application.update();
    }
    // Plain copies rather than references, so a value taken before an update can still be compared
    // after it.
    struct Seen {
        bool shown = false;
        float scale = 0;
        std::uint32_t cell = 0;
        float x = 0, y = 0;
    };
    // Hidden icons are returned too, with shown false, which is why a test can index the list
    // after the wheel has closed.
    std::vector<Seen> wheel_icons() {
        std::vector<Seen> out;
        world().query<const emote::WheelSprite, const er::Transform, const er::Visibility>().each(
            [&](const emote::WheelSprite& w, const er::Transform& t, const er::Visibility& v) {
                if (w.player == 0)
                    out.push_back(
                        {v != er::Visibility::Hidden, t.scale[0], 0, t.translation[0], t.translation[1]});
            });
        return out;
    }
    // Without a sprite for this player the default comes back, so shown is false both for a hidden
    // balloon and for none at all.
    Seen balloon(std::size_t player) {
        Seen out;
        world()
            .query<const emote::BalloonSprite, const er::Transform, const er::Visibility, const er::Sprite>()
            .each([&](const emote::BalloonSprite& b, const er::Transform& t, const er::Visibility& v,
                      const er::Sprite& s) {
                if (b.player == player)
                    out = {v != er::Visibility::Hidden, t.scale[0], s.atlas ? s.atlas->index : 0,
                           t.translation[0], t.translation[1]};
            });
        return out;
    }
    std::size_t voices() { return world().query<const client::audio::ActiveVoice>().count(); }
    void shot(const std::filesystem::path& dir, const std::string& name) {
        engine::render::screenshot(world(), (dir / (name + ".png")).string());
    }
};

TEST_F(EmoteProgram, HoldingTauntAndPressingUpShowsTheFirstEmote) {
    start();
    key(KeyCode::KeyQ, true);
    std::vector<Seen> icons = wheel_icons();
    ASSERT_EQ(icons.size(), 4u);
    std::size_t open = 0;
    // A bool adds as 0 or 1, so the sum is the number of visible icons.
    for (const Seen& s : icons) open += s.shown;
    EXPECT_EQ(open, 4u) << "the wheel shows the four free emotes";

    key(KeyCode::KeyW, true);
    // Fatal on failure, because the next line dereferences the entry.
    ASSERT_TRUE(world().resource<emote::Balloons>().entries[0]);
    // The start time identifies this balloon: a new emote would restart it, so an unchanged value
    // means nothing more was sent.
    const float started = world().resource<emote::Balloons>().entries[0]->started;
    const Seen first = balloon(0);
    EXPECT_TRUE(first.shown);
    EXPECT_NEAR(first.scale, 0.2f, 0.02f);
    // Up then right in the same hold sends nothing more.
    key(KeyCode::KeyD, true);
    EXPECT_EQ(voices(), 1u) << "the emote's voice line, started by the next frame's audio";
    EXPECT_EQ(world().resource<emote::Balloons>().entries[0]->started, started);
    // At 60 frames a second, D's frame and these eight make 9 frames, or 0.15 s, just past the
    // 0.14 s at which the pop settles at full size.
    for (int i = 0; i < 8; ++i) application.update();
    EXPECT_NEAR(balloon(0).scale, 1.0f, 0.01f);
    key(KeyCode::KeyQ, false);
    EXPECT_FALSE(wheel_icons()[0].shown);
    // Counting on from the W press: 1 for D, 8, 1 for the release and 82 make 92 frames, about
    // 1.53 s at 60 frames a second and so past the 1.5 s life.
    for (int i = 0; i < 82; ++i) application.update();
    EXPECT_FALSE(balloon(0).shown) << "gone after 1.5 s";

    // The results screen's buttons share player 1's cooldown.
    const float now = world().resource<engine::Time>().raw_elapsed.as_secs_f32();
    // Back-dating the last emote stands in for waiting: 2.9 s is still inside the 3 s cooldown,
    // and 3.1 s below is past it without resting on float rounding at the limit.
    world().resource_mut<emote::Wheels>()->slots[0].last_sent = now - 2.9f;
    emote::emote_from_button(world(), 1);
    EXPECT_EQ(world().resource<emote::Balloons>().entries[0]->started, started);
    world().resource_mut<emote::Wheels>()->slots[0].last_sent = now - 3.1f;
    emote::emote_from_button(world(), 1);
    EXPECT_EQ(world().resource<emote::Balloons>().entries[0]->started, now);
    EXPECT_EQ(world().resource<emote::Wheels>().slots[0].last_sent, now);
    emote::emote_from_button(world(), 1);  // inside the new cooldown: nothing
    EXPECT_EQ(world().resource<emote::Wheels>().slots[0].last_sent, now);
}

// The wheel, a balloon mid-pop and the pop and shrink as a film, for
// looking at.
TEST_F(EmoteProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "emote";
    std::filesystem::create_directories(dir);
    start();
    for (int i = 0; i < 200; ++i) application.update();  // past the countdown
    key(KeyCode::KeyQ, true);
    shot(dir, "wheel-open");
    key(KeyCode::KeyW, true);
    // Frames 0, 2, up to 90 give 46 pictures; the two updates in the body must match the step of
    // 2.
    for (int frame = 0; frame < 92; frame += 2) {
        // Adding 100 and dropping the first digit pads to two places, so frame 4 becomes "104" and
        // then "04" and the files sort in film order. This holds up to frame 99.
        shot(dir, "pop-" + std::to_string(100 + frame).substr(1));
        application.update();
        application.update();
    }
    key(KeyCode::KeyQ, false);
}

}  // namespace
