#pragma once
// Sparkles and card glows shared by the menu pages, the shop, the account
// pages and the match screens: gold sparkles that fade in and out every
// frame in every state, and the glow border a card shows while hovered.

namespace kestrova::engine {
class App;
class World;
struct Entity;
}  // namespace kestrova::engine

namespace kestrova::client::wide_kit {

// Component, on a node with a background colour: a gold sparkle whose
// alpha follows its own `phase` (radians).
struct Twinkle {
    float phase = 0;
    friend bool operator==(const Twinkle&, const Twinkle&) = default;
};

// Component: the glow border child of a card, shown while the card is hovered.
struct Glow {};

// The sparkle's alpha at `t` seconds.
float twinkle_alpha(float phase, float t);

// Shows (or hides) the glow children of `card`; children already showing
// the wanted state are left untouched, and a card that is gone is ignored.
void set_glow_visible(engine::World& world, engine::Entity card, bool on);

void plugin(engine::App& app);

}  // namespace kestrova::client::wide_kit
