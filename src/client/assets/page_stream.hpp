#pragma once
// The atlas pages' pixels arrive after the application is built: their
// decoding starts on other threads while the program builds, and a system of
// the assets plugin (First) hands each page to the renderer as it is ready.
// A program with a window shows its first frames before every page is in; a
// headless one waits for all of them on its first frame.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::assets {

// Whether every page's pixels have reached the renderer.
bool pages_ready(const engine::World& world);

}  // namespace kestrova::client::assets
