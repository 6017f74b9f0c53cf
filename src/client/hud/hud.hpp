#pragma once
// The heads-up display of an ordinary match: a frame the size of the arena
// view, the clock above it, the paint bar, a layer for centred messages and
// the map banner, one card per player slot and, on touch screens, the local
// player's powers. The tree is built once on entering the match screen and
// only updated afterwards; other HUD modules hang their nodes under
// HudFrame.

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/texts.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::hud {

// Markers of the nodes of the tree; "slot" is a player slot 0..3.
// HudRoot is the full-screen node everything of the HUD hangs under, the
// frame, the battle-royale readouts, the feeds and the minimap alike, so one
// visibility hides the whole HUD.
struct HudRoot {};
struct HudFrame {};
struct ClockBadge {};
struct HudClock {};
struct PaintBar {};
struct PaintSegment {
    std::size_t team = 0;
};
struct CenterMessage {};
struct MapBannerBox {};
struct MapBanner {};
struct Card {
    std::size_t slot = 0;
};
struct CardFrame {
    std::size_t slot = 0;
};
struct CardBadge {
    std::size_t slot = 0;
};
struct CardFace {
    std::size_t slot = 0;
};
struct CardName {
    std::size_t slot = 0;
};
struct CardScore {
    std::size_t slot = 0;
};
struct CardBag {
    std::size_t slot = 0;
};
struct CardPowers {};
// Stat kinds: 0 bombs, 1 blast range, 2 speed.
struct PowerCount {
    std::size_t slot = 0;
    std::uint8_t kind = 0;
};
struct PowerIcon {
    std::size_t slot = 0;
    std::size_t index = 0;  // 0..6
};
struct TouchPowers {};

// The point other modules order against: the per-frame group.
enum class HudSet : std::uint8_t { Update };


void plugin(engine::App& app);

}  // namespace kestrova::client::hud
