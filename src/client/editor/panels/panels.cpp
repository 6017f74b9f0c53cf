/*
 * Decides whether the editor's interface is out of date and, if so, replaces the whole tree under
 * its root. The state behind the screens is hashed into one number and compared with the one kept
 * from the last build; the builders then get a context of pointers, mostly into the world's
 * resources, and fill the new root. A value that a panel shows but the hash leaves out would stay
 * stale on screen, so the two have to grow together. The kept record is written only once a
 * rebuild is certain.
 */
#include "client/editor/panels/panels.hpp"

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "base/fnv.hpp"
#include "client/arena_picture.hpp"
#include "client/assets/assets.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/tool_table.hpp"
#include "client/editor/view/frame.hpp"
#include "client/env.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "core/maps/problems.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/query.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;

// The alternative's index goes in first, so a change of sheet is seen even between sheets that
// have no fields hashed here; those contribute the index alone.
void hash_dialog(base::Fnv1a64& h, const EditorDialog& dialog) {
    h.u64(dialog.index());
    if (const auto* text = std::get_if<dialog::MapText>(&dialog)) {
        h.text(text->text);
    } else if (const auto* test = std::get_if<dialog::Test>(&dialog)) {
        for (const std::uint8_t c : test->choices) h.u8(c);
    } else if (const auto* publish = std::get_if<dialog::Publish>(&dialog)) {
        // Without this flag a missing message and an empty one would hash alike, as both put in
        // "".
        h.present(publish->message.has_value());
        h.text(publish->message.value_or(""));
        h.u32(publish->tags);
        h.u8(publish->sending);
        h.u8(publish->difficulty);
    } else if (const auto* setup = std::get_if<dialog::ChallengeSetup>(&dialog)) {
        for (const std::uint8_t c : setup->choices) h.u8(c);
    }
}

void hash_cell(base::Fnv1a64& h, const std::optional<Cell>& cell) {
    h.present(cell.has_value());
    if (!cell) return;
    h.u32(static_cast<std::uint32_t>(cell->col));
    h.u32(static_cast<std::uint32_t>(cell->row));
}

// Everything of the open map that the panels show; its cells are left out.
void hash_doc(base::Fnv1a64& h, const EditorDoc& doc) {
    // The row's address stands for the tool, so hashes can be compared only within one run of the
    // program.
    h.u64(reinterpret_cast<std::uintptr_t>(&doc.tool.desc()));  // a tool is its row
    h.u32(static_cast<std::uint32_t>(doc.brush));
    h.u32(static_cast<std::uint32_t>(doc.eraser_glyph));
    h.u64(static_cast<std::uint64_t>(doc.mirror));
    h.u8(doc.rect_filled);
    h.u8(doc.hand);
    h.u8(doc.selection.has_value());
    h.u8(doc.paste_mode);
    h.u8(doc.clipboard.has_value());
    // Only whether there is a step to undo or redo counts; a second step on the stack changes
    // nothing here.
    h.u8(!doc.undo.empty());
    h.u8(!doc.redo.empty());
    h.u64(doc.actor_kind);
    h.present(doc.item_brush.has_value());
    h.u64(doc.item_brush.value_or(0));
    h.u8(doc.actor_layer);
    h.u64(doc.tricks_in_use.size());
    for (const std::uint8_t t : doc.tricks_in_use) h.u64(t);
    h.u64(doc.code.empty() ? 0 : 1);
    h.text(doc.name);
    h.text(doc.description);
    h.u32(doc.map.caixotes);
    h.u32(static_cast<std::uint32_t>(doc.map.width));
    h.u32(static_cast<std::uint32_t>(doc.map.height));
    h.u8(doc.crate_sample.has_value());
    h.u64(static_cast<std::uint64_t>(doc.map.kind));
    h.u64(doc.findings.size());
    for (const core::MapProblem& f : doc.findings) {
        h.text(core::problem_key(f));
        h.u8(f.warning);
        h.present(f.cell.has_value());
        if (f.cell) {
            h.u32(static_cast<std::uint32_t>(f.cell->col));
            h.u32(static_cast<std::uint32_t>(f.cell->row));
        }
    }
    h.text(core::theme_name(doc.map.theme));
    h.u8(doc.tape_state);
    h.u8(doc.symmetric);
    h.u8(doc.read_only);
    // Off the actor layer these stay out, above all the revision, so an edit that touches nothing
    // else hashed here leaves this hash as it was.
    if (doc.actor_layer) {
        h.u64(doc.wave_kind);
        h.u8(doc.new_actor_hard_only);
        h.u8(doc.new_actor_from);
        hash_cell(h, doc.selected_actor);
        h.u8(doc.actor_drag.has_value());
        // Actors placed or moved change the layer's lists.
        h.u64(doc.revision);
    }
}

// Accepts the text only when the number takes up all of it: "12.5" gives 12.5, while "12px", " 12"
// and an empty text give none.
std::optional<float> parse_float(std::string_view text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Reads nothing but its arguments, so equal state gives an equal number within a run. Optional
// values go in behind a presence flag, which keeps an id of 0 apart from no id.
std::uint64_t ui_signature(const view::Frame& frame, Lang lang, input::InputKind input, const Editor& editor,
                           const std::optional<text_input::TextEdit>& text_entry, const Drafts& drafts) {
    base::Fnv1a64 h;
    h.f32(frame.width);
    h.f32(frame.height);
    h.u8(frame.touch);
    h.u8(static_cast<std::uint8_t>(lang));
    h.u8(static_cast<std::uint8_t>(input));
    h.u64(editor.doc_page ? 1 : 0);
    h.u64(static_cast<std::uint64_t>(editor.hub_tab));
    hash_dialog(h, editor.dialog);
    h.u64(static_cast<std::uint64_t>(editor.menu_cursor));
    h.present(editor.pending_delete.has_value());
    h.u64(editor.pending_delete.value_or(0));
    h.present(editor.hub_selection.kind != HubCard::Nothing);
    h.u64(editor.hub_selection.kind);
    h.u64(editor.hub_selection.id);
    h.u64(static_cast<std::uint64_t>(editor.new_type));
    h.u64(static_cast<std::uint64_t>(editor.new_generator));
    h.u64(editor.new_official_map);
    h.u64(editor.new_size_index);
    h.u64(editor.base_seed);
    h.present(editor.notice.has_value());
    if (editor.notice) h.text(*editor.notice);
    h.present(text_entry.has_value());
    if (text_entry) {
        h.u8(static_cast<std::uint8_t>(text_entry->field));
        h.text(text_entry->buffer);
    }
    h.u8(0);
    // The drafts count on the document page too, so a change to a draft's name or saved value
    // brings a rebuild there as well.
    for (const Draft& d : drafts.list) {
        h.u64(d.id);
        h.u64(d.saved);
        h.text(d.name);
    }
    if (editor.doc && editor.doc_page) {
        hash_doc(h, *editor.doc);
        // The properties sheet shows the level's settings, which change with
        // every edit; painting is off while a sheet is open.
        if (std::holds_alternative<dialog::Properties>(editor.dialog)) {
            h.u64(editor.doc->edits);
            h.u64(editor.doc->revision);
            h.u64(editor.doc->wave_kind);
            if (editor.doc->map.level) h.u64(editor.doc->map.level->semente);
        }
    }
    return h.value;
}

float screen_change_scroll(std::optional<std::string_view> switch_text) {
    if (!switch_text) return 0;
    return parse_float(*switch_text).value_or(0);
}

void rebuild_editor_ui(engine::World& world) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    const auto* icon_set = world.get_resource<icons::Icons>();
    const auto* frame = world.get_resource<view::Frame>();
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* menu_state = world.get_resource<menu::MenuState>();
    const auto* drafts = world.get_resource<Drafts>();
    const auto* input = world.get_resource<input::InputKind>();
    // With one of these missing, the present root and the kept record stay as they are.
    if (!assets || !icon_set || !frame || !settings || !menu_state || !drafts || !input) return;
    const Editor& editor = world.resource<Editor>();

    const Builders builders = world.get_resource<Builders>() ? world.resource<Builders>() : Builders{};
    std::uint64_t hash = ui_signature(*frame, settings->lang, *input, editor, menu_state->edit, *drafts);
    // Multiplying before the xor makes the order count; with a plain xor, two equal signatures
    // would cancel out.
    if (builders.signature) hash = hash * 0x100000001b3ull ^ builders.signature(world);
    hub::LevelPageState level_page;
    // Asked for in the hub only. The state filled here is also what the builders read further
    // down, so the hash and the screen come from the same data.
    const bool page_open = !editor.doc_page && builders.level_page && builders.level_page(world, level_page);
    if (page_open) hash = hash * 0x100000001b3ull ^ hub::level_page_signature(level_page);
    const bool has_root = !world.query<engine::With<UiRoot>>().entities().empty();
    UiSignature& last = world.resource_mut<UiSignature>().bypass_change_detection();
    // Nothing built yet counts as another screen, so the first build also sets the scroll.
    const bool same_screen = last.built && last.page == editor.doc_page && last.sheet == editor.dialog.index();
    // The root test matters after leaving the editor and coming back: the record may still match,
    // but the root went with the state, so it is built again with the scroll untouched.
    if (same_screen && last.hash == hash && has_root) return;
    // What changed meanwhile is built at the release, as the hash is kept.
    if (eui::press_held_under<UiRoot>(world)) return;
    // The whole drag is cleared, not just the offset, so one begun on the old screen does not
    // carry on over the new one. The starting offset goes in afterwards, as the clearing would
    // wipe it.
    if (!same_screen) {
        auto scroll = world.resource_mut<touch::ScrollDrag>();
        *scroll = touch::ScrollDrag{};
        scroll->offset = screen_change_scroll(env::env_lookup("KELMIT_EDITOR_SCROLL"));
    }
    last.hash = hash;
    last.page = editor.doc_page;
    last.sheet = editor.dialog.index();
    last.built = true;

    for (const engine::Entity e : world.query<engine::With<UiRoot>>().entities()) world.commands().despawn(e);

    PanelContext context;
    context.text_entry = &menu_state->edit;
    context.assets = assets;
    context.icons = icon_set;
    context.frame = frame;
    context.editor = &editor;
    context.tools = world.get_resource<EditorTools>();
    context.lang = settings->lang;
    context.gamepad_hints = *input == input::InputKind::Gamepad;
    context.not_touch = *input != input::InputKind::Touch;
    context.effects = static_cast<std::uint8_t>(settings->effects);
    context.lighting = arena_picture::preview_lighting(settings->effects);
    // The caches are handed over writable, and going past change detection keeps filling them from
    // counting as a change. A missing resource leaves its pointer null.
    if (auto thumbs = world.get_resource_mut<hub_art::Thumbs>()) context.thumbs = &thumbs.bypass_change_detection();
    if (auto pictures = world.get_resource_mut<arena_picture::ArenaPictures>())
        context.pictures = &pictures.bypass_change_detection();
    if (auto fonts = world.get_resource_mut<engine::text::Fonts>()) context.fonts = &fonts.bypass_change_detection();
    context.active_filters = hub::active_filter_count(settings->maps_view);
    if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->filter_sheet_open)
        context.filter_sheet_open = hooks->filter_sheet_open(world);
    // Read after the reset above, so a new screen gets its starting offset and the same screen
    // keeps its current one.
    const float scroll = world.resource<touch::ScrollDrag>().offset;
    context.sheet_body = builders.sheet_body;
    context.explore = builders.explore;
    context.world = &world;
    if (page_open) context.level_page = &level_page;
    context.rate_overlay = builders.rate_overlay;
    // Lives on this call's stack, like level_page, so a builder may use the pointer while it runs
    // but must not keep it.
    hub::PublishedLevels published;
    if (builders.published) {
        builders.published(world, published);
        context.published = &published;
    }

    eui::Node root;
    root.width = eui::percent(100);
    root.height = eui::percent(100);
    world.commands()
        .spawn(UiRoot{}, root, eui::Pickable::ignore(), engine::StateScoped<AppState>{AppState::Editor})
        .with_children([&](engine::ChildSpawner& children) {
            // A missing builder leaves the root empty, and the record still counts the screen as
            // built.
            if (editor.doc_page) {
                if (builders.doc) builders.doc(children, context, scroll);
            } else if (builders.hub) {
                builders.hub(children, context, *drafts, scroll);
            }
        });
}

void editor_menu_command(engine::World& world) {
    const Editor& editor = world.resource<Editor>();
    if (editor.doc && editor.doc_page)
        run_action(world, action::OpenMenu{});
    else
        run_action(world, action::Back{});
    // Carries out what the action queued before returning, so the caller finds it done.
    world.apply_commands();
}

}  // namespace kestrova::client::editor::panels
