#pragma once
// The online client driving itself, for scripted runs and development: a
// room code given at start-up is joined once the main page shows
// (KELMIT_JOIN), and KELMIT_ONLINE_AUTOJOIN makes it queue for ranked,
// create a room or join one by itself, then get ready, or, as the room's
// creator, start the match or the squad search once enough people are in.
// Nobody needs these switches in ordinary play.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::online_menu {

// Resource: the start-up join's code, until it goes or is dropped.
struct StartupJoin {
    std::optional<std::string> code;
};

enum class AutoJoinMode : std::uint8_t { Ranked, Create, Join };

// Resource, present only while the automatic start is switched on.
struct AutoJoin {
    float ready_at = 0;  // the last automatic ready
    float host_at = 0;   // the last automatic start or squad search
    std::uint32_t starts = 0;
    AutoJoinMode mode = AutoJoinMode::Create;
    bool started = false;
    bool code_logged = false;
};

// "ranked", "create" or "join", white space around it ignored; none for
// anything else.
std::optional<AutoJoinMode> auto_join_mode(std::string_view value);
// The ranked modes of a comma-separated list of mode keys; the four
// default modes when none of them is one.
std::vector<std::uint8_t> ranked_mode_list(std::optional<std::string_view> keys);

// What the start-up join watches of the link between frames: the first
// frame with a code, and since when the link has been up.
struct StartupLinkWatch {
    std::optional<float> t0;
    bool seen = false;
    float seen_at = 0;
};
// Whether the start-up join may go at `now` as far as the link goes: at
// once when signed out, else once the link has been up 0.4 s, and after 4 s
// whatever its state.
bool startup_join_due(StartupLinkWatch& watch, float now, bool connected, bool signed_in);

// Puts the switches' resources and systems in place (the online menus'
// plugin calls it).
void add_scripted_start(engine::App& app);

// The one-time start, with exclusive access to the world.
void scripted_online_start(engine::World& world, AutoJoinMode mode);
// The start-up join's exclusive part.
void startup_join_command(engine::World& world, const std::string& code);

}  // namespace kestrova::client::online_menu
