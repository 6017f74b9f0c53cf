// The sound test page: the buttons' texts in three languages, and the page
// as a player meets it in the whole program: reached from Options, a track
// chosen and marked as playing, a sound played, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/panel.hpp"
#include "client/menu_hub/music_gallery.hpp"
#include "client/settings.hpp"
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
    void keys(std::initializer_list<KeyCode> list) {
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
        }
        application.update();
    }
    const MenuState& state() { return world().resource<MenuState>(); }
    std::uint8_t music() { return world().resource<client::audio::MusicOverride>().track; }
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
        const auto all = page_texts();
        const auto at = std::find(all.begin(), all.end(), "Playing:");
        return at != all.end() && at + 1 != all.end() ? *(at + 1) : "";
    }
    // The tint of a button's backdrop.
    engine::render::Color backdrop_tint(std::size_t index) {
        engine::render::Color tint{};
        world().query<const MenuRow, const engine::Children>().each(
            [&](const MenuRow& row, const engine::Children& kids) {
                if (row.index != index || kids.list.empty()) return;
                if (const auto* image = world().get<eui::ImageNode>(kids.list.front())) tint = image->color;
            });
        return tint;
    }
    void select(std::size_t index) {
        world().resource_mut<MenuState>()->selected = index;
        application.update();
    }
};

TEST_F(SoundTestProgram, ChooseATrackPlayASoundAndLeave) {
    application.update();
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Options, 0);
    application.update();
    const auto& rows = world().resource<MenuView>().rows;
    const auto link = std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r == "Sound test"; });
    ASSERT_NE(link, rows.end());
    select(static_cast<std::size_t>(link - rows.begin()));
    keys({KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::SoundTest);
    EXPECT_EQ(music(), 255);
    EXPECT_EQ(now_playing(), "Menu");
    const auto all = page_texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "Music (27)"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Sound effects (133)"), all.end());
    EXPECT_EQ(backdrop_tint(3), (engine::render::Color{1, 1, 1, 1}));

    select(3);
    keys({KeyCode::Enter});
    EXPECT_EQ(music(), 3);
    EXPECT_EQ(now_playing(), "Short Fuse");
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(state().selected, 4u);
    EXPECT_EQ(backdrop_tint(3), engine::render::srgb(0.75f, 1.0f, 0.8f, 1)) << "marked as playing";
    EXPECT_EQ(backdrop_tint(2), (engine::render::Color{1, 1, 1, 1}));

    select(27);
    keys({KeyCode::Enter});
    EXPECT_EQ(music(), 3) << "a sound leaves the track";
    keys({KeyCode::ArrowUp});
    EXPECT_EQ(state().selected, 24u);
    EXPECT_EQ(backdrop_tint(3), engine::render::srgb(0.75f, 1.0f, 0.8f, 1));

    world().resource_mut<client::settings::Settings>()->lang = Lang::Es;
    application.update();
    application.update();
    const auto es = page_texts();
    EXPECT_NE(std::find(es.begin(), es.end(), "Mecha Corta"), es.end());

    keys({KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Options);
    EXPECT_EQ(music(), 255);
}

}  // namespace
