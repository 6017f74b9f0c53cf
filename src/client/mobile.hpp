#pragma once
// Adapts the program to hosts with a Back key: the key acts as Escape, so
// everything that answers Escape (the first player's default Pause key among
// them) answers it too. Holding the sound while the host suspends the program
// is the engine audio plugin's work (a master pause that leaves sounds the
// game paused itself paused on resume).

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::mobile {

// Mirrors the logical key "BrowserBack" onto the key code Escape, in the
// order the presses and releases came this frame.
void back_key_as_escape(engine::World& world);

// Adds back_key_as_escape to PreUpdate, after the platform's refresh and
// before the input module's systems.
void plugin(engine::App& app);

}  // namespace kestrova::client::mobile
