// The sound test page: the buttons' texts in three languages, and the page
// as a player meets it in the whole program: reached from Options, a track
// chosen and marked as playing, a sound played, and the way back.
#include "client/menu_hub/music_gallery.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/panel.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/select.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
using client::Lang;
using client::menu_hub::track_label;
using namespace client::menu;
using engine::KeyCode;

// One index runs through both parts of the page: 0 to 26 are the music, 27 is the first effect and
// 159 the last, 27 + 133 = 160 in all. An index past the end, such as 400, gets the last label.
TEST(MusicGallery, TrackLabels) {
    struct Case {
        std::uint64_t index;
        const char *pt, *en, *es;
    };
    const Case cases[] = {
        {0, "Menu", "Menu", "Menú"},
        {3, "Estopim Curto", "Short Fuse", "Mecha Corta"},
        {8, "Resultados", "Results", "Resultados"},
        {9, "Vitória", "Victory", "Victoria"},
        {16, "Final do ouro", "Fool's gold ending", "Final del oro de tontos"},
        {27, "Dinamite", "Dynamite", "Dinamita"},
        {145, "Mãe-Kelmita muda", "Kelmit Mother shifts", "Madre Kelmita cambia"},
        {159, "Final: acorde", "Ending: chord", "Final: acorde"},
        {400, "Final: acorde", "Ending: chord", "Final: acorde"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track_label(Lang::Pt, c.index), c.pt) << c.index;
        EXPECT_EQ(track_label(Lang::En, c.index), c.en) << c.index;
        EXPECT_EQ(track_label(Lang::Es, c.index), c.es) << c.index;
    }
}

class SoundTestProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    SoundTestProgram() { no_pictures = true; }
    // Each tap gets an update of its own, so that a repeated key counts as separate presses. The
    // update after the loop lets the page follow the last one.
    void keys(std::initializer_list<KeyCode> list) {
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
        }
        application.update();
    }
    const MenuState& state() { return world().resource<MenuState>(); }
    std::uint8_t music() { return world().resource<client::audio::MusicOverride>().track; }
    // Adds an entity's own text before those of its children, in their order, so the result
    // follows the tree. now_playing() relies on this to find the text after its label.
    void texts_under(engine::Entity e, std::vector<std::string>& out) {
        if (const auto* t = world().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) texts_under(k, out);
    }
    std::vector<std::string> page_texts() {
        std::vector<std::string> out;
        for (const engine::Entity root : world().query<engine::With<MenuRoot>>().entities()) texts_under(root, out);
        return out;
    }
    // The strip's two texts: the ones after "Playing:".
    std::string now_playing() {
        // Looks for the English label, so it works only while the language is English. If the
        // label is absent or is the last text, the result is empty.
        const auto all = page_texts();
        const auto at = std::find(all.begin(), all.end(), "Playing:");
        return at != all.end() && at + 1 != all.end() ? *(at + 1) : "";
    }
    // The tint of a button's backdrop (the button's own picture).
    engine::render::Color backdrop_tint(std::size_t index) {
        // Reads the picture on the same entity as the selectable part. If no button has the index,
        // a default colour comes back.
        engine::render::Color tint{};
        world().query<const kestrova::client::ui::Selectable, const eui::ImageNode>().each(
            [&](const kestrova::client::ui::Selectable& row, const eui::ImageNode& image) {
                if (row.index == index) tint = image.color;
            });
        return tint;
    }
    // Moves the selection by writing the state, without keys, and runs one update so the page can
    // follow.
    void select(std::size_t index) {
        world().resource_mut<MenuState>()->selected = index;
        application.update();
    }
    // Gives the null entity when no button has the index. Entities are looked up afresh for each
    // use, because a rebuilt page has new ones.
    engine::Entity button(std::size_t index) {
        engine::Entity found = engine::Entity::null();
        world().query<const kestrova::client::ui::Selectable>().each(
            [&](engine::Entity e, const kestrova::client::ui::Selectable& row) {
                if (row.index == index) found = e;
            });
        return found;
    }
    // The base class is named because this overload hides the one there that takes an entity.
    void point_at(std::size_t index) { HeadlessProgramTest::point_at(button(index)); }
    void click(std::size_t index) { HeadlessProgramTest::click(button(index)); }
};

// The buttons answer the pointer: hovering one selects it, clicking one
// plays its track, in the music and in the effects alike.
TEST_F(SoundTestProgram, ThePointerSelectsAndPlaysTheButtonUnderIt) {
    application.update();
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::SoundTest, 0);
    application.update();
    ASSERT_EQ(state().page, MenuPage::SoundTest);
    // The pointer first rests on another button, so that hovering 5 is a real move between two
    // buttons.
    point_at(2);
    point_at(5);
    EXPECT_EQ(state().selected, 5u);
    point_at(1);
    EXPECT_EQ(state().selected, 1u);
    click(6);
    EXPECT_EQ(state().selected, 6u);
    // For music the override holds the button's own index.
    EXPECT_EQ(music(), 6);
    click(2);
    EXPECT_EQ(music(), 2);
    EXPECT_EQ(now_playing(), track_label(Lang::En, 2));
    // Index 28 lies past the 27 tracks. The click still selects the button, but the override must
    // keep the 2 from before.
    click(28);  // an effect leaves the track playing
    EXPECT_EQ(state().selected, 28u);
    EXPECT_EQ(music(), 2);
}

TEST_F(SoundTestProgram, ChooseATrackPlayASoundAndLeave) {
    application.update();
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Options, 0);
    application.update();
    const auto& rows = world().resource<MenuView>().rows;
    // The row is found by its text, so the test does not depend on where Options places the link.
    const auto link = std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r == "Sound test"; });
    ASSERT_NE(link, rows.end());
    // The index is worked out before select() runs its update, after which the rows may have been
    // filled anew and the iterator would no longer be valid.
    select(static_cast<std::size_t>(link - rows.begin()));
    keys({KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::SoundTest);
    // 255 is the value while no track has been chosen; the strip then names the menu's own music.
    EXPECT_EQ(music(), 255);
    EXPECT_EQ(now_playing(), "Menu");
    const auto all = page_texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "Music (27)"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Sound effects (133)"), all.end());
    // White leaves the picture's colours unchanged, so this button is not marked yet.
    EXPECT_EQ(backdrop_tint(3), (engine::render::Color{1, 1, 1, 1}));

    select(3);
    keys({KeyCode::Enter});
    EXPECT_EQ(music(), 3);
    EXPECT_EQ(now_playing(), "Short Fuse");
    // Moving off the button shows that the mark belongs to the playing track and not to the
    // selection.
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(state().selected, 4u);
    EXPECT_EQ(backdrop_tint(3), engine::render::srgb(0.75f, 1.0f, 0.8f, 1)) << "marked as playing";
    EXPECT_EQ(backdrop_tint(2), (engine::render::Color{1, 1, 1, 1}));

    // The first effect, right after the last track at 26.
    select(27);
    keys({KeyCode::Enter});
    EXPECT_EQ(music(), 3) << "a sound leaves the track";
    keys({KeyCode::ArrowUp});
    // Up goes from the effects back into the music and lands on 24, not on 26, the button just
    // before in the numbering: the step follows the rows on screen.
    EXPECT_EQ(state().selected, 24u);
    EXPECT_EQ(backdrop_tint(3), engine::render::srgb(0.75f, 1.0f, 0.8f, 1));

    // The language changes while the page is open, so its texts must be replaced without leaving
    // it.
    world().resource_mut<client::settings::Settings>()->lang = Lang::Es;
    application.update();
    application.update();
    const auto es = page_texts();
    EXPECT_NE(std::find(es.begin(), es.end(), "Mecha Corta"), es.end());

    // Leads back to Options, from where the page was opened, and ends the choice of track: the
    // override returns to 255.
    keys({KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Options);
    EXPECT_EQ(music(), 255);
}

// One entity of the page as drawn: where it stands in the tree and what it shows.
struct GalleryPart {
    // Parts are listed parent first. Together with that order, the depth fixes the shape of the
    // tree, so two equal lists mean two equal trees.
    std::size_t depth = 0;
    // A missing component is kept as an empty optional, so a part that gained or lost one also
    // counts as different.
    std::optional<eui::Node> node;
    std::optional<eui::ImageNode> image;
    std::optional<engine::text::TextColor> colour;
    std::optional<std::string> text;
    std::optional<eui::ScrollPosition> scroll;
    friend bool operator==(const GalleryPart&, const GalleryPart&) = default;
};

class SoundTestFocus : public SoundTestProgram {
  protected:
    // Copies the component instead of pointing to it, because the list taken before a rebuild is
    // compared after the entities it came from have been replaced.
    template <typename C>
    std::optional<C> part(engine::Entity e) {
        const C* c = world().get<C>(e);
        return c ? std::optional<C>(*c) : std::nullopt;
    }
    // Lists the entity and then everything below it, one level deeper per generation. Entity ids
    // are left out on purpose: they differ after a rebuild even when the picture is the same.
    void parts_under(engine::Entity e, std::size_t depth, std::vector<GalleryPart>& out) {
        const auto* text = world().get<engine::text::Text>(e);
        out.push_back({depth, part<eui::Node>(e), part<eui::ImageNode>(e), part<engine::text::TextColor>(e),
                       text ? std::optional<std::string>(text->value) : std::nullopt, part<eui::ScrollPosition>(e)});
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) parts_under(k, depth + 1, out);
    }
    std::vector<GalleryPart> page_parts() {
        std::vector<GalleryPart> out;
        for (const engine::Entity root : world().query<engine::With<MenuRoot>>().entities()) parts_under(root, 0, out);
        return out;
    }
    // Meant for a page with a single scrolled list; with several, the last one visited would
    // count. Without any, the result is −1.
    float list_scroll() {
        float y = -1;
        world().query<const eui::ScrollPosition>().each([&](const eui::ScrollPosition& p) { y = p.y; });
        return y;
    }
    // Null unless exactly one root exists.
    engine::Entity page_root() {
        const auto roots = world().query<engine::With<MenuRoot>>().entities();
        return roots.size() == 1 ? roots.front() : engine::Entity::null();
    }
    // The page as a rebuild from the same state draws it.
    std::vector<GalleryPart> rebuilt_parts() {
        // No page has the number −1, so the next update finds the view out of step with the state
        // and builds the page again. The menu state itself is not touched.
        world().resource_mut<MenuView>()->page = -1;
        application.update();
        return page_parts();
    }
};

// Moving the selection on Sound test gives the two buttons the looks a
// rebuild would give them, on the page already built: the same tree, part
// for part, as the page rebuilt from the same state, without some 650
// entities despawned and spawned again for each key, the list scrolled as
// the rebuilt one is.
TEST_F(SoundTestFocus, MovingTheSelectionRestylesTheTwoButtonsAsARebuildWould) {
    application.update();
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::SoundTest, 0);
    application.update();
    ASSERT_EQ(state().page, MenuPage::SoundTest);
    select(3);
    keys({KeyCode::Enter});  // track 3 plays: its button is tinted
    ASSERT_EQ(music(), 3);
    struct Move {
        const char* what;
        std::vector<KeyCode> keys;
        bool scrolls;
    };
    // The moves build on one another, each starting where the last one ended. The first two leave
    // and re-enter the tinted button, where the looks for selected and for playing have to
    // combine; the last two go far enough to move the list.
    const Move moves[] = {
        {"off the playing track", {KeyCode::ArrowRight}, false},
        {"back onto it", {KeyCode::ArrowLeft}, false},
        {"a row down", {KeyCode::ArrowDown}, false},
        {"two rows down", {KeyCode::ArrowDown, KeyCode::ArrowDown}, false},
        {"far down the effects, scrolling", std::vector<KeyCode>(24, KeyCode::ArrowDown), true},
        {"back up, scrolling", std::vector<KeyCode>(20, KeyCode::ArrowUp), true},
    };
    for (const Move& m : moves) {
        // Taken anew for each move, since the comparison at the end of the previous one replaced
        // the page.
        const engine::Entity root = page_root();
        const std::size_t from = state().selected;
        const float scroll = list_scroll();
        for (KeyCode k : m.keys) keys({k});
        // Without a change of selection the checks below would pass without having tested
        // anything.
        ASSERT_NE(state().selected, from) << m.what;
        // The view must record the selection it now shows, even though it was not rebuilt.
        EXPECT_EQ(world().resource<MenuView>().selected, state().selected) << m.what;
        // The same root entity proves that the page was kept. This has to be checked before
        // rebuilt_parts() replaces it.
        EXPECT_EQ(page_root(), root) << m.what << ": the page was rebuilt";
        EXPECT_EQ(list_scroll() != scroll, m.scrolls) << m.what;
        // The order matters: the restyled page is copied first, as the next call tears it down.
        const auto shown = page_parts();
        const auto rebuilt = rebuilt_parts();
        // The loop below uses one index for both lists, so their lengths must agree before it
        // starts.
        ASSERT_EQ(shown.size(), rebuilt.size()) << m.what;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Stops at the first difference and names the part's text, if it has one, to make it
            // easy to find on the page.
            ASSERT_TRUE(shown[i] == rebuilt[i]) << m.what << ": part " << i << " differs from the rebuilt page's"
                                                << (shown[i].text ? " (" + *shown[i].text + ")" : "");
        }
    }
}

}  // namespace
