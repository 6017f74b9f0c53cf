#include "client/render/render_maps.hpp"

#include "engine/app/app.hpp"

namespace kestrova::client::render_maps {

// No system of its own yet; the render module adds it so it is always
// present beside the arena drawing.
void plugin(engine::App&) {}

}  // namespace kestrova::client::render_maps
