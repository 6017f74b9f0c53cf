#include "client/autoshot/capture_editor.hpp"

#include "client/editor/start_env.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::autoshot {

namespace {

// On its third run, once the menus and the editor's own start are behind it.
template <bool OpenDocument>
void open_capture_editor(engine::World& world) {
    std::uint32_t& runs = world.local<std::uint32_t>();
    const std::uint32_t before = runs++;
    if (before == 2) editor::editor_start_from_env(world, OpenDocument);
}

}  // namespace

void add_editor_capture(engine::App& app, std::string_view screen) {
    const bool document = screen == "editor";
    if (!document && screen != "editor-hub") return;
    if (document) app.add_systems(engine::Update, open_capture_editor<true>);
    else app.add_systems(engine::Update, open_capture_editor<false>);
}

}  // namespace kestrova::client::autoshot
