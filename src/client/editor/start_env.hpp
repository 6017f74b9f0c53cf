#pragma once
// The editor brought into a chosen state by environment switches, for
// scripted captures and tests: the hub on a tab with its creation choices and
// demo drafts, or a new draft of a chosen, generated or file-given map with a
// dialog, a zoom and, when asked, its test started.

#include <string>

namespace kestrova::engine {
class World;
}
namespace kestrova::core {
struct CustomMap;
}

namespace kestrova::client::editor {

// `open_document` false: the hub; true: a document.
void editor_start_from_env(engine::World& world, bool open_document);

// A Challenge map played headless to its end by one miner holding right: the
// won run's challenge text, or empty when the map does not build, has no
// level, is lost or is not decided within 60000 steps.
std::string winning_run(const core::CustomMap& map);

}  // namespace kestrova::client::editor
