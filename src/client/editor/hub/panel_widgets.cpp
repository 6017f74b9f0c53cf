/*
 * Spawns the plain panels the hub's tabs share: a backdrop placed by its edges, the hint shown
 * when no map is selected, and a title with an optional line under it. The hint is laid over a
 * backdrop of the same rectangle. Each node spawned directly here ignores the pointer, and no
 * state is kept between calls.
 */
#include "client/editor/hub/panel_widgets.hpp"

#include "client/editor/hub/texts.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::srgb;

const engine::render::Color kSubtitle = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);

// Rectangles hold edges, so the size is their difference: left 10 and right 110 give a width of
// 100.
eui::Node placed(PanelRect r) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(r.left);
    n.top = eui::px(r.top);
    n.width = eui::px(r.right - r.left);
    n.height = eui::px(r.bottom - r.top);
    return n;
}

}  // namespace

engine::EntityCommands spawn_hub_panel_backdrop(engine::ChildSpawner& parent, PanelRect rect,
                                                std::optional<engine::render::Color> accent) {
    eui::Node n = placed(rect);
    auto e = parent.spawn(n, eui::BackgroundColor{srgb(22 / 255.0f, 30 / 255.0f, 48 / 255.0f)}, eui::Pickable::ignore());
    if (accent) {
        n.border = eui::UiRect::all(eui::px(1));
        // The node was spawned before the border was set on this local copy, so the changed copy
        // has to be inserted again for the frame to show.
        e.insert(n, eui::BorderColor{ui::with_alpha(*accent, 0.35f)});
    }
    return e;
}

void spawn_pick_map_panel(engine::ChildSpawner& parent, Lang lang, PanelRect rect) {
    spawn_hub_panel_backdrop(parent, rect);
    eui::Node hint = placed(rect);
    hint.padding = eui::UiRect::all(eui::px(8));
    hint.align_items = eui::AlignItems::Center;
    hint.justify_content = eui::JustifyContent::Center;
    parent.spawn(hint, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
        // The 16 are the padding of 8 on both sides.
        spawn_hub_text_owned(h, community_text(lang, CommunityText::PickMap), 6.5f, kSubtitle,
                             rect.right - rect.left - 16, 3);
    });
}

void spawn_title_block(engine::ChildSpawner& parent, std::string title, std::optional<std::string> subtitle,
                       float width) {
    eui::Node column;
    column.flex_direction = eui::FlexDirection::Column;
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& c) {
        spawn_hub_text(c, std::move(title), 8, ui::colors::kWhite, width);
        if (subtitle) spawn_hub_text(c, std::move(*subtitle), 6, kSubtitle, width);
    });
}

}  // namespace kestrova::client::editor::hub
