/*
 * Builds small UI node trees in a fresh world, runs layout and pointer handling, and compares
 * computed rectangles, stacking, picking results and observed events with values worked out by
 * hand. Most tests drive the two UI systems through a fixture whose frame call lays out, handles
 * pointers and then clears the frame's input, so a test sets input, runs a frame and then asserts.
 * The UiPlugin tests go through App::update instead, because they check when layout runs again and
 * when it is skipped. Computed sizes and pick positions are in physical pixels while styles are in
 * UI pixels, which differ as soon as a test sets a window or UI scale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "embedded/test_font_bold.hpp"
#include "embedded/test_font_sans.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine::ui {
namespace {

// A world with a window of the given physical size and the input resources
// the pointer system reads; the UI systems are run by hand.
struct UiWorld {
    World world;
    // With the default scales one UI pixel is one physical pixel, so a test can compare style
    // values with computed ones directly. Tests about scaling pass their own factors, and the two
    // multiply.
    explicit UiWorld(uint32_t w = 400, uint32_t h = 300, float scale_factor = 1.0f, float ui_scale = 1.0f) {
        Window window;
        window.physical_width = w;
        window.physical_height = h;
        window.scale_factor = scale_factor;
        world.insert_resource(window);
        world.insert_resource(UiScale{ui_scale});
        world.insert_resource(MouseButtons{});
        world.insert_resource(Touches{});
        world.init_resource<text::Fonts>();
    }
    // Without a parent the node stays the root of a tree of its own, which the stacking and
    // overlay tests use to place separate trees over each other.
    Entity spawn(Node n, Entity parent = Entity::null()) {
        const Entity e = world.spawn(n);
        if (!parent.is_null()) world.set_parent(e, parent);
        return e;
    }
    // Dereferences without a check, so the entity must carry a ComputedNode. The reference points
    // into world storage; copy the value when it has to be compared across frames, as the
    // transform test does.
    const ComputedNode& computed(Entity e) { return *world.get<ComputedNode>(e); }
    // Layout comes first so that pointers are tested against this frame's rectangles. Input is
    // cleared last, so a press or release set before the call counts for one frame, while a button
    // still held down stays held through later frames.
    void frame() {
        ui_layout(world);
        ui_pointers(world);
        world.resource_mut<MouseButtons>()->clear();
        world.resource_mut<Touches>()->clear_frame();
    }
    void cursor(float x, float y) { world.resource_mut<Window>()->cursor_position = WindowPoint{x, y}; }
    void mouse(bool down) {
        auto mb = world.resource_mut<MouseButtons>();
        if (down)
            mb->press(MouseButton::Left);
        else
            mb->release(MouseButton::Left);
    }
    // Applies straight to the touch resource, so several phases can be queued before one frame,
    // for example a start and an end for a tap. The id ties the phases of one finger together.
    void touch(TouchPhase phase, uint64_t id, float x, float y) {
        world.resource_mut<Touches>()->apply(TouchInput{phase, {x, y}, id});
    }
};

// Absolute placement keeps siblings from pushing each other, and the offsets count from the
// parent. A node at (10, 10) inside another at (10, 10) therefore starts at (20, 20) in the
// window.
Node sized(float x, float y, float w, float h) {
    Node n;
    n.position_type = PositionType::Absolute;
    n.left = px(x);
    n.top = px(y);
    n.width = px(w);
    n.height = px(h);
    return n;
}

TEST(UiNodes, ComputedRectanglesInPhysicalPixels) {
    // Window scale 1.5 and UI scale 2: three physical pixels per UI pixel.
    UiWorld ui(900, 600, 1.5f, 2.0f);
    Node root;
    root.width = percent(100);
    root.height = percent(100);
    // At three physical pixels per UI pixel this is 30.6, a fraction chosen so that the rounding
    // of edges shows in the results below.
    root.padding = UiRect::all(px(10.2f));
    root.column_gap = px(3);
    const Entity r = ui.spawn(root);
    Node a;
    a.width = px(20.3f);
    a.border = UiRect::all(px(1));
    const Entity ca = ui.spawn(a, r);
    Node b;
    b.flex_grow = 1;
    const Entity cb = ui.spawn(b, r);
    ui.frame();
    const ComputedNode& rc = ui.computed(r);
    EXPECT_EQ(rc.width, 900);
    EXPECT_EQ(rc.height, 600);
    EXPECT_FLOAT_EQ(rc.inverse_scale_factor, 1.0f / 3);
    const ComputedNode& ac = ui.computed(ca);
    // 10.2 x 3 = 30.6 -> 31; right edge (10.2 + 20.3) x 3 = 91.5 -> 92.
    EXPECT_EQ(ac.x, 31);
    // The width is the difference of the rounded edges, 92 - 31. The 1 pixel border lies inside
    // the 20.3 and does not add to it.
    EXPECT_EQ(ac.width, 61);
    EXPECT_EQ(ac.border[0], 3);
    const ComputedNode& bc = ui.computed(cb);
    // Starts 3 UI pixels after a: (30.5 + 3) x 3 = 100.5 -> 101; ends at 900 - 30.6.
    EXPECT_EQ(bc.x, 101);
    // The right edge is 900 - 30.6 = 869.4, rounded to 869, so the width is 869 - 101 = 768.
    // Rounding the width by itself would turn 768.9 into 769 and push the edge to 870.
    EXPECT_EQ(bc.x + bc.width, 869);
    // No height is set, so the node stretches to the inner bottom edge: 600 - 30.6 = 569.4,
    // rounded to 569.
    EXPECT_EQ(bc.y + bc.height, 569);
}

TEST(UiNodes, VisibilityDisplayScrollClipAndOrder) {
    UiWorld ui;
    Node root = sized(0, 0, 400, 300);
    const Entity r = ui.spawn(root);
    // A scrolling list 100 tall of five 40-tall rows.
    Node list = sized(10, 10, 100, 100);
    list.flex_direction = FlexDirection::Column;
    list.overflow = Overflow::scroll_y();
    const Entity l = ui.spawn(list, r);
    std::vector<Entity> rows;
    for (int k = 0; k < 5; ++k) {
        Node row;
        row.height = px(40);
        // Without this, flexbox could shrink the five rows to fit the 100 tall list, and nothing
        // would be left to scroll.
        row.flex_shrink = 0;
        rows.push_back(ui.spawn(row, l));
    }
    ui.world.insert(l, ScrollPosition{0, 30});
    // Hidden parent, visible child; display none.
    const Entity hidden = ui.spawn(sized(200, 0, 50, 50), r);
    ui.world.insert(hidden, render::Visibility::Hidden);
    const Entity inherits = ui.spawn(sized(0, 0, 10, 10), hidden);
    const Entity shown = ui.spawn(sized(0, 0, 10, 10), hidden);
    // An explicit Visible shows the node even under a hidden parent, while its sibling without one
    // takes the parent's state.
    ui.world.insert(shown, render::Visibility::Visible);
    Node none = sized(300, 0, 50, 50);
    none.display = Display::None;
    const Entity gone = ui.spawn(none, r);
    const Entity under_gone = ui.spawn(sized(0, 0, 10, 10), gone);
    ui.frame();

    EXPECT_EQ(ui.computed(rows[0]).y, 10 - 30);
    // Two rows of 40 lie above it, so it starts at 10 + 80 and the scroll of 30 lifts it to 60.
    EXPECT_EQ(ui.computed(rows[2]).y, 10 + 80 - 30);
    EXPECT_TRUE(ui.computed(rows[0]).clipped);
    // Entries 1 and 3 are the top and bottom of the list's box, 10 and 110. Row 0 spans -20 to 20
    // after scrolling, so part of it lies outside.
    EXPECT_EQ(ui.computed(rows[0]).clip[1], 10);
    EXPECT_EQ(ui.computed(rows[0]).clip[3], 110);
    // Five rows of 40, counted in full whatever the scroll position or the visible 100.
    EXPECT_EQ(ui.computed(l).content_height, 200);
    EXPECT_FALSE(ui.computed(l).clipped);  // a node clips its children, not itself
    // Scrolling beyond the end stops at the end.
    ui.world.insert(l, ScrollPosition{0, 500});
    ui.frame();
    // The furthest scroll is 200 - 100 = 100, not the 500 asked for. The last row then starts at
    // 10 + 160 - 100 = 70 and ends exactly at the list's bottom edge.
    EXPECT_EQ(ui.computed(rows[4]).y + 40, 110);

    EXPECT_FALSE(ui.computed(hidden).visible);
    EXPECT_FALSE(ui.computed(inherits).visible);
    EXPECT_TRUE(ui.computed(shown).visible);
    EXPECT_FALSE(ui.computed(gone).visible);
    EXPECT_FALSE(ui.computed(under_gone).visible);
    // Display::None takes the node out of layout, so it computes to zero width despite the 50 in
    // its style. A hidden node is different: it keeps its place.
    EXPECT_EQ(ui.computed(gone).width, 0);
}

// From back to front the expected order is other_root, r, b, a, a_child, c. Without the indices
// the siblings would stack in the order they were added.
TEST(UiNodes, StackingFollowsZIndexAndGlobalLayers) {
    UiWorld ui;
    const Entity r = ui.spawn(sized(0, 0, 400, 300));
    const Entity a = ui.spawn(sized(0, 0, 50, 50), r);
    const Entity b = ui.spawn(sized(0, 0, 50, 50), r);
    const Entity c = ui.spawn(sized(0, 0, 50, 50), r);
    const Entity a_child = ui.spawn(sized(0, 0, 10, 10), a);
    ui.world.insert(a, ZIndex{1});          // a (and its child) above b and c
    ui.world.insert(c, GlobalZIndex{5});    // c above the whole tree
    const Entity other_root = ui.spawn(sized(0, 0, 10, 10));
    ui.world.insert(other_root, GlobalZIndex{-1});  // a root below everything
    ui.frame();
    auto z = [&](Entity e) { return ui.computed(e).stack_index; };
    EXPECT_LT(z(other_root), z(r));
    EXPECT_LT(z(r), z(b));
    EXPECT_LT(z(b), z(a));
    EXPECT_LT(z(a), z(a_child));
    EXPECT_LT(z(a_child), z(c));
    // Picking goes front to back: at (5, 5) all overlap.
    EXPECT_EQ(pick(ui.world, 5, 5), c);
    // Ignored nodes neither take the hit nor stop it. With c and a_child ignored, the search goes
    // on down to a, even though both still lie in front of it.
    ui.world.insert(c, Pickable::ignore());
    ui.world.insert(a_child, Pickable::ignore());
    ui.frame();
    EXPECT_EQ(pick(ui.world, 5, 5), a);
    // A node that is not hoverable but blocks: nothing below is hit.
    ui.world.insert(a, Pickable{true, false});
    ui.frame();
    // The result is null although b and r also cover the point, because a stops the search without
    // being a target itself.
    EXPECT_TRUE(pick(ui.world, 5, 5).is_null());
    // Outside a clipping ancestor a child is not hit.
    Node clip = sized(100, 100, 20, 20);
    clip.overflow = Overflow::clip();
    const Entity clipper = ui.spawn(clip, r);
    const Entity wide = ui.spawn(sized(0, 0, 80, 10), clipper);
    ui.frame();
    EXPECT_EQ(pick(ui.world, 110, 105), wide);
    // The child spans x 100 to 180, so 150 is inside its own box but beyond the clipper's right
    // edge at 120. The hit falls through to the root.
    EXPECT_EQ(pick(ui.world, 150, 105), r);
}

TEST(UiNodes, TransformMovesDrawingAndPickingWithoutRelayout) {
    UiWorld ui;
    const Entity r = ui.spawn(sized(0, 0, 400, 300));
    const Entity n = ui.spawn(sized(100, 100, 40, 20), r);
    const Entity child = ui.spawn(sized(0, 0, 10, 10), n);
    ui.frame();
    // A copy, not a reference: the next frame's result is compared with it, and a reference would
    // compare the component with itself.
    const ComputedNode before = ui.computed(n);
    UiTransform t;
    t.translation[0] = 50;
    t.scale[0] = t.scale[1] = 2;
    ui.world.insert(n, t);
    ui.frame();
    EXPECT_EQ(ui.computed(n), before);  // the layout did not move
    // Scaled 2x about its centre (120, 110), then moved 50 right: it spans
    // x 130..210 and y 90..130; the child's corner goes with it.
    EXPECT_EQ(pick(ui.world, 205, 125), n);
    // The child covered 100 to 110 both ways; scaled about the parent's centre and moved, it spans
    // x 130 to 150 and y 90 to 110.
    EXPECT_EQ(pick(ui.world, 135, 95), child);
    EXPECT_EQ(pick(ui.world, 215, 125), r);
    // This point is inside the rectangle that layout computed but left of the drawn one, so it
    // shows that picking follows the transform.
    EXPECT_EQ(pick(ui.world, 105, 105), r);
    // A quarter turn: 40 x 20 becomes 20 x 40 about the same centre.
    UiTransform turn;
    turn.rotation = 3.14159265f / 2;
    ui.world.insert(n, turn);
    ui.frame();
    // Turned, the node spans x 110 to 130 and y 90 to 130. The point lies below the unturned
    // bottom edge of 120, and the next one, at x 135, lies inside the unturned width but outside
    // the turned one.
    EXPECT_EQ(pick(ui.world, 120, 127), n);
    EXPECT_EQ(pick(ui.world, 135, 110), r);
}

struct Log {
    std::vector<std::string> events;
};

TEST(UiPointers, HoverPressAndActivateWithBubbling) {
    UiWorld ui;
    ui.world.init_resource<Log>();
    const Entity r = ui.spawn(sized(0, 0, 400, 300));
    const Entity button = ui.spawn(sized(10, 10, 100, 40), r);
    ui.world.insert(button, Button{});
    const Entity label = ui.spawn(sized(10, 10, 30, 10), button);
    auto log = [&](std::string what) { ui.world.resource_mut<Log>()->events.push_back(std::move(what)); };
    // The root hears what happens to its descendants.
    ui.world.observe<PointerOver>(r, [&](Trigger<PointerOver>& t, World& w) {
        // The first digit tells whether the event began at the label, the second whether it is now
        // being handled at the root. "over 11" is thus a hover that bubbled up from the label, and
        // "over 01" one that began elsewhere.
        log("over " + std::to_string(t.original_target() == label) + std::to_string(t.target() == r));
        (void)w;
    });
    ui.world.observe<PointerOut>(r, [&](Trigger<PointerOut>&, World&) { log("out"); });
    ui.world.observe<Activate>(button, [&](Trigger<Activate>& t, World&) {
        log(t->pointer.kind == PointerId::Kind::Mouse ? "activate mouse" : "activate touch");
    });
    // Returns what was logged since the last call and empties the log, so each check sees the
    // events of its own step.
    auto events = [&] {
        auto e = ui.world.resource<Log>().events;
        ui.world.resource_mut<Log>()->events.clear();
        return e;
    };
    using V = std::vector<std::string>;

    ui.cursor(25, 25);  // over the label inside the button
    ui.frame();
    EXPECT_EQ(events(), (V{"over 11"}));
    // The label spans (20, 20) to (50, 30) and is what the pointer hits, yet the button around it
    // counts as hovered too.
    EXPECT_EQ(*ui.world.get<Interaction>(button), Interaction::Hovered);

    ui.mouse(true);
    ui.frame();
    EXPECT_TRUE(ui.world.has<Pressed>(button));
    EXPECT_EQ(*ui.world.get<Interaction>(button), Interaction::Pressed);
    ui.mouse(false);
    ui.frame();
    EXPECT_EQ(events(), (V{"activate mouse"}));
    EXPECT_FALSE(ui.world.has<Pressed>(button));

    // Pressed on the button, released elsewhere: no activation.
    ui.mouse(true);
    ui.frame();
    ui.cursor(300, 200);
    ui.mouse(false);
    ui.frame();
    // The pointer leaves the label and then enters the root itself, in that order. No activation
    // stands between them, since the release came over another node.
    EXPECT_EQ(events(), (V{"out", "over 01"}));
    EXPECT_EQ(*ui.world.get<Interaction>(button), Interaction::None);

    // A press cancelled by someone removing the pressed state (a drag).
    ui.cursor(50, 20);
    // The label ends at x 50, and that edge no longer belongs to it, so at (50, 20) the button
    // itself is hit and the log reads "over 01".
    ui.mouse(true);
    ui.frame();
    // The release that follows is still over the button, so the missing Pressed component is what
    // prevents the activation.
    ui.world.remove<Pressed>(button);
    ui.mouse(false);
    ui.frame();
    EXPECT_EQ(events(), (V{"out", "over 01"}));

    // Activate-on-press buttons fire at once.
    ui.world.insert(button, ActivateOnPress{});
    ui.mouse(true);
    ui.frame();
    EXPECT_EQ(events(), (V{"activate mouse"}));
    ui.mouse(false);
    ui.frame();
    // The release after an activation on press must not activate a second time.
    EXPECT_EQ(events(), V{});
}

TEST(UiPointers, TouchesActLikeTheMouse) {
    UiWorld ui;
    ui.world.init_resource<Log>();
    const Entity r = ui.spawn(sized(0, 0, 400, 300));
    const Entity button = ui.spawn(sized(10, 10, 100, 40), r);
    ui.world.insert(button, Button{});
    // A screen-wide overlay that lets touches through.
    const Entity overlay = ui.spawn(sized(0, 0, 400, 300));
    // The overlay stacks above the button and covers it completely. If it were not ignored, the
    // touches below would stop at it.
    ui.world.insert(overlay, Pickable::ignore(), GlobalZIndex{8});
    int activations = 0, outs = 0;
    ui.world.observe<Activate>(button, [&](Trigger<Activate>&, World&) { ++activations; });
    ui.world.observe<PointerOut>(button, [&](Trigger<PointerOut>&, World&) { ++outs; });

    ui.touch(TouchPhase::Started, 7, 20, 20);
    ui.frame();
    EXPECT_TRUE(ui.world.has<Pressed>(button));
    // The finger stays within the button, which spans 10 to 110 and 10 to 50, so moving does not
    // end the press.
    ui.touch(TouchPhase::Moved, 7, 30, 22);
    ui.frame();
    ui.touch(TouchPhase::Ended, 7, 30, 22);
    ui.frame();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(outs, 1);  // the finger leaves with its lift
    EXPECT_FALSE(ui.world.has<Pressed>(button));

    // A tap within one frame still activates; a cancelled touch does not.
    ui.touch(TouchPhase::Started, 8, 20, 20);
    ui.touch(TouchPhase::Ended, 8, 20, 20);
    ui.frame();
    EXPECT_EQ(activations, 2);
    ui.touch(TouchPhase::Started, 9, 20, 20);
    ui.frame();
    ui.touch(TouchPhase::Canceled, 9, 20, 20);
    ui.frame();
    EXPECT_EQ(activations, 2);
    EXPECT_FALSE(ui.world.has<Pressed>(button));
}

// A screen built afresh from a version number, as the client's screens are
// rebuilt from state, under the hold's run condition; and a second tree
// beside it whose presses are not the screen's.
namespace {

struct HeldScreen {};
// Kept as a resource because the screen's entities are replaced on a rebuild, while the versions
// and the activation count have to outlive them.
struct ScreenBuild {
    int version = 0;  // what the state asks for
    // Starts unequal to the version, so the first permitted pass builds the screen.
    int built = -1;   // what the screen shows
    int activations = 0;
    Entity button = Entity::null();
};

// Does nothing while the shown version matches the wanted one, so it can be called after each
// frame. Otherwise it removes the old roots, whose buttons go with them, and builds a new button
// with its own observer.
void build_screen(UiWorld& ui, bool on_press) {
    auto& page = *ui.world.resource_mut<ScreenBuild>();
    if (page.built == page.version) return;
    for (const Entity e : ui.world.query<With<HeldScreen>>().entities()) ui.world.despawn(e);
    const Entity root = ui.spawn(sized(0, 0, 200, 300));
    ui.world.insert(root, HeldScreen{});
    page.button = ui.spawn(sized(10, 10, 100, 40), root);
    ui.world.insert(page.button, Button{});
    if (on_press) ui.world.insert(page.button, ActivateOnPress{});
    // The observer captures nothing and finds the counter through the world it is handed, so it
    // does not depend on the locals of this call.
    ui.world.observe<Activate>(page.button,
                               [](Trigger<Activate>&, World& w) { ++w.resource_mut<ScreenBuild>()->activations; });
    page.built = page.version;
}

}  // namespace

// Each case presses a button, changes the wanted version while the press lasts, ends the press in
// its own way, and then expects the rebuild and the right number of activations.
TEST(UiPointers, AScreenIsNotRebuiltUnderAHeldButtonUntilThePressEnds) {
    enum class By { Mouse, Touch, OtherTree };
    enum class End { Release, ReleaseElsewhere, Drag, TouchCancel, FocusLoss };
    struct Case {
        const char* name;
        By by;
        bool on_press;
        End end;
        bool held;  // the answer's rebuild waits for the end of the press
        int activations;
    };
    const Case cases[] = {
        {"mouse, released over it", By::Mouse, false, End::Release, true, 1},
        {"finger, lifted over it", By::Touch, false, End::Release, true, 1},
        {"mouse, released elsewhere", By::Mouse, false, End::ReleaseElsewhere, true, 0},
        {"a drag takes the press", By::Mouse, false, End::Drag, true, 0},
        {"a cancelled touch", By::Touch, false, End::TouchCancel, true, 0},
        {"the window loses the focus", By::Mouse, false, End::FocusLoss, true, 0},
        {"acts on its press", By::Mouse, true, End::Release, false, 1},
        {"a button of another tree", By::OtherTree, false, End::Release, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        ui.world.init_resource<ScreenBuild>();
        const Condition may_rebuild = no_press_held_under<HeldScreen>();
        // The condition is asked after the pointers ran, so a press that starts or ends in this
        // frame already counts when the rebuild is decided.
        const auto frame = [&] {
            ui.frame();
            if (may_rebuild(ui.world)) build_screen(ui, c.on_press);
        };
        const Entity other = ui.spawn(sized(250, 10, 100, 40));
        ui.world.insert(other, Button{});
        // Builds version 0, but after this frame's layout. The new button gets its rectangle at
        // the start of the next frame, just before the press is handled.
        frame();
        // 300 falls in the separate tree's button, which spans 250 to 350, and 50 in the screen's,
        // which spans 10 to 110. The y of 20 lies in both.
        const float x = c.by == By::OtherTree ? 300 : 50;
        if (c.by == By::Touch) {
            ui.touch(TouchPhase::Started, 3, x, 20);
        } else {
            ui.cursor(x, 20);
            ui.mouse(true);
        }
        frame();
        // Remembered before the version changes, because a rebuild puts another entity in the
        // resource. Whether this one is still alive tells if the screen was replaced.
        const Entity pressed = ui.world.resource<ScreenBuild>().button;
        ++ui.world.resource_mut<ScreenBuild>()->version;  // an answer arrives
        // Two frames pass, so the hold has to last while nothing new happens to the pointer and
        // not just in the frame of the press.
        frame();
        frame();
        EXPECT_EQ(press_held_under<HeldScreen>(ui.world), c.held);
        EXPECT_EQ(ui.world.alive(pressed), c.held);
        EXPECT_EQ(ui.world.resource<ScreenBuild>().built, c.held ? 0 : 1);

        // Sets up how the press ends. A cancelled touch and a lost focus finish it here by
        // themselves; the other endings still need the button or finger lifted below.
        switch (c.end) {
            case End::Release: break;
            case End::ReleaseElsewhere: ui.cursor(390, 290); break;
            case End::Drag: ui.world.remove<Pressed>(pressed); break;
            case End::TouchCancel: ui.touch(TouchPhase::Canceled, 3, x, 20); break;
            case End::FocusLoss:
                ui.world.resource_mut<Window>()->cursor_position.reset();
                ui.world.resource_mut<MouseButtons>()->release_all();
                break;
        }
        if (c.end == End::Release || c.end == End::ReleaseElsewhere || c.end == End::Drag) {
            if (c.by == By::Touch)
                ui.touch(TouchPhase::Ended, 3, x, 20);
            else
                ui.mouse(false);
        }
        // One frame is enough for both: the pointers end the press and run any activation, and
        // then the condition lets the rebuild through. The activation is counted before the old
        // button is removed.
        frame();
        EXPECT_FALSE(press_held_under<HeldScreen>(ui.world)) << "nothing stays held";
        EXPECT_EQ(ui.world.resource<ScreenBuild>().built, 1) << "what changed is built after the press";
        // The button of the other tree has no observer that counts, so pressing it leaves this at
        // 0.
        EXPECT_EQ(ui.world.resource<ScreenBuild>().activations, c.activations);
    }
}

TEST(UiNodes, TextLeavesAreSizedByTheirText) {
    UiWorld ui(400, 300, 1.0f, 2.0f);
    auto font = ui.world.resource_mut<text::Fonts>()->add(embedded::test_font_sans());
    ASSERT_TRUE(font.has_value());
    Node root = sized(0, 0, 200, 150);
    // In a column this keeps nodes at their own width; stretched, the text nodes would take the
    // root's full width and tell nothing about the measuring.
    root.align_items = AlignItems::Start;
    root.flex_direction = FlexDirection::Column;
    const Entity r = ui.spawn(root);
    const Entity one = ui.spawn(Node{}, r);
    ui.world.insert(one, text::Text{"Jogar"}, text::TextFont{*font, 10});
    Node narrow;
    // 40 UI pixels become 80 physical ones, the limit passed to the measurement further down.
    narrow.width = px(40);
    const Entity wrapped = ui.spawn(narrow, r);
    ui.world.insert(wrapped, text::Text{"Com amigos agora"}, text::TextFont{*font, 10});
    ui.frame();
    // Measuring goes through mutable access to the fonts; bypassing change detection keeps it from
    // counting as a change to them.
    auto& fonts = ui.world.resource_mut<text::Fonts>().bypass_change_detection();
    // Measured at the drawn size (UI scale 2), in UI pixels.
    const text::TextSize m = text::measure_text(fonts, "Jogar", {*font, 20});
    const ComputedNode& c = ui.computed(one);
    EXPECT_NEAR(c.width, std::ceil(m.width), 1.0f);
    EXPECT_NEAR(c.height, m.height, 1.0f);
    const float line = fonts.metrics(*font, 20).line_height;
    const text::TextSize at_width = text::measure_text(fonts, "Com amigos agora", {*font, 20}, 80.0f);
    // Makes sure the text really wraps at this width, as otherwise the height check would prove
    // nothing about wrapping.
    EXPECT_GE(at_width.height, 2 * line);
    EXPECT_EQ(ui.computed(wrapped).width, 80);
    EXPECT_NEAR(ui.computed(wrapped).height, at_width.height, 1.0f);
}

// Sizes are kept by text and style, not by node: nodes showing the same
// text in other styles or widths, and a node built after the font behind its
// id changed, must each get their own size.
TEST(UiNodes, EqualTextsInOtherStylesWidthsOrFontsAreMeasuredApart) {
    UiWorld ui(400, 300);
    auto font = ui.world.resource_mut<text::Fonts>()->add(embedded::test_font_sans());
    ASSERT_TRUE(font.has_value());
    Node root = sized(0, 0, 400, 300);
    root.align_items = AlignItems::Start;
    root.flex_direction = FlexDirection::Column;
    const Entity r = ui.spawn(root);
    const std::string words = "Com amigos agora";
    struct Case {
        float size;
        std::optional<float> width;
    };
    // The first and second differ in size alone, and the first, third and fourth in width alone,
    // so a stored size that ignored either one would be handed to the wrong node.
    const Case cases[] = {{10, std::nullopt}, {16, std::nullopt}, {10, 40.0f}, {10, 70.0f}};
    // All the nodes are made before the frame runs, so they are measured side by side in the same
    // layout.
    auto build = [&] {
        std::vector<Entity> nodes;
        for (const Case& c : cases) {
            Node n;
            if (c.width) n.width = px(*c.width);
            const Entity e = ui.spawn(n, r);
            ui.world.insert(e, text::Text{words}, text::TextFont{*font, c.size});
            nodes.push_back(e);
        }
        return nodes;
    };
    auto check = [&](const std::vector<Entity>& nodes, const char* when) {
        auto& fonts = ui.world.resource_mut<text::Fonts>().bypass_change_detection();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Case& c = cases[i];
            const text::TextStyle style{*font, c.size};
            const text::TextSize m =
                c.width ? text::measure_text(fonts, words, style, *c.width) : text::measure_text(fonts, words, style);
            SCOPED_TRACE(std::string(when) + ", case " + std::to_string(i));
            EXPECT_EQ(ui.computed(nodes[i]).width, c.width ? *c.width : std::ceil(m.width));
            EXPECT_NEAR(ui.computed(nodes[i]).height, m.height, 1.0f);
        }
    };
    const std::vector<Entity> first = build();
    ui.frame();
    check(first, "first build");

    // The page built again, now in a wider face behind the same id.
    for (Entity e : first) ui.world.despawn(e);
    // The id stays the same while the face behind it changes, so sizes remembered under that id no
    // longer hold. The check afterwards measures again with the new face.
    ASSERT_TRUE(ui.world.resource_mut<text::Fonts>()->replace(*font, embedded::test_font_bold()).has_value());
    const std::vector<Entity> again = build();
    ui.frame();
    check(again, "after the font changed");
}

TEST(UiNodes, TextSpansAreMeasuredInlineAfterTheirText) {
    UiWorld ui(400, 300);
    auto font = ui.world.resource_mut<text::Fonts>()->add(embedded::test_font_sans());
    ASSERT_TRUE(font.has_value());
    Node root = sized(0, 0, 300, 100);
    root.align_items = AlignItems::Start;
    root.flex_direction = FlexDirection::Column;
    const Entity r = ui.spawn(root);
    // The own text and its spans must come out as wide as the one joined string, for example "Ana"
    // with the span "_" as wide as "Ana_".
    struct Case {
        const char* own;
        std::vector<const char*> spans;
        const char* as_one;
    };
    const Case cases[] = {
        {"Ana", {"_"}, "Ana_"},
        {"", {"_"}, "_"},  // an empty field being typed into shows only its caret
        {"ção", {"ã", "_"}, "çãoã_"},
        {"Ana", {}, "Ana"},
    };
    std::vector<Entity> texts;
    for (const Case& c : cases) {
        const Entity t = ui.spawn(Node{}, r);
        ui.world.insert(t, text::Text{c.own}, text::TextFont{*font, 10});
        for (const char* v : c.spans) {
            // The span has a colour but no font of its own, and it is expected to measure in the
            // parent text's font and size.
            const Entity span = ui.world.spawn(text::TextSpan{v}, text::TextColor{render::Color{1, 0, 0, 1}});
            ui.world.set_parent(span, t);
        }
        texts.push_back(t);
    }
    ui.frame();
    auto& fonts = ui.world.resource_mut<text::Fonts>().bypass_change_detection();
    for (size_t i = 0; i < texts.size(); ++i) {
        const text::TextSize m = text::measure_text(fonts, cases[i].as_one, {*font, 10});
        EXPECT_EQ(ui.computed(texts[i]).width, std::ceil(m.width)) << cases[i].as_one;
        // Guards the check above, which would also pass if both widths were zero.
        EXPECT_GT(ui.computed(texts[i]).width, 0) << cases[i].as_one;
    }
}

TEST(UiPlugin, AnImagesNewPictureLaysOutAgainOnlyWhenItsSizeChanged) {
    App app;
    app.add_plugin(plugin);
    World& world = app.world();
    render::AtlasLayout atlas;
    atlas.size = {64, 16};
    // Cells are pairs of opposite corners: the first two are 16 wide and the third, from 32 to 64,
    // is 32 wide.
    atlas.cells = {{{0, 0}, {16, 16}}, {{16, 0}, {32, 16}}, {{32, 0}, {64, 16}}};
    world.init_resource<render::AtlasLayouts>();
    const render::AtlasLayoutId layout = world.resource_mut<render::AtlasLayouts>()->add(atlas);
    Node row;
    row.width = px(300);
    row.height = px(40);
    row.align_items = AlignItems::Start;  // the picture at its own size
    const Entity r = world.spawn(row);
    ImageNode picture;
    picture.atlas = render::TextureAtlas{layout, 0};
    const Entity icon = world.spawn(Node{}, picture);
    // This node fills what the picture leaves, so its x is the picture's right edge and shows the
    // width that layout gave it.
    Node rest;
    rest.flex_grow = 1;
    const Entity after = world.spawn(rest);
    world.set_parent(icon, r);
    world.set_parent(after, r);
    app.update();
    ASSERT_EQ(world.get<ComputedNode>(after)->x, 16);

    struct Step {
        const char* what;
        void (*change)(World&, Entity icon);
        bool laid_out;
        float after_x;
    };
    // The steps build on each other, so their order matters: the picture shows cell 1 from the
    // first step and cell 2 from the fourth, and the last step narrows the cell then shown.
    const Step steps[] = {
        {"another cell of the same size", [](World& w, Entity e) { w.get_mut<ImageNode>(e)->atlas->index = 1; }, false, 16},
        {"another tint", [](World& w, Entity e) { w.get_mut<ImageNode>(e)->color = render::Color{1, 0, 0, 1}; }, false, 16},
        {"the atlas's cells placed anew, sizes kept",
         [](World& w, Entity) {
             // This is the cell on show. It moves to 48 to 64 but stays 16 by 16, so the picture
             // changes and its size does not.
             auto& cells = w.resource_mut<render::AtlasLayouts>()->layouts[0].cells;
             cells[1] = {{48, 0}, {64, 16}};
         },
         false, 16},
        {"a wider cell", [](World& w, Entity e) { w.get_mut<ImageNode>(e)->atlas->index = 2; }, true, 32},
        {"the cell shown made narrower",
         [](World& w, Entity) { w.resource_mut<render::AtlasLayouts>()->layouts[0].cells[2] = {{32, 0}, {40, 16}}; },
         true, 8},
    };
    for (const Step& s : steps) {
        // The false y is a marker: layout would overwrite it, so if it is still there after the
        // update, no layout ran. Writing it must not itself cause one.
        ComputedNode stale = *world.get<ComputedNode>(after);
        stale.y = 999;
        world.insert(after, stale);
        s.change(world, icon);
        app.update();
        EXPECT_EQ(world.get<ComputedNode>(after)->y == 999, !s.laid_out) << s.what;
        EXPECT_EQ(world.get<ComputedNode>(after)->x, s.after_x) << s.what;
    }
}

}  // namespace
}  // namespace kestrova::engine::ui

namespace kestrova::engine::ui {
namespace {

// The spans are entities of their own, so adding, editing or removing one leaves the text node's
// own components as they were, and the text still has to be measured again.
TEST(UiPlugin, AddingOrEditingASpanLaysTheTextOutAgain) {
    App app;
    app.add_plugin(plugin);
    World& world = app.world();
    auto font = world.resource_mut<text::Fonts>()->add(embedded::test_font_sans());
    ASSERT_TRUE(font.has_value());
    Node root;
    root.align_items = AlignItems::Start;
    const Entity r = world.spawn(root);
    const Entity t = world.spawn(Node{}, text::Text{"Ana"}, text::TextFont{*font, 10});
    world.set_parent(t, r);
    app.update();
    // Kept as a plain number, since the updates below write new widths into the same component.
    const float plain = world.get<ComputedNode>(t)->width;
    const Entity caret = world.spawn(text::TextSpan{"_"});
    world.set_parent(caret, t);
    app.update();
    const float with_caret = world.get<ComputedNode>(t)->width;
    EXPECT_GT(with_caret, plain);
    world.get_mut<text::TextSpan>(caret)->value = "___";
    app.update();
    EXPECT_GT(world.get<ComputedNode>(t)->width, with_caret);
    world.despawn(caret);
    app.update();
    // With the span gone, the width must return to exactly what it was, with nothing left over
    // from the longer text.
    EXPECT_EQ(world.get<ComputedNode>(t)->width, plain);
}

TEST(UiPlugin, LaysOutAgainOnlyWhenSomethingChanged) {
    App app;
    app.add_plugin(plugin);
    World& world = app.world();
    Node row;
    row.width = px(300);
    row.height = px(40);
    const Entity r = world.spawn(row);
    Node cell;
    cell.flex_grow = 1;
    const Entity a = world.spawn(cell);
    const Entity b = world.spawn(cell);
    world.set_parent(a, r);
    world.set_parent(b, r);
    app.update();
    // Two cells that grow equally share the 300 of the row.
    EXPECT_EQ(world.get<ComputedNode>(a)->width, 150);

    // A still frame does no layout: a value written by hand stays.
    ComputedNode marked = *world.get<ComputedNode>(a);
    marked.x = 999;
    world.insert(a, marked);
    app.update();
    EXPECT_EQ(world.get<ComputedNode>(a)->x, 999);

    struct Step {
        const char* what;
        void (*change)(World&, Entity r, Entity a, Entity b);
        float a_width;
    };
    // Each step starts from the state the one before left. Growing 1 to 2 gives the first cell 300
    // / 3 = 100, hiding the second keeps its space, despawning it frees all 300, and a UI scale of
    // 2 doubles that to 600.
    const Step steps[] = {
        {"a style changed", [](World& w, Entity, Entity, Entity b) { w.get_mut<Node>(b)->flex_grow = 2; }, 100},
        {"a component added", [](World& w, Entity, Entity, Entity b) { w.insert(b, render::Visibility::Hidden); }, 100},
        {"a component removed", [](World& w, Entity, Entity, Entity b) { w.remove<render::Visibility>(b); }, 100},
        {"a child despawned", [](World& w, Entity, Entity, Entity b) { w.despawn(b); }, 300},
        {"the UI scale changed", [](World& w, Entity, Entity, Entity) { w.resource_mut<UiScale>()->scale = 2; }, 600},
    };
    for (const Step& s : steps) {
        // The width stays at 100 through three steps, so it could not show that layout ran. The
        // false x does, because the first cell belongs at 0 and a new layout has to put it back
        // there.
        ComputedNode stale = *world.get<ComputedNode>(a);
        stale.x = 999;
        world.insert(a, stale);
        s.change(world, r, a, b);
        app.update();
        EXPECT_EQ(world.get<ComputedNode>(a)->x, 0) << s.what;
        EXPECT_EQ(world.get<ComputedNode>(a)->width, s.a_width) << s.what;
    }
}

}  // namespace
}  // namespace kestrova::engine::ui
