#pragma once
// The battle-royale HUD: a bar along the top with the players alive, the gas
// timer and the radar; the followed player's breath and power-ups at the
// bottom left; a feed of sentences about deaths, downs and rescues at the
// bottom right; the downed notice and the spectate line above the bottom
// edge; and, in team play, a team panel, name tags over teammates and arrows
// towards teammates off screen. The tree is built once under each new match
// HUD frame of a battle royale and then only updated in place.

#include <cstddef>
#include <cstdint>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::br_hud {

// Markers of the tree's nodes; each names one node (a row, tag or arrow one
// of several).
struct BrBar {};
struct AliveText {};  // carries its own fixed-width node
struct GasText {};
struct RadarText {};
struct RadarFill {};  // width in percent of the radar track
struct ItemsBox {};
struct BreathBox {};
struct BreathFillUi {};
struct ItemsRow {};
struct DeathFeed {};
// A row of the death feed: when it was made, in real-time seconds.
struct DeathRow {
    float created = 0;
};
struct SpectateText {};
struct DownedText {};  // its first child is the notice's text
struct TeamPanel {};
// Children: the diamond swatch, the name text, the status text.
struct TeamRow {
    std::size_t index = 0;
};
struct AllyTag {};    // its first child is the name text
struct AllyArrow {};  // children: the AllyArrowImage, the distance text
struct AllyArrowImage {};

inline constexpr std::size_t kAllyNodes = 3;
inline constexpr std::size_t kFeedRows = 4;
inline constexpr float kFeedRowLife = 4.0f;

// After the camera has followed its player, in every battle-royale frame:
// builds the tree, then keeps the status bar, breath and items, death feed,
// spectate line, downed notice, arrows, team rows and tags.
void plugin(engine::App& app);

}  // namespace kestrova::client::br_hud
