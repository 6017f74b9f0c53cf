#pragma once
// Keeps the window-resize queue drained while the program runs with its
// settings and a window. The resolution setting itself changes nothing here.

namespace kestrova::engine {
class App;
}

namespace kestrova::client::resolution {

// Adds the Update system that drains the window-resize queue.
void plugin(engine::App& app);

}  // namespace kestrova::client::resolution
