#pragma once
// Menu life: a slow brightness pulse of a picture and frame animations of
// figures. Both run every frame in every state, so a marked node animates on
// whichever screen uses it, and each writes a node only when what it shows
// changes.

#include <cstdint>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::menu_ui {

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

// The pulse's brightness and the animation's sprite at `t` seconds.
float pulse_brightness(float t);
std::uint64_t anim_sprite(const UiAnim& anim, float t);

void plugin(engine::App& app);

}  // namespace kestrova::client::menu_ui
