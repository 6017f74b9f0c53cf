/*
 * Moves drafts between the stored list, the open document and files. Opening parses a draft's text
 * into a document and loads it into the editor; saving writes the document back as text, stores it
 * in the list and passes the list on to be written. The edit count ties the two together:
 * saved_changes holds the count last stored, so each path that loads or saves has to set it in the
 * right order. Creating and copying check the draft limit first and answer with a notice when the
 * list is full.
 */
#include "client/editor/draft_ops.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "base/log.hpp"
#include "client/assets/page_stream.hpp"
#include "client/data_files.hpp"
#include "client/editor/acts.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/view/layout.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/writer.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom.hpp"
#include "engine/app/world.hpp"
#include "engine/window/clipboard.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::editor {

namespace {

// The number is part of the text, while at_limit compares with kMaxDrafts; changing the constant
// means changing all three sentences.
const Names kLimitNotice{"Limite de 30 rascunhos. Apague um para criar outro.",
                         "30 drafts is the limit. Delete one to make another.",
                         "El límite es de 30 borradores. Borra uno para crear otro."};
const Names kUntitled{"Mapa sem nome", "Untitled map", "Mapa sin nombre"};
const Names kWouldNotOpen{"Esse rascunho não abriu: o arquivo está inválido.",
                          "That draft would not open: the file is invalid.",
                          "Ese borrador no se abrió: el archivo es inválido."};
const Names kCopyWord{"cópia", "copy", "copia"};
const Names kCopySaved{"Cópia salva em Meus mapas.", "Copy saved in My maps.", "Copia guardada en Mis mapas."};
const Names kWrittenTo{"Arquivo gravado em", "File written to", "Archivo guardado en"};
const Names kNotWritten{"Não foi possível gravar o arquivo.", "Could not write the file.",
                        "No se pudo guardar el archivo."};
const Names kCouldNotSave{"Não foi possível salvar o rascunho.", "Could not save the draft.",
                          "No se pudo guardar el borrador."};
const Names kTextCopied{"Texto copiado.", "Text copied.", "Texto copiado."};

Lang lang_of(const engine::World& world) { return world.resource<settings::Settings>().lang; }

std::uint64_t now_seconds() {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // A clock set before 1970 gives a negative count, which would become a huge unsigned time; it
    // is stored as 0.
    return s.count() > 0 ? static_cast<std::uint64_t>(s.count()) : 0;
}

// Compares with >=, so a list that is already longer than the limit also refuses new drafts.
bool at_limit(const engine::World& world) { return world.resource<Drafts>().list.size() >= kMaxDrafts; }

// Headless programs (tests, films) write at once, so the file is there when
// the frame that changed it ends; a program with a window hands the list to
// the writer's thread.
void write_file(engine::World& world) {
    const bool no_save = world.has_resource<settings::NoSave>();
    const auto* window = world.get_resource<engine::Window>();
    // Any one of these is enough for the direct call, including a program that has a window but no
    // writer resource.
    if (no_save || !window || window->headless || !world.has_resource<settings::SettingsWriter>()) {
        write_drafts_file(world.resource<Drafts>(), no_save);
        return;
    }
    const auto path = data_files::data_path(kDraftsFile);
    if (!path) return;
    // Handing the list over goes round change detection, so the writer resource is not marked as
    // changed by it.
    hand_over_drafts(world.resource_mut<settings::SettingsWriter>().bypass_change_detection(), *path,
                     world.resource<Drafts>().list);
}

// Adds the word without looking for an existing one: "Mina" becomes "Mina (copy)", and a copy of
// that "Mina (copy) (copy)".
std::string copy_name(const engine::World& world, std::string_view name) {
    return std::string(name) + " (" + pick(kCopyWord, lang_of(world)) + ")";
}

// The map's text, or its last stored body when the writer refuses it.
std::optional<std::string> body_of(const core::CustomMap& map) {
    auto text = core::write_custom_map(map);
    // The writer's error is dropped here, so the callers learn only that there is no text.
    // save_drafts calls the writer itself because it logs the message.
    if (!text) return std::nullopt;
    return std::move(text).value();
}

}  // namespace

void write_drafts(engine::World& world) { write_file(world); }

// Picks the largest whole zoom at which the map fits with 8 units to spare on each axis. A 13 by
// 11 map in 800 by 600 gives 792 / 13 = 60.9 and 592 / 11 = 53.8, so the zoom is 53.
void fit_doc_to_area(EditorDoc& doc, float area_width, float area_height) {
    const float w = static_cast<float>(doc.map.width), h = static_cast<float>(doc.map.height);
    const float across = (area_width - 8.0f) / w, down = (area_height - 8.0f) / h;
    // A zero height with no room left is 0 / 0, and then the width alone decides. If the width
    // gives that result, std::min returns its first argument and the NaN passes through.
    const float fit = std::isnan(down) ? across : std::min(across, down);
    doc.zoom = std::clamp(std::floor(fit), 2.0f, 64.0f);
    // std::clamp hands a NaN back unchanged, so it is replaced here by the smallest zoom.
    if (std::isnan(doc.zoom)) doc.zoom = 2.0f;
    doc.view_centre = {w / 2.0f, h / 2.0f};
}

void fit_doc_to_view(const engine::World& world, EditorDoc& doc) {
    const LayoutRect area = view::current_frame(world).canvas_rect;
    fit_doc_to_area(doc, area.x1 - area.x0, area.y1 - area.y0);
}

// One above the highest id in the list: 1, 4 and 2 give 5, an empty list gives 1. Ids are unique
// within the list but not over time, since deleting the highest draft frees its number.
std::uint64_t next_draft_id(const engine::World& world) {
    std::uint64_t top = 0;
    for (const Draft& d : world.resource<Drafts>().list) top = std::max(top, d.id);
    return top + 1;
}

// Leaves the document marked as unsaved: saved_changes is 0 while a document's count starts at 1.
// The caller settles that, new_draft by saving and open_draft by setting the count.
void load_doc_into_editor(engine::World& world, EditorDoc doc) {
    auto editor = world.resource_mut<Editor>();
    // The counts are read before the document is moved into the editor.
    editor->seen_changes = doc.edits;
    editor->checked_changes = doc.edits;
    editor->saved_changes = 0;
    editor->doc = std::move(doc);
    editor->doc_page = true;
    editor->dialog = dialog::None{};
    editor->pending_delete.reset();
    // The map's page opens on tiles whose pages may still be on their way.
    assets::hold_picture_for_pages(world);
}

// The document has to be loaded before the save, because save_drafts stores whatever the editor
// holds.
void new_draft(engine::World& world, std::string name, std::string description, core::CustomMap map) {
    if (at_limit(world)) {
        editor_notice(world, pick(kLimitNotice, lang_of(world)));
        return;
    }
    EditorDoc doc = new_editor_doc(next_draft_id(world), std::move(name), std::move(description), std::move(map));
    fit_doc_to_view(world, doc);
    load_doc_into_editor(world, std::move(doc));
    save_drafts(world);
}

void create_hub_map(engine::World& world) {
    core::CustomMap map = generate_hub_map(world.resource<Editor>());
    new_draft(world, pick(kUntitled, lang_of(world)), "", std::move(map));
}

void open_draft(engine::World& world, std::uint64_t id) {
    const auto& list = world.resource<Drafts>().list;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Draft& d) { return d.id == id; });
    if (it == list.end()) return;
    // A copy, so the steps below do not depend on the list staying as it is while the world is
    // changed.
    const Draft draft = *it;
    auto map = core::read_custom_map(draft.body);
    if (!map) {
        editor_notice(world, pick(kWouldNotOpen, lang_of(world)));
        return;
    }
    EditorDoc doc = new_editor_doc(draft.id, draft.name, draft.desc, std::move(map).value());
    doc.tape = draft.tape;
    doc.code = draft.code;
    doc.base = draft.base;
    // new_editor_doc judged the map with an empty tape, so the state is worked out again now that
    // the draft's tape is in place.
    doc.tape_state = draft_tape_state(doc.map, doc.tape);
    fit_doc_to_view(world, doc);
    const std::uint64_t edits = doc.edits;
    load_doc_into_editor(world, std::move(doc));
    // Must follow the load, which resets it to 0. With it the freshly opened draft counts as
    // saved.
    world.resource_mut<Editor>()->saved_changes = edits;
}

// Does nothing without a document or with a read-only one, so callers may call it without checking
// first.
void save_drafts(engine::World& world) {
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc || editor.doc->read_only) return;
    const EditorDoc& doc = *editor.doc;
    // The body is left empty here and filled below, from the writer or from the stored draft.
    Draft draft{doc.id, doc.name, doc.description, {}, now_seconds(), doc.code, doc.tape, doc.base};
    if (auto body = core::write_custom_map(doc.map)) {
        draft.body = std::move(body).value();
    } else {
        // A map the writer refuses would not read back: the draft keeps the
        // body it was last stored with.
        log::warn("o rascunho {} não pôde ser salvo: {}", doc.id, body.error().message);
        const auto& list = world.resource<Drafts>().list;
        const auto it = std::find_if(list.begin(), list.end(), [&](const Draft& d) { return d.id == doc.id; });
        if (it != list.end()) draft.body = it->body;
        editor_notice(world, pick(kCouldNotSave, lang_of(world)));
    }
    const std::uint64_t edits = doc.edits;
    store_draft(*world.resource_mut<Drafts>(), std::move(draft));
    world.resource_mut<Editor>()->saved_changes = edits;
    write_file(world);
}

// An unknown id fails silently, a full list with a notice. It reads the stored draft and not the
// open document, so unsaved edits are absent unless the caller saves first.
bool duplicate_draft(engine::World& world, std::uint64_t id) {
    const auto& list = world.resource<Drafts>().list;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Draft& d) { return d.id == id; });
    if (it == list.end()) return false;
    if (at_limit(world)) {
        editor_notice(world, pick(kLimitNotice, lang_of(world)));
        return false;
    }
    // The code and the tape stay behind, the base comes along. The copy is complete before
    // store_draft changes the list that the iterator points into.
    Draft copy{next_draft_id(world), copy_name(world, it->name), it->desc, it->body, now_seconds(), {}, {}, it->base};
    store_draft(*world.resource_mut<Drafts>(), std::move(copy));
    write_file(world);
    return true;
}

void save_copy(engine::World& world) {
    // Brings the stored draft up to date, since duplicate_draft copies from there. A read-only
    // document is not stored by this, so the branch below builds the copy from the document
    // itself.
    save_drafts(world);
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc) return;
    bool stored = false;
    if (editor.doc->read_only) {
        if (at_limit(world)) {
            editor_notice(world, pick(kLimitNotice, lang_of(world)));
            return;
        }
        const EditorDoc& doc = *editor.doc;
        Draft copy{next_draft_id(world), copy_name(world, doc.name), doc.description, body_of(doc.map).value_or(""),
                   now_seconds(), {}, {}, {}};
        store_draft(*world.resource_mut<Drafts>(), std::move(copy));
        write_file(world);
        stored = true;
    } else {
        stored = duplicate_draft(world, editor.doc->id);
    }
    // After a refusal the dialog stays open.
    if (!stored) return;
    editor_notice(world, pick(kCopySaved, lang_of(world)));
    world.resource_mut<Editor>()->dialog = dialog::None{};
}

// An id that is not in the list removes nothing, but the file is still written and the pending
// delete cleared.
void delete_draft(engine::World& world, std::uint64_t id) {
    std::erase_if(world.resource_mut<Drafts>()->list, [&](const Draft& d) { return d.id == id; });
    write_file(world);
    auto editor = world.resource_mut<Editor>();
    editor->pending_delete.reset();
    // The hub's selection is reset only if it was on the deleted draft; another card stays
    // selected.
    if (editor->hub_selection == HubCard{HubCard::Draft, id}) editor->hub_selection = HubCard{};
}

// Saving comes first because it reads the document that is dropped here, and view_only is taken
// before the reset for the same reason.
void close_document(engine::World& world) {
    save_drafts(world);
    auto editor = world.resource_mut<Editor>();
    const bool view_only = editor->doc && editor->doc->read_only;
    editor->doc.reset();
    editor->doc_page = false;
    // A community level opened for viewing goes back to its detail on Explore.
    editor->hub_tab = view_only ? HubTab::Explore : HubTab::MyMaps;
    editor->dialog = dialog::None{};
}

// Keeps letters and digits and turns each run of anything else into one dash between kept
// characters: "Mina do Zé 2!" gives "mina-do-zé-2.toml". Only A to Z are lowered, so "É" stays as
// it is. Dots and slashes count as separators too, so the name adds no folder to the path.
std::string export_file_name(std::string_view map_name) {
    std::string slug;
    bool dash = false;  // a separator waits for the next kept character
    const auto* s = reinterpret_cast<const std::uint8_t*>(map_name.data());
    const auto n = static_cast<std::int32_t>(map_name.size());
    for (std::int32_t i = 0; i < n;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        // Advances i past one whole character and sets c negative on malformed UTF-8, which then
        // counts as a separator.
        U8_NEXT(s, i, n, c);
        if (c >= 0 && u_isalnum(c)) {
            if (dash && !slug.empty()) slug += '-';
            dash = false;
            if (c >= 'A' && c <= 'Z')
                slug += static_cast<char>(c - 'A' + 'a');
            else
                slug.append(map_name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else {
            dash = true;
        }
        // The name is cut so that the file name stays well inside what any
        // file system takes.
        if (slug.size() >= 100) break;
    }
    // A name without a single letter or digit, or an empty one, becomes "mapa.toml".
    if (slug.empty()) slug = "mapa";
    return slug + ".toml";
}

// The path follows from the map's name alone, so "Mapa 1" and "mapa-1" lead to the same one. The
// dialog closes on failure as well; the notice carries the result.
void export_map_file(engine::World& world) {
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc) return;
    const Lang lang = lang_of(world);
    const auto text = body_of(editor.doc->map);
    const auto folder = data_files::data_path("mapas");
    bool written = false;
    std::filesystem::path path;
    if (text && folder) {
        std::error_code ec;
        // A folder that already exists is not an error; ec is set only when it could not be made.
        std::filesystem::create_directories(*folder, ec);
        path = *folder / export_file_name(editor.doc->name);
        written = !ec && data_files::write_data_file(path, *text, "o mapa exportado");
    }
    editor_notice(world, written ? pick(kWrittenTo, lang) + " " + path.string() : pick(kNotWritten, lang));
    world.resource_mut<Editor>()->dialog = dialog::None{};
}

void copy_map_text(engine::World& world) {
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc) return;
    const std::string text = body_of(editor.doc->map).value_or("");
    const bool copied = world.has_resource<engine::Clipboard>() &&
                        engine::set_clipboard_text(*world.resource_mut<engine::Clipboard>(), text);
    if (copied) {
        editor_notice(world, pick(kTextCopied, lang_of(world)));
        world.resource_mut<Editor>()->dialog = dialog::None{};
    } else {
        // With no clipboard, or one that did not take the text, the text is put into a dialog
        // instead of being lost.
        world.resource_mut<Editor>()->dialog = dialog::MapText{text};
    }
}

}  // namespace kestrova::client::editor
