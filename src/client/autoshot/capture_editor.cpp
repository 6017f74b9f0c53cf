#include "client/autoshot/capture_editor.hpp"

#include "client/api/transport/api.hpp"
#include "client/autoshot/fake_maps.hpp"
#include "client/editor/start_env.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"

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
    // A live capture asks the real service instead.
    if (!engine::os::env_var("KELMIT_AUTOSHOT_LIVE"))
        app.world().resource_mut<api::Api>()->answer_hook = fake_maps::answer_fake_level_request;
}

}  // namespace kestrova::client::autoshot
