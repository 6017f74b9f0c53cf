#pragma once
// Keeps the window-resize queue drained while the program runs with its
// settings and a window. The resolution setting itself changes nothing here.

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::resolution {

void drain_resolution_messages(engine::World& world);

// Adds drain_resolution_messages to Update.
void plugin(engine::App& app);

}  // namespace kestrova::client::resolution
