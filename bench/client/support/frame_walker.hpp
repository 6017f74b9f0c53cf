#pragma once
// The program as a player walks it, for the walk benchmarks: the program
// exactly as `run` builds it drives a frame at a time, keys come in as the
// window's own events, and each frame's CPU time is taken on the main thread
// (the program's own work and the driver's recording, not the rasteriser's
// threads). With the page shown and whether it was rebuilt, the largest
// frames can be named.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/window/key_code.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine
namespace kestrova::client::menu {
struct MenuState;
struct MenuView;
}  // namespace kestrova::client::menu

namespace kestrova::bench {

// The calling thread's CPU time, in milliseconds.
double thread_cpu_ms();

// A new folder under the system's temporary one, named after `name`.
std::string scratch_folder(const std::string& name);

struct WalkFrame {
    double cpu_ms = 0;
    int page = 0;
    bool rebuilt = false;
};

// What a frame records besides its time: the screen it showed, and a value
// whose change from before the frame marks the screen rebuilt. The menu's
// page and its view's signature unless told.
struct WalkProbe {
    std::function<int(engine::World&)> page;
    std::function<std::uint64_t(engine::World&)> signature;
};
WalkProbe menu_probe();

class FrameWalker {
public:
    explicit FrameWalker(engine::App& app, WalkProbe probe = menu_probe());

    void frame();
    // The key down and up in one frame, then two more frames.
    void tap(engine::KeyCode key);
    // Frames until `seen` holds, at most `limit` of wall time (answers come
    // on other threads); false when it never did.
    bool until(const std::function<bool()>& seen, std::chrono::seconds limit = std::chrono::seconds(20));
    // Keys until the menu page's selected row starts with `label`.
    bool to_row(const std::string& label, engine::KeyCode key);
    // Home's rows lie in two dimensions: the selection is put on the row
    // named `label` (or, without one, the first that starts with it).
    bool select_row(const std::string& label);
    // to_row, Enter and five frames.
    bool enter_row(const std::string& label, engine::KeyCode key = engine::KeyCode::ArrowDown);
    std::string selected();

    const client::menu::MenuView& view();
    const client::menu::MenuState& menu();
    engine::World& world();

    std::vector<WalkFrame> frames;
    std::string at_row;  // where a search for a row gave up

private:
    engine::App& app_;
    WalkProbe probe_;
};

// The frames from `from` on: their count, mean and largest CPU time, and a
// label naming the `named` largest (time, frame number from `from`, page,
// rebuilt or not).
struct WalkSummary {
    std::size_t count = 0;
    double mean_ms = 0;
    double max_ms = 0;
    std::string label;
};
WalkSummary summarize_walk(const std::vector<WalkFrame>& frames, std::size_t from, std::size_t named = 4);

}  // namespace kestrova::bench
