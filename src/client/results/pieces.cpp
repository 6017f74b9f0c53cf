// The pieces every results layout shares: the overlay root with its
// confetti, the title block, the option buttons and the ranked block.

#include <utility>

#include "client/records/app_state.hpp"
#include "client/records/results_overlay.hpp"
#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/results/build.hpp"
#include "client/results/results.hpp"
#include "client/results/rules.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/state.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::results {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::render::srgb;

engine::render::Color hex(std::uint32_t rgb) {
    return engine::render::srgb_u8(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255);
}

engine::render::Color backdrop_colour() {
    static const float alpha = ui::linear_light_alpha(kOverlayBackdrop, kOverlayOpacity);
    return srgb(kOverlayBackdrop[0], kOverlayBackdrop[1], kOverlayBackdrop[2], alpha);
}

}  // namespace

engine::Entity spawn_results_overlay(engine::Commands& commands, bool confetti) {
    const bool touch = ui::touch_layout();
    eui::Node node;
    node.position_type = eui::PositionType::Absolute;
    node.width = node.height = eui::percent(100);
    node.flex_direction = eui::FlexDirection::Column;
    node.row_gap = eui::px(3);
    node.align_items = eui::AlignItems::Center;
    node.justify_content = touch ? eui::JustifyContent::Start : eui::JustifyContent::Center;
    if (touch) node.overflow = eui::Overflow::scroll_y();
    engine::EntityCommands root =
        commands.spawn(ResultsOverlay{}, node, eui::BackgroundColor{backdrop_colour()},
                       eui::GlobalZIndex{8}, engine::StateScoped<AppState>{AppState::InGame});
    engine::ChildSpawner inside(commands.world(), root.id());
    spawn_confetti(confetti, inside);
    if (!touch) return root.id();
    root.insert(touch::DragScroll{}, eui::ScrollPosition{});
    // A drag begun on an earlier screen must not scroll this one.
    commands.queue([](engine::World& w) {
        if (auto drag = w.get_resource_mut<touch::ScrollDrag>()) drag.set_if_neq(touch::ScrollDrag{});
    });
    // At least the screen's height, with the content centred in it: a
    // results screen that fits stands in the middle of a tall screen, as it
    // does outside touch; a longer one starts at the top and scrolls.
    eui::Node column;
    column.width = eui::percent(100);
    column.min_height = eui::percent(100);
    column.justify_content = eui::JustifyContent::Center;
    column.flex_direction = eui::FlexDirection::Column;
    column.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(6), eui::px(6)};
    column.row_gap = eui::px(3);
    column.align_items = eui::AlignItems::Center;
    column.flex_shrink = 0;
    return inside.spawn(column).id();
}

void spawn_confetti(bool confetti, engine::ChildSpawner& parent) {
    if (!confetti) return;
    for (std::size_t i = 0; i < kConfettoCount; ++i) {
        const ConfettoStart start = confetto_start(i);
        eui::Node node;
        node.position_type = eui::PositionType::Absolute;
        node.width = eui::px(3);
        node.height = eui::px(2);
        node.left = eui::px(round_pixel(start.piece.pos[0]));
        node.top = eui::px(round_pixel(start.piece.pos[1]));
        parent.spawn(start.piece, node, eui::BackgroundColor{hex(start.colour)}, eui::UiTransform{},
                     eui::Pickable::ignore());
    }
}

void add_title_block(engine::ChildSpawner& parent, std::string caption, std::string headline,
                     engine::render::Color colour) {
    // The title block wraps where the screen is narrower than its words.
    ui::spawn_text(parent, std::move(caption),
                   {ui::touch_or(7, 8.5f), srgb(0.769f, 0.729f, 0.824f, 1), ui::Shadow::Standard, true});
    ui::spawn_text(parent, std::move(headline), {16, colour, ui::Shadow::Strong, true})
        .insert(Headline{}, eui::UiTransform{});
}

engine::EntityCommands add_option_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                         std::size_t index, std::string label, float width, float height) {
    eui::Node node;
    node.width = eui::px(width);
    node.height = eui::px(height);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands button = parent.spawn(ui::Selectable{index}, node, eui::UiTransform{});
    engine::ChildSpawner inside(parent.commands().world(), button.id());
    // The frame fills the button behind its label and lets the press
    // through to the button.
    ui::spawn_frame(inside, assets, index == 0 ? 10608 : 138, 4).insert(ui::SelectFrame{index});
    ui::spawn_text(inside, std::move(label), {ui::touch_or(8.5f, 10), {1, 1, 1, 1}, ui::Shadow::Strong});
    watch_option_button(button, index);
    return button;
}

void add_options_row(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                     const std::array<menu::MenuText, 2>& options, std::optional<float> width) {
    const float gap = ui::touch_or(8, 6);
    const float whole = width.value_or(ui::touch_or(244, 222));
    eui::Node box;
    box.flex_direction = eui::FlexDirection::Column;
    box.align_items = eui::AlignItems::Center;
    box.row_gap = eui::px(gap);
    eui::Node row;
    row.column_gap = eui::px(gap);
    row.margin.top = eui::px(6);
    const std::string first(menu::menu_text(lang, options[0])), second(menu::menu_text(lang, options[1]));
    const float w = (whole - gap) / 2, h = ui::touch_or(18, 28);
    parent.spawn(OptionsBox{whole}, box).with_children([&](engine::ChildSpawner& b) {
        b.spawn(row).with_children([&](engine::ChildSpawner& r) {
            add_option_button(r, assets, 0, first, w, h);
            add_option_button(r, assets, 1, second, w, h);
        });
    });
}

engine::EntityCommands add_rank_panel(engine::ChildSpawner& parent, const assets::GameAssets& assets) {
    eui::Node node;
    node.width = eui::px(kRankPanelWidth);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    node.row_gap = eui::px(3);
    node.padding = eui::UiRect{eui::px(7), eui::px(7), eui::px(6), eui::px(6)};
    // The frame is the panel's own picture: the rank panel replaces every
    // child of it with each outcome.
    return parent.spawn(rank_panel::RankPanel{}, node, ui::sprite_ui_image(assets, 136, 6, {1, 1, 1, 1}).second);
}

}  // namespace kestrova::client::results
