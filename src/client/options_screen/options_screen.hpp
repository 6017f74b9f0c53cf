#pragma once
// The options pages of the menu (settings, controls, player controls): the
// records of the small animated preview at the end of the settings page's
// video section, and the plugin that animates it. The pages themselves are
// built by the menu's page root through pages.hpp.

#include <cstdint>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::options_screen {

// Component on the preview box: the settings it shows, copied when the page
// is built (a changed setting rebuilds the page, and so the box).
struct Preview {
    bool flashes = false;
    std::uint8_t effects = 1;  // 0 minimal, 1 light, 2 full
    std::uint8_t shake = 3;    // 0..10
    friend bool operator==(const Preview&, const Preview&) = default;
};

// Component on each animated node of the preview scene, tag first.
struct Piece {
    enum class Kind : std::uint8_t { ShakeRoot, FuseBomb, BlastCell, Victim, FlashOverlay, GlowOverlay, Spark };
    Kind kind = Kind::ShakeRoot;
    std::uint64_t part = 0;  // BlastCell: 0 centre, 1 arm, 5 left end, 6 right end
    float dx = 0, dy = 0;    // Spark: the launch direction
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Adds the preview's animation, in the Menu state.
void plugin(engine::App& app);

}  // namespace kestrova::client::options_screen
