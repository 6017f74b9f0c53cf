#pragma once
// The kit's moving parts, on any screen in any state: a slow brightness
// pulse of a picture, frame animations of figures, gold sparkles that fade in
// and out, the glow border a card shows while hovered, and the caret of a
// text field being typed into. Each animation writes a node only when what it
// shows changes, and runs only while some node carries its marker.

#include <cstdint>

namespace kestrova::engine {
class World;
struct Entity;
}  // namespace kestrova::engine

namespace kestrova::client::ui {

// Component, on a node with an image: its tint swings between 0.82 and 1.
struct Pulse {};

// Component, on a node with an image: shows `frames` sprites from `first`,
// `fps` a second. No frames or no speed shows `first`.
struct UiAnim {
    std::uint64_t first = 0;
    std::uint64_t frames = 1;
    float fps = 0;
    friend bool operator==(const UiAnim&, const UiAnim&) = default;
};

// Component, on a node with a background colour: a gold sparkle whose
// alpha follows its own `phase` (radians).
struct Twinkle {
    float phase = 0;
    friend bool operator==(const Twinkle&, const Twinkle&) = default;
};

// Component: the glow border child of a card, shown while the card is hovered.
struct Glow {};

// Component, marker: the caret span of the field being typed into; the
// text-entry systems blink it.
struct Caret {
    friend bool operator==(const Caret&, const Caret&) = default;
};

// The pulse's brightness, the animation's sprite and the sparkle's alpha at
// `t` seconds.
float pulse_brightness(float t);
std::uint64_t anim_sprite(const UiAnim& anim, float t);
float twinkle_alpha(float phase, float t);

// Shows (or hides) the glow children of `card`; children already showing
// the wanted state are left untouched, and a card that is gone is ignored.
void set_glow_visible(engine::World& world, engine::Entity card, bool on);

}  // namespace kestrova::client::ui
