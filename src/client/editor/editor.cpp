#include "client/editor/editor.hpp"

#include <algorithm>
#include <array>
#include <future>
#include <utility>

#include "client/assets/page_stream.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/tapes.hpp"
#include "client/editor/acts.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/menu_scroll.hpp"
#include "client/editor/test_play.hpp"
#include "client/editor/panels/magnifier.hpp"
#include "client/editor/panels/main_panel.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sheets.hpp"
#include "client/editor/view/frame.hpp"
#include "client/editor/view/layout.hpp"
#include "client/editor/view/overlay.hpp"
#include "client/editor/view/input.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/editor/view/scene.hpp"
#include "client/editor/tool_table.hpp"
#include "client/input/input.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/touch/touch.hpp"
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "client/text_input.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/trick.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::client::editor {

namespace {

const Names kUnreadableDrafts{"O arquivo de rascunhos não pôde ser lido e foi guardado como editor.json.bad.",
                              "The drafts file could not be read and was kept as editor.json.bad.",
                              "El archivo de borradores no se pudo leer y se guardó como editor.json.bad."};
const Names kTooManyDrafts{
    "O arquivo tinha mais de 30 rascunhos: os 30 primeiros estão aqui e o arquivo inteiro foi guardado como "
    "editor.json.bad.",
    "The file held more than 30 drafts: the first 30 are here and the whole file was kept as editor.json.bad.",
    "El archivo tenía más de 30 borradores: los 30 primeros están aquí y el archivo entero se guardó como "
    "editor.json.bad."};

struct Size {
    std::int32_t width, height;
};

std::span<const Size> sizes_of(core::MapKind kind) {
    static constexpr std::array<Size, 1> kArena = {{{15, 13}}};
    static constexpr std::array<Size, 2> kChallenge = {{{15, 13}, {21, 13}}};
    static constexpr std::array<Size, 4> kRoyale = {{{31, 31}, {45, 45}, {55, 55}, {63, 63}}};
    switch (kind) {
        case core::MapKind::Desafio: return kChallenge;
        case core::MapKind::Br: return kRoyale;
        default: return kArena;
    }
}

void next_state(engine::World& world, AppState state) {
    world.resource_mut<engine::NextState<AppState>>()->set(state);
}

// Whatever the last match left in the world camera, the editor starts from a 15 x 13 grid.
void reset_editor_scene(engine::World& world) {
    if (auto view = world.get_resource_mut<camera::View>()) *view = camera::View{};
    if (const auto& scene = world.resource<view::SceneState>(); scene.far_image)
        engine::render::gpu_stores(world).remove_image(scene.far_image);
    world.insert_resource(view::SceneState{});
}

// Resource: what checking a map reads once for the whole run (the
// campaign's content, the official layouts it must not copy) read on a
// worker from the first entry, so that the first map made or opened does
// not stop a frame for it. The future waits for the worker when the world goes.
struct CheckWarmup {
    std::shared_future<void> done;
};

void warm_map_check(engine::World& world) {
    if (world.has_resource<CheckWarmup>()) return;
    world.insert_resource(CheckWarmup{std::async(std::launch::async, [] {
                                          (void)core::campaign_data();
                                          (void)core::build_and_check_custom_map(
                                              core::classic_layout(core::MapKind::Desafio, 15, 13));
                                      }).share()});
}

// The hub's thumbnails and a map's tiles draw from atlas pages that may
// still be decoding when the editor opens: its first frames wait for them
// (a few seconds at most) behind the picture before, as a match's do.
void hold_opening_picture(engine::World& world) { assets::hold_picture_for_pages(world); }

void save_drafts_on_exit(engine::World& world) {
    save_drafts(world);
    world.resource_mut<Editor>()->magnifier.reset();
}

void editor_upkeep(engine::World& world) {
    const float now = world.resource<engine::Time>().raw_elapsed.as_secs_f32();
    if (const Editor& seen = world.resource<Editor>(); seen.notice && now >= seen.notice_until)
        world.resource_mut<Editor>()->notice.reset();
    flush_editor_events(world);
    // The counters are the upkeep's own bookkeeping: nothing shown changes with them.
    const UpkeepDue due = upkeep_due(world.resource_mut<Editor>().bypass_change_detection(), now);
    if (due.recheck) {
        auto editor = world.resource_mut<Editor>();
        recheck_doc(*editor->doc);
        editor->checked_changes = editor->doc->edits;
    }
    if (due.save) save_drafts(world);
}

// Back on the hub from the keys, pads and phone pads. What else back closes
// first (a detail, the filter sheet) belongs to the hub's own navigation.
// Home's Maps row: the player's own level filters come back, then the hub.
bool maps_entry(engine::World& world, const menu::MenuEntry&, int, bool) {
    if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->restore_saved_filters)
        hooks->restore_saved_filters(world);
    open_editor_hub(world);
    // The tab it opens on shows the account as it stands now, and its own
    // levels asked for afresh, not as an earlier visit left them.
    if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->refresh_level_browser)
        hooks->refresh_level_browser(world);
    return true;
}

std::string editor_field_text(const engine::World& world, text_input::TextField field) {
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc) return {};
    return field == text_input::TextField::MapName ? editor.doc->name : editor.doc->description;
}

void store_editor_field(engine::World& world, text_input::TextField field, const std::string& value) {
    auto editor = world.resource_mut<Editor>();
    if (!editor->doc) return;
    (field == text_input::TextField::MapName ? editor->doc->name : editor->doc->description) = value;
    ++editor->doc->edits;  // saved with the map at the next upkeep
}

}  // namespace

core::CustomMap generate_hub_map(const Editor& editor) {
    const auto sizes = sizes_of(editor.new_type);
    const Size size = sizes[std::min<std::uint64_t>(editor.new_size_index, sizes.size() - 1)];
    switch (editor.new_generator) {
        case NewGenerator::Empty: return core::blank_layout(editor.new_type, size.width, size.height);
        case NewGenerator::CopyOfficial:
            return core::sample_custom_map(static_cast<core::Trick>(std::min<std::uint8_t>(editor.new_official_map, 8)));
        case NewGenerator::GenerateBase: return core::br_world_layout(size.width, editor.base_seed);
        case NewGenerator::PillarGrid: break;
    }
    return core::classic_layout(editor.new_type, size.width, size.height);
}

void open_editor_hub(engine::World& world) {
    const std::size_t drafts = world.resource<Drafts>().list.size();
    const Lang lang = world.resource<settings::Settings>().lang;
    DraftsTrouble trouble = DraftsTrouble::None;
    {
        auto editor = world.resource_mut<Editor>();
        editor->doc_page = false;
        editor->hub_tab = drafts == 0 ? HubTab::Create : HubTab::MyMaps;
        editor->dialog = dialog::None{};
        editor->doc.reset();
        editor->pending_delete.reset();
        editor->from_campaign = false;
        trouble = std::exchange(editor->drafts_trouble, DraftsTrouble::None);
    }
    // Coming in from the menus the focus starts afresh, as on any new screen.
    if (auto focus = world.get_resource_mut<hub_nav::HubFocus>()) *focus = hub_nav::HubFocus{};
    if (trouble == DraftsTrouble::Unreadable) editor_notice(world, pick(kUnreadableDrafts, lang));
    if (trouble == DraftsTrouble::TooMany) editor_notice(world, pick(kTooManyDrafts, lang));
    next_state(world, AppState::Editor);
}

void return_from_test_play(engine::World& world) {
    world.remove_resource<testrun::TestRun>();
    testrun::set_test_play_origin(0);
    next_state(world, AppState::Editor);
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    world.init_resource<Editor>();
    LoadedDrafts loaded = read_drafts_file();
    world.resource_mut<Editor>()->drafts_trouble = loaded.trouble;
    app.insert_resource(std::move(loaded.drafts));
    world.init_resource<view::Frame>();
    world.init_resource<view::SceneState>();
    world.init_resource<view::Pointer>();
    world.init_resource<EditorTools>();
    if (!world.has_resource<icons::Icons>()) world.insert_resource(icons::build_editor_icons(world));
    world.init_resource<panels::UiSignature>();
    world.init_resource<touch::ScrollDrag>();
    world.init_resource<hub_nav::HubFocus>();
    if (!world.has_resource<hub_art::Thumbs>()) {
        hub_art::Thumbs thumbs;
        thumbs.gpu = engine::render::gpu_stores(world);
        world.insert_resource(std::move(thumbs));
    }
    auto& builders = world.init_resource<panels::Builders>();
    if (!builders.hub) builders.hub = hub::build_level_hub;
    if (!builders.doc) builders.doc = panels::build_editor_main_panel;
    if (!builders.sheet_body) builders.sheet_body = panels::build_sheet_body;
    world.init_resource<menu::Hooks>().actions[static_cast<std::size_t>(menu::EntryKind::Maps)] = maps_entry;
    auto& typing = world.init_resource<text_input::Hooks>();
    typing.editor_field_text = editor_field_text;
    typing.store_editor_field = store_editor_field;
    world.init_resource<campaign::Hooks>().accept_verified_challenge = store_victory_tape;
    add_test_play_offers(app);
    app.on_enter(AppState::Editor, hold_opening_picture);
    app.on_enter(AppState::Editor, warm_map_check);
    app.on_enter(AppState::Editor, reset_editor_scene);
    app.on_enter(AppState::Editor, panels::spawn_magnifier);
    app.on_exit(AppState::Editor, save_drafts_on_exit);
    // The map's name and description are typed over the editor, where the
    // menu's own typing does not run.
    app.add_systems(engine::Update, text_input::typing_systems()
                                        .before(EditorSet::Frame)
                                        .run_if(engine::in_state(AppState::Editor) &&
                                                engine::resource_exists<engine::Messages<engine::KeyboardInput>>()));
    app.add_systems(engine::Update, engine::chain(view::layout_editor_frame, view::editor_input, hub_nav::navigate_hub, scroll_menu_to_cursor,
                                                  editor_upkeep,
                                                  view::reset_editor_lighting, view::centre_world_view,
                                                  view::draw_editor_view, overlay::draw_editor_overlay,
                                                  panels::rebuild_editor_ui, hub_nav::draw_focus_ring, panels::update_magnifier)
                                        .in_set(EditorSet::Frame)
                                        .before(camera::CameraSet::Follow)
                                        .run_if(engine::in_state(AppState::Editor)));
}

}  // namespace kestrova::client::editor
