#pragma once
// The editor's side of a test play: its test dialog over the open document,
// the test the dialog chose started from the document, and a checked win
// kept as the document's tape. The playing itself is the test run's.

#include <string>

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::editor {

// Over an open document of the user's own: the test dialog with its defaults.
void open_test_dialog(engine::World& world);
// The test chosen in the test dialog, of the open document: the drafts are
// saved and the map registered under its name first. No dialog, or a map
// that cannot be tested, changes nothing.
void launch_test_run(engine::World& world);
// The checked win of a test as the open document's tape (a challenge text),
// then the drafts saved. A queued command.
void store_victory_tape(engine::World& world, std::string challenge);
// What a test play offers its results and pause: play again, and the way
// back to where the test began, asked of no one.
void add_test_play_offers(engine::App& app);

}  // namespace kestrova::client::editor
