#pragma once
// The told scenes (stories.hpp opens, steps and ends them, with their voices
// and music) brought to life: the line typed out letter by letter, the
// picture's slow zoom and its shake on an impact, the speaker's portrait
// popping in and talking while the line is typed, the single frame over the
// mine map leaving after a while and the credits' roll. The campaign menu's
// story page spawns the entities these components mark; the systems only
// animate them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::campaign_menu {
struct ShownFrame;
struct StoryThen;
}  // namespace kestrova::client::campaign_menu

namespace kestrova::client::campaign_story {

// Component: the frame's line, its length in characters and how many of
// them the entity's text shows now.
struct StoryText {
    std::string text;
    std::size_t total = 0;
    std::size_t shown = 0;
    friend bool operator==(const StoryText&, const StoryText&) = default;
};

// Component on the scene's picture: whether it shakes as the frame opens,
// and the size of the frame that clips it (UI pixels). The zoom and the
// shake move the picture's own box inside that frame, since a UI transform
// would draw it past the frame's edges.
struct StoryImage {
    bool shake = false;
    float width = 0, height = 0;
    friend bool operator==(const StoryImage&, const StoryImage&) = default;
};

// Component on the speaker's portrait: its rest and talking pictures.
struct StoryPortrait {
    std::uint32_t base = 0;
    std::uint32_t talk = 0;
    friend bool operator==(const StoryPortrait&, const StoryPortrait&) = default;
};

// Component on the credits' rising column: the roll's whole height (px).
struct CreditsScroll {
    float height = 0;
    friend bool operator==(const CreditsScroll&, const CreditsScroll&) = default;
};

// The commands of the scene page and the frames over the map.
// Completes a line still typed (with the chime), else the next frame.
void story_advance_cmd(engine::World& world);
void story_back_cmd(engine::World& world);
// Ends the scene at once; what follows it follows.
void story_skip_cmd(engine::World& world);
// The skip button: the credits' close on the credits, else the scene's skip.
void skip_button_cmd(engine::World& world);
void dismiss_frame_cmd(engine::World& world);
// Leaves the credits for the mine map with the confirm sound.
void credits_close_cmd(engine::World& world);
// Plays the frame's voice and puts it over the map.
void show_frame_cmd(engine::World& world, const campaign_menu::ShownFrame& frame);
// Opens the scene told after a won level, with what follows it.
void story_after_win_cmd(engine::World& world, const std::string& story, const campaign_menu::StoryThen& then);

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_story
