// The stats card and the page header: what each shows for its record, in
// the keyboard and the touch layout, and the title's capitals.
#include "client/ui/header.hpp"

#include <gtest/gtest.h>

#include "client/input/input.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/sizes.hpp"
#include "widget_test_support.hpp"

namespace menu = kestrova::client::menu;
namespace input = kestrova::client::input;
using namespace widget_test;

namespace {

// The fixture adds two shortcuts over the shared widget world: one builds a single stats card, the
// other digs out its row of figures. Both find nodes by child position, so a change in the order
// the card spawns its parts breaks them.
class Header : public WidgetWorld {
  protected:
    // The touch layout is a global switch, not part of the world. Resetting it here also covers a
    // test that a failed ASSERT ends early with touch still on, so the next test starts with the
    // keyboard layout.
    void TearDown() override { ui::set_touch_layout(false); }
    engine::Entity card(const ui::StatsCardSpec& desc,
                        std::optional<ui::ActivateObserver> on = std::nullopt) {
        // The spawner puts the widget under a holder node, and only_child steps down from that
        // holder to the card itself.
        return only_child(build([&](engine::ChildSpawner& p) { ui::spawn_stats_card(p, assets, desc, on); }));
    }
    // The card's figures row: the second row of its text column.
    std::vector<engine::Entity> figures(engine::Entity card_node) {
        // EXPECT, not ASSERT, because the gtest ASSERT macros only compile in functions that
        // return void.
        const auto parts = kids(card_node);  // plate, picture frame, text column
        EXPECT_EQ(parts.size(), 3u);
        return kids(kids(parts[2])[1]);
    }
};

TEST_F(Header, TitleIsUpperCasedWithItsAccents) {
    // Plain ASCII mapping would leave ç and õ in lower case, and ß turns into two letters, so the
    // result can have more characters than the input. An empty title stays empty.
    const std::pair<const char*, const char*> cases[] = {{"Opções", "OPÇÕES"},
                                                         {"Controles no celular", "CONTROLES NO CELULAR"},
                                                         {"straße", "STRASSE"},
                                                         {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ui::upper_case(in), out) << in;
}

TEST_F(Header, StatsCardFiguresAndTheirColours) {
    ui::StatsCardSpec bare;
    bare.title = "Ana";
    bare.subtitle = "Bronze";
    const auto plain = card(bare);
    // Exactly two texts: a count or delta that was not set draws nothing at all, not a "0".
    EXPECT_EQ(texts(plain), (std::vector<std::string>{"Ana", "Bronze"}));
    const eui::Node& n = node(plain);
    EXPECT_EQ(n.padding, (eui::UiRect{eui::px(4), eui::px(7), eui::px(3), eui::px(4)}));
    EXPECT_FALSE(world.has<eui::Button>(plain));

    ui::StatsCardSpec full = bare;
    full.wide = true;
    full.backdrop = 2468;
    full.league = 3;
    full.count = 120;
    full.emblem = kestrova::protocol::ClanEmblem{2, 5};
    // Zero counts as a gain, a gain is shown without a plus sign, and a loss keeps its minus.
    const struct {
        std::int32_t delta;
        const char* shown;
        engine::render::Color color;
    } deltas[] = {{0, "0", ui::gain_color()}, {-5, "-5", ui::loss_color()}, {12, "12", ui::gain_color()}};
    for (const auto& d : deltas) {
        // Only the delta changes between passes. A new card is built each time, so nothing carries
        // over from the previous one.
        full.delta = d.delta;
        const auto wide = card(full);
        EXPECT_EQ(node(wide).padding, (eui::UiRect{eui::px(6), eui::px(8), eui::px(4), eui::px(4)}));
        const auto row = figures(wide);
        // League emblem, subtitle, count icon, count, the delta's icon holder, delta.
        ASSERT_EQ(row.size(), 6u);
        EXPECT_TRUE(world.has<eui::ImageNode>(row[0]));
        EXPECT_EQ(text(row[1]), "Bronze");
        EXPECT_EQ(text(row[3]), "120");
        EXPECT_EQ(text(row[5]), d.shown);
        EXPECT_EQ(world.get<engine::text::TextColor>(row[5])->color, d.color);
        const auto icon = only_child(row[4]);
        const auto tint = world.get<eui::ImageNode>(icon)->color;
        // The icon does not take the colour of the text beside it: -5 gives the light red, while 0
        // and 12 both give white.
        EXPECT_EQ(tint,
                  d.delta < 0 ? engine::render::srgb(1.0f, 0.48f, 0.48f) : engine::render::linear(1, 1, 1))
            << d.shown;
    }
}

TEST_F(Header, CardWithAnObserverIsAButtonThatRunsIt) {
    int runs = 0;
    ui::StatsCardSpec desc;
    // The spec is left at its defaults, so the observer alone is what makes the card a button.
    const auto pressable =
        card(desc, ui::ActivateObserver([&](engine::Trigger<eui::Activate>&, engine::World&) { ++runs; }));
    EXPECT_TRUE(world.has<eui::Button>(pressable));
    EXPECT_TRUE(world.has<eui::ActivateOnPress>(pressable));
    // The event is triggered directly on the entity, with no pointer involved. The second trigger
    // shows that the observer stays attached after its first run.
    world.trigger(pressable, eui::Activate{});
    world.trigger(pressable, eui::Activate{});
    EXPECT_EQ(runs, 2);
}

// The nodes one pass of the layout loop looks at, collected anew for each header that is built.
struct HeaderParts {
    engine::Entity bar, back, crumbs, title;
    std::vector<engine::Entity> bar_kids;
};

TEST_F(Header, PageHeaderInBothLayouts) {
    // Counts over both layouts, so the final 2 means one press of the back button in each.
    int backs = 0;
    ui::PageHeaderSpec desc;
    desc.title = "Opções";
    desc.trail = {"Home", "Options"};
    desc.back_label = "Esc";
    desc.card = ui::StatsCardSpec{};
    for (const bool touch : {false, true}) {
        // Set before the build, since the number of children and the sizes checked below belong to
        // the layout in force when the header is spawned.
        ui::set_touch_layout(touch);
        HeaderParts h;
        h.bar = only_child(build([&](engine::ChildSpawner& p) {
            ui::spawn_page_header(p, assets, desc,
                                  [&](engine::Trigger<eui::Activate>&, engine::World&) { ++backs; });
        }));
        h.bar_kids = kids(h.bar);
        // Back button, middle column and (outside touch) the card.
        ASSERT_EQ(h.bar_kids.size(), touch ? 2u : 3u) << touch;
        h.back = h.bar_kids[0];
        const auto middle = kids(h.bar_kids[1]);
        ASSERT_EQ(middle.size(), 2u);
        h.crumbs = middle[0];
        h.title = middle[1];

        EXPECT_EQ(text(h.title), "OPÇÕES");
        EXPECT_EQ(texts(h.crumbs), (std::vector<std::string>{"Home", "Options"}));
        EXPECT_EQ(kids(h.crumbs).size(), 3u);  // "Home", the arrow, "Options"
        // On touch the trail is hidden, not left out: its nodes and texts are still there, which
        // is why the two checks above hold in both layouts.
        EXPECT_EQ(node(h.crumbs).display, touch ? eui::Display::None : eui::Display::Flex);
        const eui::Node& back = node(h.back);
        EXPECT_EQ(px(back.height), touch ? 24 : 18);
        EXPECT_EQ(px(back.min_width), touch ? 34 : 0);
        // Plate, arrow and, only with keys, the key caption.
        const auto back_parts = kids(h.back);
        ASSERT_EQ(back_parts.size(), touch ? 2u : 3u);
        EXPECT_EQ(px(node(back_parts[1]).width), touch ? 14 : 12);
        if (!touch) {
            EXPECT_EQ(texts(back_parts[2]), std::vector<std::string>{"Esc"});
        }
        world.trigger(h.back, eui::Activate{});
    }
    EXPECT_EQ(backs, 2);

    desc.trail.clear();
    // A picture goes in between the back button and the middle column, moving that column from
    // index 1 to 2.
    desc.picture = 2324;
    // The loop ends with touch on, where the card is dropped. Without this line the bar would have
    // three children instead of four.
    ui::set_touch_layout(false);
    const auto bar = only_child(build([&](engine::ChildSpawner& p) {
        ui::spawn_page_header(p, assets, desc, [](engine::Trigger<eui::Activate>&, engine::World&) {});
    }));
    const auto parts = kids(bar);
    ASSERT_EQ(parts.size(), 4u);  // back, picture, middle, card
    // With no trail the crumbs row is still spawned, only empty, so the title keeps its place as
    // the column's second child.
    EXPECT_TRUE(kids(kids(parts[2])[0]).empty());
}

}  // namespace
