// The UI kit: its rules, its setters, and a sample screen built only from it
// (the look every menu inherits). KESTROVA_UI_SHOTS names a folder to write
// the sample's pictures to, for looking at by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "client/assets/assets.hpp"
#include "client/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/texts.hpp"
#include "client/ui/button.hpp"
#include "client/ui/label.hpp"
#include "client/ui/list.hpp"
#include "client/ui/panel.hpp"
#include "client/ui/screen.hpp"
#include "client/ui/style.hpp"
#include "client/ui/ui.hpp"
#include "client/ui/writes.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"
#include "client/headless_program.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace ui = kestrova::client::ui;
namespace eui = kestrova::engine::ui;
using client::Names;

namespace {

TEST(UiKit, PicksTheTextOfTheLanguage) {
    const Names n{"Jogar", "Play", "Jugar"};
    EXPECT_EQ(client::pick(n, client::Lang::Pt), "Jogar");
    EXPECT_EQ(client::pick(n, client::Lang::En), "Play");
    EXPECT_EQ(client::pick(n, client::Lang::Es), "Jugar");
}

TEST(UiKit, ListWindowKeepsTheSelectionInTheMiddle) {
    struct Case {
        std::size_t count, shown, selected;
        ui::ListWindow window;
    };
    const Case cases[] = {
        {30, 12, 20, {14, 12, true, true}},
        {30, 12, 2, {0, 12, false, true}},
        {30, 12, 29, {18, 12, true, false}},
        {30, 16, 0, {0, 16, false, true}},
        {10, 12, 9, {0, 10, false, false}},
        {12, 12, 5, {0, 12, false, false}},
        {0, 12, 0, {0, 0, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::list_window(c.count, c.shown, c.selected), c.window)
            << c.count << " " << c.shown << " " << c.selected;
}

TEST(UiKit, SettersWriteOnlyWhatDiffers) {
    engine::Tick changed = 1, added = 1;
    engine::text::Text text{"Play"};
    const engine::Mut<engine::text::Text> text_slot(&text, &changed, &added, 5, 4);
    ui::set_text(text_slot, "Play");
    EXPECT_EQ(changed, 1u);
    ui::set_text(text_slot, "Jogar");
    EXPECT_EQ(changed, 5u);
    EXPECT_EQ(text.value, "Jogar");

    // Shown follows the parent; not shown hides the whole subtree.
    engine::render::Visibility vis = engine::render::Visibility::Inherited;
    changed = 1;
    const engine::Mut<engine::render::Visibility> vis_slot(&vis, &changed, &added, 6, 4);
    ui::set_shown(vis_slot, true);
    EXPECT_EQ(changed, 1u);
    ui::set_shown(vis_slot, false);
    EXPECT_EQ(vis, engine::render::Visibility::Hidden);
    ui::set_shown(vis_slot, true);
    EXPECT_EQ(vis, engine::render::Visibility::Inherited);

    eui::ImageNode image;
    changed = 1;
    const engine::Mut<eui::ImageNode> image_slot(&image, &changed, &added, 7, 4);
    ui::set_tint(image_slot, {1, 1, 1, 1});
    EXPECT_EQ(changed, 1u);
    ui::set_tint(image_slot, ui::colors::kGold);
    EXPECT_EQ(changed, 7u);
}

// ---- the sample screen ---------------------------------------------------------

struct Sample {
    engine::Entity screen, first_row, language_value;
};

Sample build_sample(engine::World& world) {
    const ui::Context ctx = ui::context(world);
    engine::Commands commands = world.commands();
    Sample out;
    engine::EntityCommands screen = ui::spawn_screen(commands, client::AppState::Menu);
    out.screen = screen.id();
    screen.with_children([&](engine::ChildSpawner& root) {
        ui::PanelStyle panel;
        panel.node.flex_direction = eui::FlexDirection::Column;
        panel.node.align_items = eui::AlignItems::Center;
        panel.node.padding = eui::UiRect::axes(eui::px(10), eui::px(9));
        panel.node.row_gap = eui::px(3);
        ui::spawn_panel(root, ctx, panel).with_children([&](engine::ChildSpawner& p) {
            ui::spawn_label(p, ctx, {"Opções", "Options", "Opciones"},
                            {13, ui::colors::kGold, true, engine::text::Justify::Center});
            ui::spawn_label(p, ctx, {"Jogo", "Game", "Juego"}, {6.5f, ui::colors::kSection, true});
            out.first_row =
                ui::spawn_row(p, ctx, 0, {"Idioma", "Language", "Idioma"}, Names{"Português", "English", "Español"})
                    .id();
            ui::spawn_row(p, ctx, 1, {"Volume da música", "Music volume", "Volumen de la música"},
                          Names{"6", "6", "6"});
            ui::spawn_row(p, ctx, 2, {"Tremor da tela", "Screen shake", "Temblor de pantalla"},
                          Names{"3", "3", "3"});
            ui::spawn_list(p, ctx, {200, 52, 2}).with_children([&](engine::ChildSpawner& list) {
                ui::spawn_row(list, ctx, 3, {"Controles", "Controls", "Controles"}, std::nullopt);
                ui::spawn_row(list, ctx, 4, {"Controles no celular", "Phone controllers", "Mandos en el móvil"},
                              std::nullopt);
                ui::spawn_row(list, ctx, 5, {"Teste de som", "Sound test", "Prueba de sonido"}, std::nullopt);
                ui::spawn_row(list, ctx, 6, {"Servidor", "Server", "Servidor"}, Names{"oficial", "official", "oficial"});
            });
            ui::spawn_button(p, ctx, 7, {"Jogar", "Play", "Jugar"});
            ui::spawn_hints(p, ctx,
                            {{"Setas: escolher · Enter: confirmar · Esc: voltar",
                              "Arrows: choose · Enter: confirm · Esc: back",
                              "Flechas: elegir · Enter: confirmar · Esc: volver"},
                             {"A: confirmar · B: voltar", "A: confirm · B: back", "A: confirmar · B: volver"},
                             {"Toque para escolher", "Tap to choose", "Toca para elegir"}},
                            {6, ui::colors::kMuted, false, engine::text::Justify::Center});
        });
    });
    world.apply_commands();
    return out;
}

class UiKitScreen : public kestrova::testing::HeadlessProgramTest {
protected:
    // No check reads a picture.
    UiKitScreen() {
        no_pictures = true;
        pictures_only = {{"SampleScreenPictures", "KESTROVA_UI_SHOTS"}};
    }
    void tap(engine::KeyCode key) {
        engine::inject_key_tap(engine::injected_input(world()), key);
        application.update();
    }
    std::uint16_t focus(engine::Entity screen) { return world().get<ui::Focus>(screen)->index; }
    std::vector<ui::Activated> activated() {
        std::vector<ui::Activated> out;
        for (const ui::Activated& a : world().read_messages<ui::Activated>()) out.push_back(a);
        return out;
    }
};

TEST_F(UiKitScreen, KeysWalkTheItemsAndConfirmPressesTheFocusedOne) {
    const Sample s = build_sample(world());
    application.update();
    EXPECT_EQ(focus(s.screen), 0);
    tap(engine::KeyCode::ArrowUp);  // wraps to the last item
    EXPECT_EQ(focus(s.screen), 7);
    tap(engine::KeyCode::ArrowDown);
    tap(engine::KeyCode::ArrowDown);
    EXPECT_EQ(focus(s.screen), 1);
    (void)activated();
    tap(engine::KeyCode::Enter);
    const auto pressed = activated();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].index, 1);
    EXPECT_EQ(pressed[0].screen, s.screen);

    // Only the focused row shows the focused picture, colour and scale.
    const ui::Focusable first = *world().get<ui::Focusable>(s.first_row);
    const auto row_look = [&] {
        return std::tuple(*world().get<eui::ImageNode>(first.backdrop),
                          world().get<engine::text::TextColor>(first.label)->color,
                          world().get<eui::UiTransform>(s.first_row)->scale[0]);
    };
    const auto unfocused = row_look();
    EXPECT_EQ(std::get<2>(unfocused), 1.0f);
    EXPECT_EQ(std::get<1>(unfocused), ui::colors::kLabel);
    tap(engine::KeyCode::ArrowUp);
    const auto focused = row_look();
    EXPECT_FLOAT_EQ(std::get<2>(focused), 1.03f);
    EXPECT_EQ(std::get<1>(focused), ui::colors::kWhite);
    EXPECT_FALSE(kestrova::client::sprites::node_sprite_differs(std::get<0>(focused), ui::pictures::kRowFocused));
    EXPECT_TRUE(kestrova::client::sprites::node_sprite_differs(std::get<0>(unfocused), ui::pictures::kRowFocused));
}

TEST_F(UiKitScreen, LabelsFollowTheLanguage) {
    const Sample s = build_sample(world());
    application.update();
    const engine::Entity label = world().get<ui::Focusable>(s.first_row)->label;
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    application.update();
    EXPECT_EQ(world().get<engine::text::Text>(label)->value, "Idioma");
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::En;
    application.update();
    EXPECT_EQ(world().get<engine::text::Text>(label)->value, "Language");
}

TEST_F(UiKitScreen, SampleScreenPictures) {
    const char* folder = std::getenv("KESTROVA_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_UI_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    // The menus draw their own scenery behind the panel; the lobby picture
    // stands in for it here.
    const auto& assets = world().resource<client::assets::GameAssets>();
    eui::Node full;
    full.position_type = eui::PositionType::Absolute;
    full.width = full.height = eui::percent(100);
    eui::ImageNode lobby;
    lobby.image = assets.lobby_background;
    world().spawn(full, lobby, eui::ZIndex{-10});
    const Sample s = build_sample(world());
    for (int i = 0; i < 3; ++i) application.update();
    engine::render::screenshot(world(), (dir / "ui-kit-sample-en.png").string());
    application.update();
    // Down to the list's last row, which scrolls into view, in Portuguese.
    for (int i = 0; i < 6; ++i) tap(engine::KeyCode::ArrowDown);
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    for (int i = 0; i < 3; ++i) application.update();
    engine::render::screenshot(world(), (dir / "ui-kit-sample-pt-scrolled.png").string());
    application.update();
    EXPECT_EQ(focus(s.screen), 6);
    // The call to action focused, in Spanish.
    tap(engine::KeyCode::ArrowDown);
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Es;
    for (int i = 0; i < 3; ++i) application.update();
    engine::render::screenshot(world(), (dir / "ui-kit-sample-es-button.png").string());
    application.update();
    EXPECT_EQ(focus(s.screen), 7);
}

}  // namespace
