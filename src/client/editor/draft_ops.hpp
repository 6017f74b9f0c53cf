#pragma once
// The operations that turn drafts into open documents and documents back into
// drafts: create, open, load, save, duplicate, save a copy, delete, close,
// export as a file and copy as text. Each takes the whole world.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/editor/doc.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor {

// The zoom and centre that show the whole map in a map area of w x h pixels.
void fit_doc_to_area(EditorDoc& doc, float area_width, float area_height);
// The same for the map area of the editor's frame as the screen lays it out
// now, portrait or landscape.
void fit_doc_to_view(const engine::World& world, EditorDoc& doc);

// One more than the highest id stored, 1 with none.
std::uint64_t next_draft_id(const engine::World& world);

void new_draft(engine::World& world, std::string name, std::string description, core::CustomMap map);
void create_hub_map(engine::World& world);
void open_draft(engine::World& world, std::uint64_t id);
void load_doc_into_editor(engine::World& world, EditorDoc doc);
// The drafts as they are over the file (when a change came from elsewhere,
// such as a level's link dropped from its drafts).
void write_drafts(engine::World& world);
// Stores the open document as its draft and writes the file, changed or not;
// a view-only document is never saved.
void save_drafts(engine::World& world);
// False when the draft is unknown or the limit refused the copy.
bool duplicate_draft(engine::World& world, std::uint64_t id);
void save_copy(engine::World& world);
void delete_draft(engine::World& world, std::uint64_t id);
void close_document(engine::World& world);

// The export's file name: the name's letters and digits (ASCII capitals
// lowered), every other run of characters one "-", "mapa" when nothing is
// left; then ".toml". Nothing of it can leave the folder.
std::string export_file_name(std::string_view map_name);
void export_map_file(engine::World& world);
void copy_map_text(engine::World& world);

}  // namespace kestrova::client::editor
