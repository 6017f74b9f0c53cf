/*
 * Builds the buttons in layers: a node, a frame as its first child, then the fill and label of the
 * particular style. The pills all go through spawn_nav_image_button, where the presence of an
 * action decides between a live button and an inert plate. The glow card makes its own node, since
 * it always has an action and marks itself as needing no ring. Both paths end in run_on_activate.
 */
#include "client/editor/nav_button.hpp"

#include <string>

#include "client/editor/acts.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

namespace {

const Color kLabel = srgb(0.9254902f, 0.9490196f, 0.9882353f);

// The action, then the events it raised, against the whole program, after
// the frame's systems.
void run_on_activate(engine::EntityCommands& button, const editor::EditorAction& action) {
    // The observer keeps its own copy of the action, so the spec it came from may be gone by the
    // time the button is pressed.
    button.observe<eui::Activate>([run = action](engine::Trigger<eui::Activate>&, engine::World& world) {
        editor::run_action_command(world, run);
    });
}

// The least width equals the height, so a one-letter label still gets a pill at least as wide as
// it is high. The 1 px border is there whether or not an outline shows: callers only change its
// colour, and the layout does not move when the outline appears.
eui::Node pill_node(float height, float left, float right, float top, float bottom) {
    eui::Node node;
    node.height = eui::px(height);
    node.min_width = eui::px(height);
    node.padding = eui::UiRect{eui::px(left), eui::px(right), eui::px(top), eui::px(bottom)};
    node.border = eui::UiRect::all(eui::px(1));
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    return node;
}

// A missing action wins over `checked`: a checked chip without one still gets the faded label.
Color chip_label(const NavButtonSpec& nav) {
    return !nav.action ? srgb(1, 1, 1, 0.4f) : nav.checked ? colors::kWhite : kLabel;
}

}  // namespace

// Gives the sprite for a button with an action, the one without, and the slice that fits them.
// Kind 3 uses one sprite for both, so its inert state shows in the label alone. Kind 0 and unknown
// kinds take the default.
NavFrame nav_frame(std::uint8_t kind) {
    switch (kind) {
        case 1: return {139, 2467, 4};
        case 2: return {2465, 2467, 4};
        case 3: return {2470, 2470, 3};
        default: return {138, 2467, 4};
    }
}

Color nav_gold() { return srgb(1.0f, 0.8313726f, 0.2980392f); }

engine::EntityCommands spawn_nav_image_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                              const eui::Node& node, std::uint8_t frame_kind,
                                              const std::optional<editor::EditorAction>& action) {
    engine::EntityCommands button = parent.spawn(node, eui::UiTransform{});
    const NavFrame frame = nav_frame(frame_kind);
    // The frame goes in before the button is returned, so it precedes whatever content the caller
    // adds.
    button.with_children([&](engine::ChildSpawner& c) {
        spawn_frame(c, assets, action ? frame.with_action : frame.without_action, frame.slice);
    });
    // Nav and the observer go on together: Nav makes the button a navigation target and the
    // observer makes activation do something. Without an action it gets neither.
    if (action) {
        button.insert(eui::Button{}, editor::hub_nav::Nav{*action});
        run_on_activate(button, *action);
    }
    return button;
}

void spawn_filter_chip(engine::ChildSpawner& parent, const assets::GameAssets& assets, const NavButtonSpec& nav,
                       Color chip_color) {
    // Kind 3 is the chip's frame. The padding of 0 above and 2 below lifts the centred label by 1
    // px.
    engine::EntityCommands chip =
        spawn_nav_image_button(parent, assets, pill_node(nav.height, 5, 5, 0, 2), 3, nav.action);
    chip.insert(eui::BorderColor{nav.outlined ? nav_gold() : engine::render::linear(0, 0, 0, 0)});
    Color label;
    // Here `checked` is tested before the action, unlike chip_label: a checked chip without an
    // action keeps its fill and white label. The fill is added after the base frame and before the
    // label. Unchecked, the chip colour is mixed half and half with the label colour.
    if (nav.checked) {
        chip.with_children([&](engine::ChildSpawner& c) { spawn_frame(c, assets, 140, 3, with_alpha(chip_color, 0.85f)); });
        label = colors::kWhite;
    } else if (nav.action) {
        label = with_alpha(mix_srgb(chip_color, kLabel, 0.5f), 0.85f);
    } else {
        label = srgb(1, 1, 1, 0.3f);
    }
    chip.with_children([&](engine::ChildSpawner& c) {
        spawn_text(c, std::string(nav.label), {text_size(nav.font_size), label});
    });
}

// One call makes one chip, and the caller lays out the row. Kind 1 or 0 follows `checked`, while
// the outline is separate, so a chip can be both marked and outlined.
engine::EntityCommands spawn_stars_row(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                       const NavButtonSpec& nav) {
    engine::EntityCommands chip = spawn_nav_image_button(parent, assets, pill_node(nav.height, 5, 5, 0, 2),
                                                         nav.checked ? 1 : 0, nav.action);
    chip.insert(eui::BorderColor{nav.outlined ? nav_gold() : engine::render::linear(0, 0, 0, 0)});
    chip.with_children([&](engine::ChildSpawner& c) {
        spawn_text(c, std::string(nav.label), {text_size(nav.font_size), chip_label(nav)});
    });
    return chip;
}

engine::EntityCommands spawn_labeled_nav_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                                const NavButtonSpec& nav) {
    // Padding of 1 above and 3 below gives the same 1 px lift as the chips' 0 and 2, with 6 px at
    // the sides.
    engine::EntityCommands button = spawn_nav_image_button(parent, assets, pill_node(nav.height, 6, 6, 1, 3),
                                                           nav.checked ? 1 : 0, nav.action);
    button.insert(eui::BorderColor{nav.outlined ? nav_gold() : engine::render::linear(0, 0, 0, 0)});
    const Color label = chip_label(nav);
    button.with_children([&](engine::ChildSpawner& c) {
        TextLook look{text_size(nav.font_size), label};
        look.wrap = true;
        look.justify = engine::text::Justify::Center;
        spawn_text(c, std::string(nav.label), look);
    });
    return button;
}

engine::EntityCommands spawn_glow_card(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                       const eui::Node& node, bool selected, const editor::EditorAction& action) {
    eui::UiTransform lift;
    // Negative is upwards.
    if (selected) lift.translation[1] = -2;
    engine::EntityCommands card =
        parent.spawn(node, lift, eui::Button{}, editor::hub_nav::Nav{action}, editor::hub_nav::NoRing{});
    card.with_children([&](engine::ChildSpawner& c) {
        engine::EntityCommands frame = spawn_frame(c, assets, selected ? 2469 : 2468, 8);
        if (selected) frame.insert(Pulse{});
        // Sits 1 px inside the card on all four sides and starts hidden; the two pointer observers
        // below show and hide it through the card's entity. It ignores the pointer, so it does not
        // come between the pointer and the card.
        eui::Node outline;
        outline.position_type = eui::PositionType::Absolute;
        outline.left = outline.right = outline.top = outline.bottom = eui::px(1);
        outline.border = eui::UiRect::all(eui::px(1));
        c.spawn(outline, eui::BorderColor{engine::render::linear(1, 1, 1, 0.55f)}, Glow{},
                engine::render::Visibility::Hidden, eui::Pickable::ignore());
    });
    run_on_activate(card, action);
    card.observe<eui::PointerOver>([](engine::Trigger<eui::PointerOver>& t, engine::World& world) {
        set_glow_visible(world, t.target(), true);
    });
    card.observe<eui::PointerOut>([](engine::Trigger<eui::PointerOut>& t, engine::World& world) {
        set_glow_visible(world, t.target(), false);
    });
    return card;
}

}  // namespace kestrova::client::ui
