/*
 * Turns an EditorAction into a plate that can be pressed, and builds the panels' small parts
 * around it. The fixed and the fitted button differ only in their layout node; both go through
 * spawn_plate, which alone picks the picture and wires the press to run_action_command. The
 * text-field row is such a button with a line of text inside, taken from the stored value or from
 * the live text entry. The backdrop and the enemy picture lookup stand apart from this path.
 */
#include "client/editor/panels/sprites.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "client/editor/hub_nav.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/text.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::srgb;

const Names kNoDescription{"(sem descrição)", "(no description)", "(sin descripción)"};

eui::Node plate_node(float width, float height) {
    eui::Node node;
    node.width = eui::px(width);
    node.height = eui::px(height);
    node.flex_direction = eui::FlexDirection::Row;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.padding = eui::UiRect{eui::px(2), eui::px(2), eui::px(1), eui::px(3)};
    node.column_gap = eui::px(3);
    // Keeps the plate at its given size when the parent runs out of room, instead of letting the
    // layout squeeze it.
    node.flex_shrink = 0;
    return node;
}

engine::EntityCommands spawn_plate(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                   const eui::Node& node, bool highlighted,
                                   const std::optional<EditorAction>& action) {
    engine::EntityCommands button = parent.spawn(node, eui::UiTransform{});
    // The missing action is tested first, so a highlighted plate without an action is still drawn
    // inert.
    const sprites::SpriteId plate = !action ? kPlateInert : highlighted ? kPlateHighlighted : kPlate;
    // The frame has to be the first child: siblings are drawn in order, so the content that the
    // caller adds afterwards lands on top of it.
    button.with_children([&](engine::ChildSpawner& c) { ui::spawn_frame(c, assets, plate, 4); });
    if (action) {
        // Press handling and the navigation entry are added together and only with an action, so
        // an inert plate has neither. Nav gets the same action that the press runs.
        button.insert(eui::Button{}, eui::ActivateOnPress{}, hub_nav::Nav{*action});
        // The observer keeps its own copy of the action. The parameter is a reference, often to a
        // temporary of the caller, and would be gone by the time of the press.
        button.observe<eui::Activate>([run = *action](engine::Trigger<eui::Activate>&, engine::World& world) {
            run_action_command(world, run);
        });
    }
    return button;
}

}  // namespace

engine::EntityCommands spawn_panel_sprite(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                          float width, float height, bool highlighted,
                                          const std::optional<EditorAction>& action) {
    return spawn_plate(parent, assets, plate_node(width, height), highlighted, action);
}

engine::EntityCommands spawn_fitted_panel_sprite(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                                 float min_width, float height, bool highlighted,
                                                 const std::optional<EditorAction>& action) {
    // Starts from the fixed plate and frees its width, since a set width would stop it from
    // growing. With a min_width of 40, a label 52 wide plus 5 on each side gives a plate of 62.
    eui::Node node = plate_node(min_width, height);
    node.width = eui::Val{};
    node.min_width = eui::px(min_width);
    // Clear of the plate's rim on both sides, which the label would otherwise touch.
    node.padding.left = eui::px(5);
    node.padding.right = eui::px(5);
    return spawn_plate(parent, assets, node, highlighted, action);
}

void spawn_panel_backdrop(engine::ChildSpawner& parent, float x0, float y0, float x1, float y1) {
    eui::Node node;
    node.position_type = eui::PositionType::Absolute;
    node.left = eui::px(x0);
    node.top = eui::px(y0);
    // The node wants a size where the caller gives corners: (10, 20) and (110, 80) become a box of
    // 100 by 60 at (10, 20).
    node.width = eui::px(x1 - x0);
    node.height = eui::px(y1 - y0);
    parent.spawn(node, eui::BackgroundColor{srgb(0.06f, 0.05f, 0.10f)}, eui::Pickable::ignore());
}

void spawn_text_field_row(engine::ChildSpawner& parent, const PanelContext& context, float width,
                          std::string_view label, std::string_view value, text_input::TextField field,
                          const std::optional<EditorAction>& action) {
    const bool touch = context.frame->touch;
    ui::spawn_text(parent, std::string(label), {touch ? 7.5f : 6.0f, srgb(0.659f, 0.714f, 0.824f)});
    // A pointer to an optional, so there are two ways of having no entry: a null pointer and an
    // empty optional. Both are tested before the field is read, and the order of the tests
    // matters.
    const std::optional<text_input::TextEdit>* entry = context.text_entry;
    const bool editing = entry && entry->has_value() && (*entry)->field == field;
    std::string shown = editing ? (*entry)->buffer : std::string(value);
    // The placeholder is kept out while the field is being typed in, so an emptied buffer shows
    // the caret alone.
    if (shown.empty() && !editing) shown = pick(kNoDescription, context.lang);
    const float height = std::max(context.frame->button_size, 22.0f);
    engine::EntityCommands plate = spawn_panel_sprite(parent, *context.assets, width, height, editing, action);
    plate.with_children([&](engine::ChildSpawner& c) {
        eui::Node line;
        // As wide as the plate, so that the text starts at the left although the plate centres its
        // children.
        line.width = eui::px(width);
        line.min_height = eui::px(height);
        line.flex_direction = eui::FlexDirection::Row;
        line.padding = eui::UiRect{eui::px(5), eui::px(5), eui::px(2), eui::px(4)};
        line.align_items = eui::AlignItems::Center;
        line.justify_content = eui::JustifyContent::Start;
        line.flex_shrink = 0;
        c.spawn(line, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& l) {
            const float size = touch ? 8.5f : 7.0f;
            ui::spawn_text(l, shown, {size, editing ? srgb(1, 1, 1) : srgb(0.925f, 0.949f, 0.988f)});
            // The caret is a text node of its own, which lets it have another colour and keeps it
            // out of the buffer.
            if (editing) ui::spawn_text(l, "_", {size, srgb(1.0f, 0.831f, 0.298f)});
        });
    });
}

// Goes through the table in order and compares whole keys, case included: "rato" gives 2527, while
// "Rato" or an empty key falls through to the default.
sprites::SpriteId enemy_sprite_index(std::string_view key) {
    struct Entry {
        std::string_view key;
        sprites::SpriteId sprite;
    };
    // The array's length is written out, so a new kind needs both its row and a higher count.
    static constexpr std::array<Entry, 25> kSprites{{
        {"cao", 3610},      {"lasca", 2805},     {"morcego", 2593},       {"eco", 3583},
        {"lesma", 3014},    {"besouro", 2601},   {"rato", 2527},          {"cupim", 3043},
        {"sapador", 2914},  {"olho", 2870},      {"freio", 3127},         {"toupeira", 2497},
        {"roda", 2992},     {"nuvem", 3410},     {"vagalume", 2856},      {"alma", 3241},
        {"falso", 3559},    {"lasquinha", 2829}, {"cabo", 3274},          {"ninho", 3676},
        {"clandestino", 3193}, {"sapo", 3493},   {"aranha", 3088},        {"salamandrinha", 3326},
        {"enguia", 3433},
    }};
    for (const Entry& e : kSprites)
        if (e.key == key) return e.sprite;
    // The same number as in the toupeira row, repeated by hand, so a change of that picture has to
    // be made in both places.
    return 2497;
}

}  // namespace kestrova::client::editor::panels
