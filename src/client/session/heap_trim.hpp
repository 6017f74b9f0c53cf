#pragma once
// Back on Home, what the screens before let go of (their pages, a match's
// sounds) is freed over the next frames, and the C library keeps the freed
// space of its heaps resident for the next allocation: walked round the
// menus, the program held more after each round though it had not allocated
// more. A few seconds into Home, once that is done, the heaps' free pages go
// back to the system, off the frame.

namespace kestrova::engine {
class App;
}  // namespace kestrova::engine

namespace kestrova::client::session {

// Registers the trim (the session plugin calls it).
void heap_trim_plugin(engine::App& app);

}  // namespace kestrova::client::session
