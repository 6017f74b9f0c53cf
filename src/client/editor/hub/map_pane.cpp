/*
 * Builds the parts of a map pane in the order the header's template calls them: backdrop and row
 * first, then the column inside that row. The row's padding and gap are repeated as plain numbers
 * in the column's width, so the two functions must change together.
 */
#include "client/editor/hub/map_pane.hpp"

#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/panels/panels.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace eui = engine::ui;

// The thumbnail is stored even when the full map picture wins. With neither source, the kind keeps
// its default.
PreviewPicture pane_picture(const panels::PanelContext& c, const std::optional<hub_art::MapPreview>& thumb,
                            const core::MapDef* map, bool overview) {
    PreviewPicture picture;
    picture.small = thumb;
    if (map && c.pictures) {
        picture.kind = PreviewPicture::MapPicture;
        picture.image = hub_art::registered_map_preview(*c.pictures, c.lighting, *map);
        picture.overview = overview;
    } else if (thumb) {
        picture.kind = PreviewPicture::Thumbnail;
    }
    return picture;
}

engine::EntityCommands spawn_map_pane_row(engine::ChildSpawner& root, const MapPane& pane) {
    spawn_hub_panel_backdrop(root, pane.rect, theme_tint(pane.tint_theme));
    eui::Node row;
    row.position_type = eui::PositionType::Absolute;
    row.left = eui::px(pane.rect.left);
    row.top = eui::px(pane.rect.top);
    row.width = eui::px(pane.rect.right - pane.rect.left);
    row.height = eui::px(pane.rect.bottom - pane.rect.top);
    row.padding = eui::UiRect::all(eui::px(5));
    row.flex_direction = eui::FlexDirection::Row;
    row.column_gap = eui::px(6);
    return root.spawn(row, eui::Pickable::ignore());
}

engine::EntityCommands spawn_map_pane_column(engine::ChildSpawner& row, const HubLayout& l,
                                             const MapPane& pane, float& width) {
    // The 10 is the row's padding of 5 on both sides.
    width = pane.rect.right - pane.rect.left - 10;
    if (l.narrow) {
        spawn_tinted_card(row, 74, pane.rect.bottom - pane.rect.top - 10, pane.tile, false);
        // The tile's 74 plus the row's gap of 6: a pane 300 wide leaves 290, or 210 in the narrow
        // layout.
        width -= 80;
    }
    eui::Node col;
    col.width = eui::px(width);
    col.height = eui::percent(100);
    col.flex_direction = eui::FlexDirection::Column;
    col.row_gap = eui::px(pane.row_gap);
    col.overflow = eui::Overflow::clip();
    return row.spawn(col, eui::Pickable::ignore());
}

}  // namespace kestrova::client::editor::hub
