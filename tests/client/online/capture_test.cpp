// The scripted picture of an online match: the switches read, the scene it
// waits for, and the pictures' timeline with and without the way back to the
// room.
#include <gtest/gtest.h>

#include <vector>

#include "client/net/net.hpp"
#include "client/online/capture.hpp"
#include "client/online/online.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "support/scoped_switches.hpp"

namespace kestrova::client::online {
namespace {

TEST(OnlineCapture, TheSwitches) {
    testing::ScopedSwitches env;
    // Cleared first, so that switches set in the shell running the tests can't change the result.
    env.unset("KELMIT_AUTOSHOT_ONLINE").unset("KELMIT_AUTOSHOT_ONLINE_SECS").unset("KELMIT_AUTOSHOT_ONLINE_WHEN");
    env.unset("KELMIT_AUTOSHOT_ONLINE_BACK").set("KESTROVA_AUTOSHOT_ONLINE", "x.png");
    EXPECT_FALSE(online_capture_from_env()) << "the KESTROVA_ name is not read";
    env.set("KELMIT_AUTOSHOT_ONLINE", "x.png").set("KELMIT_AUTOSHOT_ONLINE_SECS", "abc");
    auto c = online_capture_from_env();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->secs, 6.0f) << "not a number";
    EXPECT_FALSE(c->back);
    EXPECT_TRUE(c->when.empty());
    env.set("KELMIT_AUTOSHOT_ONLINE_SECS", "2.5").set("KELMIT_AUTOSHOT_ONLINE_BACK", "0");
    env.set("KELMIT_AUTOSHOT_ONLINE_WHEN", "result");
    c = online_capture_from_env();
    EXPECT_EQ(c->secs, 2.5f);
    EXPECT_TRUE(c->back) << "set, whatever its value";
    EXPECT_EQ(c->when, "result");

    // The suffix goes in before .png. Without that ending both pictures share one path.
    EXPECT_EQ(room_picture_path("/tmp/x.png"), "/tmp/x_sala.png");
    EXPECT_EQ(room_picture_path("shot"), "shot") << "no .png: the same name";
    // What follows "map:" is looked up in the list of levels: c3 is in it, c4 is not.
    EXPECT_TRUE(run_has_level("map:c3", {"c1", "c3"}));
    EXPECT_FALSE(run_has_level("map:c4", {"c1", "c3"}));
}

// An online match on screen, the clock in steps of 0.1 s.
struct CaptureWorld {
    // The emplaced online part is what makes this match an online one. The manual clock moves 0.1
    // s a frame, so the timings below don't depend on how fast the machine is. The capture's
    // systems are not added here: run() adds them, while a test that calls capture_ready directly
    // does without.
    explicit CaptureWorld(OnlineCapture capture) {
        app.init_state(AppState::InGame);
        app.insert_resource(engine::Clock{engine::ClockMode::Manual, engine::Duration::from_secs_f64(0.1),
                                          engine::Duration::seconds(1000)});
        app.insert_resource(net::Net{});
        app.insert_resource(std::move(capture));
        session::Match m;
        m.online.emplace();
        app.insert_resource(std::move(m));
        app.insert_resource(OnlineSync{});
    }
    engine::World& w() { return app.world(); }
    float now() { return w().resource<engine::Time>().elapsed_secs(); }
    // Paths of the pictures asked for so far, empty while the Screenshots resource does not exist.
    // Reading leaves the list as it is; run() compares sizes to spot a new picture, so it relies
    // on the list not shrinking.
    std::vector<std::string> shots() {
        std::vector<std::string> out;
        if (const auto* s = w().get_resource<engine::render::Screenshots>())
            for (const auto& r : s->pending) out.push_back(r.path);
        return out;
    }
    engine::App app;
};

// Runs the capture frame by frame; when each picture was asked for and when
// the program was told to end.
struct Timeline {
    // Seconds on the manual clock, noted after the frame's update, so they are exact only to a
    // frame of 0.1 s.
    std::vector<float> shots;
    std::optional<float> exit;
    std::vector<std::size_t> options;  // the finished match's options carried out
};

// The results screen's stand-in: keeps the options asked of it.
struct Chosen {
    std::vector<std::size_t> options;
};

// The capture is given twice, as switches and as a resource, and the switches are set before
// add_online_capture is called so that both agree. The seconds are the exception: that switch is
// unset, which means the default of 6, and a value put in c.secs would not reach the switches.
Timeline run(OnlineCapture c, float limit) {
    testing::ScopedSwitches env;
    env.set("KELMIT_AUTOSHOT_ONLINE", c.online).unset("KELMIT_AUTOSHOT_ONLINE_SECS");
    if (c.back)
        env.set("KELMIT_AUTOSHOT_ONLINE_BACK", "1");
    else
        env.unset("KELMIT_AUTOSHOT_ONLINE_BACK");
    env.set("KELMIT_AUTOSHOT_ONLINE_WHEN", c.when);
    CaptureWorld world(c);
    world.app.init_resource<Chosen>();
    // Records the option's index and does nothing else, so the match stays on screen and a second
    // call would show up as a second entry.
    world.w().init_resource<Hooks>().post_match_action = [](engine::World& w, std::size_t index) {
        w.resource_mut<Chosen>()->options.push_back(index);
    };
    add_online_capture(world.app);
    Timeline t;
    // The limit ends the loop for a capture that doesn't finish; exit then stays empty.
    while (world.now() < limit && !t.exit) {
        world.app.update();
        while (t.shots.size() < world.shots().size()) t.shots.push_back(world.now());
        if (world.w().exit_requested()) t.exit = world.now();
    }
    t.options = world.w().resource<Chosen>().options;
    return t;
}

TEST(OnlineCapture, ThePicturesTimeline) {
    OnlineCapture c;
    c.online = "/tmp/never/x.png";
    Timeline t = run(c, 20);
    ASSERT_EQ(t.shots.size(), 1u);
    // The scene is ready from the start, so the picture falls at about 0.1 + 6 = 6.1 s; the
    // tolerance covers one frame of 0.1 s either way.
    EXPECT_NEAR(t.shots[0], 6.1f, 0.15f) << "six seconds after the scene is ready";
    ASSERT_TRUE(t.exit);
    EXPECT_NEAR(*t.exit - t.shots[0], 1.1f, 0.15f) << "a little over a second later";
    EXPECT_TRUE(t.options.empty()) << "the match is left as it is";

    c.back = true;
    t = run(c, 20);
    ASSERT_EQ(t.shots.size(), 2u);
    // The waits of 1 s and 3 s are counted in whole frames, which brings the sum a little over 4
    // s.
    EXPECT_NEAR(t.shots[1] - t.shots[0], 4.2f, 0.25f) << "the way back after a second, the room 3 s after it";
    EXPECT_EQ(t.options, std::vector<std::size_t>{0}) << "the way back is the results' first option, once";
    ASSERT_TRUE(t.exit);
    EXPECT_NEAR(*t.exit - t.shots[1], 1.1f, 0.15f);

    c.back = false;
    c.when = "result";
    // Ten seconds is well past the 6.1 s at which the picture would come if the wanted scene were
    // ignored.
    t = run(c, 10);
    EXPECT_TRUE(t.shots.empty()) << "waits for the match's end";
    EXPECT_FALSE(t.exit);
}

TEST(OnlineCapture, TheScenesWaitedFor) {
    OnlineCapture c;
    c.online = "x.png";
    // No frame runs in this test: each check asks capture_ready about the world as it stands.
    CaptureWorld world(c);
    EXPECT_TRUE(capture_ready(world.w())) << "any online match";
    world.w().resource_mut<OnlineCapture>()->when = "result";
    EXPECT_FALSE(capture_ready(world.w()));
    world.w().resource_mut<session::Match>()->game.phase = core::Phase::match_over(0);
    EXPECT_TRUE(capture_ready(world.w()));
    world.w().resource_mut<OnlineCapture>()->when = "map";
    EXPECT_FALSE(capture_ready(world.w())) << "not on the campaign's screen";
    world.w().resource_mut<OnlineCapture>()->started = 1.0f;
    EXPECT_TRUE(capture_ready(world.w())) << "once started, it runs on";
    // Cleared again, or the started capture would count as ready whatever scene is named next.
    world.w().resource_mut<OnlineCapture>()->started.reset();
    world.w().resource_mut<OnlineCapture>()->when = "lobby";
    EXPECT_FALSE(capture_ready(world.w()));
    // The question must also have an answer in a world without a Match.
    world.w().remove_resource<session::Match>();
    EXPECT_FALSE(capture_ready(world.w()));
}

}  // namespace
}  // namespace kestrova::client::online
