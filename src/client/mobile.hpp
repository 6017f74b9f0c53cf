#pragma once
// Adapts the program to hosts with a Back key: the key acts as Escape, so
// everything that answers Escape (the first player's default Pause key among
// them) answers it too. Holding the sound while the host suspends the program
// is the engine audio plugin's work (a master pause that leaves sounds the
// game paused itself paused on resume).

namespace kestrova::engine {
class App;
}

namespace kestrova::client::mobile {

// Mirrors the Back key onto Escape in PreUpdate, after the platform's
// refresh and before input::InputSet::Latch.
void plugin(engine::App& app);

}  // namespace kestrova::client::mobile
