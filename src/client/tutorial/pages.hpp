#pragma once
// One help page under the overlay's panel: the header with the topic's icon,
// caption, title and page dots; the topic's body (the scene box and the
// numbered steps, the power-up grid, or the arena trick's picture and
// sentence); the hints; every local player's keys on the controls page; and
// the footer's buttons. The builder keeps nothing between pages.

#include <optional>
#include <string>
#include <vector>

#include "client/input/input.hpp"
#include "client/pause/help_topics.hpp"
#include "client/tutorial/page_text.hpp"
#include "client/tutorial/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::map_thumb {
struct MapThumbs;
}

namespace kestrova::client::tutorial {

struct Tutorial;

struct PageContext {
    float width = 480, height = 270;  // the interface, UI pixels
    const assets::GameAssets* assets = nullptr;
    const map_thumb::MapThumbs* thumbs = nullptr;  // none: the trick's picture is a plain box
    const settings::Settings* settings = nullptr;
    const session::Match* match = nullptr;
    input::InputKind device = input::InputKind::Keyboard;  // the active one
    bool touch = false;
    const TutorialPageText* text = nullptr;
    const Tutorial* tutorial = nullptr;
    pause::HelpTopic topic;
    input::InputKind hint_device = input::InputKind::Keyboard;
    float panel_inner = 450;  // the panel's width inside its padding
    bool portrait() const { return height > width; }
};

// The panel's width for an interface `width` wide.
float panel_width(float width, bool touch);
// The demonstration scene's scale: 3 in a portrait window 376 wide or more, else 2.
float scene_scale(float width, bool portrait);
// Columns of the power-up grid.
std::size_t item_columns(bool portrait);
// What the main button says on page `index` of `count`.
Button main_button(std::size_t index, std::size_t count, bool on_request, const session::Match& match);

void spawn_tutorial_page(engine::ChildSpawner& panel, const PageContext& context);
void spawn_key_cap(engine::ChildSpawner& parent, const assets::GameAssets& assets, const KeyCap& cap);
void spawn_hint_panel(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                      const std::vector<PageHint>& hints, bool touch, float width);
void spawn_tutorial_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, bool touch,
                           std::string label, std::optional<KeyCap> key, bool primary,
                           void (*action)(engine::World&));

}  // namespace kestrova::client::tutorial
