/*
 * Checks how sticks, keys, buttons and phone pads become menu actions, and when the stick is kept
 * out of the menus. Input is set on an InputApp, a frame turns it into MenuNav's direction and
 * actions, and the tests read those or the merged list from menu_actions_this_frame. Direction,
 * repeat timer and claims live on from frame to frame, so the steps inside a test depend on their
 * order.
 */
#include <vector>

#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/input/test_support.hpp"

namespace client = kestrova::client;
namespace input = kestrova::client::input;
using engine::GamepadButton;
using engine::KeyCode;
using input::NavAction;
using kestrova::testing::InputApp;

namespace {

// MenuNav holds the pushes of the stick and the repeats, those of a held D-pad too. The first
// press of a button is missing here and shows up only in menu_actions_this_frame.
std::vector<NavAction> stick_actions(InputApp& t) { return t.world().resource<input::MenuNav>().actions; }

// Frames (1-based) in which the stick produced `a`, over `frames` frames.
std::vector<int> fires(InputApp& t, int frames, NavAction a) {
    std::vector<int> out;
    for (int f = 1; f <= frames; ++f) {
        t.frame();
        for (NavAction x : stick_actions(t))
            if (x == a) out.push_back(f);
    }
    return out;
}

}  // namespace

TEST(InputNav, HeldStickFiresThenRepeatsAtItsDelays) {
    InputApp t(0.01);
    t.build();
    t.pad(1);
    t.frame();
    t.stick(1, 1.0f, 0.0f);
    // A frame is 0.01 s here, so 0.34 s is 34 frames: the pushes are due near frames 1, 35, 46 and
    // 57, well inside the 70.
    const auto got = fires(t, 70, NavAction::Right);
    // At once, after 0.34 s, then every 0.11 s.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], 1);
    EXPECT_NEAR(got[1] - got[0], 34, 1);
    EXPECT_NEAR(got[2] - got[1], 11, 1);
    EXPECT_NEAR(got[3] - got[2], 11, 1);

    // A long frame advances the repeat timer by 0.1 s at most.
    InputApp slow(0.5);
    slow.build();
    slow.pad(1);
    slow.frame();
    slow.stick(1, 1.0f, 0.0f);
    // Each 0.5 s frame counts as 0.1 s. Frame 4 stands at 0.3 s, frame 5 at 0.4 s and fires, past
    // 0.34. Frame 6 fires at 0.5 s because the next repeat is due at 0.34 + 0.11 = 0.45 s; a timer
    // restarted at frame 5 would have only 0.1 s by then.
    EXPECT_EQ(fires(slow, 6, NavAction::Right), (std::vector<int>{1, 5, 6}));
}

TEST(InputNav, StickDeadZoneAndAxisHysteresis) {
    InputApp t;
    t.build();
    t.pad(1);
    t.frame();
    // Each call starts from the direction the last one left, so the same reading can give another
    // result in another order.
    auto dir_at = [&](float x, float y) {
        t.stick(1, x, y);
        t.frame();
        return t.world().resource<input::MenuNav>().stick_dir;
    };
    EXPECT_EQ(dir_at(0.5f, 0), input::kNoDir) << "from rest 0.5 is inside the dead zone";
    EXPECT_EQ(dir_at(0.6f, 0), 3);
    EXPECT_EQ(dir_at(0.4f, 0), 3) << "a held direction keeps to 0.35";
    EXPECT_EQ(dir_at(0.3f, 0), input::kNoDir);
    EXPECT_EQ(dir_at(0, 0.9f), 0) << "y is up";
    EXPECT_EQ(dir_at(0.7f, 0.65f), 0) << "0.7 is not above 1.15 x 0.65";
    EXPECT_EQ(dir_at(0.8f, 0.65f), 3);
    EXPECT_EQ(stick_actions(t), (std::vector<NavAction>{NavAction::Right})) << "the switch emits";
    EXPECT_EQ(dir_at(0.7f, -0.75f), 3) << "1.15 x 0.7 holds against 0.75";
    // Held right weighs 1.15 x 0.6 = 0.69, now less than 0.75, so down takes over.
    EXPECT_EQ(dir_at(0.6f, -0.75f), 1);

    // The pad pushed furthest steers.
    t.stick(1, 0, 0);
    t.frame();
    t.pad(2);
    t.stick(1, 0.6f, 0);
    t.stick(2, -0.9f, 0);
    t.frame();
    EXPECT_EQ(t.world().resource<input::MenuNav>().stick_dir, 2);
}

TEST(InputNav, ActionsOfTheFrameAreFoundOnceInOrder) {
    InputApp t;
    t.build();
    t.pad(1);
    t.frame();
    auto actions = [&] { return input::menu_actions_this_frame(t.world()); };

    t.key(KeyCode::KeyW, true);
    t.key(KeyCode::ArrowUp, true);
    t.key(KeyCode::Backspace, true);
    t.frame();
    EXPECT_EQ(actions(), (std::vector<NavAction>{NavAction::Up, NavAction::Back}));
    t.frame();
    EXPECT_TRUE(actions().empty()) << "held keys do not repeat here";

    // The D-pad press is the button's action; the stick adds no second one,
    // and holding it repeats after 0.34 s.
    t.button(1, GamepadButton::DPadRight, true);
    t.button(1, GamepadButton::Select, true);
    t.frame();
    EXPECT_EQ(actions(), (std::vector<NavAction>{NavAction::Right, NavAction::Back}));
    EXPECT_TRUE(stick_actions(t).empty());
    int frames = 1;
    // The limit of 60 ends the loop if no repeat comes. The count began at 1 with the frame of the
    // press, so one less is the wait.
    while (stick_actions(t).empty() && frames < 60) {
        t.frame();
        ++frames;
    }
    EXPECT_NEAR(frames - 1, 0.34 * 60, 1);

    // Phone pads add their codes below 6, after everything else.
    input::PadInputs pads;
    // 7 and 6 are dropped, and the rest add just one action to Enter's Confirm, since duplicates
    // merge.
    pads.seats[0].nav = {7, 4, 6, 4, 0};
    t.world().insert_resource(std::move(pads));
    t.button(1, GamepadButton::DPadRight, false);
    t.key(KeyCode::Enter, true);
    t.frame();
    EXPECT_EQ(actions(), (std::vector<NavAction>{NavAction::Confirm, NavAction::Up}));
}

TEST(InputNav, SuppressedWhileTypingAndDuringAPlainMatch) {
    InputApp t(0.01);
    t.app.init_state(client::AppState::Menu);
    t.build();
    t.pad(1);
    input::set_nav_claim(t.world(), input::NavClaim::TextField, true);
    t.frame();
    t.stick(1, 1.0f, 0.0f);
    EXPECT_TRUE(fires(t, 20, NavAction::Right).empty()) << "typing keeps the stick out";
    input::set_nav_claim(t.world(), input::NavClaim::TextField, false);
    // The wait runs from the release of the claim: counted from the push, 20 frames earlier, the
    // repeat would come near frame 14.
    const auto after = fires(t, 40, NavAction::Right);
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(after[0], 34, 1) << "the still-held push waits for its repeat";


    // In a running match the stick steers nothing until an overlay that
    // takes it claims it, and nothing again once it lets go.
    engine::set_next_state(t.world(), client::AppState::InGame);
    t.world().insert_resource(client::session::Match{});
    t.frame();
    // A turn from right to left would fire at once in a menu, so silence here shows the match
    // holds it back.
    t.stick(1, -1.0f, 0);
    EXPECT_TRUE(fires(t, 5, NavAction::Left).empty());
    using input::NavClaim;
    for (const NavClaim claim : {NavClaim::Pause, NavClaim::Tutorial, NavClaim::RatePrompt, NavClaim::CrateOpening,
                                 NavClaim::PhonePads, NavClaim::LinkedPad}) {
        input::set_nav_claim(t.world(), claim, true);
        // A frame at rest makes the next push a new one, which fires in its first frame instead of
        // waiting for a repeat.
        t.stick(1, 0, 0);
        t.frame();
        t.stick(1, -1.0f, 0);
        EXPECT_EQ(fires(t, 2, NavAction::Left), (std::vector<int>{1})) << int(claim);
        input::set_nav_claim(t.world(), claim, false);
        t.stick(1, 0, 0);
        t.frame();
        t.stick(1, -1.0f, 0);
        EXPECT_TRUE(fires(t, 2, NavAction::Left).empty()) << int(claim) << " released";
    }
    input::set_nav_claim(t.world(), NavClaim::PauseKeys, true);
    t.stick(1, 0, 0);
    t.frame();
    t.stick(1, -1.0f, 0);
    EXPECT_TRUE(fires(t, 2, NavAction::Left).empty()) << "the hold on the pause presses is no overlay";
    input::set_nav_claim(t.world(), NavClaim::PauseKeys, false);
    // A claim left over would let the stick through by itself and the paused check below would
    // prove nothing.
    EXPECT_EQ(t.world().resource<input::NavClaims>().held, 0u);
    t.world().resource_mut<client::session::Match>()->game.paused = true;
    t.stick(1, 0, 0);
    t.frame();
    t.stick(1, -1.0f, 0);
    EXPECT_EQ(fires(t, 2, NavAction::Left), (std::vector<int>{1})) << "a paused match lets menus steer";
}
