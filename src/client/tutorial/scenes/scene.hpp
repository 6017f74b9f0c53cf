#pragma once
// The help pages' demonstration scenes: a 7 x 3 piece of mine in which
// miners walk, lay dynamite, take power-ups, die, score and leave, drawn
// from fixed scripts. A scene simulates nothing: it is a pure function of
// its kind, argument, the page's key chips and the time, which gives the
// list of things to draw at that moment on a canvas 112 x 68 units wide
// (16 units a cell, y downwards).

#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "client/sprites/sprite_table.hpp"
#include "client/tutorial/topics.hpp"

namespace kestrova::client::tutorial {

// sRGB components with alpha.
struct SceneColor {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const SceneColor&, const SceneColor&) = default;
};

// A sprite by its top-left corner, at its natural size times `scale`.
struct SceneSprite {
    bool flip = false;
    float scale = 1;
    SceneColor tint;
    sprites::SpriteId sprite = 0;
    float x = 0, y = 0;
    friend bool operator==(const SceneSprite&, const SceneSprite&) = default;
};
struct SceneRect {
    float x = 0, y = 0, width = 0, height = 0;
    SceneColor colour;
    friend bool operator==(const SceneRect&, const SceneRect&) = default;
};
// A key chip centred on (x, y).
struct SceneKeyPress {
    bool pressed = false;
    float x = 0, y = 0;
    KeyCap key;
    friend bool operator==(const SceneKeyPress&, const SceneKeyPress&) = default;
};
// A short text of the script ("+1") centred on (x, y).
struct SceneLabel {
    SceneColor colour;
    float x = 0, y = 0;
    std::string_view text;
    friend bool operator==(const SceneLabel&, const SceneLabel&) = default;
};
using SceneItem = std::variant<SceneSprite, SceneRect, SceneKeyPress, SceneLabel>;

inline constexpr float kSceneWidth = 112, kSceneHeight = 68;

// The loop length of a page kind's scene, seconds (a goal's by its objective).
float scene_length(std::uint8_t kind, std::uint8_t arg);

// What the scene of page kind 0..7 (its argument: the device of a controls
// page, the objective of a goal page) shows `time` seconds after it
// started: the floor first, then the effects, then what stands on the
// floor from back to front, then what floats over it. It loops every
// scene_length seconds.
std::vector<SceneItem> paint_scene(std::uint8_t kind, std::uint8_t arg, float time, const KeyHints& keys);

// A sprite's natural size on the canvas: its cell at its page's world
// scale; 16 x 16 for an id beyond the table.
std::pair<float, float> scene_sprite_size(sprites::SpriteId id);

}  // namespace kestrova::client::tutorial
