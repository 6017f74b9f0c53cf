#pragma once
// The campaign level's own HUD around the arena: lives and the level's
// sample at the top left, the objective and its progress at the top right,
// the boss's name over its health blocks along the bottom, and the boss's
// card with its portrait under the top edge at its entrance and at each new
// stage of the fight. The tree is built once per stay in the match screen
// and then only updated in place.

#include <cstdint>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::campaign_hud {

// Resource: the tree has been built for the match being played.
struct Built {
    bool value = false;
};

// The four roots, placed every frame around the arena view.
struct LeftBox {};
struct RightBox {};
struct BottomBox {};
struct BossCardBox {};
// Their contents.
struct LivesText {};
struct SampleIcon {};
struct ObjectiveIcon {};
struct ObjectiveText {};
struct BossName {};  // over the health blocks
struct BossBlock {
    std::uint8_t index = 0;  // 0..19, left to right
};
struct BossCardPanel {};
struct BossPortrait {};
struct BossCardName {};

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_hud
