#pragma once
// The scripted picture of an online match, for captures: once the scene
// named by KELMIT_AUTOSHOT_ONLINE_WHEN is on screen the program waits, saves
// a screenshot to KELMIT_AUTOSHOT_ONLINE, optionally goes back to the room and
// saves one of it too ("_sala.png"), and ends.

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::online {

// Resource, present only while the capture is switched on. Times are the
// frame clock's seconds.
struct OnlineCapture {
    std::string online;  // the picture's path
    float secs = 6;      // the wait before the first picture
    std::string when;    // the scene waited for
    bool back = false;   // the room's picture too
    std::optional<float> started, shot, backed, room_shot;
};

// The capture the process's environment asks for (read under the KELMIT_
// names only); none when KELMIT_AUTOSHOT_ONLINE is absent or unreadable.
std::optional<OnlineCapture> online_capture_from_env();
// Whether a run's cleared levels hold the level of a "map:ID" scene name.
bool run_has_level(std::string_view name, const std::set<std::string>& cleared);
// Whether the scene the capture waits for is on screen (or the capture runs).
bool capture_ready(const engine::World& world);
// The room picture's path: every ".png" of the match picture's turned to
// "_sala.png".
std::string room_picture_path(std::string_view online);

// Inserts the capture and its system when the environment asks for it.
void add_online_capture(engine::App& app);

}  // namespace kestrova::client::online
