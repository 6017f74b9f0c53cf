#pragma once
// The in-match scenery module: its systems join the render chain's set.

namespace kestrova::engine {
class App;
}

namespace kestrova::client::render_maps {

void plugin(engine::App& app);

}  // namespace kestrova::client::render_maps
