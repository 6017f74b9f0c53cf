/*
 * Turns a page kind, an argument and a time into one flat draw list. paint_scene hands a fresh
 * canvas to run_script, which wraps the time into the loop and lets the kind's script fill four
 * layers. Only the actors are then sorted, by depth; the other layers keep the order in which the
 * script added to them.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "client/assets/page_defs.hpp"
#include "client/assets/page_rects.hpp"
#include "client/tutorial/scenes/canvas.hpp"

namespace kestrova::client::tutorial {

// Goal arguments count from 1, so arg 3 reads kGoals[2]; 0 or 9 falls back to 9.5. Kind 6 returns
// before kModes is read, so the 0 in its slot never becomes the divisor in run_script.
float scene_length(std::uint8_t kind, std::uint8_t arg) {
    static constexpr float kModes[] = {11, 11, 8, 10.5f, 10.5f, 10, 0, 10};
    static constexpr float kGoals[] = {8.5f, 9.5f, 9.5f, 9.5f, 8.5f, 9.5f, 6.5f, 8.5f};
    if (kind == 6) return arg >= 1 && arg <= 8 ? kGoals[arg - 1] : 9.5f;
    return kind < 8 ? kModes[kind] : 10;
}

std::pair<float, float> scene_sprite_size(sprites::SpriteId id) {
    if (id > sprites::LAST_SPRITE_ID) return {16, 16};
    const sprites::SpriteEntry e = sprites::resolve_sprite(id);
    const auto rects = assets::page_rects(e.page);
    if (e.index >= rects.size()) return {16, 16};
    const float k = assets::page_world_scale(e.page);
    return {rects[e.index].w * k, rects[e.index].h * k};
}

namespace {

// The total order of floats, as an integer key: negatives below positives,
// -0 below +0, NaNs at the ends by their sign.
std::int32_t total_order_key(float f) {
    const auto bits = std::bit_cast<std::int32_t>(f);
    // Flipping the magnitude bits of a negative reverses their order: -0 becomes key -1, just
    // below +0 at 0.
    return bits < 0 ? bits ^ 0x7fffffff : bits;
}

}  // namespace

void scenes::run_script(SceneCanvas& c, std::uint8_t kind, std::uint8_t arg, float time) {
    const float length = scene_length(kind, arg);
    float t = std::fmod(time, length);
    // fmod keeps the sign of time: -1 in a loop of 8 seconds becomes 7. A NaN time ends at 0
    // through the next test.
    if (t < 0) t += length;
    // fmod of a value just below a multiple of L can round up to L itself.
    if (!(t < length)) t = 0;
    c.ground.clear();
    c.effects.clear();
    c.actors.clear();
    c.overlay.clear();
    c.t = t;
    switch (kind) {
        case 0: classic_scene(c); break;
        case 1: deathmatch_scene(c); break;
        case 2: gold_rush_scene(c); break;
        case 3: paint_mode_scene(c); break;
        case 4: battle_royale_scene(c); break;
        case 5: controls_scene(c); break;
        case 6: goal_scene(c, arg); break;
        case 7: team_scene(c); break;
        default: break;
    }
}

std::vector<SceneItem> paint_scene(std::uint8_t kind, std::uint8_t arg, float time, const KeyHints& keys) {
    scenes::SceneCanvas c;
    c.keys = &keys;
    scenes::run_script(c, kind, arg, time);
    // Actors of equal depth keep the script's order. The integer key gives a valid ordering even
    // with NaN depths, which a plain < would not.
    std::stable_sort(c.actors.begin(), c.actors.end(), [](const auto& a, const auto& b) {
        return total_order_key(a.first) < total_order_key(b.first);
    });
    std::vector<SceneItem> out;
    out.reserve(c.ground.size() + c.effects.size() + c.actors.size() + c.overlay.size());
    for (auto& i : c.ground) out.push_back(std::move(i));
    for (auto& i : c.effects) out.push_back(std::move(i));
    for (auto& [depth, i] : c.actors) out.push_back(std::move(i));
    for (auto& i : c.overlay) out.push_back(std::move(i));
    return out;
}

}  // namespace kestrova::client::tutorial
