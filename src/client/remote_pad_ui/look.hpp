#pragma once
// What the pairing modal and the local pad screen share: their colours, the
// seat colours, the text shadows, a text and a pressable button.

#include <cstddef>
#include <string>

#include "client/sprites/sprites.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::remote_pad_ui {

engine::render::Color rgb8(int r, int g, int b, int a = 255);
engine::render::Color pad_gold();
engine::render::Color pad_light();
engine::render::Color pad_muted();
// What went wrong: a failed link, a refused code.
engine::render::Color pad_error();
// The host's colour of seat `seat` (3 and above share the last).
engine::render::Color seat_colour(std::size_t seat);

struct PadTextLook {
    float size = 6.2f;  // base size; the large-text rule applies unless `fixed`
    engine::render::Color colour;
    bool large_shadow = false;
    bool ui_font = false;
    bool fixed = false;
    bool wrap = false;
};
engine::EntityCommands pad_label(engine::ChildSpawner& parent, std::string value, const PadTextLook& look,
                                 const engine::ui::Node& node = {});

// The whole-screen backdrop both pad screens stand on, their panel centred.
engine::ui::Node pad_screen_root();

void spawn_button_frame(engine::ChildSpawner& inside, const assets::GameAssets& assets, sprites::SpriteId frame);

// A press-activated button: its nine-slice frame (slice 4) behind its label
// (small shadow, base size 6.2); a press queues `on_press` for the world.
template <typename OnPress>
void pad_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, engine::ui::Node node,
                sprites::SpriteId frame, std::string label, engine::render::Color label_colour, OnPress on_press) {
    namespace eui = engine::ui;
    node.padding = eui::UiRect{eui::px(8), eui::px(8), eui::px(1), eui::px(3)};
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.flex_shrink = 0;
    auto e = parent.spawn(node, eui::Button{}, eui::ActivateOnPress{});
    e.observe<eui::Activate>([on_press](engine::Trigger<eui::Activate>& t, engine::World& world) {
        t.stop_propagation();
        world.queue(on_press);
    });
    engine::ChildSpawner inside(parent.commands().world(), e.id());
    spawn_button_frame(inside, assets, frame);
    pad_label(inside, std::move(label), {6.2f, label_colour});
}

}  // namespace kestrova::client::remote_pad_ui
