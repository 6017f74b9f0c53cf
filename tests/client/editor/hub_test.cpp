// The hub's texts, its widgets, the navigation buttons and glow card of the
// kit, and the hub frame's metrics and header row, under a bare root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "client/editor/acts.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/render/transform.hpp"
#include "support/scoped_switches.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace ui = kestrova::client::ui;
using namespace kestrova::client::editor;
using client::Lang;

// The touch layout is process-wide: every test leaves it off.
struct TouchLayout {
    // The destructor writes false instead of putting back what was set before, so two of these
    // must not overlap: the end of the inner one would also switch the layout off for the outer
    // one.
    explicit TouchLayout(bool on) { ui::set_touch_layout(on); }
    ~TouchLayout() { ui::set_touch_layout(false); }
};

// The sizes at the end depend on order. The first two are read with the touch layout off, and the
// guard made after them holds to the end of the test, so a check of the normal sizes belongs above
// it.
TEST(HubTexts, LanguagesKeysAndTheLargeTextRule) {
    using hub::EditorText;
    // Keys are made from plain numbers so that the test can walk the table by index and also ask
    // for one outside it, such as 188, which must give an empty text.
    const auto key = [](int k) { return static_cast<EditorText>(k); };
    // A language number without a name of its own, such as 255, reads as Spanish instead of
    // failing. The number is cast to int for the message because a std::uint8_t would be printed
    // as a character.
    for (const std::uint8_t lang : {2, 3, 255})
        EXPECT_EQ(hub::editor_text(static_cast<Lang>(lang), EditorText::Challenge), "Desafío") << int(lang);
    EXPECT_EQ(hub::editor_text(Lang::Pt, EditorText::MusicKelmitMother), "Mãe-Kelmita");
    EXPECT_EQ(hub::editor_text(Lang::En, EditorText::MusicKelmitMother), "Kelmit Mother");
    EXPECT_EQ(hub::editor_text(Lang::Es, EditorText::MusicKelmitMother), "Madre Kelmita");
    EXPECT_EQ(hub::editor_text(Lang::En, EditorText::UntitledMap), "Untitled map");
    EXPECT_EQ(hub::editor_text(Lang::En, key(188)), "") << "past the table";
    for (int k = 0; k < hub::kEditorTextCount; ++k)
        for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es})
            EXPECT_FALSE(hub::editor_text(lang, key(k)).empty()) << k << "/" << int(lang);
    // These texts are patterns whose "{}" is filled in later. A translation that lost the mark
    // would still pass the check for empty texts above, so it is looked for in each language.
    for (const EditorText k :
         {EditorText::GasRule, EditorText::WaveRule, EditorText::EnemyRule, EditorText::TrappedRule})
        for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es})
            EXPECT_NE(hub::editor_text(lang, k).find("{}"), std::string_view::npos) << int(k);

    EXPECT_EQ(hub::hub_text_size(10.5f), 10.5f);
    EXPECT_EQ(hub::hub_text_size(10), 10);
    const TouchLayout touch(true);
    // On touch the pairs fit one rule: add 1.5, but stop at 12, never go under 7 and never shrink
    // what was asked. So 10 gives 11.5, 11 would give 12.5 and stops at 12, 5 would give 6.5 and
    // is raised to 7, and 14 is already above the cap and stays.
    const std::pair<float, float> sizes[] = {{10.5f, 12}, {10, 11.5f}, {6, 7.5f}, {11, 12}, {14, 14}, {5, 7}};
    for (const auto& [asked, drawn] : sizes) EXPECT_EQ(hub::hub_text_size(asked), drawn) << asked;
}

class HubWidgets : public widget_test::WidgetWorld {
protected:
    engine::Entity made;
    // Builds one widget and gives back its entity. The fill function must return something with an
    // id(); the id passes through the member because the lambda handed to build() returns nothing.
    // Each call overwrites the member, but the caller holds its own copy, so earlier widgets can
    // still be compared.
    template <typename F>
    engine::Entity one(F&& fill) {
        build([&](engine::ChildSpawner& p) { made = fill(p).id(); });
        return made;
    }
    // Reads the atlas index of the first child, so it works only for widgets that spawn their
    // frame image before the icon or label. Without an image or an atlas it gives ~0u, and the
    // comparison fails instead of following a null pointer.
    std::uint32_t frame_index(engine::Entity e) {
        const auto* image = world.get<eui::ImageNode>(kids(e).at(0));
        return image && image->atlas ? image->atlas->index : ~0u;
    }
    // Expected frames are looked up through the sprite table too, so the tests name sprite ids and
    // do not depend on where a sprite lies in its atlas.
    static std::uint32_t sprite(client::sprites::SpriteId id) { return client::sprites::resolve_sprite(id).index; }
    // Searches depth first in child order and stops at the first entity that has a Text, which on
    // a button is its label. A Text without a color ends that branch with null, as does a tree
    // without text.
    const engine::text::TextColor* text_color(engine::Entity e) {
        if (world.has<engine::text::Text>(e)) return world.get<engine::text::TextColor>(e);
        for (const engine::Entity k : kids(e))
            if (const auto* c = text_color(k)) return c;
        return nullptr;
    }
    // The same walk as text_color, for the font: the size checked in the touch test is the one on
    // the label itself, not on the button around it.
    const engine::text::TextFont* text_font(engine::Entity e) {
        if (world.has<engine::text::Text>(e)) return world.get<engine::text::TextFont>(e);
        for (const engine::Entity k : kids(e))
            if (const auto* f = text_font(k)) return f;
        return nullptr;
    }
    icons::Icons icon_set;
};

// Two hundred wide letters are far more than 40 px can hold, so both boxes have to cut. The first
// cuts a single line at its side; the second wraps and cuts below its last allowed line.
TEST_F(HubWidgets, HubTextBoxesCutAtTheirEdgesOrAfterTheirLines) {
    const engine::Entity one_line = one([&](engine::ChildSpawner& p) {
        return hub::spawn_hub_text(p, std::string(200, 'W'), 8, ui::colors::kWhite, 40);
    });
    EXPECT_EQ(widget_test::px(node(one_line).width), 40);
    EXPECT_TRUE(node(one_line).overflow.clips());
    EXPECT_EQ(node(one_line).max_height, eui::Val::automatic()) << "one line is cut at the side, not below";
    const auto* layout = world.get<engine::text::TextLayoutSettings>(only_child(one_line));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->linebreak, engine::text::LineBreak::NoWrap);

    const engine::Entity two = one([&](engine::ChildSpawner& p) {
        return hub::spawn_hub_text_marked(p, std::string(200, 'w'), 8, ui::colors::kWhite, 40, 2);
    });
    // The limit works out as two lines of 8 px text at 1.3 times the size each: 2 * 8 * 1.3 =
    // 20.8. That number has no exact float, hence the tolerance.
    EXPECT_NEAR(widget_test::px(node(two).max_height), 20.8f, 1e-4);
    EXPECT_EQ(widget_test::px(node(only_child(two)).width), 40) << "the text wraps at the box";
    EXPECT_EQ(world.get<engine::text::TextLayoutSettings>(only_child(two))->linebreak,
              engine::text::LineBreak::WordBoundary);
    EXPECT_TRUE(world.has<eui::Pickable>(two));
}

TEST_F(HubWidgets, IconButtonsBadgesAndTableIcons) {
    // The editor has to be a resource before a button is activated, since the checks below read
    // the hub tab from it.
    world.insert_resource(Editor{});
    // A button given no action is inert: it gets no Nav, so it cannot take the focus, and its icon
    // and label are dimmed to 0.45.
    const engine::Entity off = one([&](engine::ChildSpawner& p) {
        return hub::spawn_icon_button(p, assets, icon_set, 60, 14, 8, "Play", 0, std::nullopt, ui::colors::kWhite);
    });
    EXPECT_FALSE(world.has<hub_nav::Nav>(off));
    const auto parts = kids(off);  // frame, icon, label
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NEAR(world.get<eui::ImageNode>(parts[1])->color.a, 0.45f, 1e-6);
    EXPECT_NEAR(text_color(off)->color.a, 0.45f, 1e-6);
    // Activating the inert button must change nothing. MyMaps is the tab a fresh Editor starts on,
    // so finding it again shows that no action ran.
    world.trigger(off, eui::Activate{});
    world.apply_commands();
    EXPECT_EQ(world.resource<Editor>().hub_tab, HubTab::MyMaps);

    // With kNoIcon the icon node is left out altogether instead of being spawned empty. That is
    // why there are two children here against three above, and why the label can be centered.
    const engine::Entity bare = one([&](engine::ChildSpawner& p) {
        return hub::spawn_icon_button(p, assets, icon_set, 60, 14, hub::kNoIcon, "Open", 0,
                                      EditorAction{action::SetHubTab{HubTab::Create}}, ui::colors::kWhite);
    });
    EXPECT_EQ(kids(bare).size(), 2u) << "frame and label only";
    EXPECT_EQ(node(bare).justify_content, eui::JustifyContent::Center);

    // Builds one badge and returns all the texts under it, so comparing with a list of one also
    // proves that nothing else is written. The type 255 is no known map type and shows "?" in each
    // language.
    const auto badge = [&](Lang lang, std::uint8_t type) {
        const engine::Entity root = build([&](engine::ChildSpawner& p) { hub::spawn_map_type_badge(p, lang, type, true); });
        return texts(root);
    };
    for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es})
        EXPECT_EQ(badge(lang, 255), std::vector<std::string>{"?"});
    EXPECT_EQ(badge(Lang::Es, 1), std::vector<std::string>{"Desafío"});
    EXPECT_EQ(badge(Lang::Pt, 2), std::vector<std::string>{"Battle Royale"});

    // Measures the icon through the last child of the button, which relies on the icon being
    // spawned after the frame.
    const auto icon_side = [&](float w, float h) {
        const engine::Entity b = one([&](engine::ChildSpawner& p) {
            return hub::spawn_table_icon(p, assets, icon_set, w, h, 32, false, std::nullopt);
        });
        return widget_test::px(node(kids(b).back()).width);
    };
    // The two widths sit on either side of a step: at 22 the icon is 18 px, and one pixel less
    // halves it to 9. The height is the same in both, so only the width decides.
    EXPECT_EQ(icon_side(22, 40), 18);
    EXPECT_EQ(icon_side(21, 40), 9);
    // An icon the table lacks keeps its size and the plain image.
    const engine::Entity missing = one([&](engine::ChildSpawner& p) {
        return hub::spawn_icon_node(p, icon_set, 200, 12, ui::colors::kWhite);
    });
    EXPECT_EQ(widget_test::px(node(missing).width), 12);
    EXPECT_EQ(world.get<eui::ImageNode>(missing)->image, engine::render::ImageId{});
}

TEST_F(HubWidgets, AMapPictureShowsWholeInABoxTooLowForIt) {
    hub::PreviewPicture picture;
    picture.kind = hub::PreviewPicture::MapPicture;
    // The box, and the picture inside its 1 px rim (the box's border and
    // the picture's frame take 2 more on each axis).
    const struct {
        // The space for the picture is each side less 4, and the picture is 136 by 120 at most. A
        // box of 143 by 87 leaves 139 by 83: the height is short, so both sides scale by 83/120
        // and the width becomes about 94.1. A box 100 wide leaves 96, and the height becomes 120 *
        // 96 / 136, about 84.7.
        float width, height;
        float shown_width, shown_height;
    } cases[] = {
        {142, 126, 136, 120},               // room enough: the fixed size
        {143, 87, 136 * 83 / 120.0f, 83},   // a low window's Create card: smaller, whole
        {100, 126, 96, 120 * 96 / 136.0f},  // narrow
    };
    for (const auto& c : cases) {
        const engine::Entity root = build(
            [&](engine::ChildSpawner& p) { hub::spawn_preview_box(p, c.width, c.height, 255, picture); });
        // Declared inside the loop so that a case which shows no picture cannot pass with the node
        // of the one before. The image is expected exactly three levels down: box, frame, image.
        std::optional<eui::Node> shown;
        for (const engine::Entity box : kids(root))
            for (const engine::Entity frame : kids(box))
                for (const engine::Entity image : kids(frame))
                    if (world.has<eui::ImageNode>(image)) shown = node(image);
        ASSERT_TRUE(shown) << c.width << "x" << c.height;
        EXPECT_NEAR(widget_test::px(shown->width), c.shown_width, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(widget_test::px(shown->height), c.shown_height, 0.01f) << c.width << "x" << c.height;
    }
}

TEST_F(HubWidgets, NavButtonsInertOrCheckedAndTheTouchFontRule) {
    world.insert_resource(Editor{});
    const engine::render::Color red = engine::render::srgb(0.9f, 0.2f, 0.2f);
    // The chip is taken as the only child of a fresh root, so this also fails if the call spawns
    // anything beside it.
    const auto chip = [&](ui::NavButtonSpec nav) {
        const engine::Entity root = build([&](engine::ChildSpawner& p) { ui::spawn_filter_chip(p, assets, nav, red); });
        return only_child(root);
    };
    // Without an action the chip gets a frame of its own, no Nav and a label at 0.3 alpha. Of the
    // two flags at the end of the spec, the first says checked and the second asks for the gold
    // outline.
    const engine::Entity inert_chip = chip({"Hard", std::nullopt, 6.5f, 13, false, false});
    EXPECT_EQ(frame_index(inert_chip), sprite(2470));
    EXPECT_FALSE(world.has<hub_nav::Nav>(inert_chip));
    EXPECT_NEAR(text_color(inert_chip)->color.a, 0.3f, 1e-6);

    const EditorAction act{action::SetHubTab{HubTab::Explore}};
    const engine::Entity checked = chip({"Hard", act, 6.5f, 13, true, true});
    // The order of the children matters to the checks below: the colored pill must come after the
    // frame and before the label, so that the white text is drawn over it.
    const auto parts = kids(checked);  // frame, pill, label
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(world.get<eui::ImageNode>(parts[1])->atlas->index, sprite(140));
    EXPECT_EQ(world.get<eui::ImageNode>(parts[1])->color, ui::with_alpha(red, 0.85f));
    EXPECT_EQ(text_color(checked)->color, ui::colors::kWhite);
    EXPECT_EQ(world.get<eui::BorderColor>(checked)->color, ui::nav_gold()) << "outlined";
    const engine::Entity unchecked = chip({"Hard", act, 6.5f, 13, false, false});
    // An unchecked chip keeps its color in the label instead: half way between the chip's red and
    // a pale tone, then 0.85 alpha. The expected value goes through the same color helpers, so it
    // can be compared exactly.
    EXPECT_EQ(text_color(unchecked)->color,
              ui::with_alpha(ui::mix_srgb(red, engine::render::srgb(0.9254902f, 0.9490196f, 0.9882353f), 0.5f), 0.85f));

    const auto labelled = [&](ui::NavButtonSpec nav) {
        return one([&](engine::ChildSpawner& p) { return ui::spawn_labeled_nav_button(p, assets, nav); });
    };
    // The checked flag is set here on purpose: a missing action outranks it. The button shows the
    // inert frame 2467, while the same flag with an action gives 139 and without the flag 138.
    const engine::Entity inert = labelled({"Easy", std::nullopt, 6.5f, 14, true, false});
    EXPECT_EQ(frame_index(inert), sprite(2467));
    EXPECT_FALSE(world.has<eui::Button>(inert));
    EXPECT_NEAR(text_color(inert)->color.a, 0.4f, 1e-6);
    EXPECT_EQ(frame_index(labelled({"Easy", act, 6.5f, 14, true, false})), sprite(139));
    EXPECT_EQ(frame_index(labelled({"Easy", act, 6.5f, 14, false, false})), sprite(138));

    // From here to the end of the test the layout is touch, so the sprite checks come first.
    // Labels grow as the hub's texts do: 6.5 + 1.5 = 8, 5 is raised to 7, 11 stops at 12 and 14
    // stays.
    const TouchLayout touch(true);
    const std::pair<float, float> sizes[] = {{6.5f, 8}, {5, 7}, {11, 12}, {14, 14}};
    for (const auto& [asked, drawn] : sizes)
        EXPECT_EQ(text_font(labelled({"Easy", act, asked, 14, false, false}))->size, drawn) << asked;
}

TEST_F(HubWidgets, AnActivationRunsItsActionOnce) {
    // What one step of the seed gives, in a world of its own; the seed
    // switch keeps both steps off the clock.
    kestrova::testing::ScopedSwitches seed;
    seed.set("KESTROVA_SEED", "7");
    // The reference world gets the action by a direct call, with no button between. Its seed is
    // then what exactly one step must give.
    engine::World once;
    once.insert_resource(Editor{});
    apply_editor_action(once, action::RerollSeed{});
    world.insert_resource(Editor{});
    const engine::Entity b = one([&](engine::ChildSpawner& p) {
        return ui::spawn_labeled_nav_button(p, assets, {"Roll", EditorAction{action::RerollSeed{}}, 6.5f, 14, false, false});
    });
    world.trigger(b, eui::Activate{});
    world.apply_commands();
    // Checked first because the comparison after it would prove nothing if a step left the seed as
    // it was: no run, one run and two runs would all look alike.
    EXPECT_NE(once.resource<Editor>().base_seed, Editor{}.base_seed);
    EXPECT_EQ(world.resource<Editor>().base_seed, once.resource<Editor>().base_seed) << "one step, not two";
}

TEST_F(HubWidgets, GlowCardsLiftPulseAndLightWhileHovered) {
    world.insert_resource(Editor{});
    const EditorAction act{action::SetHubTab{HubTab::Create}};
    eui::Node n;
    n.width = eui::px(60);
    // The two cards differ only in the selected flag, so each difference below comes from it: the
    // selected card is moved up by 2, has the other frame sprite, and its first child pulses.
    const engine::Entity on = one([&](engine::ChildSpawner& p) { return ui::spawn_glow_card(p, assets, n, true, act); });
    const engine::Entity off = one([&](engine::ChildSpawner& p) { return ui::spawn_glow_card(p, assets, n, false, act); });
    EXPECT_EQ(world.get<eui::UiTransform>(on)->translation[1], -2);
    EXPECT_EQ(world.get<eui::UiTransform>(off)->translation[1], 0);
    EXPECT_EQ(frame_index(on), sprite(2469));
    EXPECT_EQ(frame_index(off), sprite(2468));
    EXPECT_TRUE(world.has<ui::Pulse>(kids(on)[0]));
    EXPECT_FALSE(world.has<ui::Pulse>(kids(off)[0]));
    EXPECT_TRUE(world.has<hub_nav::NoRing>(on));
    EXPECT_EQ(world.get<hub_nav::Nav>(on)->action, act);

    // The unselected card is used for the hover, and its outline is the second child, after the
    // frame. The outline exists from the start and is only shown and hidden, so the entity stays
    // valid through both events.
    const engine::Entity glow = kids(off)[1];
    ASSERT_TRUE(world.has<ui::Glow>(glow));
    EXPECT_TRUE(world.has<eui::Pickable>(glow));
    // A lambda and not a stored value, so that each check reads the component again after the
    // triggers have been applied.
    const auto hidden = [&] { return *world.get<engine::render::Visibility>(glow) == engine::render::Visibility::Hidden; };
    EXPECT_TRUE(hidden()) << "no outline before a hover";
    world.trigger(off, eui::PointerOver{});
    world.apply_commands();
    EXPECT_FALSE(hidden());
    world.trigger(off, eui::PointerOut{});
    world.apply_commands();
    EXPECT_TRUE(hidden());
}

TEST(HubFrame, LayoutTable) {
    struct Case {
        // The content is the window less a margin on both sides, at most 560, and is centered: 400
        // gives 388 with 6 on the left, 2400 gives 560 with (2400 - 560) / 2 = 920. A narrow
        // window uses margins of 5: 360 gives 350.
        float w, h;
        bool touch;
        bool narrow;
        float content, left, grid;
        std::uint32_t columns;
        float card;
    };
    // The rows for 399 and 400 pin the switch to the narrow layout. Above it the grid gives up 158
    // of the content (560 - 158 = 402, 388 - 158 = 230); below it the grid has the full width. The
    // last row shows that two columns remain even at 20 px, with the card width going down to -1
    // unclamped.
    const Case cases[] = {
        {800, 450, false, false, 560, 120, 402, 5, 76},
        {360, 450, false, true, 350, 5, 350, 4, 83},
        {399, 450, false, true, 389, 5, 389, 4, 92},
        {400, 450, false, false, 388, 6, 230, 3, 72},
        {2400, 900, false, false, 560, 920, 402, 5, 76},
        {120, 300, false, true, 110, 5, 110, 2, 50},
        {20, 300, true, true, 10, 5, 10, 2, -1},
    };
    for (const Case& c : cases) {
        const hub::HubLayout l = hub::hub_layout(c.w, c.h, c.touch);
        const std::string at = std::to_string(int(c.w));
        EXPECT_EQ(l.narrow, c.narrow) << at;
        EXPECT_EQ(l.content_width, c.content) << at;
        EXPECT_EQ(l.left, c.left) << at;
        EXPECT_EQ(l.grid_width, c.grid) << at;
        EXPECT_EQ(l.columns, c.columns) << at;
        EXPECT_EQ(l.grid_card_width, c.card) << at;
        EXPECT_LE(l.content_width, 560) << at;
    }
    const hub::HubLayout wide = hub::hub_layout(800, 450, false);
    EXPECT_EQ(hub::tab_button_width(wide, 2), 86) << "Create: on content_width, capped";
    EXPECT_EQ(hub::tab_button_width(wide, 0), 86);
    // A window of 420 has a content of 408, still enough for three tabs at the cap of 86. On the
    // grid width of 250 the cap no longer fits, and three tabs of 81 take 243 of it.
    const hub::HubLayout small = hub::hub_layout(420, 300, false);
    EXPECT_EQ(hub::tab_button_width(small, 2), 86);
    EXPECT_EQ(hub::tab_button_width(small, 1), 81) << "My maps: on grid_width (408 - 158 = 250)";
    const hub::HubLayout touch = hub::hub_layout(800, 450, true);
    EXPECT_EQ(hub::tab_button_width(touch, 2), 100);
    EXPECT_EQ(touch.card_height, 92);
    EXPECT_EQ(touch.body_bottom, 435);
    // The numbers read as left, top, right and bottom. In the wide layout the header is a box of
    // 280 that ends 5 px before the right edge; in the narrow one it is a row of its own across
    // the content, from 5 to 355.
    EXPECT_EQ(hub::explore_header_rect(wide), (hub::Rect{515, 5, 795, 23}));
    EXPECT_EQ(hub::explore_header_rect(hub::hub_layout(360, 450, false)), (hub::Rect{5, 65, 355, 78}));

    client::settings::MapsView view;
    EXPECT_EQ(hub::active_filter_count(view), 0);
    view.kind = "arena";
    view.tags = {"x"};
    view.unplayed = true;
    EXPECT_EQ(hub::active_filter_count(view), 3);
}

class HubHeader : public HubWidgets {
protected:
    // Builds the hub anew and returns its texts. The defaults are filled in first, so what the
    // callback sets wins. The context points at the fixture's members, so a test changes editor,
    // entry or frame between calls and the next call shows it.
    std::vector<std::string> header(const std::function<void(panels::PanelContext&)>& set) {
        panels::PanelContext c;
        c.text_entry = &entry;
        c.assets = &assets;
        c.icons = &icon_set;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = Lang::Pt;
        set(c);
        // The previous hub has to go first, because community_button searches the whole world and
        // could otherwise return a button of an earlier build. On the first call there is no root
        // to remove.
        if (root != engine::Entity{}) {
            world.commands().despawn(root);
            world.apply_commands();
        }
        root = build([&](engine::ChildSpawner& p) { hub::build_level_hub(p, c, drafts, 0); });
        return texts(root);
    }
    bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // The button carrying `code` of the community actions, if any.
    engine::Entity community_button(std::uint8_t code) {
        // Stays the empty entity when no button carries the code, which the tests use to prove a
        // button absent. If several did, the last one visited would be returned.
        engine::Entity found{};
        world.query<const hub_nav::Nav>().each([&](engine::Entity e, const hub_nav::Nav& nav) {
            if (const auto* c = std::get_if<action::Community>(&nav.action); c && c->command.code == code) found = e;
        });
        return found;
    }
    // Empty means that no text is being typed. The context holds its address, so setting or
    // resetting it takes effect at the next header() call.
    std::optional<client::text_input::TextEdit> entry;
    view::Frame frame;
    Editor editor;
    Drafts drafts;
    engine::Entity root;
};

TEST_F(HubHeader, SearchFieldClearButtonAndFilters) {
    world.insert_resource(Editor{});
    frame.width = 800;
    frame.height = 450;
    editor.hub_tab = HubTab::Explore;
    auto shown = header([](panels::PanelContext&) {});
    EXPECT_TRUE(has(shown, "Nome, @autor ou código"));
    EXPECT_TRUE(has(shown, "Filtros"));
    EXPECT_EQ(community_button(14), engine::Entity{}) << "no clear button on an empty search";
    EXPECT_EQ(frame_index(community_button(2)), sprite(138));

    // The search is not trimmed: two spaces count as text, so the clear button, code 14, appears.
    // One active filter adds the count to the label and gives the filter button its checked frame,
    // 139.
    shown = header([](panels::PanelContext& c) { c.search = "  "; c.active_filters = 1; });
    EXPECT_NE(community_button(14), engine::Entity{}) << "spaces are a search";
    EXPECT_TRUE(has(shown, "Filtros (1)"));
    EXPECT_EQ(frame_index(community_button(2)), sprite(139));

    // An open sheet lights the filter button too, though no filter is active. The label therefore
    // stays without a number.
    shown = header([](panels::PanelContext& c) { c.filter_sheet_open = true; c.lang = Lang::Es; });
    EXPECT_TRUE(has(shown, "Filtros"));
    EXPECT_TRUE(has(shown, "Nombre, @autor o código"));
    EXPECT_EQ(frame_index(community_button(2)), sprite(139));

    // While the search field is being edited, the buffer is shown with "_" as its caret in a text
    // of its own, and the field, code 13, gets the gold border. The entry must name LevelSearch to
    // belong to this field.
    entry = client::text_input::TextEdit{};
    entry->field = client::text_input::TextField::LevelSearch;
    entry->buffer = "cav";
    shown = header([](panels::PanelContext& c) { c.lang = Lang::En; });
    EXPECT_TRUE(has(shown, "cav"));
    EXPECT_TRUE(has(shown, "_"));
    EXPECT_EQ(world.get<eui::BorderColor>(community_button(13))->color, ui::nav_gold());

    // The filters belong to Explore only. The labels of the tabs must still be there on Create,
    // which shows that the header was built and only its Explore part left out.
    editor.hub_tab = HubTab::Create;
    entry.reset();
    shown = header([](panels::PanelContext&) {});
    EXPECT_FALSE(has(shown, "Filtros"));
    EXPECT_TRUE(has(shown, "Criar"));
    EXPECT_TRUE(has(shown, "Meus mapas"));
}

}  // namespace
