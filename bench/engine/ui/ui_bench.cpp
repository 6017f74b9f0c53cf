// A menu-like tree of 501 nodes: a root column of 50 rows, each a row of
// nine cells (backgrounds, borders, rounded corners; every third cell has a
// label), inside a scrolling list.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "embedded/bench_font_sans.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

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

}  // namespace
}  // namespace kestrova::engine::ui
