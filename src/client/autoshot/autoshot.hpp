#pragma once
// Scripted captures: a run of the program that a developer starts with
// KELMIT_AUTOSHOT_* switches to save one picture, or a film of numbered
// frames with the match's events beside them, of a chosen screen or match
// moment, and then ends by itself:
//
//   KELMIT_AUTOSHOT=shot.png KELMIT_AUTOSHOT_SCREEN=options ./run.sh
//   KELMIT_AUTOSHOT=shot.png KELMIT_AUTOSHOT_MODE=paint KELMIT_AUTOSHOT_WHEN=explosion ./run.sh
//   KELMIT_AUTOSHOT=film KELMIT_AUTOSHOT_FILM=300 KELMIT_SEED=7 ./run.sh
//
// The plugin reads the switches while the program is built (plan.cpp) and
// the systems (systems.cpp) steer the program frame by frame. Without
// KELMIT_AUTOSHOT only the drive scripts are added.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/menu/menu.hpp"
#include "client/records/match.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::autoshot {

inline constexpr std::uint8_t kNoMoment = 255;
inline constexpr std::uint8_t kMomentAt = 14;
inline constexpr std::uint8_t kMomentFoe = 35;
inline constexpr std::uint8_t kMomentBoss = 39;
// A capture still waiting for its moment after this many frames gives up,
// so that no capture hangs a test or a build machine.
inline constexpr std::uint32_t kMomentFrameLimit = 20000;
// A lobby capture whose room is not ready after this many frames gives up.
inline constexpr std::uint32_t kRoomFrameLimit = 6000;

// Resource: the plan of the capture and how far it got.
struct Autoshot {
    std::string out_path;                   // the picture, or the film's folder
    std::string log;                        // a film's event lines so far
    std::optional<std::uint32_t> started;   // frame the moment came
    std::optional<std::uint32_t> finished;  // frame the shot or film was done
    std::optional<std::uint32_t> film;      // frames to film
    std::uint8_t moment = kNoMoment;
    std::uint8_t moment_arg = 0;
    std::int32_t moment_num = 0;
    std::string moment_name;
    std::int32_t moment_y = 0;
    std::size_t members = 1;
    std::uint32_t delay = 5;
    std::uint32_t tick = 400;
    std::uint32_t linger = 90;
    std::uint32_t frame = 0;
    std::uint32_t film_frame = 0;
    bool in_menu = false;
    bool pause = false;
    bool show_results = false;
    bool when_respawn = false;
    bool when_timeup = false;
    bool when_roller = false;
    bool when_explosion = false;
    bool when_countdown = false;
    std::uint8_t online_view = 2;
    std::uint8_t lobby = 2;
    std::uint8_t items_view = 2;
    // Set once a failure has been logged, so that it is logged once.
    bool failed = false;
};

// ---- switch readers (plan.cpp) ---------------------------------------------

// Unsigned decimals with an optional leading "+": no "-", no other
// character, nothing empty, nothing past the width.
std::optional<std::uint32_t> parse_u32(std::string_view text);
std::optional<std::uint64_t> parse_word(std::string_view text);

// The menu page a screen value opens, with its argument (the player index of
// a player's controls page).
struct ScreenPage {
    menu::MenuPage page = menu::MenuPage::Home;
    std::uint64_t arg = 0;
    friend bool operator==(const ScreenPage&, const ScreenPage&) = default;
};
std::optional<ScreenPage> screen_page(std::string_view screen);

// An enemy state by its name; 255 for a name it does not know.
std::uint8_t enemy_state_by_name(std::string_view name);

// A scene moment as KELMIT_AUTOSHOT_WHEN names it.
struct Moment {
    std::uint8_t code = kNoMoment;
    std::uint8_t arg = 0;
    std::int32_t num = 0;
    std::string name;
    std::int32_t y = 0;
    friend bool operator==(const Moment&, const Moment&) = default;
};
Moment parse_moment(std::string_view text);

core::Mode capture_mode(std::string_view name);

// Everything the switches decide, read from the environment; the plugin puts
// it in place.
struct CapturePlan {
    Autoshot shot;
    session::LocalSetup setup;
    std::optional<ScreenPage> page;
    std::optional<std::uint64_t> row;
    std::string screen;
    bool bind_capture = false;  // KELMIT_AUTOSHOT_CAPTURE
    bool map_panel = false;     // the full map panel instead of a map
    std::optional<std::string> map_warning;
};
// None without KELMIT_AUTOSHOT.
std::optional<CapturePlan> read_capture_plan();

// ---- the driver (systems.cpp) ----------------------------------------------

// The film frame's file name inside the film folder: "00000.png" onwards.
std::string film_frame_name(std::uint32_t n);

void run_capture(engine::World& world);
void fast_forward_match(engine::World& world);
void enter_match_from_menu(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::autoshot
