// The level editor and the level hub as a player walks them: the program
// exactly as `run` builds it, with its window (run under xvfb-run), on an
// empty data folder. Home's Maps opens the hub; its tabs in turn by Q and E;
// a 63 × 63 battle-royale world made from Create; on it the pointer paints
// strokes with the Pencil, drags a Rectangle, Ctrl+Z and Ctrl+Y; the menu,
// the properties, the problems and the test sheets open and close; the map
// left for My maps, and Home again. Each frame's CPU time is the main
// thread's (support/frame_walker.hpp), rebuilds of the editor's interface
// included.
//
//   BM_EditorWalk  counters: max_ms and mean_ms of every frame in the editor
//                  or its hub, paint_max_ms and paint_mean_ms of the frames
//                  with the pointer's button down over the 63 × 63 world;
//                  the label names the four largest frames (page: the hub's
//                  tab 0..2, or 100 + the dialog open over the map).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/window/inject.hpp"
#include "client/support/frame_walker.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;
namespace editor = client::editor;

bench::WalkProbe editor_probe() {
    return {[](engine::World& w) {
                const auto& e = w.resource<editor::Editor>();
                return e.doc_page ? 100 + int(e.dialog.index()) : int(e.hub_tab);
            },
            [](engine::World& w) { return w.resource<editor::panels::UiSignature>().hash; }};
}

class EditorWalker : public bench::FrameWalker {
public:
    explicit EditorWalker(engine::App& app) : FrameWalker(app, editor_probe()) {}

    const editor::Editor& ed() { return world().resource<editor::Editor>(); }
    bool in_editor() {
        return world().resource<engine::State<client::AppState>>().get() == client::AppState::Editor;
    }
    engine::InjectedInput& in() { return *world().resource_mut<engine::InjectedInput>(); }
    // The pointer over the middle of a cell of the open map.
    void point_at(int c, int r) {
        const auto& f = world().resource<editor::view::Frame>();
        const auto& d = *ed().doc;
        const float lx = (f.canvas_rect.x0 + f.canvas_rect.x1) / 2 + (c + 0.5f - d.view_centre.x) * d.zoom;
        const float ly = (f.canvas_rect.y0 + f.canvas_rect.y1) / 2 + (r + 0.5f - d.view_centre.y) * d.zoom;
        engine::inject_cursor(in(), {f.offset.x + lx * f.ui_scale, f.offset.y + ly * f.ui_scale});
    }
    // A stroke from one cell to another, a cell a frame, the button held;
    // those frames are the painting ones.
    void stroke(int c0, int r0, int c1, int r1) {
        point_at(c0, r0);
        frame();
        engine::inject_mouse_button(in(), engine::MouseButton::Left, true);
        const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
        for (int i = 0; i <= steps; ++i) {
            point_at(c0 + (c1 - c0) * i / std::max(steps, 1), r0 + (r1 - r0) * i / std::max(steps, 1));
            frame();
            painting.push_back(frames.back());
        }
        engine::inject_mouse_button(in(), engine::MouseButton::Left, false);
        frame();
    }
    void chord(KeyCode held, KeyCode key) {
        engine::inject_key(in(), held, true);
        engine::inject_key_tap(in(), key);
        frame();
        engine::inject_key(in(), held, false);
        frame();
        frame();
    }

    std::vector<bench::WalkFrame> painting;
};

// The walk from Home; the stop it could not reach, or "".
std::string walk(EditorWalker& w, std::size_t& first, std::size_t& last) {
    if (!w.select_row("Maps")) return "Home's Maps";
    w.tap(KeyCode::Enter);
    if (!w.until([&] { return w.in_editor(); })) return "the hub";
    first = w.frames.size() - 1;
    for (int i = 0; i < 20; ++i) w.frame();
    for (KeyCode k : {KeyCode::KeyQ, KeyCode::KeyQ, KeyCode::KeyQ, KeyCode::KeyE, KeyCode::KeyE}) {
        w.tap(k);
        for (int i = 0; i < 10; ++i) w.frame();
    }
    if (w.ed().hub_tab != editor::HubTab::Create) w.tap(KeyCode::KeyE);
    for (int i = 0; i < 4; ++i) w.tap(KeyCode::ArrowDown);  // down the Create tab's choices
    w.world().commands().queue([](engine::World& world) {
        editor::run_action(world, editor::action::SetNewType{core::MapKind::Br});
        editor::run_action(world, editor::action::SetSizeIndex{3});
        editor::run_action(world, editor::action::CreateMap{});
    });
    if (!w.until([&] { return w.ed().doc.has_value() && w.ed().doc_page; })) return "the new map";
    if (w.ed().doc->map.width != 63) return "a 63 × 63 world";
    for (int i = 0; i < 30; ++i) w.frame();

    w.tap(KeyCode::KeyB);  // Pencil
    w.stroke(20, 20, 40, 20);
    w.stroke(30, 10, 30, 50);
    w.tap(KeyCode::KeyX);  // the mirror to the next axis
    w.stroke(10, 40, 25, 55);
    w.tap(KeyCode::KeyU);  // Rectangle
    w.stroke(35, 35, 45, 42);
    w.chord(KeyCode::ControlLeft, KeyCode::KeyZ);
    w.chord(KeyCode::ControlLeft, KeyCode::KeyY);
    for (int i = 0; i < 10; ++i) w.tap(KeyCode::ArrowRight);  // the view pans
    w.tap(KeyCode::Escape);  // the menu
    if (w.ed().dialog.index() == 0) return "the menu";
    w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Enter);  // Properties
    for (int i = 0; i < 3; ++i) w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);
    w.world().commands().queue([](engine::World& world) { editor::run_action(world, editor::action::OpenProblems{}); });
    for (int i = 0; i < 10; ++i) w.frame();
    w.tap(KeyCode::ArrowDown);
    w.tap(KeyCode::Escape);
    w.tap(KeyCode::KeyT);  // the test sheet
    for (int i = 0; i < 10; ++i) w.frame();
    w.tap(KeyCode::Escape);
    if (w.ed().dialog.index() != 0) return "the map with nothing over it";
    // Leave by the menu's last row.
    w.tap(KeyCode::Escape);
    w.tap(KeyCode::ArrowUp);
    w.tap(KeyCode::Enter);
    if (!w.until([&] { return !w.ed().doc.has_value(); })) return "My maps";
    for (int i = 0; i < 20; ++i) w.frame();
    w.tap(KeyCode::ArrowRight);
    w.tap(KeyCode::ArrowLeft);
    last = w.frames.size();
    w.tap(KeyCode::Escape);
    if (!w.until([&] { return !w.in_editor(); })) return "Home";
    for (int i = 0; i < 20; ++i) w.frame();
    return {};
}

void BM_EditorWalk(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    static const std::string dir = bench::scratch_folder("editor-walk");
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SERVER", "KESTROVA_SERVER"})
        unsetenv(n);

    bench::WalkSummary all, paint;
    for (auto _ : state) {
        engine::App app;
        client::app::build(app);
        EditorWalker walker(app);
        for (int i = 0; i < 300; ++i) walker.frame();  // the first frames, the pages in, settled on Home
        std::size_t first = 0, last = 0;
        const std::string missing = walk(walker, first, last);
        if (!missing.empty()) {
            state.SkipWithError(("did not reach " + missing).c_str());
            return;
        }
        std::vector<bench::WalkFrame> in_editor(walker.frames.begin() + std::ptrdiff_t(first),
                                                walker.frames.begin() + std::ptrdiff_t(last));
        all = bench::summarize_walk(in_editor, 0);
        paint = bench::summarize_walk(walker.painting, 0, 1);
    }
    state.counters["max_ms"] = all.max_ms;
    state.counters["mean_ms"] = all.mean_ms;
    state.counters["paint_max_ms"] = paint.max_ms;
    state.counters["paint_mean_ms"] = paint.mean_ms;
    state.SetLabel(all.label + "; painting " + std::to_string(paint.count) + " frames");
}
BENCHMARK(BM_EditorWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
