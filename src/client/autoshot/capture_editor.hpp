#pragma once
// The captures of the level editor ("editor") and of its level hub
// ("editor-hub"): the editor is opened from its start-up switches a few
// frames in, and the invented community answers the level requests.

#include <string_view>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::autoshot {

// Nothing for any other screen value.
void add_editor_capture(engine::App& app, std::string_view screen);

}  // namespace kestrova::client::autoshot
