/*
 * Turns the editor's actions into changes of the open document, the hub and the app state. An
 * action enters through run_action or one of the queued variants, is dispatched by std::visit to
 * an Apply overload, and may leave event codes on the document. Those codes are drained right
 * afterwards by flush_editor_events, which turns them into the single timed notice held in the
 * Editor resource. Actions that write to the map ask own_doc for the document, which refuses
 * read-only maps, while doc also serves viewing and copying. The upkeep timing and the seeds for
 * generated bases are worked out here as well.
 */
#include "client/editor/acts.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/test_play.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/tool_table.hpp"
#include "client/env.hpp"
#include "client/menu/formatters.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::editor {

namespace {


// Ends in a colon because event_notice appends the name of the refused trick to it.
const Names kTrickRefused{"O mapa já usa 2 truques. Tire um deles para usar este:",
                          "The map already uses 2 tricks. Remove one to use this:",
                          "El mapa ya usa 2 trucos. Quita uno para usar este:"};
const Names kOneAxisMirror{"Com o espelho em um eixo só, o mapa sai sem o selo Simétrico.",
                           "With the mirror on one axis only, the map gets no Symmetric badge.",
                           "Con el espejo en un solo eje, el mapa no recibe el sello Simétrico."};
const Names kBreaksSymmetry{"Essa peça não cabe no eixo do espelho: quebraria a simetria.",
                            "That piece doesn't fit on the mirror axis: it would break the symmetry.",
                            "Esa pieza no cabe en el eje del espejo: rompería la simetría."};
const Names kCopied{"Copiado.", "Copied.", "Copiado."};
const Names kCutDone{"Recortado.", "Cut.", "Cortado."};
const Names kNothingSelected{"Selecione uma área primeiro.", "Select an area first.", "Selecciona un área primero."};
const Names kNothingCopied{"Nada copiado ainda.", "Nothing copied yet.", "Aún no has copiado nada."};

// Notice deadlines are points on this raw clock, so notice_until has to be compared with raw
// elapsed time and not with a scaled or paused one.
float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

}  // namespace

// The codes 0 to 7 carry their trick in the number itself: code 0 names trick 1 and code 7 names
// trick 8. That makes the order of the first eight EditorEvent values part of the contract, and a
// new event without a trick must be numbered 8 or higher. Codes that match no case give no text,
// and the caller then leaves the current notice alone.
std::optional<std::string> event_notice(EditorEvent event, Lang lang) {
    const auto code = static_cast<std::uint8_t>(event);
    if (code < 8)
        return pick(kTrickRefused, lang) + " " +
               std::string(menu::trick_name(lang, static_cast<core::Trick>(code + 1)));
    switch (event) {
        case EditorEvent::OneAxisMirrorOnArena: return pick(kOneAxisMirror, lang);
        case EditorEvent::PieceBreaksMirror: return pick(kBreaksSymmetry, lang);
        case EditorEvent::Copied: return pick(kCopied, lang);
        case EditorEvent::CutDone: return pick(kCutDone, lang);
        case EditorEvent::NoSelection: return pick(kNothingSelected, lang);
        case EditorEvent::NothingCopied: return pick(kNothingCopied, lang);
        default: return std::nullopt;
    }
}

void editor_notice(engine::World& world, std::string text) {
    const float now = real_now(world);
    auto editor = world.resource_mut<Editor>();
    editor->notice = std::move(text);
    editor->notice_until = now + kNoticeSeconds;
}

// Each event replaces the notice of the one before it, so after a batch the last event with a text
// is what stays on screen.
void flush_editor_events(engine::World& world) {
    // Looks through a read-only reference first, so the Editor resource is requested for writing
    // only when there is something to drain.
    if (const Editor& seen = world.resource<Editor>(); !seen.doc || seen.doc->events.empty()) return;
    const std::vector<EditorEvent> events = std::move(world.resource_mut<Editor>()->doc->events);
    // A moved-from vector has no promised contents, so it is emptied explicitly; leftovers would
    // be announced again at the next flush.
    world.resource_mut<Editor>()->doc->events.clear();
    const Lang lang = world.resource<settings::Settings>().lang;
    for (const EditorEvent e : events)
        if (auto text = event_notice(e, lang)) editor_notice(world, std::move(*text));
}

std::optional<std::uint64_t> parse_seed(std::string_view text) {
    // std::from_chars does not accept a leading plus, so one is stripped by hand. A second one
    // stays and makes the parse fail: "+5" gives 5, "++5" gives none.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: ec reports text without digits and numbers above 64 bits, while the
    // end pointer catches trailing characters, as in "12a", where 12 alone would parse.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An environment value that fails parse_seed is ignored and the clock is used. With a valid one,
// each call returns the same number, which callers that want a fresh seed must allow for.
std::uint64_t new_seed() {
    if (const auto text = env::env_lookup("KELMIT_SEED"))
        if (const auto seed = parse_seed(*text)) return *seed;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<std::uint64_t>(ns) ^ 0x6E4AB45E00000001ull;
}

// A debounce measured from the last change. With an edit seen at 10.0 s and no further ones,
// recheck becomes due at 10.3 s and save at 12.0 s. The function moves only seen_changes and
// changed_at; checked_changes and saved_changes are left alone, so a due flag keeps coming back
// until those counts catch up with edits.
UpkeepDue upkeep_due(Editor& editor, float now) {
    UpkeepDue due;
    if (!editor.doc || !editor.doc_page) return due;
    const std::uint64_t edits = editor.doc->edits;
    // A stroke still held is changes still coming: the whole map's check and
    // the draft's writing wait for it to end rather than land in the frames
    // that paint it.
    const bool held = editor.doc->stroke || editor.doc->actor_drag;
    // While a stroke or an actor drag is held, the timer restarts at every call, even if the count
    // stands still, so both waits begin when the hold ends.
    if (edits != editor.seen_changes || held) {
        editor.seen_changes = edits;
        editor.changed_at = now;
    }
    due.recheck = edits != editor.checked_changes && now - editor.changed_at >= kRecheckAfter;
    // A read-only document can still come due for a recheck, but never for a save.
    due.save = edits != editor.saved_changes && now - editor.changed_at >= kSaveAfter && !editor.doc->read_only;
    return due;
}

// ---- the actions -----------------------------------------------------------

Mirror next_mirror(const EditorDoc& doc) {
    // The cycle offers QuarterTurn on square maps only, since turning by 90 degrees swaps columns
    // and rows. On a 15 by 13 map HalfTurn therefore goes straight back to NoMirror.
    switch (doc.mirror) {
        case Mirror::NoMirror: return Mirror::Horizontal;
        case Mirror::Horizontal: return Mirror::Vertical;
        case Mirror::Vertical: return Mirror::BothAxes;
        case Mirror::BothAxes: return Mirror::HalfTurn;
        case Mirror::HalfTurn: return doc.map.width == doc.map.height ? Mirror::QuarterTurn : Mirror::NoMirror;
        case Mirror::QuarterTurn: return Mirror::NoMirror;
    }
    return Mirror::NoMirror;
}

namespace {

constexpr std::uint8_t kSelectionSound = 17;

// The whitelist that Resize relies on. An Arena has one size, a Desafio differs only in width, and
// a Br map must be square, so 21 by 13 passes for a Desafio and fails for the other two.
bool is_size_of(core::MapKind kind, std::int32_t w, std::int32_t h) {
    switch (kind) {
        case core::MapKind::Arena: return w == 15 && h == 13;
        case core::MapKind::Desafio: return (w == 15 || w == 21) && h == 13;
        case core::MapKind::Br: return w == h && (w == 31 || w == 45 || w == 55 || w == 63);
    }
    return false;
}

// Choosing the current tool again returns early and so leaves a running edit, paste mode and the
// preview untouched. A real change cancels the edit while doc.tool still names the tool that began
// it, and also ends paste mode; code that wants paste mode with another tool must switch the tool
// first.
void set_tool(EditorDoc& doc, Tool t) {
    if (!offered_on_layer(doc, t)) return;
    if (t == doc.tool) return;
    cancel_edit(doc);
    doc.paste_mode = false;
    clear_preview(doc);
    doc.tool = t;
}


// A selection keeps its corners in the order they were given. Corners (5,2) and (1,7) become (1,2)
// and (5,7), the top-left and bottom-right that the pattern and rectangle calls here are given.
std::pair<Cell, Cell> ordered(const std::pair<Cell, Cell>& s) {
    return {{std::min(s.first.col, s.second.col), std::min(s.first.row, s.second.row)},
            {std::max(s.first.col, s.second.col), std::max(s.first.row, s.second.row)}};
}

// Passes NoMirror whatever mirror the document has, so that cutting or deleting clears the
// selected cells and not their mirrored partners.
void erase_rect(EditorDoc& doc, const std::pair<Cell, Cell>& r) {
    record_cell_edit(doc, core::paint_cells(doc.map, core::rect_cells(r.first.col, r.first.row, r.second.col, r.second.row, true),
                                            doc.eraser_glyph, Mirror::NoMirror));
}

// The result is null when no Hooks resource is installed, and a single hook may be unset too, so
// callers test both before calling.
const Hooks* hooks_of(const engine::World& world) { return world.get_resource<Hooks>(); }

// Finds the position of T in EditorAction at compile time by walking the alternatives. A type that
// is not in the variant runs past its end and stops the build.
template <typename T, std::size_t I = 0>
constexpr std::size_t variant_index() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, EditorAction>, T>)
        return I;
    else
        return variant_index<T, I + 1>();
}

constexpr std::uint8_t kPublishLevel = 47;
constexpr std::uint8_t kUpdatePublishedLevel = 51;

// The visitor behind apply_editor_action. std::visit needs an overload for every alternative, so a
// new action type does not compile until it is handled here. It is built for one call and keeps
// only a reference to the world; the editor and the document are looked up afresh each time.
struct Apply {
    engine::World& world;

    Editor& ed() { return *world.resource_mut<Editor>(); }
    // The open document, or none.
    EditorDoc* doc() {
        Editor& e = ed();
        return e.doc ? &*e.doc : nullptr;
    }
    // The document when it may be changed. Callers treat a read-only document exactly like none,
    // so map edits on it are dropped silently.
    EditorDoc* own_doc() {
        EditorDoc* d = doc();
        return d && !d->read_only ? d : nullptr;
    }

    void operator()(const action::SetTool& a) {
        if (auto* d = doc()) set_tool(*d, a.tool);
    }
    void operator()(const action::PickGlyph& a) {
        if (auto* d = doc()) pick_brush_glyph(*d, a.glyph);
    }
    void operator()(const action::CycleMirror&) {
        auto* d = doc();
        if (!d) return;
        d->mirror = next_mirror(*d);
        // An Arena keeps the one-axis mirror it was given; the event only tells the player what it
        // costs.
        if ((d->mirror == Mirror::Horizontal || d->mirror == Mirror::Vertical) && d->map.kind == core::MapKind::Arena)
            d->events.push_back(EditorEvent::OneAxisMirrorOnArena);
    }
    void operator()(const action::Undo&) {
        if (auto* d = doc()) undo_edit(*d);
    }
    void operator()(const action::Redo&) {
        if (auto* d = doc()) redo_edit(*d);
    }
    void operator()(const action::ToggleHand&) {
        if (auto* d = doc()) d->hand = !d->hand;
    }
    void operator()(const action::SetEraserGlyph& a) {
        auto* d = doc();
        if (!d) return;
        // The glyph is stored before the switch, so it is kept even where set_tool refuses the
        // eraser on the current layer.
        d->eraser_glyph = a.glyph;
        set_tool(*d, Tool::Eraser);
    }
    void operator()(const action::ToggleFilled&) {
        if (auto* d = doc()) d->rect_filled = !d->rect_filled;
    }
    void operator()(const action::RotateBrush&) {
        if (auto* d = doc()) rotate_brush_glyph(*d);
    }
    // Works on read-only documents too, since only the clipboard and the event queue change.
    void operator()(const action::CopySelection&) {
        auto* d = doc();
        if (!d) return;
        if (!d->selection) {
            d->events.push_back(EditorEvent::NoSelection);
            return;
        }
        const auto r = ordered(*d->selection);
        d->clipboard = core::copy_pattern(d->map, r.first.col, r.first.row, r.second.col, r.second.row);
        d->events.push_back(EditorEvent::Copied);
    }
    void operator()(const action::CutSelection&) {
        auto* d = own_doc();
        if (!d) return;
        if (!d->selection) {
            d->events.push_back(EditorEvent::NoSelection);
            return;
        }
        const auto r = ordered(*d->selection);
        // The pattern has to be taken before erase_rect clears those cells, or the clipboard would
        // hold the eraser's background.
        d->clipboard = core::copy_pattern(d->map, r.first.col, r.first.row, r.second.col, r.second.row);
        erase_rect(*d, r);
        d->events.push_back(EditorEvent::CutDone);
    }
    void operator()(const action::Paste&) {
        auto* d = own_doc();
        if (!d) return;
        if (!d->clipboard) {
            d->events.push_back(EditorEvent::NothingCopied);
            return;
        }
        // Must come before paste_mode is set, because a change of tool switches paste mode off
        // again.
        if (!on_actor_layer(*d)) set_tool(*d, Tool::Select);
        d->paste_mode = true;
        // Feeds a cell in at once, so pasting does not wait for the pointer to move. With no
        // hovered cell, as in keyboard use, the cursor's cell stands in.
        set_hover_cell(*d, d->hover ? d->hover : std::optional<Cell>(d->cursor));
    }
    void operator()(const action::RotateSelection&) { transform(SelectionTransform::Rotate); }
    void operator()(const action::FlipHorizontal&) { transform(SelectionTransform::FlipHorizontal); }
    void operator()(const action::FlipVertical&) { transform(SelectionTransform::FlipVertical); }
    void transform(SelectionTransform t) {
        if (auto* d = own_doc()) transform_selection(*d, t);
    }
    // On the actor layer this removes the selected actor and records whole-level snapshots; on the
    // cell layer it erases the selected rectangle. A missing cell selection raises a notice, while
    // a missing actor selection passes quietly.
    void operator()(const action::DeleteSelection&) {
        auto* d = own_doc();
        if (!d) return;
        if (on_actor_layer(*d)) {
            if (d->selected_actor && d->map.level) {
                auto before = std::make_shared<const core::CustomLevel>(*d->map.level);
                auto after = std::make_shared<core::CustomLevel>(*before);
                const Cell c = *d->selected_actor;
                std::erase_if(after->atores,
                              [&](const core::PlacedActor& a) { return a.column == c.col && a.row == c.row; });
                normalize_level(*after);
                // If no actor stood on the selected cell, the levels compare equal and no empty
                // undo step is added.
                if (*after != *before) {
                    // The document receives its own copy first, because the snapshot is moved into
                    // the undo entry two lines further down.
                    d->map.level = *after;
                    ++d->revision;
                    push_undo(*d, edit::Level{std::move(before), std::move(after)});
                }
            }
            d->selected_actor.reset();
            return;
        }
        if (!d->selection) {
            d->events.push_back(EditorEvent::NoSelection);
            return;
        }
        erase_rect(*d, ordered(*d->selection));
    }
    void operator()(const action::OpenMenu&) {
        ed().dialog = dialog::Menu{};
        ed().menu_cursor = 0;
    }
    void operator()(const action::OpenProblems&) { ed().dialog = dialog::Problems{}; }
    void operator()(const action::OpenProperties&) { ed().dialog = dialog::Properties{}; }
    void operator()(const action::CloseDialog&) {
        // The crate sample is put away only when the dialog being closed is Properties; closing
        // another one leaves a sample on the map as it is. The check has to precede the reset of
        // the dialog, which would erase the answer.
        if (std::holds_alternative<dialog::Properties>(ed().dialog))
            if (auto* d = doc()) hide_crates(*d);
        ed().dialog = dialog::None{};
    }
    void operator()(const action::OpenTest&) { open_test_dialog(world); }
    void operator()(const action::GoToCell& a) {
        ed().dialog = dialog::None{};
        auto* d = doc();
        if (!d) return;
        // Half a cell is added to aim at the middle: column 3 spans 3.0 to 4.0, so the view
        // centres on 3.5. The zoom is only ever raised, to at least 16, and a closer view is kept.
        d->view_centre = {static_cast<float>(a.column) + 0.5f, static_cast<float>(a.row) + 0.5f};
        d->zoom = std::max(d->zoom, 16.0f);
        d->cursor = {a.column, a.row};
    }
    void operator()(const action::SetTheme& a) {
        auto* d = own_doc();
        if (!d || a.theme == d->map.theme) return;
        d->map.theme = a.theme;
        d->scenery_dirty = true;
        // A theme change pushes no undo entry, so the count is raised here by hand; upkeep_due
        // compares that count to decide on rechecking and saving.
        ++d->edits;
    }
    // The sum is taken in 64 bits and clamped to a percentage, so 95 plus 10 gives 100 and 5 minus
    // 10 gives 0. A step that changes nothing, or one on a read-only map, leaves the chance and
    // the edit count alone but still rolls a new sample.
    void operator()(const action::ChangeCrateChance& a) {
        auto* d = doc();
        if (!d) return;
        const auto chance =
            static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::int64_t{d->map.caixotes} + a.step, 0, 100));
        if (!d->read_only && chance != d->map.caixotes) {
            d->map.caixotes = chance;
            d->crate_sample.reset();
            d->scenery_dirty = true;
            ++d->edits;
        }
        roll_crates(*d);
    }
    void operator()(const action::RollCrates&) {
        if (auto* d = doc()) roll_crates(*d);
    }
    void operator()(const action::HideSample&) {
        if (auto* d = doc(); d && d->crate_sample) hide_crates(*d);
    }
    void operator()(const action::Resize& a) {
        auto* d = own_doc();
        if (!d || (a.width == d->map.width && a.height == d->map.height) ||
            !is_size_of(d->map.kind, a.width, a.height))
            return;
        // A running edit is dropped before the first snapshot, so the undo step goes back to a map
        // without half a stroke in it.
        cancel_edit(*d);
        auto before = std::make_shared<const core::CustomMap>(d->map);
        core::resize_layout(d->map, a.width, a.height);
        auto after = std::make_shared<const core::CustomMap>(d->map);
        fit_view_to_map(*d);
        // Set after fit_view_to_map, so this centre is the one that holds: a 21 by 13 map is
        // centred on 10.5, 6.5.
        d->view_centre = {static_cast<float>(a.width) / 2.0f, static_cast<float>(a.height) / 2.0f};
        push_undo(*d, edit::Map{std::move(before), std::move(after)});
    }
    void operator()(const action::EditName&) { text_input::open_text_field(world, text_input::TextField::MapName, 2); }
    void operator()(const action::EditDescription&) { text_input::open_text_field(world, text_input::TextField::MapDescription, 2); }
    void operator()(const action::SaveCopy&) { save_copy(world); }
    void operator()(const action::Export&) { export_map_file(world); }
    void operator()(const action::CopyAsText&) { copy_map_text(world); }
    void operator()(const action::CloseDocument&) {
        close_document(world);
        if (const Hooks* h = hooks_of(world); h && h->refresh_level_browser) h->refresh_level_browser(world);
    }
    // The cursor goes round the menu sheet's rows at either end.
    void operator()(const action::MenuMove& a) {
        const auto n = static_cast<std::int64_t>(editor_menu_entries(doc()).size());
        if (n == 0) return;
        Editor& e = ed();
        // The remainder of a negative number is negative in C++, hence the second round. With 7
        // rows, stepping by -1 from row 0 gives -1, then 6, the last row.
        e.menu_cursor = ((e.menu_cursor + a.step) % n + n) % n;
    }
    // The rows are rebuilt from the document as it is now, so the stored cursor may lie beyond a
    // list that has become shorter; such a cursor activates nothing. The entry is copied out
    // before it runs.
    void operator()(const action::MenuActivate&) {
        const auto entries = editor_menu_entries(doc());
        const std::int64_t cursor = ed().menu_cursor;
        if (cursor < 0 || cursor >= static_cast<std::int64_t>(entries.size())) return;
        const EditorAction entry = entries[static_cast<std::size_t>(cursor)];
        // Calls the variant without a flush; the run_action around this activation announces the
        // events of both together.
        apply_editor_action(world, entry);
        // The selection's operations and the eraser's background act on the
        // map behind the menu, so the menu gets out of the way.
        constexpr std::size_t first = variant_index<action::CopySelection>();
        constexpr std::size_t last = variant_index<action::DeleteSelection>();
        if (std::holds_alternative<action::SetEraserGlyph>(entry) || (entry.index() >= first && entry.index() <= last))
            ed().dialog = dialog::None{};
    }
    // Goes back one level at a time. If the hook reports that it closed a level detail, the press
    // is used up. Otherwise drafts are saved before the state change is requested.
    void operator()(const action::Back&) {
        if (const Hooks* h = hooks_of(world); h && h->close_level_detail && h->close_level_detail(world)) return;
        save_drafts(world);
        // The flag is read and cleared in one step, so the next visit returns to the menu unless
        // from_campaign is set again.
        const bool to_campaign = std::exchange(ed().from_campaign, false);
        world.resource_mut<engine::NextState<AppState>>()->set(to_campaign ? AppState::Campaign : AppState::Menu);
    }
    // A deletion waiting for confirmation is dropped with the tab it was asked on. The detail is
    // closed before the browser refreshes, and its result does not matter here.
    void operator()(const action::SetHubTab& a) {
        ed().hub_tab = a.tab;
        ed().pending_delete.reset();
        if (const Hooks* h = hooks_of(world); h && h->close_level_detail) h->close_level_detail(world);
        if (const Hooks* h = hooks_of(world); h && h->refresh_level_browser) h->refresh_level_browser(world);
    }
    void operator()(const action::SetNewType& a) {
        Editor& e = ed();
        // Picking the current type again keeps the chosen size, generator and seed.
        if (a.kind == e.new_type) return;
        e.new_type = a.kind;
        // Sizes differ by map kind, so an index chosen for the old kind cannot carry over.
        e.new_size_index = 0;
        e.new_generator = a.kind == core::MapKind::Br ? NewGenerator::GenerateBase : NewGenerator::PillarGrid;
        e.base_seed = new_seed();
    }
    void operator()(const action::SetGenerator& a) {
        if (a.generator == NewGenerator::GenerateBase) ed().base_seed = new_seed();
        ed().new_generator = a.generator;
    }
    void operator()(const action::SetOfficialMap& a) {
        ed().new_official_map = a.map;
        ed().new_generator = NewGenerator::CopyOfficial;
    }
    void operator()(const action::SetSizeIndex& a) { ed().new_size_index = a.index; }
    void operator()(const action::CreateMap&) { create_hub_map(world); }
    // Adding the scaled old seed makes repeated rerolls move on even when the environment pins
    // new_seed. Pinned to 1 with a base seed of 1, the next is 1 + 0x9E3779B9 = 2654435770. The
    // unsigned arithmetic may wrap freely.
    void operator()(const action::RerollSeed&) { ed().base_seed = new_seed() + ed().base_seed * 0x9E3779B9ull; }
    void operator()(const action::OpenDraft& a) { open_draft(world, a.id); }
    void operator()(const action::DuplicateDraft& a) { duplicate_draft(world, a.id); }
    // Only marks the draft. DeleteDraft carries its own id and CancelDelete takes the mark away.
    void operator()(const action::AskDeleteDraft& a) { ed().pending_delete = a.id; }
    void operator()(const action::DeleteDraft& a) { delete_draft(world, a.id); }
    void operator()(const action::CancelDelete&) { ed().pending_delete.reset(); }
    // The first press selects a card and the second press on the same card opens it: a draft
    // directly, other cards through the community hook.
    void operator()(const action::SelectCard& a) {
        if (ed().hub_selection == a.card) {
            if (a.card.kind == HubCard::Draft) {
                open_draft(world, a.card.id);
            } else if (const Hooks* h = hooks_of(world); h && h->run_community_action) {
                h->run_community_action(world, CommunityCommand{21, 0, 0, a.card.id});
            }
            return;
        }
        ed().hub_selection = a.card;
        // The sound is written only where its message queue is registered, so a world without
        // audio can still select cards.
        if (world.has_resource<engine::Messages<audio::PlaySfx>>()) world.write_message(audio::PlaySfx{kSelectionSound});
    }
    // Unlike SelectCard, this sets the selection silently and never opens the card, even if it is
    // already selected.
    void operator()(const action::SetCardSelection& a) { ed().hub_selection = a.card; }
    void operator()(const action::Community& a) {
        if (const Hooks* h = hooks_of(world); h && h->run_community_action) h->run_community_action(world, a.command);
    }
    void operator()(const action::RateInput& a) {
        if (const Hooks* h = hooks_of(world); h && h->rate_overlay_input) h->rate_overlay_input(world, a.x, a.y);
    }
    void operator()(const action::Challenge& a) {
        // Picking a fixed item leads to placing it on the map, so the dialog and the crate sample
        // that cover the map are cleared first.
        if (a.op.kind == ChallengeOpKind::PickFixedItem) {
            ed().dialog = dialog::None{};
            if (auto* d = doc()) hide_crates(*d);
        }
        if (auto* d = doc()) apply_challenge_op(*d, a.op);
    }
};

}  // namespace

// Without a document the list has the three editing rows and the four closing ones, 7 in all; a
// read-only document gets just the last four. MenuMove and MenuActivate both index this list, so
// its order decides what the cursor points at.
std::vector<EditorAction> editor_menu_entries(const EditorDoc* doc) {
    std::vector<EditorAction> out;
    if (!doc || !doc->read_only) {
        out.push_back(action::OpenTest{});
        CommunityCommand publish;
        // A document that already has a code is sent as an update of that published level; one
        // without a code is published as new.
        publish.code = doc && !doc->code.empty() ? kUpdatePublishedLevel : kPublishLevel;
        out.push_back(action::Community{publish});
        out.push_back(action::OpenProperties{});
    }
    if (doc && !doc->read_only && !on_actor_layer(*doc)) {
        // The current tool may add rows of its own in the middle; a tool without a menu function
        // adds none.
        if (const auto menu = doc->tool.desc().menu) menu(*doc, out);
    }
    out.insert(out.end(), {action::SaveCopy{}, action::Export{}, action::CopyAsText{}, action::CloseDocument{}});
    return out;
}

void apply_editor_action(engine::World& world, const EditorAction& action) { std::visit(Apply{world}, action); }

// The usual entry point: events raised by the action become notices before it returns, which
// apply_editor_action alone does not do.
void run_action(engine::World& world, const EditorAction& action) {
    apply_editor_action(world, action);
    flush_editor_events(world);
}

void run_action_command(engine::World& world, EditorAction action) {
    // The closure owns the action, since it runs only when the command queue is applied, after the
    // caller has returned. Commands that the action queues in turn are applied at its end, not
    // left for a later pass.
    world.commands().queue([action = std::move(action)](engine::World& w) {
        run_action(w, action);
        w.apply_commands();
    });
}

void run_action_list_command(engine::World& world, std::vector<EditorAction> actions) {
    world.commands().queue([actions = std::move(actions)](engine::World& w) {
        // Notices are flushed after each action, but commands are applied here once, after the
        // whole list. An action must not count on this function having run the commands queued by
        // the one before it.
        for (const EditorAction& a : actions) run_action(w, a);
        w.apply_commands();
    });
}

void leave_editor_command(engine::World& world) { run_action_command(world, action::Back{}); }

void hub_back_pressed(engine::World& world) { leave_editor_command(world); }

}  // namespace kestrova::client::editor
