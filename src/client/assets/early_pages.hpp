#pragma once
// Decoding the start pages before the window opens. Opening the window and
// the renderer (the window system, the gamepads, the Vulkan loader and its
// device) keeps the main thread a good while and the decoding threads not at
// all, so the pages the first screens draw are decoded meanwhile: the first
// picture waits for the slower of the two instead of both in turn.

namespace kestrova::engine {
class App;
}

namespace kestrova::client::assets {

// Starts decoding, on other threads, the pages loaded at start-up; the
// assets plugin takes the decodings over. Call before the window plugin.
void start_page_decoding(engine::App& app);

}  // namespace kestrova::client::assets
