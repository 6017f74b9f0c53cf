// The rating panel under a bare root: what each button carries, which are
// inert, the focus outline, the words, and a press reaching the question.
#include "client/rate/overlay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/nav_button.hpp"
#include "client/rate/rate.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/app/time.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace rate = kestrova::client::rate;
namespace editor = kestrova::client::editor;
using client::Lang;

struct TouchLayout {
    explicit TouchLayout(bool on) { client::ui::set_touch_layout(on); }
    ~TouchLayout() { client::ui::set_touch_layout(false); }
};

using Code = std::pair<std::uint8_t, std::uint8_t>;

// Builds the panel and reads it back as a list of buttons. A code is an action and its argument: 0
// a star, 1 a difficulty, 2 a tag, 3 Send and 4 the dismiss button. Tests look buttons up by code,
// so they depend little on the layout.
class RatePanel : public widget_test::WidgetWorld {
protected:
    RatePanel() {
        // The ids repeat the index, so a star's image tells which icon it took: 35 for a lit one,
        // 36 for an unlit one.
        icons.images[35] = engine::render::ImageId{35};
        icons.images[36] = engine::render::ImageId{36};
    }
    // The id is caught inside the build callback, so the panel itself comes back and not the root
    // around it. A second call builds a second panel, and the entity returned is the one to look
    // at.
    engine::Entity panel(const rate::Question& q, Lang lang = Lang::En, rate::PanelLook look = {}) {
        engine::Entity made;
        build([&](engine::ChildSpawner& p) { made = rate::build_rate_overlay(p, assets, icons, lang, q, look).id(); });
        return made;
    }
    // The buttons under `e`, in the order they were spawned, with their code
    // (none for an inert one).
    struct Button {
        engine::Entity e;
        std::optional<Code> code;
    };
    // An entity with a Nav is a live button, and std::get expects its action to be a RateInput. An
    // inert one has no Nav, so it is known by its border and the frame sprite 2467. A parent comes
    // before its children, which keeps the order of spawning.
    void walk(engine::Entity e, std::vector<Button>& out) const {
        if (const auto* nav = world.get<editor::hub_nav::Nav>(e)) {
            const auto& r = std::get<editor::action::RateInput>(nav->action);
            out.push_back({e, Code{r.x, r.y}});
        } else if (world.has<eui::BorderColor>(e) && frame_sprite(e) == sprite(2467)) {
            out.push_back({e, std::nullopt});
        }
        for (const engine::Entity k : kids(e)) walk(k, out);
    }
    std::vector<Button> buttons(engine::Entity e) const {
        std::vector<Button> out;
        walk(e, out);
        return out;
    }
    // The frame must be the first child, drawn beneath the rest. Without an image or an atlas the
    // result is ~0u, so it is not taken for a real sprite.
    std::uint32_t frame_sprite(engine::Entity e) const {
        const auto list = kids(e);
        const auto* image = list.empty() ? nullptr : world.get<eui::ImageNode>(list[0]);
        return image && image->atlas ? image->atlas->index : ~0u;
    }
    // Turns a sprite id into its index in the atlas, the number that frame_sprite() reads back.
    static std::uint32_t sprite(client::sprites::SpriteId id) { return client::sprites::resolve_sprite(id).index; }
    // The icon is the last child of a star, on top of its frame, so the star must have children.
    engine::render::ImageId star_icon(engine::Entity star) const {
        return world.get<eui::ImageNode>(kids(star).back())->image;
    }
    bool gold(engine::Entity e) const { return world.get<eui::BorderColor>(e)->color == client::ui::nav_gold(); }
    // Inert buttons have no code and are left out, so an empty result means that no button of that
    // action can be pressed. The order of the list is kept.
    std::vector<Button> with_action(const std::vector<Button>& all, std::uint8_t action) const {
        std::vector<Button> out;
        for (const Button& b : all)
            if (b.code && b.code->first == action) out.push_back(b);
        return out;
    }

    editor::icons::Icons icons;
};

// A question with no stars or tags chosen by the test. The kind decides which tags are offered.
rate::Question question(std::string kind = "arena") {
    rate::Question q;
    q.code = "PAXAL2";
    q.name = "Paiol do Zé";
    q.kind = std::move(kind);
    return q;
}

TEST_F(RatePanel, StarsShowTheChoiceAndSendWaitsForThem) {
    rate::Question q = question();
    q.stars = 3;
    const auto all = buttons(panel(q));
    const auto stars = with_action(all, 0);
    ASSERT_EQ(stars.size(), 5u);
    // With three stars chosen, codes 1 to 3 have the lit frame 139 and icon 35, and codes 4 and 5
    // the plain frame 138 and icon 36. The index counts from 0 and the code from 1.
    for (std::size_t i = 0; i < 5; ++i) {
        const bool lit = i < 3;
        EXPECT_EQ(stars[i].code, (Code{0, static_cast<std::uint8_t>(i + 1)}));
        EXPECT_EQ(frame_sprite(stars[i].e), sprite(lit ? 139 : 138)) << i;
        EXPECT_EQ(star_icon(stars[i].e), engine::render::ImageId{lit ? 35u : 36u}) << i;
    }
    EXPECT_EQ(with_action(all, 3).size(), 1u) << "Send can be pressed";

    // Without stars there is nothing to send, so Send loses its code, while the dismiss button
    // stays live in its plain frame.
    q.stars = 0;
    const auto none = buttons(panel(q));
    EXPECT_TRUE(with_action(none, 3).empty());
    EXPECT_EQ(frame_sprite(with_action(none, 4)[0].e), sprite(138));
    // Two stars would be enough to send, so it is the vote in flight alone that makes Send inert.
    q.stars = 2;
    q.sending = true;
    const engine::Entity sending = panel(q, Lang::Pt);
    EXPECT_TRUE(with_action(buttons(sending), 3).empty()) << "inert while the vote is in flight";
    const auto words = texts(sending);
    EXPECT_NE(std::ranges::find(words, "Enviando..."), words.end());
}

TEST_F(RatePanel, ThreeChosenTagsLeaveTheOthersInert) {
    rate::Question q = question("desafio");
    // One star keeps Send live, so the inert buttons counted below are tags and nothing else.
    q.stars = 1;
    // A tag's code is its bit in the mask. Two are chosen, one below the limit, so the twelve
    // offered can still be pressed.
    q.tags = (1u << 0) | (1u << 10);
    auto tags = with_action(buttons(panel(q)), 2);
    EXPECT_EQ(tags.size(), 12u) << "every offered tag";
    // The third choice reaches the limit. The chosen tags 0, 10 and 13 stay live so that they can
    // be taken off again, and the other 12 - 3 = 9 go inert. Code 13 among twelve tags shows that
    // a code is not the position in the list.
    q.tags |= 1u << 13;
    const auto all = buttons(panel(q));
    tags = with_action(all, 2);
    std::vector<std::uint8_t> live;
    for (const auto& t : tags) live.push_back(t.code->second);
    EXPECT_EQ(live, (std::vector<std::uint8_t>{0, 10, 13}));
    const std::size_t inert = static_cast<std::size_t>(std::ranges::count_if(all, [](const Button& b) { return !b.code; }));
    EXPECT_EQ(inert, 9u);
    for (const auto& t : tags) EXPECT_EQ(frame_sprite(t.e), sprite(139));
}

TEST_F(RatePanel, TagLabelsByKindAndLanguage) {
    // Cuts the six texts before the tags and the two after them. This holds while the question has
    // no message, which would add one more text before Send.
    const auto tag_words = [&](std::string kind, Lang lang) {
        const std::vector<std::string> all = texts(panel(question(std::move(kind)), lang));
        // Title, four difficulties, the caption, the tags, Send, dismiss.
        return std::vector<std::string>(all.begin() + 6, all.end() - 2);
    };
    const std::vector<std::string> challenge{"Maze",     "Open field", "Tight",  "Chaotic",
                                             "Strategic", "Fast",      "Pretty", "Creative",
                                             "Puzzle",   "Against the clock", "Survival", "Good in a group"};
    EXPECT_EQ(tag_words("desafio", Lang::En), challenge);
    // An arena has ten tags of its own, with the last one about balance. The fifth is the same
    // Strategic tag as in the challenge list.
    const auto arena = tag_words("arena", Lang::Es);
    ASSERT_EQ(arena.size(), 10u);
    EXPECT_EQ(arena.back(), "Desequilibrado");
    EXPECT_EQ(arena[4], "Estratégico");
    EXPECT_EQ(rate::map_tag_label(Lang::Pt, "quebra_cabeca"), "Quebra-cabeça");
    // A key with no label gives a question mark in the three languages instead of an empty button.
    for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es}) EXPECT_EQ(rate::map_tag_label(lang, "corrida"), "?");
}

TEST_F(RatePanel, TheWordsOfAnAutomaticAndOfABrowserQuestion) {
    rate::Question q = question();
    q.message = "Pick the stars to send.";
    q.is_auto = true;
    std::vector<std::string> words = texts(panel(q));
    EXPECT_EQ(words.front(), "What did you think of \"Paiol do Zé\"?");
    // The title comes first, then the difficulties and the caption, so a message appears at the
    // end, just above Send, and leaves the start of the list as it was.
    EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.begin() + 6),
              (std::vector<std::string>{"Easy", "Medium", "Hard", "Very hard", "Tags (up to 3)"}));
    EXPECT_EQ(std::vector<std::string>(words.end() - 3, words.end()),
              (std::vector<std::string>{"Pick the stars to send.", "Send", "Not now"}));
    // A question that the player opened is closed, and one that came by itself is put off, so the
    // last button changes its word with is_auto.
    q.is_auto = false;
    q.message.reset();
    words = texts(panel(q, Lang::Es));
    EXPECT_EQ(words.front(), "Qué te pareció \"Paiol do Zé\"?");
    EXPECT_EQ(words.back(), "Cerrar");
    EXPECT_EQ(texts(panel(q, Lang::Pt)).back(), "Fechar");
    q.is_auto = true;
    EXPECT_EQ(texts(panel(q, Lang::Pt)).back(), "Agora não");
}

TEST_F(RatePanel, TheFocusIsOutlinedInGoldUnlessTouched) {
    rate::Question q = question();
    // The focus counts rows and columns from 0: row 0 the stars, row 1 the difficulties, row 3
    // Send and dismiss. Column 2 of row 1 is therefore code 1, 3, and column 1 of row 3 is the
    // dismiss button, code 4, 1.
    q.focus_row = 1;
    q.focus_col = 2;
    // Gathers the codes of the live buttons with a gold border. Comparing the whole list also
    // shows that no second button is outlined.
    const auto focused = [&](bool ring) {
        rate::PanelLook look;
        look.focus_ring = ring;
        std::vector<Code> out;
        for (const Button& b : buttons(panel(q, Lang::En, look)))
            if (b.code && gold(b.e)) out.push_back(*b.code);
        return out;
    };
    EXPECT_EQ(focused(true), (std::vector<Code>{{1, 3}}));
    EXPECT_TRUE(focused(false).empty());
    q.focus_row = 0;
    q.focus_col = 4;
    EXPECT_EQ(focused(true), (std::vector<Code>{{0, 5}}));
    q.focus_row = 3;
    q.focus_col = 1;
    EXPECT_EQ(focused(true), (std::vector<Code>{{4, 1}}));
}

TEST_F(RatePanel, WidthsAndRowHeights) {
    // The panel leaves 16 of the room free and stays between 150 and 300: 250 gives 234, 120 would
    // give 104 and is raised to 150, and 1000 would give 984 and is cut to 300.
    EXPECT_EQ(rate::overlay_panel_width(120), 150);
    EXPECT_EQ(rate::overlay_panel_width(250), 234);
    EXPECT_EQ(rate::overlay_panel_width(1000), 300);
    rate::PanelLook look;
    look.width = 234;
    look.row_height = 22;
    const engine::Entity p = panel(question(), Lang::En, look);
    EXPECT_EQ(widget_test::px(node(p).width), 234);
    const auto stars = with_action(buttons(p), 0);
    EXPECT_EQ(widget_test::px(node(stars[0].e).width), 26);
    EXPECT_EQ(widget_test::px(node(stars[0].e).height), 22);
    EXPECT_EQ(frame_sprite(p), sprite(137)) << "the panel's frame first";
}

TEST_F(RatePanel, APressRunsTheRatingActionOfItsCode) {
    world.insert_resource(engine::Time{});
    world.insert_resource(editor::Editor{});
    // The button's action goes through this hook, so the panel's code reaches the question without
    // the editor calling the rating code by name.
    world.init_resource<editor::Hooks>().rate_overlay_input = rate::rate_overlay_input;
    rate::Question q = question();
    // The resource has its own copy of the question. The panel was drawn from q, so the press must
    // be looked for in the resource.
    world.insert_resource(rate::Rate{q});
    const auto stars = with_action(buttons(panel(q)), 0);
    // The fourth star carries code 0, 4. What the press queues takes effect when the commands are
    // applied, so the question is read after that, and it must still be open.
    world.trigger(stars[3].e, eui::Activate{});
    world.apply_commands();
    ASSERT_TRUE(world.resource<rate::Rate>().question);
    EXPECT_EQ(world.resource<rate::Rate>().question->stars, 4);
}

}  // namespace
