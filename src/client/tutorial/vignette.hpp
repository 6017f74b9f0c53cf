#pragma once
// The stage of a page's demonstration scene: pools of ready-made nodes,
// sized from samples of the whole loop when the page is built, which every
// frame are moved, re-pointed, resized, recoloured, shown and hidden to
// match what the scene shows at that moment. Nothing is spawned after the
// page is built.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "client/pause/help_topics.hpp"
#include "client/tutorial/scenes/scene.hpp"
#include "client/tutorial/topics.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/entity.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::tutorial {

// On a scene's stage node.
struct Vignette {
    struct KeyGroup {
        engine::Entity group, backing, text, arrow;
    };
    std::vector<engine::Entity> image_pool;  // sprites and rectangles
    std::vector<KeyGroup> key_pool;
    std::vector<engine::Entity> label_pool;
    KeyHints keys;
    float scale = 2;  // interface units per canvas unit
    pause::HelpTopic topic;
};

// The most items of each pool's kind the scene shows at once, over samples
// thirty a second through its loop.
struct PoolSizes {
    std::size_t images = 0, keys = 0, labels = 0;
    friend bool operator==(const PoolSizes&, const PoolSizes&) = default;
};
PoolSizes scene_pool_sizes(std::uint8_t kind, std::uint8_t arg, const KeyHints& keys);

// Spawns the clipped stage, 112 s x 68 s, with its pools (all hidden) and
// its Vignette.
void spawn_scene_stage(engine::ChildSpawner& parent, const assets::GameAssets& assets, pause::HelpTopic topic,
                       const KeyHints& keys, float scale, bool touch);

// The fixed scene time a value of the switch asks for: the whole text as a
// decimal number (a sign, digits, a fraction, an exponent, or the words for
// infinity and not-a-number); nothing otherwise.
std::optional<float> parse_scene_time(std::optional<std::string_view> value);

// Shows the items on the stage's pools: surplus items left out, unused nodes hidden.
void show_scene(engine::World& world, const Vignette& stage, const std::vector<SceneItem>& items);

// Places a node at (x, y) in its parent and shows it, writing only what differs.
void place_node(engine::World& world, engine::Entity node, float x, float y);

}  // namespace kestrova::client::tutorial
