#pragma once
// The program exactly as `run` builds it, with its real window on an X
// display (a private Xvfb when none answers), driven by keys sent through the
// X server (XTEST), so every key takes the path a player's keyboard takes:
// X server, SDL, the engine's KeyInput. The clock is manual: one fixed step a
// frame in the menus, fifteen in a match, so a walk is deterministic and short.
// Stills of the window under KESTROVA_RENDER_SHOTS; without them the frames
// draw nothing (draw_frames), so a step of the walk costs the program's own
// work, not the software rasteriser's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/menu/menu.hpp"
#include "client/pause/pause.hpp"
#include "client/results/results.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/entity.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/window/input.hpp"
#include "client/settings_test_support.hpp"
#include "support/scoped_env.hpp"

namespace kestrova::testing {

// The key's XKB position name in the server's keymap ("RTRN" for Enter).
const char* xkb_name(engine::KeyCode key);

class WalkProgram : public DataFolderTest {
    // Set by the constructor, before any thread starts; first of the
    // members, so it is put back after the program and its threads are gone.
    ScopedEnv process_env_;  // read by SDL: set before any thread starts

protected:
    // Set before SetUp runs for another fixed size; the small default keeps
    // the software renderer's frames cheap.
    std::string window_size = "800x600";
    bool touch = false;
    // Switches set just before the program is built, after the data folder's
    // fixture has cleared its own (KELMIT_SERVER among them).
    std::vector<std::pair<std::string, std::string>> program_env;
    // Files the data folder holds when the program starts: a path under the
    // folder, and the bytes.
    std::vector<std::pair<std::string, std::string>> program_files;

    // The display and the process's environment for the window are set
    // here, while no other thread runs: before a derived fixture's members
    // (servers among them) start theirs.
    WalkProgram();
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return application.world(); }
    void frame();
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `seen` holds, at most `limit`; false when it never did.
    bool frames_until(const std::function<bool()>& seen, int limit);
    // Down, a frame that sees it, up, a frame that sees that.
    void press(engine::KeyCode key);
    void press(std::initializer_list<engine::KeyCode> keys) {
        for (engine::KeyCode k : keys) press(k);
    }
    void hold(engine::KeyCode key, bool down);
    // Presses the key until the state shows it was taken, a few times at
    // most: a page rebuilt under the press, as an answer from another
    // thread may rebuild it in any frame, lets the press go by.
    bool press_until(engine::KeyCode key, const std::function<bool()>& seen);
    // A still of the window as the next frame draws it, once the pages its
    // pictures asked for are in, when asked for.
    void shot(const std::string& name);
    // Frames draw only what a walk looks at: every frame while stills are
    // asked for, otherwise none but those a walk reads the window in (on,
    // from the first frame whose picture is complete) and its screenshots.
    // The rest of each frame runs as ever.
    void draw_frames(bool on);
    // Runs frames until every piece of the atlas pages asked for has reached
    // the renderer; false past a minute of the wall clock.
    bool pages_in();
    // One fixed step a frame, or fifteen.
    void fast(bool on);
    // The program pings its server once a second of its clock, which the
    // walk steps by hand: on a loaded machine sixty frames can outlast the
    // link's read time-out (5 s of real time). From now on a ping goes at
    // least once a real second, as a player's real clock sends it.
    void ping_on_wall_clock();

    // Selects the row of the menu page shown whose label starts with `label`,
    // pressing `key` (Up or Down) to get there.
    bool select_row(const std::string& label, engine::KeyCode key = engine::KeyCode::ArrowDown);
    // Plays the running match to its end; false when it did not end.
    bool play_to_results(int limit = 400);

    client::AppState app_state() { return world().resource<engine::State<client::AppState>>().get(); }
    const client::menu::MenuState& menu() { return world().resource<client::menu::MenuState>(); }
    const client::menu::MenuView& view() { return world().resource<client::menu::MenuView>(); }
    std::string selected_row() {
        const auto& v = view();
        return v.selected < v.rows.size() ? v.rows[v.selected] : std::string();
    }
    const client::session::LocalSetup& setup() { return world().resource<client::session::LocalSetup>(); }
    const client::session::Match& match() { return world().resource<client::session::Match>(); }
    const client::pause::PauseState& pause() { return world().resource<client::pause::PauseState>(); }
    const client::settings::Settings& settings() { return world().resource<client::settings::Settings>(); }
    bool results_open();
    // The texts of every UI node on screen.
    std::vector<std::string> texts();
    bool shows(const std::string& text);
    // Whether the node or one under it holds exactly the text.
    bool holds_text(engine::Entity e, const std::string& text);
    // A left click on the middle of the smallest button on screen that
    // `wanted` takes (inside the view that clips it), as a player's pointer
    // gets there: over it first, so whatever hovering does to the page
    // happens before the press. The pointer then rests in the window's
    // corner again, over no button.
    void click(const std::function<bool(engine::Entity)>& wanted, const std::string& what);
    void click_text(const std::string& text) {
        click([&](engine::Entity e) { return holds_text(e, text); }, text);
    }

    engine::App application;
    std::filesystem::path shots;
    int shot_number = 0;

private:
    std::string display_error_;
    std::string display_name_;
    std::optional<bool> repeat_was_on_;  // the display's key repeat before the walk
};

}  // namespace kestrova::testing
