// The level editor: one pencil drag through the mirror, the re-check the
// editor runs 0.3 s after the last change, and its drafts file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/data_files.hpp"
#include "client/editor/doc.hpp"
#include "client/editor/drafts.hpp"
#include "client/settings/writer.hpp"
#include "client/editor/editor.hpp"
#include "client/assets/assets.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/assets/icon_shapes.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/input/input.hpp"
#include "client/editor/tools.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace core = kestrova::core;
namespace editor = kestrova::client::editor;

// The largest challenge: 21 x 13 with 24 moles and an escape to the right.
core::CustomMap escape_with_24_moles() {
    core::CustomMap map;
    map.kind = core::MapKind::Desafio;
    map.width = 21;
    map.height = 13;
    const char32_t* rows[] = {U"#####################", U"#1_.................#", U"#2#.#.#.#.#.#.#.#.#.#",
                              U"#3..................#", U"#4#.#.#.#.#.#.#.#.#.#", U"#...................#",
                              U"#.#.#.#.#.#.#.#.#.#.#", U"#...................#", U"#.#.#.#.#.#.#.#.#.#.#",
                              U"#...................#", U"#.#.#.#.#.#.#.#.#.#.#", U"#..................X#",
                              U"#####################"};
    for (const char32_t* r : rows) map.glyphs += r;
    map.caixotes = 40;
    core::CustomLevel level;
    level.objetivo = core::objective::Fuga{core::Side::Esquerda, 20, 60};
    level.tempo = 180;
    level.alvo = 90;
    level.semente = 11;
    for (std::int32_t i = 0; i < 24; ++i)
        level.atores.push_back({"toupeira", 7 + (i % 12), 5 + 2 * (i / 12), false, 1});
    map.level = std::move(level);
    return map;
}

// Each drag paints over the previous one with the other glyph, so every
// drag changes its 28 cells; the view takes the changed cells every frame.
void BM_EditorPencilDragQuarterTurn63(benchmark::State& state) {
    editor::EditorDoc doc = editor::new_editor_doc(1, "bench", "", core::blank_layout(core::MapKind::Arena, 63, 63));
    doc.mirror = editor::Mirror::QuarterTurn;
    bool wall = true;
    for (auto _ : state) {
        doc.brush = wall ? U'#' : U'_';
        wall = !wall;
        editor::apply_tool_at(doc, 10, 12, editor::Button::Primary);
        for (std::int32_t i = 1; i <= 6; ++i) editor::drag_tool_to(doc, 10 + i, 12 + i / 2);
        editor::finish_drag(doc);
        doc.changed_cells.clear();
    }
    state.counters["undo"] = static_cast<double>(doc.undo.size());
}
BENCHMARK(BM_EditorPencilDragQuarterTurn63)->Unit(benchmark::kMicrosecond);

void BM_EditorRecheckBattleRoyale63(benchmark::State& state) {
    editor::EditorDoc doc = editor::new_editor_doc(1, "bench", "", core::br_world_layout(63, 7));
    for (auto _ : state) editor::recheck_doc(doc);
    state.counters["findings"] = static_cast<double>(doc.findings.size());
}
BENCHMARK(BM_EditorRecheckBattleRoyale63)->Unit(benchmark::kMicrosecond);

void BM_EditorRecheckChallenge21x13(benchmark::State& state) {
    editor::EditorDoc doc = editor::new_editor_doc(1, "bench", "", escape_with_24_moles());
    for (auto _ : state) editor::recheck_doc(doc);
    state.counters["findings"] = static_cast<double>(doc.findings.size());
}
BENCHMARK(BM_EditorRecheckChallenge21x13)->Unit(benchmark::kMicrosecond);

// Thirty drafts of the largest maps: what the frame pays when the upkeep
// stores the open one (the list's text, then the file through a temporary
// file and its rename), and reading them back at start.
std::vector<editor::Draft> thirty_big_drafts() {
    std::vector<editor::Draft> list;
    for (std::uint64_t i = 0; i < 30; ++i)
        list.push_back({30 - i, "Mapa grande " + std::to_string(i), "Um mapa de 63 x 63",
                        *core::write_custom_map(core::br_world_layout(63, i + 1)), 1700000000 + i, "", "", ""});
    return list;
}

void BM_EditorSaveThirtyBigDrafts(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrova-editor-bench";
    std::filesystem::create_directories(folder);
    editor::Drafts drafts{thirty_big_drafts()};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = editor::drafts_text(drafts.list);
        bytes = text.size();
        kestrova::client::data_files::write_data_file(folder / "editor.json", text, "os rascunhos");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EditorSaveThirtyBigDrafts)->Unit(benchmark::kMillisecond);

// The frame's share with the writer's thread: the list handed over (a copy
// of the thirty drafts); the text and the file are the thread's. Each
// round waits for the thread outside the timing, so every hand-over finds
// it idle, as the upkeep's saves two seconds apart do.
void BM_EditorHandOverThirtyBigDrafts(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrova-editor-bench-writer";
    std::filesystem::create_directories(folder);
    editor::Drafts drafts{thirty_big_drafts()};
    kestrova::client::settings::SettingsWriter writer;
    for (auto _ : state) {
        editor::hand_over_drafts(writer, folder / "editor.json", drafts.list);
        state.PauseTiming();
        writer.wait();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EditorHandOverThirtyBigDrafts)->Unit(benchmark::kMicrosecond);

void BM_EditorReadThirtyBigDrafts(benchmark::State& state) {
    const std::string text = editor::drafts_text(thirty_big_drafts());
    for (auto _ : state) benchmark::DoNotOptimize(editor::parse_drafts(text));
}
BENCHMARK(BM_EditorReadThirtyBigDrafts)->Unit(benchmark::kMillisecond);

// The 45 icons' pictures, as the editor's plugin draws them before the
// first frame (the upload to the renderer is left out).
void BM_EditorDrawIcons(benchmark::State& state) {
    for (auto _ : state)
        for (std::uint8_t k = 0; k < editor::icons::kIconCount; ++k)
            benchmark::DoNotOptimize(editor::icons::draw_icon(k));
}
BENCHMARK(BM_EditorDrawIcons)->Unit(benchmark::kMillisecond);

// The interface root's signature of one frame: 30 drafts and an open
// Challenge document with findings.
void BM_EditorUiSignature(benchmark::State& state) {
    editor::Drafts drafts{thirty_big_drafts()};
    editor::Editor ed;
    ed.doc_page = true;
    ed.doc = editor::new_editor_doc(1, "Desafio", "Vinte e quatro toupeiras", escape_with_24_moles());
    editor::recheck_doc(*ed.doc);
    const editor::view::Frame frame;
    const std::optional<kestrova::client::text_input::TextEdit> entry;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor::panels::ui_signature(frame, kestrova::client::Lang::En,
                                                              kestrova::client::input::InputKind::Keyboard, ed,
                                                              entry, drafts));
}
BENCHMARK(BM_EditorUiSignature)->Unit(benchmark::kMicrosecond);

// One rebuild of the hub's frame on Explore (the top bar, the tabs, the
// search row and the Filters button): spawned, applied and despawned.
void BM_EditorHubFrameRebuild(benchmark::State& state) {
    kestrova::engine::World world;
    const kestrova::client::assets::GameAssets assets;
    const editor::icons::Icons icons;
    editor::view::Frame frame;
    frame.width = 800;
    frame.height = 450;
    editor::Editor ed;
    ed.hub_tab = editor::HubTab::Explore;
    const std::optional<kestrova::client::text_input::TextEdit> entry;
    editor::panels::PanelContext context;
    context.text_entry = &entry;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    context.search = "caverna";
    context.active_filters = 2;
    const editor::Drafts drafts;
    for (auto _ : state) {
        const kestrova::engine::Entity root = world.spawn(kestrova::engine::ui::Node{});
        kestrova::engine::ChildSpawner parent(world, root);
        editor::hub::build_level_hub(parent, context, drafts, 0);
        world.apply_commands();
        world.commands().despawn(root);
        world.apply_commands();
    }
}
BENCHMARK(BM_EditorHubFrameRebuild)->Unit(benchmark::kMicrosecond);

// One rebuild of the hub on My maps with 30 drafts (their bodies read for the
// type and size, their pictures kept from the first rebuild), the first one
// selected.
void BM_EditorHubMyMapsThirtyDrafts(benchmark::State& state) {
    kestrova::engine::World world;
    const kestrova::client::assets::GameAssets assets;
    const editor::icons::Icons icons;
    editor::view::Frame frame;
    frame.width = 800;
    frame.height = 450;
    editor::Editor ed;
    ed.hub_tab = editor::HubTab::MyMaps;
    const std::string body = core::write_custom_map(editor::generate_hub_map(ed)).value();
    editor::Drafts drafts;
    for (std::uint64_t i = 0; i < 30; ++i) {
        editor::Draft d;
        d.id = i + 1;
        d.name = "Mapa " + std::to_string(i);
        d.body = body;
        d.saved = 1772841600 + i;
        drafts.list.push_back(d);
    }
    const std::optional<kestrova::client::text_input::TextEdit> entry;
    editor::panels::PanelContext context;
    context.text_entry = &entry;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    editor::hub_art::Thumbs thumbs;
    context.thumbs = &thumbs;
    for (auto _ : state) {
        const kestrova::engine::Entity root = world.spawn(kestrova::engine::ui::Node{});
        kestrova::engine::ChildSpawner parent(world, root);
        editor::hub::build_level_hub(parent, context, drafts, 0);
        world.apply_commands();
        world.commands().despawn(root);
        world.apply_commands();
    }
}
BENCHMARK(BM_EditorHubMyMapsThirtyDrafts)->Unit(benchmark::kMicrosecond);

// The Create tab with a 63-wide battle-royale world chosen: its first build
// (three maps made, written, read, made playable and drawn) and a rebuild
// that changes nothing (the maps' texts and pictures kept).
void create_tab_bench(benchmark::State& state, bool first) {
    kestrova::engine::World world;
    const kestrova::client::assets::GameAssets assets;
    const editor::icons::Icons icons;
    editor::view::Frame frame;
    frame.width = 800;
    frame.height = 450;
    editor::Editor ed;
    ed.hub_tab = editor::HubTab::Create;
    ed.new_type = core::MapKind::Br;
    ed.new_generator = editor::NewGenerator::GenerateBase;
    ed.new_size_index = 3;
    const std::optional<kestrova::client::text_input::TextEdit> entry;
    editor::panels::PanelContext context;
    context.text_entry = &entry;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    const editor::Drafts drafts;
    editor::hub_art::Thumbs thumbs;
    context.thumbs = &thumbs;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            thumbs = editor::hub_art::Thumbs{};
            state.ResumeTiming();
        }
        const kestrova::engine::Entity root = world.spawn(kestrova::engine::ui::Node{});
        kestrova::engine::ChildSpawner parent(world, root);
        editor::hub::build_level_hub(parent, context, drafts, 0);
        world.apply_commands();
        world.commands().despawn(root);
        world.apply_commands();
    }
}
void BM_EditorHubCreateBigWorldFirst(benchmark::State& state) { create_tab_bench(state, true); }
void BM_EditorHubCreateBigWorldUnchanged(benchmark::State& state) { create_tab_bench(state, false); }
BENCHMARK(BM_EditorHubCreateBigWorldFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorHubCreateBigWorldUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One navigation frame of the hub with 60 targets (a grid of cards and a
// column of buttons) and a step to the right from the last card, which no
// target lies level with: the focus found, the move scored against every
// target, the reading order sorted for the next element, the follow action
// chosen.
void BM_EditorHubNavigationFrame(benchmark::State& state) {
    std::vector<editor::hub_nav::NavTarget> targets;
    for (std::uint64_t i = 0; i < 54; ++i) {
        const float x = static_cast<float>(i % 6) * 80, y = 40 + static_cast<float>(i / 6) * 70;
        targets.push_back({editor::action::SelectCard{{editor::HubCard::Draft, i + 1}}, {x, y, x + 76, y + 68}});
    }
    for (std::uint8_t i = 0; i < 6; ++i) {
        const float x = 500, y = 40 + static_cast<float>(i) * 20;
        targets.push_back({editor::action::OpenDraft{i}, {x, y, x + 90, y + 18}});
    }
    editor::Editor ed;
    ed.hub_tab = editor::HubTab::MyMaps;
    ed.hub_selection = {editor::HubCard::Draft, 1};
    editor::Drafts drafts;
    for (std::uint64_t i = 0; i < 30; ++i) {
        editor::Draft d;
        d.id = i + 1;
        drafts.list.push_back(d);
    }
    const editor::hub_nav::HubView view = editor::hub_nav::hub_view(ed, drafts, false);
    editor::hub_nav::HubFocus focus;
    editor::hub_nav::navigate(focus, view, targets, {});
    const editor::hub_nav::NavFrame right{{kestrova::client::input::NavAction::Right}, false, 0};
    for (auto _ : state) {
        // From the last card every time: the same work each frame.
        focus.focus = targets[53].action;
        auto result = editor::hub_nav::navigate(focus, editor::hub_nav::hub_view(ed, drafts, false), targets, right);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EditorHubNavigationFrame)->Unit(benchmark::kMicrosecond);

// The same 60 targets as interface nodes, through the navigation system:
// the gathering query over the world and the frame without a key.
void BM_EditorHubNavigationSystem(benchmark::State& state) {
    kestrova::engine::World world;
    editor::Editor ed;
    ed.hub_tab = editor::HubTab::MyMaps;
    world.insert_resource(ed);
    world.insert_resource(editor::Drafts{});
    world.insert_resource(editor::hub_nav::HubFocus{});
    for (std::uint64_t i = 0; i < 60; ++i) {
        kestrova::engine::ui::ComputedNode node;
        node.x = static_cast<float>(i % 6) * 80;
        node.y = 40 + static_cast<float>(i / 6) * 70;
        node.width = 76;
        node.height = 68;
        world.spawn(editor::hub_nav::Nav{editor::action::OpenDraft{i}}, node);
    }
    for (auto _ : state) {
        editor::hub_nav::navigate_hub(world);
        world.apply_commands();
    }
}
BENCHMARK(BM_EditorHubNavigationSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
