// A menu-like tree of 501 nodes: a root column of 50 rows, each a row of
// nine cells (backgrounds, borders, rounded corners; every third cell has a
// label), inside a scrolling list. And a settings page of 363 nodes in the
// program's own font, laid out the first time its texts are met.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "embedded/bench_font_display.hpp"
#include "embedded/bench_font_sans.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_internal.hpp"

namespace kestrova::engine::ui {
namespace {

Entity build_tree(World& world, text::FontId font) {
    Node root;
    root.width = percent(100);
    root.height = percent(100);
    root.flex_direction = FlexDirection::Column;
    root.overflow = Overflow::scroll_y();
    root.padding = UiRect::all(px(4));
    root.row_gap = px(2);
    const Entity r = world.spawn(root, ScrollPosition{0, 40}, BackgroundColor{render::srgb_u8(20, 24, 40)});
    for (int row = 0; row < 50; ++row) {
        Node line;
        line.column_gap = px(3);
        line.flex_shrink = 0;
        line.align_items = AlignItems::Center;
        const Entity l = world.spawn(line);
        world.set_parent(l, r);
        for (int cell = 0; cell < 9; ++cell) {
            Node c;
            c.flex_grow = 1;
            c.height = px(18);
            c.padding = UiRect::axes(px(4), px(2));
            c.border = UiRect::all(px(1));
            const Entity e = world.spawn(c, BackgroundColor{render::srgb_u8(60, 80, 120)},
                                         BorderColor{render::srgb_u8(200, 200, 230)}, BorderRadius::all(px(3)));
            if (cell % 3 == 0)
                world.insert(e, text::Text{"Item " + std::to_string(row * 9 + cell)}, text::TextFont{font, 9},
                             text::TextShadow{});
            world.set_parent(e, l);
        }
    }
    return r;
}

struct Bench {
    std::unique_ptr<App> app;
    text::FontId font;
    Entity root;
    Bench() : app(std::make_unique<App>()) {
        render::RenderSettings settings;
        settings.headless_size = {1440, 810};
        app->insert_resource(settings);
        app->add_plugin(render::plugin);
        app->add_plugin(plugin);
        font = *app->world().resource_mut<text::Fonts>()->add(embedded::bench_font_sans());
        render::Camera camera;
        app->world().spawn(camera, render::Transform{});
        root = build_tree(app->world(), font);
        app->update();
    }
};

void BM_UiLayout500(benchmark::State& state) {
    Bench b;
    World& world = b.app->world();
    for (auto _ : state) ui_layout(world);
    state.SetItemsProcessed(state.iterations() * 501);
}
BENCHMARK(BM_UiLayout500)->Unit(benchmark::kMicrosecond);

void BM_UiDraw500(benchmark::State& state) {
    Bench b;
    World& world = b.app->world();
    ui_layout(world);
    for (auto _ : state) ui_draw(world);
}
BENCHMARK(BM_UiDraw500)->Unit(benchmark::kMicrosecond);

// Despawn the whole tree, spawn it again and lay it out.
void BM_UiRebuild500(benchmark::State& state) {
    Bench b;
    World& world = b.app->world();
    for (auto _ : state) {
        world.despawn(b.root);
        b.root = build_tree(world, b.font);
        ui_layout(world);
        ui_draw(world);
    }
}
BENCHMARK(BM_UiRebuild500)->Unit(benchmark::kMicrosecond);

// A settings page as the menus build it: a title, then a scrolling list of
// 60 rows, each a label that takes the room left, a boxed value and a line of
// help under them; three text sizes alternate, and every text is its own.
Entity build_settings_page(World& world, text::FontId font) {
    Node root;
    root.width = percent(100);
    root.height = percent(100);
    root.flex_direction = FlexDirection::Column;
    root.align_items = AlignItems::Center;
    root.padding = UiRect::all(px(24));
    root.row_gap = px(12);
    const Entity r = world.spawn(root, BackgroundColor{render::srgb_u8(20, 24, 40)});
    const Entity title = world.spawn(Node{}, text::Text{"Opções do jogo"}, text::TextFont{font, 28}, text::TextShadow{});
    world.set_parent(title, r);
    Node list;
    list.width = px(900);
    list.flex_grow = 1;
    list.flex_direction = FlexDirection::Column;
    list.overflow = Overflow::scroll_y();
    list.row_gap = px(4);
    const Entity l = world.spawn(list);
    world.set_parent(l, r);
    for (int i = 0; i < 60; ++i) {
        Node row;
        row.flex_direction = FlexDirection::Column;
        row.flex_shrink = 0;
        row.padding = UiRect::axes(px(12), px(6));
        row.border = UiRect::all(px(2));
        const Entity w = world.spawn(row, BackgroundColor{render::srgb_u8(60, 80, 120)},
                                     BorderColor{render::srgb_u8(200, 200, 230)}, BorderRadius::all(px(6)));
        world.set_parent(w, l);
        Node line;
        line.align_items = AlignItems::Center;
        line.column_gap = px(10);
        const Entity top = world.spawn(line);
        world.set_parent(top, w);
        Node label;
        label.flex_grow = 1;
        const Entity name = world.spawn(label, text::Text{"Definição número " + std::to_string(i) + " da lista"},
                                        text::TextFont{font, 18}, text::TextShadow{});
        world.set_parent(name, top);
        Node box;
        box.width = px(220);
        box.justify_content = JustifyContent::Center;
        box.padding = UiRect::axes(px(8), px(2));
        const Entity value_box = world.spawn(box, BackgroundColor{render::srgb_u8(30, 30, 50)});
        world.set_parent(value_box, top);
        const Entity value =
            world.spawn(Node{}, text::Text{"< valor " + std::to_string(i * 7) + " >"}, text::TextFont{font, 16});
        world.set_parent(value, value_box);
        const Entity help = world.spawn(
            Node{}, text::Text{"Uma linha de ajuda que explica o que a definição " + std::to_string(i) + " muda no jogo"},
            text::TextFont{font, 13});
        world.set_parent(help, w);
    }
    return r;
}

struct SettingsBench {
    std::unique_ptr<App> app;
    SettingsBench() : app(std::make_unique<App>()) {
        render::RenderSettings settings;
        settings.headless_size = {1440, 810};
        app->insert_resource(settings);
        app->add_plugin(render::plugin);
        app->add_plugin(plugin);
        const text::FontId font = *app->world().resource_mut<text::Fonts>()->add(embedded::bench_font_display());
        render::Camera camera;
        app->world().spawn(camera, render::Transform{});
        build_settings_page(app->world(), font);
        app->update();  // the glyphs are met and packed once
    }
};

// The page's first layout: none of its texts measured before (their glyphs
// are, as a page opened after others finds them).
void BM_UiLayoutSettingsFirst(benchmark::State& state) {
    SettingsBench b;
    World& world = b.app->world();
    for (auto _ : state) {
        world.resource_mut<detail::UiFrame>().bypass_change_detection().measures.clear();
        ui_layout(world);
    }
    state.counters["nodes"] = double(world.resource<detail::UiFrame>().entities.size());
}
BENCHMARK(BM_UiLayoutSettingsFirst)->Unit(benchmark::kMicrosecond);

// The same page laid out again, every text's sizes kept.
void BM_UiLayoutSettingsAgain(benchmark::State& state) {
    SettingsBench b;
    World& world = b.app->world();
    for (auto _ : state) ui_layout(world);
}
BENCHMARK(BM_UiLayoutSettingsAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrova::engine::ui
