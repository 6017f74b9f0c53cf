#pragma once
// The tutorial: short help pages over a match about to start at this
// machine (its mode, the controls of the device in use, its power-ups, its
// arena's tricks, or a campaign level's goal and teamwork), opened by
// themselves for the topics the player has not seen yet and from the pause
// menu at any time. While they are open the match does not step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/pause/help_topics.hpp"
#include "engine/app/entity.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::tutorial {

// Resource, for the whole run. `open` holds exactly while `pages` is not
// empty; a closed tutorial has `page` 0.
struct Tutorial {
    std::vector<pause::HelpTopic> pages{};
    std::size_t page = 0;
    float opened_at = 0;  // elapsed seconds when the shown page was opened or turned
    bool open = false;
    bool on_request = false;   // opened from the pause menu, not by the first-run gate
    bool just_opened = false;  // the input skips the frame that sees it and clears it
    bool just_closed = false;  // cleared at the start of the next frame
    friend bool operator==(const Tutorial&, const Tutorial&) = default;
};

// On each numbered step row; the step lights drive its text and badge.
struct StepLight {
    engine::Entity text;
    engine::Entity badge;
    std::size_t index = 0;
    std::uint8_t kind = 0;
    std::uint8_t arg = 0;
};

// On each power-up icon of the items page: its bobbing wave's lead, radians.
struct Bob {
    float phase = 0;
};

// On the overlay's root: the key of the page it shows.
struct TutorialOverlay {
    std::string key;
};

// The page operations, each run with the whole world (queued from input and
// the page's buttons). Opening starts at the page KELMIT_TUTORIAL_PAGE
// names; `on_request` marks pages asked for from the pause menu.
void open_tutorial(engine::World& world, std::vector<pause::HelpTopic> topics, bool on_request);
void show_tutorial_page(engine::World& world, std::size_t index);
void next_tutorial_page(engine::World& world);
void previous_tutorial_page(engine::World& world);
void close_tutorial(engine::World& world);
void play_select_sound(engine::World& world);

// Run conditions other plugins attach.
bool tutorial_closed(const engine::World& world);
bool tutorial_neither_open_nor_just_closed(const engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::tutorial
