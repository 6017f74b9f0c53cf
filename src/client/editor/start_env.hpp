#pragma once
// The editor brought into a chosen state by environment switches, for
// scripted captures and tests: the hub on a tab with its creation choices and
// demo drafts, or a new draft of a chosen, generated or file-given map with a
// dialog, a zoom and, when asked, its test started.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor {

// `open_document` false: the hub; true: a document.
void editor_start_from_env(engine::World& world, bool open_document);

}  // namespace kestrova::client::editor
