// The level editor's screen: a frame of a pencil stroke on the largest map
// drawn far, a refresh of every near cell, a frame in which only the mouse
// moves, and rebuilds of the main panel of a Challenge map, bare and with
// its properties sheet open.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/main_panel.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sheets.hpp"
#include "client/editor/view/frame.hpp"
#include "client/editor/view/overlay.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/editor/view/scene.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace core = kestrova::core;
namespace editor = kestrova::client::editor;
namespace view = kestrova::client::editor::view;
using kestrova::engine::World;

struct Screen {
    World world;
    explicit Screen(core::CustomMap map, view::Frame frame = {}) {
        world.insert_resource(editor::Editor{});
        world.insert_resource(frame);
        world.insert_resource(view::SceneState{});
        auto ed = world.resource_mut<editor::Editor>();
        ed->doc = editor::new_editor_doc(1, "Banco", "", std::move(map));
        ed->doc_page = true;
    }
    editor::EditorDoc& doc() { return *world.resource_mut<editor::Editor>()->doc; }
    const view::Frame& frame() { return world.resource<view::Frame>(); }
    void draw() {
        view::draw_editor_view(world);
        editor::overlay::draw_editor_overlay(world);
        world.apply_commands();
    }
    // The layout point over the middle of a cell.
    view::Vec2 at(std::int32_t c, std::int32_t r) {
        const editor::LayoutRect& rect = frame().canvas_rect;
        return {(rect.x0 + rect.x1) / 2 + (c + 0.5f - doc().view_centre.x) * doc().zoom,
                (rect.y0 + rect.y1) / 2 + (r + 0.5f - doc().view_centre.y) * doc().zoom};
    }
};

// Each frame of a 7-cell stroke: the mouse's press, moves and release, the
// far picture patched where the stroke painted, the overlay and the marks.
void BM_EditorStrokeFrameFar63(benchmark::State& state) {
    Screen s(core::br_world_layout(63, 7));
    s.doc().zoom = 4;
    s.doc().view_centre = {31.5f, 31.5f};
    s.doc().mirror = editor::Mirror::QuarterTurn;
    s.draw();
    view::Pointer pointer;
    int step = 0;
    for (auto _ : state) {
        view::MouseState m;
        const int k = step % 8;  // 0 press, 1..6 moves, 7 release
        m.cursor = s.at(20 + std::min(k, 6), 20 + (step / 8) % 20);
        m.left = k < 7;
        m.left_pressed = k == 0;
        s.doc().brush = (step / 8) % 2 ? U'_' : U'#';
        view::pointer_input(pointer, m, s.doc(), s.frame().canvas_rect);
        s.draw();
        ++step;
    }
}
BENCHMARK(BM_EditorStrokeFrameFar63)->Unit(benchmark::kMicrosecond);

// A 48 x 32 pool drawn near, moved a whole cell each frame: every sprite of
// the pool takes another cell's look.
void BM_EditorNearRefresh48x32(benchmark::State& state) {
    view::Frame frame;
    frame.canvas_rect = {0, 0, 600, 900};
    Screen s(core::br_world_layout(63, 7), frame);
    s.doc().zoom = 12;
    s.doc().view_centre = {31.5f, 31.5f};
    s.draw();
    bool shifted = false;
    for (auto _ : state) {
        s.doc().view_centre.x = shifted ? 31.5f : 32.5f;
        shifted = !shifted;
        s.draw();
    }
}
BENCHMARK(BM_EditorNearRefresh48x32)->Unit(benchmark::kMicrosecond);

// Only the pointer moves over a near 15 x 13 arena: the hover follows it.
void BM_EditorPointerOnlyFrame(benchmark::State& state) {
    Screen s(core::classic_layout(core::MapKind::Arena, 15, 13));
    s.doc().view_centre = {7.5f, 6.5f};
    s.draw();
    view::Pointer pointer;
    int step = 0;
    for (auto _ : state) {
        view::MouseState m;
        m.cursor = s.at(1 + step % 13, 1 + (step / 13) % 11);
        view::pointer_input(pointer, m, s.doc(), s.frame().canvas_rect);
        s.draw();
        ++step;
    }
}
BENCHMARK(BM_EditorPointerOnlyFrame)->Unit(benchmark::kMicrosecond);

// The main panel of a Challenge map on its scenery layer, the whole palette
// with the objective pieces: spawned, applied and despawned.
void BM_EditorMainPanelRebuildChallenge(benchmark::State& state) {
    World world;
    const kestrova::client::assets::GameAssets assets;
    const editor::icons::Icons icons;
    view::Frame frame;
    editor::Editor ed;
    ed.doc = editor::new_editor_doc(1, "Banco", "", core::classic_layout(core::MapKind::Desafio, 21, 13));
    ed.doc_page = true;
    ed.doc->mirror = editor::Mirror::BothAxes;
    ed.notice = "Copiado.";
    editor::panels::PanelContext context;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    for (auto _ : state) {
        const kestrova::engine::Entity root = world.spawn(kestrova::engine::ui::Node{});
        kestrova::engine::ChildSpawner parent(world, root);
        editor::panels::build_editor_main_panel(parent, context, 0);
        world.apply_commands();
        world.commands().despawn(root);
        world.apply_commands();
    }
}
BENCHMARK(BM_EditorMainPanelRebuildChallenge)->Unit(benchmark::kMicrosecond);

// The same map with its properties sheet open over a full level: twelve
// waves, every pick-up in the crate draw and ten fixed items.
void BM_EditorPropertiesRebuildChallenge(benchmark::State& state) {
    World world;
    const kestrova::client::assets::GameAssets assets;
    const editor::icons::Icons icons;
    view::Frame frame;
    editor::Editor ed;
    ed.doc = editor::new_editor_doc(1, "Banco", "", core::classic_layout(core::MapKind::Desafio, 21, 13));
    ed.doc_page = true;
    ed.dialog = editor::dialog::Properties{};
    core::CustomLevel& level = *ed.doc->map.level;
    core::objective::Sobreviver waves;
    for (int i = 0; i < 12; ++i)
        waves.ondas.push_back({static_cast<std::uint16_t>(10 + 5 * i), {{"toupeira", 3}, {"morcego", 2}, {"rato", 1}}});
    level.objetivo = waves;
    level.sorteio.clear();
    for (const std::string_view key : editor::kItemKeys) level.sorteio.emplace_back(std::string(key), 2);
    level.itens_fixos.clear();
    for (int i = 0; i < 10; ++i) level.itens_fixos.push_back({"vida", 1 + i, 1 + i % 11});
    editor::panels::PanelContext context;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    context.sheet_body = editor::panels::build_sheet_body;
    for (auto _ : state) {
        const kestrova::engine::Entity root = world.spawn(kestrova::engine::ui::Node{});
        kestrova::engine::ChildSpawner parent(world, root);
        editor::panels::build_editor_main_panel(parent, context, 0);
        world.apply_commands();
        world.commands().despawn(root);
        world.apply_commands();
    }
}
BENCHMARK(BM_EditorPropertiesRebuildChallenge)->Unit(benchmark::kMicrosecond);

}  // namespace
