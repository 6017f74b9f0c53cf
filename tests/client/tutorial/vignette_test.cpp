// The scene stage: its pools sized from the loop, items shown on them in
// order with the surplus left out, key chips as text or turned arrows, and
// the fixed scene time's values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "client/tutorial/vignette.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace tut = kestrova::client::tutorial;
namespace eui = kestrova::engine::ui;
using kestrova::client::input::InputKind;
using kestrova::engine::Entity;
using kestrova::engine::render::Visibility;
using tut::KeyCap;

// Sizes from scene_pool_sizes are held against what paint_scene yields at every quarter second of
// one loop, for kinds 0 to 7. An item that came and went between two samples would not be counted.
TEST(TutorialVignette, PoolsHoldTheMostItemsOfAnyMomentOfTheLoop) {
    tut::KeyHints keys;
    keys.caps = {KeyCap::text("W"), KeyCap::text("S"), KeyCap::text("A"),
                 KeyCap::text("D"), KeyCap::text("Space"), KeyCap::text("E")};
    for (std::uint8_t kind = 0; kind <= 7; ++kind) {
        // Only kind 6 gets a non-zero argument. The same value has to go to the sizes, the length
        // and the painting, or they would describe different scenes.
        const std::uint8_t arg = kind == 6 ? 8 : 0;
        const tut::PoolSizes sizes = tut::scene_pool_sizes(kind, arg, keys);
        for (float t = 0; t < tut::scene_length(kind, arg); t += 0.25f) {
            std::size_t images = 0;
            // Counts items by their place in the variant: alternatives 0 and 1 are the ones that
            // take an image node. Reordering the alternatives of SceneItem would change this count
            // without a compile error.
            for (const auto& item : tut::paint_scene(kind, arg, t, keys)) images += item.index() <= 1;
            EXPECT_LE(images, sizes.images) << int(kind) << " at " << t;
        }
        if (kind != 7) {
            EXPECT_GE(sizes.keys, 1u) << int(kind) << ": the scene lays dynamite with its key shown";
        }
    }
    // Only the device changes and the captions stay, so a key count of 0 can come from nothing but
    // the touch input.
    keys.device = InputKind::Touch;
    EXPECT_EQ(tut::scene_pool_sizes(0, 0, keys).keys, 0u) << "a touch page shows no key chips";
    EXPECT_EQ(tut::scene_pool_sizes(1, 0, keys).labels, 1u) << "one score rises at a time";
}

// The optionals are compared whole, so rejected text (nullopt) can't be mistaken for a parsed 0.
// One leading sign and an exponent are accepted; a leading space, a second sign or a trailing
// letter rejects the whole value.
TEST(TutorialVignette, TheFixedSceneTimeIsTheWholeValueAsANumber) {
    const struct {
        std::optional<std::string_view> value;
        std::optional<float> time;
    } cases[] = {
        {"3.5", 3.5f},   {"4", 4.0f},    {"-1", -1.0f}, {"+2.5", 2.5f},      {"1e1", 10.0f}, {"abc", std::nullopt},
        {"3.5s", std::nullopt},          {"", std::nullopt},                 {std::nullopt, std::nullopt},
        {" 3", std::nullopt},            {"--1", std::nullopt},              {"inf", INFINITY},
    };
    for (const auto& c : cases) EXPECT_EQ(tut::parse_scene_time(c.value), c.time) << (c.value ? *c.value : "(none)");
    // NaN is unequal even to itself, so it would fail as a row of the table above and is tested
    // with isnan instead.
    const auto nan = tut::parse_scene_time("nan");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

// Pools small enough to run out: two image nodes, one key group and one label. The group, images
// and label start Hidden, so a visible one must have been shown by show_scene.
struct Stage {
    kestrova::engine::World world;
    tut::Vignette v;
    Stage() {
        // Every expected position and size below carries this factor, such as x 10 becoming left
        // 20.
        v.scale = 2;
        for (int i = 0; i < 2; ++i)
            v.image_pool.push_back(world.spawn(eui::Node{}, eui::ImageNode{}, eui::BackgroundColor{}, Visibility::Hidden));
        tut::Vignette::KeyGroup k;
        k.group = world.spawn(eui::Node{}, Visibility::Hidden);
        k.backing = world.spawn(eui::Node{}, eui::ImageNode{});
        k.text = world.spawn(eui::Node{}, kestrova::engine::text::Text{});
        k.arrow = world.spawn(eui::Node{}, eui::ImageNode{}, eui::UiTransform{});
        v.key_pool.push_back(k);
        v.label_pool.push_back(world.spawn(eui::Node{}, kestrova::engine::text::Text{},
                                           kestrova::engine::text::TextColor{}, Visibility::Hidden));
    }
    // Dereferences without a check, so the entity must carry a Visibility. The tests ask it only
    // of image nodes, labels and key groups.
    bool shown(Entity e) { return *world.get<Visibility>(e) == Visibility::Inherited; }
    const eui::Node& node(Entity e) { return *world.get<eui::Node>(e); }
};

TEST(TutorialVignette, ItemsFillThePoolsInOrderAndWhatIsLeftIsHidden) {
    Stage s;
    tut::SceneSprite a;
    a.sprite = 148;
    a.x = 10;
    a.y = 4;
    tut::SceneRect bar{3, 5, 14, 4, {0.08f, 0.05f, 0.10f, 1}};
    tut::SceneSprite surplus = a;
    surplus.sprite = 51;
    // Three items want an image node and two want a key group, so the third image and the second
    // key press are the surplus.
    const std::vector<tut::SceneItem> items = {a, bar, surplus, tut::SceneKeyPress{true, 20, 10, KeyCap::arrow(90)},
                                               tut::SceneKeyPress{false, 30, 10, KeyCap::text("Space")},
                                               tut::SceneLabel{{1, 1, 1, 1}, 40, 20, "+1"}};
    tut::show_scene(s.world, s.v, items);
    EXPECT_TRUE(s.shown(s.v.image_pool[0]));
    EXPECT_EQ(s.node(s.v.image_pool[0]).left, eui::px(20));
    EXPECT_EQ(s.node(s.v.image_pool[0]).width, eui::px(32)) << "a miner is 16 units wide, at scale 2";
    EXPECT_EQ(s.node(s.v.image_pool[0]).height, eui::px(48));
    // 28 is the rectangle's width of 14 at scale 2. The surplus sprite has the miner's position
    // but another number, and must not replace the rectangle in the last node.
    EXPECT_EQ(s.node(s.v.image_pool[1]).width, eui::px(28)) << "the surplus sprite found no node";
    EXPECT_FALSE(s.world.get<eui::ImageNode>(s.v.image_pool[1])->image) << "a rectangle shows no picture";
    EXPECT_NE(s.world.get<eui::BackgroundColor>(s.v.image_pool[1])->color.a, 0);
    // The arrow key: laid out, turned a quarter, no text; pressed one unit lower.
    const auto& k = s.v.key_pool[0];
    // The key's x of 20 scales to 40 and the group starts 40 px left of it. The label below starts
    // 20 px left of its own scaled x, 40 * 2 - 20 = 60.
    EXPECT_EQ(s.node(k.group).left, eui::px(0));
    EXPECT_EQ(s.node(k.group).top, eui::px(14));
    EXPECT_EQ(s.node(k.arrow).display, eui::Display::Flex);
    // The cap gives its turn in degrees and the transform holds radians, so 90 becomes pi / 2,
    // within a small rounding margin.
    EXPECT_NEAR(s.world.get<eui::UiTransform>(k.arrow)->rotation, std::numbers::pi_v<float> / 2, 1e-5);
    EXPECT_EQ(s.world.get<kestrova::engine::text::Text>(k.text)->value, "");
    EXPECT_EQ(s.world.get<kestrova::engine::text::Text>(s.v.label_pool[0])->value, "+1");
    EXPECT_EQ(s.node(s.v.label_pool[0]).left, eui::px(60));

    // The text key next: its text, no arrow; then nothing at all hides every pool.
    tut::show_scene(s.world, s.v, {tut::SceneKeyPress{false, 30, 10, KeyCap::text("Space")}});
    EXPECT_EQ(s.world.get<kestrova::engine::text::Text>(k.text)->value, "Space");
    // The one key group now serves a text key after an arrow key. Its arrow has to be switched off
    // explicitly, or it would stay drawn over the text.
    EXPECT_EQ(s.node(k.arrow).display, eui::Display::None);
    EXPECT_EQ(s.node(k.group).top, eui::px(13));
    EXPECT_FALSE(s.shown(s.v.image_pool[0]));
    EXPECT_FALSE(s.shown(s.v.label_pool[0]));
    tut::show_scene(s.world, s.v, {});
    EXPECT_FALSE(s.shown(k.group));
}

}  // namespace
