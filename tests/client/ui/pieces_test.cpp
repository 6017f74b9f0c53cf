// The small widgets: captions, the section heading, icons and badges, the
// level meter, the shadow tag and the sparkles.
#include <gtest/gtest.h>

#include <cmath>

#include "client/input/input.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/sizes.hpp"
#include "engine/render/transform.hpp"
#include "widget_test_support.hpp"

namespace menu = kestrova::client::menu;
namespace input = kestrova::client::input;
namespace sprites = kestrova::client::sprites;
using namespace widget_test;

namespace {

class Pieces : public WidgetWorld {
  protected:
    void TearDown() override { ui::set_touch_layout(false); }
    // False for an entity without an image as well as for one with another sprite, so a missing
    // node fails the check instead of crashing it.
    bool shows(engine::Entity e, sprites::SpriteId id) {
        const auto* image = world.get<eui::ImageNode>(e);
        return image && !sprites::node_sprite_differs(*image, id);
    }
    // Gives the side of a square node and -1 for any other, so one comparison checks both the
    // shape and the size.
    float side(engine::Entity e) { return px(node(e).width) == px(node(e).height) ? px(node(e).width) : -1; }
};

TEST_F(Pieces, FittedTitleTakesABackdropOnlyWhenTooLong) {
    // Twenty letters fit in 80 at size 6.5 but not in 79, which is four per letter. At size 8 they
    // need 96, or 4.8 each. The limit itself still fits.
    const std::string twenty(20, 'a');
    EXPECT_TRUE(ui::title_fits(twenty, 6.5f, 80));
    EXPECT_FALSE(ui::title_fits(twenty, 6.5f, 79));
    EXPECT_TRUE(ui::title_fits(twenty, 8, 96));
    EXPECT_FALSE(ui::title_fits(twenty, 8, 95));
    EXPECT_TRUE(ui::title_fits("", 6.5f, 0));
    // Characters count once whatever their byte length.
    EXPECT_TRUE(ui::title_fits("ããããããããããããããããããããã" + std::string(), 6.5f, 84));
    // These letters take two bytes each in UTF-8. They need 84 at four per letter, and would need
    // twice that if bytes were counted.
    EXPECT_FALSE(ui::title_fits("ããããããããããããããããããããã", 6.5f, 83));

    const auto transparent = engine::render::linear(0, 0, 0, 0);
    // The same title and the same width of 80 give both outcomes. With keys it is drawn at 6.5,
    // needs 80 and fits, so its background stays transparent. On touch it is drawn at 8, needs 96,
    // and so gets a backdrop and a padding of 2.
    for (const bool touch : {false, true}) {
        ui::set_touch_layout(touch);
        const auto root = build([&](engine::ChildSpawner& p) {
            ui::spawn_fitted_title(p, {10, 80, 20, 100}, twenty, ui::gain_color());
        });
        const auto caption = only_child(root);
        const eui::Node& n = node(caption);
        EXPECT_EQ(px(n.left), 10);
        // The 100 given as the last number of the rectangle, less 31.
        EXPECT_EQ(px(n.bottom), 69);  // its bottom edge 31 below the top
        EXPECT_EQ(world.get<eui::BackgroundColor>(caption)->color == transparent, !touch) << touch;
        EXPECT_EQ(px(n.padding.top), touch ? 2 : 0);
        EXPECT_EQ(world.get<engine::text::TextFont>(only_child(caption))->size, touch ? 8 : 6.5f);
    }
}

TEST_F(Pieces, FramedPanelWithoutItsIconShowsAnAccentSquare) {
    const auto accent = engine::render::srgb(0.3f, 0.8f, 0.4f);
    const auto tab = only_child(build([&](engine::ChildSpawner& p) {
        ui::spawn_framed_panel(p, assets, {0, 90, 0, 40}, "Online", accent);
    }));
    // The accent edge is on the left side only.
    EXPECT_EQ(px(node(tab).border.left), 2);
    EXPECT_EQ(px(node(tab).border.right), 0);
    const auto parts = kids(tab);
    // The square takes the place of the icon, so the caption is the second child.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(world.get<eui::BackgroundColor>(parts[0])->color, accent);
    EXPECT_EQ(side(parts[0]), 7);
    EXPECT_EQ(text(parts[1]), "Online");
}

TEST_F(Pieces, SectionHeadingWithAndWithoutItsIcon) {
    // The two headings differ only in the assets pointer. Null leaves the icon out and the caption
    // moves from index 1 to 0, so the two are indexed differently below.
    const auto with = only_child(
        build([&](engine::ChildSpawner& p) { ui::spawn_labeled_row(p, &assets, 2474, "Som", 200); }));
    const auto without = only_child(
        build([&](engine::ChildSpawner& p) { ui::spawn_labeled_row(p, nullptr, 2474, "Som", 200); }));
    ASSERT_EQ(kids(with).size(), 3u);
    ASSERT_EQ(kids(without).size(), 2u);
    EXPECT_EQ(text(kids(without)[0]), "Som");
    const auto rule = kids(without)[1];
    // The line takes whatever width the caption leaves of the row's 200.
    EXPECT_EQ(node(rule).flex_grow, 1);
    EXPECT_EQ(px(node(rule).height), 1);
    EXPECT_EQ(px(node(with).width), 200);
    // A long caption stays on one line instead of wrapping and making the row taller.
    EXPECT_EQ(world.get<engine::text::TextLayoutSettings>(kids(with)[1])->linebreak,
              engine::text::LineBreak::NoWrap);
}

TEST_F(Pieces, IconsEmblemsAndBadges) {
    // A clan emblem clamps its symbol and backdrop to the eighth.
    const auto tile =
        only_child(build([&](engine::ChildSpawner& p) { ui::spawn_icon_tile(p, assets, 9, 200, 20); }));
    const auto layers = kids(tile);
    // Both 9 and 200 are past the range, and each still gives a sprite of its own set instead of
    // running on into unrelated ones.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(shows(layers[0], 10470));
    EXPECT_TRUE(shows(layers[1], 10462));
    EXPECT_EQ(side(layers[1]), 13);

    // The first three fields are what the badge is given. The other three are what it must show:
    // its number of children, the stars in the second child, and the side of the crest.
    struct Badge {
        std::uint8_t tier, stars;
        float scale;
        std::size_t parts, shown_stars;
        float crest;
    };
    // Tier 6 has no star row even when given 3 stars, and its crest is 32 per unit of scale, so 64
    // at scale 2. The other tiers use 24, so tier 4 at 1.5 gives 36. Five stars are cut to three,
    // and zero stars keep the row but leave it empty.
    const Badge badges[] = {
        {6, 3, 2, 1, 0, 64}, {2, 5, 1, 2, 3, 24}, {0, 0, 1, 2, 0, 24}, {4, 2, 1.5f, 2, 2, 36}};
    for (const Badge& b : badges) {
        const auto badge = only_child(build([&](engine::ChildSpawner& p) {
            ui::spawn_league_badge(p, assets, b.tier, b.stars, false, b.scale);
        }));
        const auto parts = kids(badge);
        ASSERT_EQ(parts.size(), b.parts) << int(b.tier);
        EXPECT_TRUE(shows(parts[0], 2388u + b.tier));
        EXPECT_EQ(side(parts[0]), b.crest);
        // The star row exists only in a badge of two parts, so the index is guarded.
        if (b.parts == 2) {
            EXPECT_EQ(kids(parts[1]).size(), b.shown_stars) << int(b.tier);
        }
    }

    // The gain icon turns white beside blue text, red beside red; anything
    // else, even the blue at another alpha, keeps its colour.
    auto half_blue = ui::gain_color();
    half_blue.a = 0.5f;
    const std::pair<engine::render::Color, engine::render::Color> tints[] = {
        {ui::gain_color(), engine::render::linear(1, 1, 1, 1)},
        {ui::loss_color(), engine::render::srgb(1, 0.48f, 0.48f)},
        {half_blue, half_blue}};
    for (const auto& [given, drawn] : tints) {
        const auto icon =
            only_child(build([&](engine::ChildSpawner& p) { ui::spawn_sprite_icon(p, assets, 7, given); }));
        EXPECT_EQ(world.get<eui::ImageNode>(icon)->color, drawn);
        EXPECT_TRUE(shows(icon, 10525));
    }
}

TEST_F(Pieces, PlayerFigureAnimatesWithRoomAndOtherwiseStandsStill) {
    // Each figure owns 68 sprites in a row. Figures 0 to 31 count from 148 and later ones from
    // 4963, starting again at zero: figure 99 is 99 - 32 = 67 steps in, at 9519. Numbers above 99
    // are held at 99, as 500 shows.
    EXPECT_EQ(ui::figure_first_sprite(0), 148u);
    EXPECT_EQ(ui::figure_first_sprite(31), 148u + 68 * 31);
    EXPECT_EQ(ui::figure_first_sprite(32), 4963u);
    EXPECT_EQ(ui::figure_first_sprite(99), 4963u + 68 * 67);
    EXPECT_EQ(ui::figure_first_sprite(500), 4963u + 68 * 67);
    EXPECT_EQ(ui::figure_portrait(3), 2327u);
    EXPECT_EQ(ui::figure_portrait(40), 9595u);

    const auto white = engine::render::linear(1, 1, 1, 1);
    // A room of exactly 44 is enough for the animated figure, and 43.9 below is not.
    const auto roomy =
        build([&](engine::ChildSpawner& p) { ui::spawn_player_figure(p, assets, 1, 44, white); });
    ASSERT_EQ(kids(roomy).size(), 2u);
    // The animation starts at 216, the first sprite of figure 1: 148 + 68.
    EXPECT_EQ(*world.get<kestrova::client::ui::UiAnim>(kids(roomy)[1]),
              (kestrova::client::ui::UiAnim{216, 8, 6.5f}));
    const auto tight =
        build([&](engine::ChildSpawner& p) { ui::spawn_player_figure(p, assets, 1, 43.9f, white); });
    // Too little room leaves a single still picture of 32.
    ASSERT_EQ(kids(tight).size(), 1u);
    EXPECT_EQ(side(kids(tight)[0]), 32);
}

TEST_F(Pieces, OptionPreviewArrowAndTouchText) {
    // The arrow grows with its plate but not in proportion: plates of 8, 12 and 20 hold arrows of
    // 5, 7 and 9.
    for (const auto& [size, arrow] : {std::pair{20.f, 9.f}, std::pair{8.f, 5.f}, std::pair{12.f, 7.f}}) {
        const auto plate = only_child(build([&](engine::ChildSpawner& p) {
            ui::spawn_option_preview(p, assets, ui::PreviewContent::arrow(90), size, 6, true);
        }));
        const auto parts = kids(plate);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(world.get<eui::ImageNode>(parts[0])->color,
                  engine::render::srgb(1, 212 / 255.0f, 76 / 255.0f));
        EXPECT_EQ(side(parts[1]), arrow) << size;
        // The arrow is asked for in degrees and the transform holds radians, so 90 becomes half of
        // pi. The comparison allows for float rounding.
        EXPECT_FLOAT_EQ(world.get<eui::UiTransform>(parts[1])->rotation, std::acos(-1.0f) / 2);
    }
    ui::set_touch_layout(true);
    // Touch adds 1.5 to the asked size, with 7 as the least and 12 as the most, but does not
    // shrink a larger text: 6 gives 7.5, 4 gives 7 instead of 5.5, 11 gives 12 instead of 12.5,
    // and 14 stays.
    for (const auto& [asked, drawn] :
         {std::pair{6.f, 7.5f}, std::pair{11.f, 12.f}, std::pair{14.f, 14.f}, std::pair{4.f, 7.f}}) {
        const auto plate = only_child(build([&](engine::ChildSpawner& p) {
            ui::spawn_option_preview(p, assets, ui::PreviewContent::of_text("x"), 14, asked, false);
        }));
        EXPECT_EQ(world.get<engine::text::TextFont>(kids(plate)[1])->size, drawn) << asked;
    }
}

TEST_F(Pieces, LevelMeterLightsTheBarsBelowTheLevel) {
    // The bars grow by one at every second step, as 3 + (i + 1) / 2 in whole numbers: bar 3 is 3 +
    // 2 = 5 high and bar 9 is 3 + 5 = 8.
    const float heights[] = {3, 4, 4, 5, 5, 6, 6, 7, 7, 8};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ui::meter_bar_height(i), heights[i]) << i;
    const auto gold = engine::render::srgb(1, 212 / 255.0f, 76 / 255.0f);
    const auto white = engine::render::linear(1, 1, 1, 1);
    const auto dark = engine::render::srgb(0.05f, 0.04f, 0.08f, 0.75f);
    struct Case {
        std::uint8_t level;
        bool highlighted;
        int lit;
    };
    // Bar i is lit when i is below the level, so level 5 lights bars 0 to 4. Level 200 lights all
    // ten and adds none. The last case shows that highlighting recolours the lit bars and leaves
    // the dark ones alone.
    for (const Case c : {Case{0, false, 0}, Case{5, false, 5}, Case{10, false, 10}, Case{200, false, 10},
                         Case{5, true, 5}}) {
        const auto meter = only_child(
            build([&](engine::ChildSpawner& p) { ui::spawn_level_meter(p, c.level, c.highlighted); }));
        // Bars of different heights stand on a common bottom line.
        EXPECT_EQ(node(meter).align_items, eui::AlignItems::End);
        const auto bars = kids(meter);
        ASSERT_EQ(bars.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(px(node(bars[i]).height), heights[i]);
            EXPECT_EQ(world.get<eui::BackgroundColor>(bars[i])->color,
                      i < c.lit ? (c.highlighted ? white : gold) : dark)
                << int(c.level) << " bar " << i;
        }
    }
}

TEST_F(Pieces, ShadowTagAndSparkles) {
    const auto tag = only_child(
        build([&](engine::ChildSpawner& p) { ui::spawn_shadow_tag(p, "-20%", ui::loss_color()); }));
    EXPECT_EQ(px(node(tag).left), 4);
    // A negative top lifts the tag above the upper edge of its parent.
    EXPECT_EQ(px(node(tag).top), -4);
    EXPECT_EQ(world.get<engine::text::TextFont>(only_child(tag))->size, 5);

    EXPECT_TRUE(kids(build([&](engine::ChildSpawner& p) { ui::spawn_twinkles(p, {}); })).empty());
    // The second point sits at the origin and the third has a fraction, which must reach the node
    // without rounding.
    const ui::SparklePoint points[] = {{10, 20}, {0, 0}, {5.5f, 3}};
    const auto sparkles = kids(build([&](engine::ChildSpawner& p) { ui::spawn_twinkles(p, points); }));
    // Two bars per point, spawned in pairs: the upright one at 2 * i and the level one at 2 * i +
    // 1.
    ASSERT_EQ(sparkles.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        const eui::Node& v = node(sparkles[2 * i]);
        const eui::Node& h = node(sparkles[2 * i + 1]);
        // Both bars cross at the centre pixel (x + 1, y + 1).
        EXPECT_EQ(std::tuple(px(v.left), px(v.top), px(v.width), px(v.height)),
                  std::tuple(points[i].x + 1, points[i].y, 1.f, 3.f));
        EXPECT_EQ(std::tuple(px(h.left), px(h.top), px(h.width), px(h.height)),
                  std::tuple(points[i].x, points[i].y + 1, 3.f, 1.f));
        // Each point is 2.1 further along than the one before, giving 0, 2.1 and 4.2, so the
        // sparkles are out of step with each other. The two bars of one cross share a phase and
        // stay together.
        const float phase = static_cast<float>(i) * 2.1f;
        EXPECT_EQ(world.get<kestrova::client::ui::Twinkle>(sparkles[2 * i])->phase, phase);
        EXPECT_EQ(world.get<kestrova::client::ui::Twinkle>(sparkles[2 * i + 1])->phase, phase);
    }
}

TEST_F(Pieces, GlowFollowsTheHoverAndLeavesAStillGlowAlone) {
    const auto card = world.spawn(eui::Node{});
    const auto glow =
        world.spawn(eui::Node{}, kestrova::client::ui::Glow{}, engine::render::Visibility::Hidden);
    // A hidden sibling without the Glow mark, to show that only marked children are switched.
    const auto other = world.spawn(eui::Node{}, engine::render::Visibility::Hidden);
    world.set_parent(glow, card);
    world.set_parent(other, card);
    kestrova::client::ui::set_glow_visible(world, card, true);
    // Inherited, not forced visible, so the glow still disappears along with a hidden parent.
    EXPECT_EQ(*world.get<engine::render::Visibility>(glow), engine::render::Visibility::Inherited);
    EXPECT_EQ(*world.get<engine::render::Visibility>(other), engine::render::Visibility::Hidden);
    kestrova::client::ui::set_glow_visible(world, card, false);
    EXPECT_EQ(*world.get<engine::render::Visibility>(glow), engine::render::Visibility::Hidden);
    // Already hidden: nothing is written, so nothing is marked changed.
    std::vector<bool> changed;
    // Change marks are judged against the system's own previous run, so the check has to run
    // inside a registered system. The first run still sees the earlier writes and reports true.
    // The second reports false only if set_glow_visible wrote nothing, since even writing the same
    // value would mark it.
    const auto id = world.register_system([&](engine::World& w) {
        kestrova::client::ui::set_glow_visible(w, card, false);
        changed.push_back(w.is_changed<engine::render::Visibility>(glow));
    });
    world.run_system(id);
    world.run_system(id);
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));
    kestrova::client::ui::set_glow_visible(world, engine::Entity{}, true);  // a gone card is ignored
}

}  // namespace
