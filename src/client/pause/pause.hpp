#pragma once
// The pause overlay over a match at this machine: who paused, and the rows
// resume, how to play, options (music, sound effects, shake, flashes, visual
// effects) and quit, with a confirmation where leaving counts as a loss. The
// overlay follows the match's paused flag; the session pauses and resumes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::pause {

// Resource, for the program's life.
struct PauseState {
    std::size_t selected = 0;    // highlighted row of the page shown
    bool quit_confirm = false;   // the quit confirmation page is shown
    bool over_match = false;     // the menu is open over a match that runs on
    bool settings_open = false;  // the options page is shown
    // The overlay is on screen; the sticks' match input stays quiet meanwhile.
    bool open = false;
    friend bool operator==(const PauseState&, const PauseState&) = default;
};

// The overlay root, with the values it was built from.
struct PauseOverlay {
    std::string signature;
};

// The point other modules order against: the per-frame group.
enum class PauseSet : std::uint8_t { Update };

void plugin(engine::App& app);

}  // namespace kestrova::client::pause
