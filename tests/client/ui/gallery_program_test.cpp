// Every menu widget on one screen of the headless program, in the keyboard
// and the touch layout, written as pictures when KESTROVA_RENDER_SHOTS names
// a folder: the place to look at the widgets' art and sizes side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/assets/assets.hpp"
#include "client/settings_test_support.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/fields.hpp"
#include "client/ui/header.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
namespace ui = kestrova::client::ui;
using engine::ChildSpawner;
using engine::render::srgb;

// One gap serves both ways: between neighbours, and between lines once the row wraps. Wrapping
// keeps items that don't fit the width from running off the screen.
eui::Node row_of(float gap) {
    eui::Node n;
    n.column_gap = eui::px(gap);
    n.row_gap = eui::px(gap);
    n.align_items = eui::AlignItems::Center;
    n.flex_wrap = eui::FlexWrap::Wrap;
    return n;
}

// Ignoring the pointer keeps these small captions from catching presses meant for what lies around
// them.
void note(ChildSpawner& p, std::string text) {
    p.spawn(eui::Node{}, tx::Text{std::move(text)}, tx::TextFont{client::ui::ui_font(), 5},
            tx::TextColor{client::ui::colors::kMuted}, eui::Pickable::ignore());
}

// Spawns the header first and then a column of rows, one for each family of widgets. The nested
// callbacks capture local specs and the assets by reference, so they have to run before
// with_children returns; none may be kept for later.
void gallery(ChildSpawner& root, const client::assets::GameAssets& a) {
    ui::PageHeaderSpec header;
    header.title = "Opções";
    header.trail = {"Home", "Options"};
    header.back_label = "Esc";
    header.picture = 2325;
    // This card is used three times: in the header, as the full card of the first row, and as the
    // starting point of the wide one. A change here shows in all three.
    ui::StatsCardSpec card;
    card.title = "Ana";
    card.subtitle = "Ouro";
    card.picture = 2324;
    card.league = 3;
    card.count = 1250;
    card.delta = 12;
    card.emblem = kestrova::protocol::ClanEmblem{2, 5};
    header.card = card;
    // The header takes a handler for its back button. An empty one will do, as the gallery is only
    // looked at.
    ui::spawn_page_header(root, a, header, [](engine::Trigger<eui::Activate>&, engine::World&) {});

    eui::Node body;
    body.flex_direction = eui::FlexDirection::Column;
    body.row_gap = eui::px(5);
    body.padding = {eui::px(8), eui::px(8), eui::px(34), eui::px(4)};
    root.spawn(body).with_children([&](ChildSpawner& b) {
        // Cards: plain, full, a loss, wide.
        b.spawn(row_of(6)).with_children([&](ChildSpawner& r) {
            ui::StatsCardSpec plain;
            plain.title = "Convidado";
            plain.subtitle = "sem liga";
            plain.picture = 2326;
            ui::spawn_stats_card(r, a, plain, std::nullopt);
            ui::spawn_stats_card(r, a, card, std::nullopt);
            // Copied from the plain card, so it keeps that card's picture and lack of an emblem;
            // only the title, the subtitle and the change differ.
            ui::StatsCardSpec loss = plain;
            loss.title = "Rui";
            loss.delta = -5;
            loss.subtitle_gold = true;
            loss.subtitle = "Convite";
            ui::spawn_stats_card(r, a, loss, std::nullopt);
            ui::StatsCardSpec wide = card;
            wide.wide = true;
            wide.backdrop = 2468;
            // With the 12 of the full card and the -5 of the loss, this 0 completes the three
            // signs a change can have.
            wide.delta = 0;
            ui::spawn_stats_card(r, a, wide, std::nullopt);
        });
        // Clan tiles, league badges, the diamond, key captions, figures.
        b.spawn(row_of(4)).with_children([&](ChildSpawner& r) {
            for (std::uint8_t k = 0; k < 8; ++k) ui::spawn_icon_tile(r, a, k, k, 20);
            // The remainder keeps the second number within 0 to 3 while the first runs through all
            // seven: the pairs go 0-0, 1-1, 2-2, 3-3, 4-0, 5-1, 6-2.
            for (std::uint8_t t = 0; t < 7; ++t) ui::spawn_league_badge(r, a, t, t % 4, false, 1);
            ui::spawn_league_badge(r, a, 2, 3, true, 1);
            // The same sprite three times, so that only the tint differs between the gain, loss
            // and gold colours.
            ui::spawn_sprite_icon(r, a, 9, ui::gain_color());
            ui::spawn_sprite_icon(r, a, 9, ui::loss_color());
            ui::spawn_sprite_icon(r, a, 9, client::ui::colors::kGold);
            ui::spawn_icon_caption(r, a, "Esc");
            ui::spawn_icon_caption(r, a, "Enter");
            ui::spawn_option_preview(r, a, ui::PreviewContent::of_text("F1"), 12, 6, false);
            ui::spawn_option_preview(r, a, ui::PreviewContent::arrow(90), 12, 6, true);
        });
        // Boxes: bordered and panel, each highlighted and not; choice boxes.
        b.spawn(row_of(6)).with_children([&](ChildSpawner& r) {
            for (const bool lit : {false, true}) {
                // Only the width is worth setting in this base, since the bordered box replaces
                // the padding, border and direction with its own.
                eui::Node base;
                base.width = eui::px(70);
                ui::spawn_bordered_box(r, base, lit).with_children([&](ChildSpawner& box) {
                    ui::spawn_labeled_row(box, &a, 2478, lit ? "Destaque" : "Seção", 60);
                    note(box, "bordered box");
                });
            }
            for (const bool lit : {false, true}) {
                // A panel box without a rectangle takes the full width of its parent. This holder
                // limits it to 70; directly in the row, each panel would claim a whole line.
                eui::Node holder;
                holder.width = eui::px(70);
                r.spawn(holder).with_children([&](ChildSpawner& h) {
                    ui::spawn_panel_box(h, std::nullopt, lit, true).with_children([&](ChildSpawner& box) {
                        note(box, lit ? "panel, lit" : "panel box");
                        ui::spawn_shadow_tag(box, "NOVO", client::ui::colors::kGold);
                    });
                });
            }
            ui::spawn_choice_box(r, a, 148, srgb(0.84f, 0.25f, 0.25f), 40, 50, 1);
            ui::spawn_choice_box(r, a, 216, srgb(0.24f, 0.47f, 0.86f), 48, 60, 1.5f);
            // A figure stands in a box of its own: its shadow is placed in it.
            for (const float room : {50.0f, 30.0f}) {
                // The stand is the same for both rooms, 50 and 30, so the two figures can be
                // compared. In a row, End aligns vertically, which puts both on the bottom edge.
                eui::Node stand;
                stand.width = eui::px(34);
                stand.height = eui::px(52);
                stand.justify_content = eui::JustifyContent::Center;
                stand.align_items = eui::AlignItems::End;
                r.spawn(stand).with_children([&](ChildSpawner& f) {
                    ui::spawn_player_figure(f, a, 1, room, client::ui::colors::kWhite);
                });
            }
            eui::Node sky;
            sky.width = eui::px(40);
            sky.height = eui::px(24);
            r.spawn(sky, eui::BackgroundColor{ui::panel_background()}).with_children([&](ChildSpawner& s) {
                // Positions lie within the 40 by 24 box spawned above; the farthest ones reach x
                // 32 and y 12.
                const ui::SparklePoint points[] = {{4, 4}, {18, 12}, {32, 6}};
                ui::spawn_twinkles(s, points);
            });
        });
        // Fields: at rest and typed into; code fields with placeholders.
        b.spawn(row_of(6)).with_children([&](ChildSpawner& r) {
            ui::spawn_text_field(r, a, "Ana", false, 13);
            ui::spawn_text_field(r, a, "Ana Beatriz", true, 13);
            // The code fields get explicit widths because one without a width grows to fill its
            // row and would crowd out its neighbours.
            ui::spawn_code_field(r, a, {"", 70.0f, "Código da sala", 14, 6.5f, false});
            // Empty but being typed into, so this field shows its caret and not the placeholder,
            // unlike the one before it.
            ui::spawn_code_field(r, a, {"", 50.0f, "Código", 14, 6.5f, true});
            ui::spawn_code_field(r, a, {"K7Q2", 50.0f, "Código", 14, 6.5f, false});
        });
        // Meters, arrows, headings and captions.
        b.spawn(row_of(6)).with_children([&](ChildSpawner& r) {
            // The plain meters show both ends and the middle of the range 0 to 10; the last one
            // shows the other state of the flag at a level in between.
            ui::spawn_level_meter(r, 0, false);
            ui::spawn_level_meter(r, 5, false);
            ui::spawn_level_meter(r, 10, false);
            ui::spawn_level_meter(r, 7, true);
            // Takes the world, the row and the step, as an arrow's press action must, and ignores
            // them, so pressing an arrow here changes nothing.
            const auto nothing = [](engine::World&, std::size_t, int) {};
            for (const bool selected : {false, true}) {
                ui::spawn_arrow_button(r, a, 0, -1, selected, nothing);
                note(r, selected ? "selected" : "row");
                ui::spawn_arrow_button(r, a, 0, +1, selected, nothing);
            }
            // The assets are passed as a pointer that may be null. Null gives a row without an
            // icon, next to the rows with one in the bordered boxes.
            ui::spawn_labeled_row(r, nullptr, 0, "Sem ícone", 70);
        });
        eui::Node strip;
        // The strip needs a fixed size because the panel and titles are placed by rectangles of
        // their own and not by the flow of a row.
        strip.height = eui::px(30);
        strip.width = eui::px(260);
        b.spawn(strip, eui::BackgroundColor{ui::panel_background()}).with_children([&](ChildSpawner& s) {
            ui::spawn_framed_panel(s, a, {4, 70, 17, 30}, "Conectado", srgb(0.5f, 0.9f, 1.0f));
            ui::spawn_fitted_title(s, {80, 80, 17, 30}, "Título que cabe", client::ui::colors::kGold);
            // Longer text in a narrower rectangle than the title before it, to show what fitting
            // does when the words don't fit at their normal size.
            ui::spawn_fitted_title(s, {166, 60, 17, 30}, "Um título comprido demais",
                                   client::ui::colors::kGold);
        });
    });
}

class WidgetGallery : public kestrova::testing::DataFolderTest {};

TEST_F(WidgetGallery, Screenshots) {
    // A null result means the variable is not set. The test is then skipped, so an ordinary run
    // writes no pictures.
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    // Creates missing parent folders too and accepts a folder that exists. Other failures throw,
    // which fails the test before a program is started.
    std::filesystem::create_directories(dir);
    for (const bool touch : {false, true}) {
        env_.set("KESTROVA_WINDOW", "1440x1080");
        // The variable is removed as well as set, because a value inherited from the shell would
        // otherwise turn the keyboard pass into a second touch pass. Both must happen before the
        // program is built.
        if (touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        // Each pass builds a new program, so nothing from the keyboard layout carries over into
        // the touch pictures.
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        // One frame runs the startup work before the assets are read from the world below.
        program.update();
        auto& w = program.world();
        eui::Node screen;
        screen.position_type = eui::PositionType::Absolute;
        screen.width = eui::percent(100);
        screen.height = eui::percent(100);
        screen.flex_direction = eui::FlexDirection::Column;
        const auto& assets = w.resource<client::assets::GameAssets>();
        // The full-size background and the high z index cover the program's own menu, which keeps
        // running underneath.
        w.commands()
            .spawn(screen, eui::GlobalZIndex{500}, eui::BackgroundColor{srgb(0.07f, 0.08f, 0.13f)})
            .with_children([&](ChildSpawner& root) { gallery(root, assets); });
        w.apply_commands();
        // Layout and any work spread over several frames gets time to settle before the picture is
        // taken.
        for (int i = 0; i < 20; ++i) program.update();
        // The two passes write widgets-keys.png and widgets-touch.png, so neither replaces the
        // other. Nothing compares the pictures: they are for a person to look at.
        engine::render::screenshot(
            w, (dir / (std::string("widgets-") + (touch ? "touch" : "keys") + ".png")).string());
        // The program is destroyed at the end of this pass, so a few more frames give the
        // requested picture time to be drawn and written.
        for (int i = 0; i < 3; ++i) program.update();
    }
}

}  // namespace
